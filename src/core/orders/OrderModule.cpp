/*
 * Loads the rows an order is worked out against and keeps them as the module's current state. Each
 * opening method queries the context's connection and replaces the previous choice, so a row that
 * is not found leaves defaults rather than old values. Opening a price table also fills the
 * product price list and its index by reference, which `PrecoProduto` then searches without
 * touching the database. References and pointers handed out lead into this state and change or
 * expire with the next opening.
 */
#include "OrderModule.h"

#include "SqlValues.h"
#include "store/Configuracoes.h"
#include "store/Database.h"

SettingsReader ConfiguracoesDoBanco(const QSqlDatabase& db) {
    // The lambda holds its own `QSqlDatabase` copy, which shares the connection, so the reader can
    // outlive the caller's object. Qt ties a connection to one thread, and the reader has to be
    // called there too.
    return [db](const QString& grupo, const QString& parametro, const QString& padrao) {
        return ::getConfiguracao(db, grupo, parametro, padrao);
    };
}

int CasasDecimaisMascara(const QString& mascara) {
    if (mascara.isEmpty()) return 2;
    // "0.000" has 5 characters and its point at index 1, giving 5 - 2 = 3 decimals. Without a
    // point `indexOf` returns -1, nothing is subtracted, and "000" also gives 3.
    return int(mascara.size()) - int(mascara.indexOf('.') + 1);
}

OrderModule::OrderModule(OrderContext contexto)
    : FContexto(std::move(contexto)) {
    // The member is tested because the parameter has already been moved from. After this,
    // `getConfiguracao` can call the reader without checking it, since calling an empty
    // `std::function` throws.
    if (!FContexto.configuracao) FContexto.configuracao = ConfiguracoesDoBanco(FContexto.db);
}

QString OrderModule::getConfiguracao(const QString& grupo, const QString& parametro,
                                     const QString& padrao) const {
    return FContexto.configuracao(grupo, parametro, padrao);
}

QDateTime OrderModule::agora() const {
    return FContexto.relogio ? FContexto.relogio->now() : Clock::instance().now();
}

int OrderModule::CasasDecimaisPreco() const {
    // Item calculations ask for this at every price change, so the setting is read once and kept
    // until `AbrirTabelaPreco` clears it. The field is mutable because the method is const.
    if (!FCasasDecimaisPreco)
        FCasasDecimaisPreco = CasasDecimaisMascara(
            getConfiguracao(QStringLiteral("ITENSPV"), QStringLiteral("MASCARA_PRECO_PROD"), QString()));
    return *FCasasDecimaisPreco;
}

void OrderModule::AbrirTabelaPreco(int tabela) {
    SqlQuery q(db(), QStringLiteral("select * from tabelapreco t where t.id=:tabela"));
    q.bind(QStringLiteral("tabela"), tabela).exec();
    // Starting from a fresh value keeps the flags and discount of the previous table from
    // surviving when the query finds no row. `Aberta` is set outside the row test for the same
    // reason: it records the opening, not the finding.
    FTabelaPreco = TTabelaPrecoAtual{};
    FTabelaPreco.Aberta = true;
    if (q.next()) {
        FTabelaPreco.Id = q.value(QStringLiteral("id")).toInt();
        FTabelaPreco.Descricao = q.value(QStringLiteral("descricao")).toString();
        FTabelaPreco.AlterarComissao = LerBooleano(q.value(QStringLiteral("alterarcomissao")));
        FTabelaPreco.DiminuirComissDesc = LerBooleano(q.value(QStringLiteral("diminuircomissdesc")));
        FTabelaPreco.DiminuirComissDescPrep = LerBooleano(q.value(QStringLiteral("diminuircomissdescprep")));
        FTabelaPreco.PDescDiminuirComiss = q.value(QStringLiteral("pdescdiminuircomiss")).toDouble();
        FTabelaPreco.DescontoPromocional = q.value(QStringLiteral("descontopromocional")).toDouble();
        FTabelaPreco.ProntaEntrega = LerBooleano(q.value(QStringLiteral("prontaentrega")));
    }
    // The mask may have changed with a catalogue update since the last table was opened.
    FCasasDecimaisPreco.reset();
    // This has to follow the reading of the header row, because `DescontoPromocional` is copied
    // from it into each product price.
    carregarProdsTabPreco(tabela);
}

void OrderModule::FecharTabelaPreco() {
    FTabelaPreco = TTabelaPrecoAtual{};
    FProdsTabPreco.clear();
    FProdsPorReferencia.clear();
}

// Rebuilds the list and its index together; they must stay in step because the index holds
// positions in the list. The join matches a price row without a variant to each variant of its
// product, so with three variants it comes up three times before "distinct" folds it into one. A
// row that names a variant is loaded only if that variant exists for the product.
void OrderModule::carregarProdsTabPreco(int tabela) {
    FProdsTabPreco.clear();
    FProdsPorReferencia.clear();
    // The key is among the columns, so "distinct" keeps one row per price row as over every column.
    SqlQuery q(db(),
               QStringLiteral("select distinct t.codigo, t.referencia, t.padronizacao, t.prodcli, t.pdescto, "
                              "t.tpcomis, t.preco, t.vrdesconto, t.pcomis, t.vrcomis, t.vrabatimento, "
                              "t.desctopromocional, t.precomin, t.precomax from tabelaprecoprods t\n"
                              "inner join padronizacao p on (((p.produto = t.referencia) and "
                              "(t.padronizacao is null)) or ((p.produto = t.referencia) and "
                              "(p.codigo = t.padronizacao))) \n"
                              "where t.codtabpreco = :tabela"));
    q.bind(QStringLiteral("tabela"), tabela).exec();
    while (q.next()) {
        TTabelaPrecoProd p;
        p.Codigo = q.value(0).toInt();
        p.Referencia = q.value(1).toString();
        // An empty text marks a price for every variant. Otherwise the numeric key becomes plain
        // decimal text, the form `PrecoProduto` compares with its `codigoVariante`.
        p.Padronizacao = q.value(2).isNull() ? QString() : QString::number(q.value(2).toLongLong());
        p.ProdCli = q.value(3).toString();
        p.PDescto = q.value(4).toDouble();
        p.TpComis = q.value(5).toString();
        p.Preco = q.value(6).toDouble();
        p.VrDesconto = q.value(7).toDouble();
        p.PComis = q.value(8).toDouble();
        p.VrComis = q.value(9).toDouble();
        p.VrAbatimento = q.value(10).toDouble();
        p.DesctoPromo = FTabelaPreco.DescontoPromocional;
        p.DesctoPromoProd = q.value(11).toDouble();
        p.PrecoMin = q.value(12).toDouble();
        p.PrecoMax = q.value(13).toDouble();
        // The size before the insertion is the position the row is about to get, so this line must
        // stay ahead of `push_back`. Positions remain valid when the vector grows, where pointers
        // would not.
        FProdsPorReferencia[p.Referencia].push_back(int(FProdsTabPreco.size()));
        FProdsTabPreco.push_back(std::move(p));
    }
}

const TTabelaPrecoProd* OrderModule::PrecoProduto(const QString& referencia,
                                                  const QString& codigoVariante) const {
    // The pointer returned leads into `FProdsTabPreco`, so it must not be kept across opening or
    // closing a price table.
    const auto linhas = FProdsPorReferencia.constFind(referencia);
    if (linhas == FProdsPorReferencia.constEnd()) return nullptr;
    const TTabelaPrecoProd* escolhido = nullptr;
    for (int i : *linhas) {
        const TTabelaPrecoProd& p = FProdsTabPreco[i];
        // With rows for every variant at 10, for variant "7" at 12 and for every variant at 11, in
        // that order, "7" stops at 12 while "9" skips that row and ends with 11.
        if (!p.Padronizacao.isEmpty() && p.Padronizacao != codigoVariante) continue;
        escolhido = &p;
        // A variant unknown to the catalogue has no code: only rows for every variant price it, the last one.
        if (!p.Padronizacao.isEmpty()) break;
    }
    return escolhido;
}

void OrderModule::AbrirTabelaPrazo(int tabela, int prazo) {
    // Both tables have a `descontomax`; the alias `desctomaxprazo` keeps the term's own apart from
    // the one in `tabelaprazo`. The left join still returns the row when the term itself is
    // missing, and its null limits then read as 0.
    SqlQuery q(
        db(),
        QStringLiteral(
            "SELECT t.*, p.descricao, p.descontomax desctomaxprazo, p.valormin valorminprazo, "
            "p.qtdemin qtdeminprazo, p.valorminparc valorminparcprazo, p.qtdparcelas qtdparcelasprazo \n"
            "FROM tabelaprazo t LEFT JOIN prazopagamento p ON p.id = t.prazopagamento "
            "WHERE t.tabelapreco = :tabelapreco AND t.prazopagamento = :prazo"));
    q.bind(QStringLiteral("tabelapreco"), tabela).bind(QStringLiteral("prazo"), prazo).exec();
    FTabelaPrazo = TTabelaPrazoAtual{};
    if (!q.next()) return;
    FTabelaPrazo.Existe = true;
    FTabelaPrazo.PercAcrescimo = q.value(QStringLiteral("percacrescimo")).toDouble();
    FTabelaPrazo.DescontoMax = q.value(QStringLiteral("descontomax")).toDouble();
    FTabelaPrazo.DesctoMaxPrazo = q.value(QStringLiteral("desctomaxprazo")).toDouble();
    FTabelaPrazo.ValorMinPrazo = q.value(QStringLiteral("valorminprazo")).toDouble();
    FTabelaPrazo.QtdeMinPrazo = q.value(QStringLiteral("qtdeminprazo")).toInt();
    FTabelaPrazo.ValorMinParcPrazo = q.value(QStringLiteral("valorminparcprazo")).toDouble();
    FTabelaPrazo.QtdParcelasPrazo = q.value(QStringLiteral("qtdparcelasprazo")).toInt();
}

void OrderModule::AbrirPrazoPagamento(int prazo) {
    SqlQuery q(db(), QStringLiteral("select * from prazopagamento where prazopagamento.id = :prazo"));
    q.bind(QStringLiteral("prazo"), prazo).exec();
    FPrazoPagamento = TPrazoPagamentoAtual{};
    // Returning here leaves `Existe` false and the limits at zero, so `Existe` is what tells a
    // missing term from one whose limits are zero.
    if (!q.next()) return;
    FPrazoPagamento.Existe = true;
    FPrazoPagamento.Descricao = q.value(QStringLiteral("descricao")).toString();
    FPrazoPagamento.DescontoMax = q.value(QStringLiteral("descontomax")).toDouble();
    FPrazoPagamento.ValorMin = q.value(QStringLiteral("valormin")).toDouble();
    FPrazoPagamento.QtdeMin = q.value(QStringLiteral("qtdemin")).toInt();
    FPrazoPagamento.ValorMinParc = q.value(QStringLiteral("valorminparc")).toDouble();
    FPrazoPagamento.QtdParcelas = q.value(QStringLiteral("qtdparcelas")).toInt();
    FPrazoPagamento.PrazoMedio = q.value(QStringLiteral("prazomedio")).toInt();
    FPrazoPagamento.ValidacaoParcelas = q.value(QStringLiteral("validacaoparcelas")).toString();
    FPrazoPagamento.Status = q.value(QStringLiteral("status")).toString();
}

void OrderModule::AbrirPreposto(int preposto) {
    SqlQuery q(db(), QStringLiteral("select * from preposto where codigo = :preposto"));
    q.bind(QStringLiteral("preposto"), preposto).exec();
    // The old sub-agent is dropped before the row test, so an unknown code cannot leave the
    // previous one's commissions in force.
    FPreposto = TPrepostoAtual{};
    if (!q.next()) return;
    FPreposto.Existe = true;
    FPreposto.Nome = q.value(QStringLiteral("nome")).toString();
    FPreposto.ComissFat = q.value(QStringLiteral("comissfat")).toDouble();
    FPreposto.ComissRec = q.value(QStringLiteral("comissrec")).toDouble();
}

// In the record `marca` is the brand's description and `codigomarca` its code. The left joins keep
// customers without a brand or group. The reference returned is to `FCliente`, so a later call
// replaces what an earlier caller sees.
const QSqlRecord& OrderModule::AbrirCliente(int cliente) {
    SqlQuery q(
        db(),
        QStringLiteral(
            "select c.marca as codigomarca, m.descricao as marca, \n"
            "c.codigo, c.codigofabrica, c.nome, c.lcred, c.transportadora, c.preposto, c.tipofrete, "
            "date(c.datacadastro) datacadastro, c.fantasia,\n"
            "date(c.datafundacao) datafundacao, c.cnpj, c.ie, c.regimetributario, c.fone, c.fax, c.tipo, "
            "c.grupo, c.suframainscricao, date(c.suframavalidade) suframavalidade,\n"
            "c.homepage, c.email, c.bloqueado, c.representante, c.regiao, c.latitude, c.longitude, "
            "c.obsrepres, c.situacao, \n"
            "g.nome as grupo_descricao, c.ultimatabela, c.ultimoprazo, c.bloq\n"
            "from cliente c\n"
            "left outer join marca m on (m.codigo = c.marca) \n"
            "left outer join clientegrupo g on (g.codigo = c.grupo)\n"
            "where c.codigo=:cliente"));
    q.bind(QStringLiteral("cliente"), cliente).exec();
    FCliente = q.next() ? q.record() : QSqlRecord();
    return FCliente;
}
