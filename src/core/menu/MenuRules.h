#pragma once

#include <QSqlDatabase>
#include <QString>

// What the main menu decides from the open factory database, without widgets.

// The unread upload outcomes of one situation ("F" refused, "R" accepted): how many and the period.
struct TTotalNotificacoes {
    int Qtde = 0;
    QString De;  // earliest date, dd/mm/yyyy
    QString Ate; // latest date, dd/mm/yyyy
};
TTotalNotificacoes TotalizaNotificacoes(const QSqlDatabase& db, const QString& situacao);
// Orders saved and not yet sent (ready-delivery orders excepted).
int PedidosAguardando(const QSqlDatabase& db);

// The notice bars' texts; empty for 0 (the bar is hidden).
QString TextoFalhas(int n);
QString TextoSincronizacoes(int n);
QString TextoPedidosAguardando(int n);

// The factory database holds a complete catalogue (`DATABASE` / `ATUALIZADO`).
bool BancoAtualizado(const QSqlDatabase& db);
inline const QString MensagemBancoDesatualizado =
    QStringLiteral("A base de dados não está atualizada. Atualize para continuar.");

// The orders group's buttons and the height of its pop-up.
struct TGrupoPedidos {
    bool Inserir = true, Editar = true, Copiar = true, Catalogo = true, ProntaEntrega = false;
    int Altura = 0;
};
TGrupoPedidos RegrasGrupoPedidos(const QSqlDatabase& db);

// The queries screen's optional pages.
struct TPaginasConsulta {
    bool ProntaEntrega = false;
    bool ContaCorrente = false;
};
TPaginasConsulta PaginasConsulta(const QSqlDatabase& db);

// The new-customer prompt's OK: the message to show (with its kind) or, when the text may start a
// registration, an empty message.
struct TValidacaoCNPJ {
    QString Mensagem;
    bool Erro = false; // an error rather than a warning
    bool Valido() const { return Mensagem.isEmpty(); }
};
TValidacaoCNPJ ValidarNovoCliente(const QSqlDatabase& db, const QString& cnpj);

// The marketing action needs some material of the factory.
bool TemMaterialMarketing(const QSqlDatabase& db);

// The price table of a stored order (0 when it has none or does not exist): copying it goes to customers
// who may buy on that table.
int TabelaPrecoDoPedido(const QSqlDatabase& db, int pedido);
