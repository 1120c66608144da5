/*
 * Fills an order's references from their codes, either by a query of its own or by opening the row
 * in the order module and copying what the order needs. Opening also changes the module's current
 * row, on which pricing and commissions rely, so a price table has to be set before the payment
 * term that goes with it.
 */
#include "PedidoReferencias.h"

#include "OrderModule.h"
#include "store/Database.h"
#include "uPedido.h"

namespace {
// Reads columns of the row with that code; the table and columns come from the records below only.
QSqlRecord linhaPorCodigo(const OrderModule& dm, const QString& sql, int codigo) {
    // Without a row the empty record yields invalid values, which the callers turn into an empty
    // name or a code of 0.
    SqlQuery q(dm.db(), sql);
    q.bind(QStringLiteral("codigo"), codigo).exec();
    return q.next() ? q.record() : QSqlRecord();
}
} // namespace

void TClienteInfo::Load(int codigo) {
    const QSqlRecord& r = FDm->AbrirCliente(codigo);
    // The code is taken from the opened row, not from the argument.
    Codigo = r.value(QStringLiteral("codigo")).toInt();
    Nome = r.value(QStringLiteral("nome")).toString();
    CodigoFabrica = r.value(QStringLiteral("codigofabrica")).toInt();
    Marca.Codigo = r.value(QStringLiteral("codigomarca")).toString();
    Marca.Descricao = r.value(QStringLiteral("marca")).toString();
    Regiao = r.value(QStringLiteral("regiao")).toString();
    CNPJ = r.value(QStringLiteral("cnpj")).toString();
}

void TClienteInfo::Limpar() {
    Codigo = 0;
    CodigoFabrica = 0;
    Nome.clear();
    Marca = TMarca{};
}

// The base class stores the code and leaves the lookup to the subclass, so a code without a row is
// still kept.
void TNomeInfo::setCodigo(int codigo) {
    FCodigo = codigo;
    carregar(codigo);
}

void TRepresInfo::carregar(int codigo) {
    Nome =
        linhaPorCodigo(*FDm, QStringLiteral("select nome from representante where codigo = :codigo"), codigo)
            .value(0)
            .toString();
}

void TPrepostoInfo::carregar(int codigo) {
    FDm->AbrirPreposto(codigo);
    Nome = FDm->Preposto().Nome;
}

void TTranspInfo::carregar(int codigo) {
    Nome =
        linhaPorCodigo(*FDm, QStringLiteral("select nome from transportadora where codigo = :codigo"), codigo)
            .value(0)
            .toString();
}

void TNFTriangularInfo::carregar(int codigo) {
    const QSqlRecord r = linhaPorCodigo(
        *FDm, QStringLiteral("select nome, codigofabrica from cliente where codigo = :codigo"), codigo);
    Nome = r.value(0).toString();
    CodigoFabrica = r.value(1).toInt();
}

void TTabelaPrecoInfo::setCodigo(int codigo) {
    FCodigo = codigo;
    FDm->AbrirTabelaPreco(codigo);
    Descricao = FDm->TabelaPreco().Descricao;
    AlterarComissao = FDm->TabelaPreco().AlterarComissao;
}

void TPrazoPagtoInfo::setCodigo(int codigo) {
    FCodigo = codigo;
    FDm->AbrirPrazoPagamento(codigo);
    // The surcharge row depends on table and term together, so the table's code must already be
    // set.
    FDm->AbrirTabelaPrazo(FDono->TabelaPreco.Codigo(), codigo);
    Descricao = FDm->PrazoPagamento().Descricao;
    // The installments were made for the previous term's average, so they go even when the same
    // code is set again.
    FDono->Parcelas().Clear();
}
