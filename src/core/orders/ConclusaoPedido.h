#pragma once

#include <QDate>
#include <QList>
#include <QString>

class OrderModule;
class TPedido;

// The field of the conclusion screen a refusal points to.
enum class TCampoConclusao {
    Nenhum,
    Itens,
    Emissao,
    PrevisaoEntrega,
    NumeroCliente,
    Prioridade,
    TipoFrete,
    TipoPedido,
    Desconto,
};

// Why an order may not be concluded yet: the message to show and the field to go back to.
struct TRecusaConclusao {
    QString Mensagem;
    TCampoConclusao Campo = TCampoConclusao::Nenhum;
    bool Recusado() const { return !Mensagem.isEmpty(); }
};

// One entry of the order-type and priority lists.
struct TItemConclusao {
    QString Value;
    QString Descricao;
};

// The order types and priorities the header may take, by description.
QList<TItemConclusao> TiposPedido(const OrderModule& dm);
QList<TItemConclusao> Prioridades(const OrderModule& dm);

// The freight list is fixed: "" (0), "CIF" (1), "FOB" (2); the order keeps the position as text. Anything
// else is no choice (0).
int PosicaoTipoFrete(const QString& tipoFrete);

// The earliest expected delivery the conclusion accepts: "DTENTREGA_MIN_PEDVENDA" read as a date, today
// when it is "-1" or not a date.
QDate PrevisaoEntregaMinimaConclusao(const OrderModule& dm);

// Every rule the order must meet before it is saved, in the order the screen checks them; the
// commissions and totals are recomputed first, so nothing is judged (or saved) stale. No refusal when
// the order passes.
TRecusaConclusao VerificarConclusao(TPedido& pedido);
