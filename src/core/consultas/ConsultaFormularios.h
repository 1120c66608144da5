#pragma once

#include "net/ParamList.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TConfig;

// Who asks: the codes the query forms send for the logged-in person.
struct TPessoaConsulta {
    int Representante = 0;  // the representative the person works for
    int PrepostoLogado = 0; // the sub-agent logged in, 0 for anyone else
    int CodigoProprio = 0;  // the person's own code: representative, sub-agent or manager
    bool EhPreposto() const { return PrepostoLogado > 0; }
    // "repres" of the money queries: the sub-agent's own code for a sub-agent.
    int RepresFinanceiro() const { return EhPreposto() ? PrepostoLogado : Representante; }
};
TPessoaConsulta PessoaConsulta(const TConfig& config);

// Dates typed in the filters ("dd/mm/yyyy"). The first field whose text is not a date gives the warning
// naming it; empty when every field is empty or a date.
QString DataInvalida(const QList<QPair<QString, QString>>& rotuloETexto);
QDate DataDoCampo(const QString& texto);
// A date as the query filters send it: "dd.MM.yyyy", or `vazio` for no date.
QString DataFiltro(const QDate& data, const QString& vazio);

// The orders search. Texts as typed; codes empty (or 0) for none.
struct TFiltroPedidos {
    QString Numero;
    QString NumeroCliente;
    QString Situacao; // a letter, empty for "Todos"
    QString EmissaoInicio, EmissaoFim, FaturamentoInicio, FaturamentoFim, EntregaInicio, EntregaFim;
    QString Cliente; // the customer's code at the factory
    int Representante = 0;
    int Preposto = 0;
    QString Grupo;
    QString Referencia;
    QString TipoPedido = QStringLiteral("T");
};
inline const QString MensagemFiltroVazio =
    QStringLiteral("Informe no mínimo uma opção de filtro para realizar a pesquisa.");
// The warning that refuses the search (no filter at all, or an unreadable date); empty to send it.
QString ValidarPedidos(const TFiltroPedidos& filtro);
ParamList FormularioPedidos(const TFiltroPedidos& filtro, const TPessoaConsulta& pessoa);

ParamList FormularioDetalhePedido(const QString& numero);
ParamList FormularioPosicao(const QString& clienteFabrica, const TPessoaConsulta& pessoa);
ParamList FormularioContaCorrente(const TPessoaConsulta& pessoa, const QDate& inicio, const QDate& fim);
// `ordem`: 0 by due date, 1 by customer.
ParamList FormularioPendencias(const TPessoaConsulta& pessoa, const QDate& inicio, const QDate& fim,
                               int ordem);
ParamList FormularioProntaEntrega(const QString& referencia, const QString& padronizacao,
                                  const QString& marca, const QString& linha);
