/*
 * Queries the database for the company, customer, representative and variant details that a
 * printed order shows. The company row is read once, on construction, and kept; the customer and
 * the representative are queried again on each call, while variants come from a cache filled on
 * first request. A lookup that finds no row yields empty fields, which the caller sees as blank
 * text.
 */
#include "OrderPrintSource.h"

#include "orders/OrderModule.h"
#include "orders/Padronizacao.h"
#include "store/Database.h"

namespace {

QString texto(const SqlQuery& q, const char* coluna) {
    return q.value(QLatin1String(coluna)).toString();
}

// Takes the first row only. The values are matched to the struct by position, so they must stay in
// the order in which TFilialImpressa declares its fields.
TFilialImpressa lerFilial(const QSqlDatabase& db) {
    SqlQuery q(db, QStringLiteral("select * from filial"));
    q.exec();
    if (!q.next()) return {};
    return {texto(q, "nome"),      texto(q, "endereco"), texto(q, "numero"), texto(q, "bairro"),
            texto(q, "cep"),       texto(q, "cidade"),   texto(q, "uf"),     texto(q, "cnpj"),
            texto(q, "inscricao"), texto(q, "fone")};
}

} // namespace

QImage DecodificarImagem(const QByteArray& dados) {
    return dados.isEmpty() ? QImage() : QImage::fromData(dados);
}

OrderPrintSource::OrderPrintSource(OrderModule& dm)
    : FDm(dm)
    , FFilial(lerFilial(dm.db())) {}

TClienteImpresso OrderPrintSource::Cliente(int codigo) const {
    TClienteImpresso c;
    const QSqlRecord& r = FDm.AbrirCliente(codigo);
    c.Nome = r.value(QStringLiteral("nome")).toString();
    c.Cnpj = r.value(QStringLiteral("cnpj")).toString();
    c.Fone = r.value(QStringLiteral("fone")).toString();
    c.Email = r.value(QStringLiteral("email")).toString();
    c.Grupo = r.value(QStringLiteral("grupo_descricao")).toString();
    // Only the first row is used, so the ordering makes a customer with several '00' addresses
    // print the one with the lowest code each time.
    SqlQuery q(FDm.db(),
               QStringLiteral("select * from clienteendereco where cliente = :cliente and tipo = '00' "
                              "order by codigo"));
    q.bind(QStringLiteral("cliente"), codigo).exec();
    if (q.next()) {
        c.TemEndereco = true;
        c.Rua = texto(q, "rua");
        c.Numero = texto(q, "numero");
        c.Bairro = texto(q, "bairro");
        c.Cep = texto(q, "cep");
        c.Cidade = texto(q, "cidade");
        c.Uf = texto(q, "uf");
    }
    return c;
}

QString OrderPrintSource::NomeRepresentante(const TPedido& pedido) const {
    if (FDm.usuario().Tipo != QLatin1String("P")) return pedido.Representante.Nome;
    SqlQuery q(FDm.db(), QStringLiteral("select nome from preposto where codigo = :preposto"));
    q.bind(QStringLiteral("preposto"), FDm.usuario().Codigo).exec();
    return q.next() ? q.value(0).toString() : QString();
}

QString OrderPrintSource::nomeProduto(const QString& referencia) const {
    SqlQuery q(FDm.db(), QStringLiteral("select nome from referencia where referencia = :ref"));
    q.bind(QStringLiteral("ref"), referencia).exec();
    return q.next() ? q.value(0).toString() : QString();
}

const TVarianteImpressa& OrderPrintSource::Variante(const QString& referencia, const QString& padronizacao) {
    // The tab keeps pairs apart that would otherwise join to the same key: "A1" with "2" and "A"
    // with "12" would both give "A12".
    const QString chave = referencia + QLatin1Char('\t') + padronizacao;
    auto achada = FVariantes.constFind(chave);
    if (achada != FVariantes.constEnd()) return *achada;
    TVarianteImpressa v;
    v.NomeProduto = nomeProduto(referencia);
    // A variant that is not found keeps code 0 with no description or picture, and is cached like
    // the others, so it is not looked up again.
    if (const auto info = PadronizacaoPorProduto(FDm, referencia, padronizacao)) {
        v.Codigo = info->Codigo;
        v.Descricao = info->Descricao;
        SqlQuery q(FDm.db(), QStringLiteral("select thumb from padronizacao where codigo = :codigo"));
        q.bind(QStringLiteral("codigo"), info->Codigo).exec();
        if (q.next()) v.Foto = DecodificarImagem(q.value(0).toByteArray());
    }
    // The reference points into the hash, and a later insertion may move its entries: use it
    // before asking for another variant.
    return *FVariantes.insert(chave, std::move(v));
}
