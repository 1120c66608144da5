/*
 * Describes the sales ranking search from choice to request: which reports can be picked, the grid
 * each one fills, the check of the filter, and the path and form that are sent. The report index
 * ties it together, as it selects the entry of relatorios(), the columns of GradeRanking and the
 * shape of the form. ValidarRanking belongs before CaminhoRanking and FormularioRanking, because
 * those two accept a missing report and quietly use the first one. The lists are constant and
 * shared; nothing else is remembered.
 */
#include "ConsultaRanking.h"

namespace {

// The position in this list is the value of TTipoRanking, so the entries must keep the order of
// the enum. The list is built on the first call and lives until the program ends, which is why
// RelatorioRanking can return a reference into it.
const QList<TRelatorioRanking>& relatorios() {
    static const QList<TRelatorioRanking> lista{
        {QStringLiteral("Cliente"), QStringLiteral("Cliente"), QStringLiteral("rankcliente"),
         QStringLiteral("nome"), QStringLiteral("CLIENTE"), false},
        {QStringLiteral("Produto"), QStringLiteral("Produto"), QStringLiteral("rankproduto"),
         QStringLiteral("prod"), QStringLiteral("PRODUTO"), true},
        {QStringLiteral("Produto \\ Cor"), QStringLiteral("Produto \\ Cor"),
         QStringLiteral("rankpadronizacao"), QStringLiteral("prodcor"), QStringLiteral("PRODUTO \\ COR"),
         false},
        {QStringLiteral("Produto \\ Região"), QStringLiteral("Produto \\ Regiao"),
         QStringLiteral("rankprodutoregiao"), QStringLiteral("prod"), QStringLiteral("PRODUTO \\ REGIÃO"),
         true},
        {QStringLiteral("Representante"), QStringLiteral("Representante"),
         QStringLiteral("rankrepresentante"), QStringLiteral("nome"), QStringLiteral("REPRESENTANTE"),
         false}};
    return lista;
}

TColunaConsulta numero(const QString& titulo, const QString& campo, int largura, const QString& formato) {
    return Coluna(titulo, campo, largura, formato, true);
}

} // namespace

const TRelatorioRanking& RelatorioRanking(int tipo) {
    // The range test is needed because an unset filter carries -1, which at() does not accept; -1
    // and 5 both give entry 0.
    return relatorios().at(tipo >= 0 && tipo < relatorios().size() ? tipo : 0);
}

// Chooses the columns by report: the three product reports share one layout, the customer and
// representative reports another. An index outside the enum reaches the default branch and gets
// the customer grid, in step with the fallback of RelatorioRanking.
TGradeConsulta GradeRanking(int tipo) {
    const TColunaConsulta rank = numero(QStringLiteral("RANK"), QStringLiteral("item"), 60, {});
    TGradeConsulta g;
    g.AlturaLinha = 22;
    switch (TTipoRanking(tipo)) {
    case TTipoRanking::ProdutoCor:
    case TTipoRanking::Produto:
    case TTipoRanking::ProdutoRegiao: {
        const bool cor = TTipoRanking(tipo) == TTipoRanking::ProdutoCor;
        g.Colunas = {rank, Coluna(cor ? QStringLiteral("PRODUTO") : QStringLiteral("CÓDIGO"),
                                  QStringLiteral("prod"), 100)};
        // The product reports name the product where the colour report names the colour.
        g.Colunas.append(cor ? Coluna(QStringLiteral("COR"), QStringLiteral("padroniz"), 400)
                             : Coluna(QStringLiteral("DESCRIÇÃO"), QStringLiteral("descricao"), 400));
        // Index into Colunas, counted from 0: RANK is 0, "prod" is 1 and the description or colour
        // is 2. A column inserted before it must move this number too.
        g.Expandir = 2;
        g.Colunas.append(
            {numero(QStringLiteral("QTDE"), QStringLiteral("quant"), 100, QStringLiteral("#,##0")),
             numero(QStringLiteral("QTDE %"), QStringLiteral("quant_perc"), 100, QStringLiteral("#,##0.00")),
             numero(QStringLiteral("ACUMUL"), QStringLiteral("acumul"), 120, QStringLiteral("#,##0")),
             numero(QStringLiteral("ACUMUL %"), QStringLiteral("acumul_perc"), 120,
                    QStringLiteral("#,##0.00"))});
        // A phone held upright leaves out the cumulative quantity.
        g.Estreitas = {54, 84, 0, 52, 70, 0, 92};
        return g;
    }
    default:
        g.Colunas = {
            rank,
            Coluna(TTipoRanking(tipo) == TTipoRanking::Representante ? QStringLiteral("REPRESENTANTE")
                                                                     : QStringLiteral("CLIENTE"),
                   QStringLiteral("nome"), 500),
            numero(QStringLiteral("QTDE"), QStringLiteral("quant"), 100, QStringLiteral("#,##0")),
            numero(QStringLiteral("QTDE %"), QStringLiteral("quant_perc"), 100, QStringLiteral("##0.00")),
            numero(QStringLiteral("ACUMUL"), QStringLiteral("acumul"), 120, QStringLiteral("#,##0.00")),
            numero(QStringLiteral("ACUMUL %"), QStringLiteral("acumul_perc"), 120, QStringLiteral("##0.00"))};
        g.Expandir = 1;
        // One width for each of the six columns, in their order. The 0 at index 1 falls on the
        // column named by Expandir, the 0 at index 4 on ACUMUL, so adding or moving a column means
        // changing this list as well.
        g.Estreitas = {54, 0, 52, 70, 0, 92};
        return g;
    }
}

QStringList RelatoriosRanking(int codigoProprio, const QString& representanteFeira) {
    QStringList nomes;
    for (const TRelatorioRanking& r : relatorios())
        nomes.append(r.Nome);
    // Relies on the representative report being the last entry of relatorios(). The comparison is
    // between texts: for code 12, " 12 " keeps all five names, while "012" or an empty setting
    // leaves four. Only the last name may go, since the position in this list is used as the
    // report index.
    if (representanteFeira.trimmed() != QString::number(codigoProprio)) nomes.removeLast();
    return nomes;
}

const QList<TSituacaoRanking>& SituacoesRanking() {
    static const QList<TSituacaoRanking> lista{{'B', QStringLiteral("Bloqueado")},
                                               {'F', QStringLiteral("Faturado")},
                                               {'C', QStringLiteral("Cancelado")},
                                               {'D', QStringLiteral("Devolvido")},
                                               {'I', QStringLiteral("Parcialmente Faturado")},
                                               {'P', QStringLiteral("Em produção")},
                                               {'N', QStringLiteral("Desbloqueado")}};
    return lista;
}

QStringList RegioesRanking() {
    return {QStringLiteral("Norte"),   QStringLiteral("Nordeste"), QStringLiteral("Centro-Oeste"),
            QStringLiteral("Sudeste"), QStringLiteral("Sul"),      QStringLiteral("Brasil")};
}

// The position is the number of months less one, and FormularioRanking adds the one back. The
// first entry stands outside the loop for its singular.
QStringList PeriodosRanking() {
    QStringList lista{QStringLiteral("1 mês")};
    for (int meses = 2; meses <= 12; ++meses)
        lista.append(QStringLiteral("%1 meses").arg(meses));
    return lista;
}

QString ValidarRanking(const TFiltroRanking& f) {
    // Refuses the unset -1 and anything past the list, so the later steps work on the report the
    // user really picked.
    if (f.Tipo < 0 || f.Tipo >= relatorios().size())
        return QStringLiteral("Informe o tipo de relatório que deseja visualizar.");
    // The region report returns here without looking at the dates, because its form sends only the
    // region and the period.
    if (TTipoRanking(f.Tipo) == TTipoRanking::ProdutoRegiao)
        return f.Regiao >= 0 && f.Regiao < RegioesRanking().size()
                   ? QString()
                   : QStringLiteral("Informe a região da pesquisa.");
    // The label beside each date is what can name the field in the warning, so each pair must stay
    // together.
    return DataInvalida({{QStringLiteral("Emissão inicial"), f.EmissaoInicio},
                         {QStringLiteral("Emissão final"), f.EmissaoFim},
                         {QStringLiteral("Digitação inicial"), f.DigitacaoInicio},
                         {QStringLiteral("Digitação final"), f.DigitacaoFim},
                         {QStringLiteral("Faturamento inicial"), f.FaturamentoInicio},
                         {QStringLiteral("Faturamento final"), f.FaturamentoFim},
                         {QStringLiteral("Entrega inicial"), f.EntregaInicio},
                         {QStringLiteral("Entrega final"), f.EntregaFim}});
}

QString CaminhoRanking(const TFiltroRanking& f) {
    return QStringLiteral("rankingvendas/") + RelatorioRanking(f.Tipo).Operacao;
}

// Builds one of two forms. The region report sends just two fields; the others send the full
// filter, with the text "null" standing for a group, line or situation that was not chosen, so
// those fields are present in every such request.
ParamList FormularioRanking(const TFiltroRanking& f, const TPessoaConsulta& pessoa) {
    // The region goes out as its index, the period as months: the default index 5 is sent as "6".
    if (TTipoRanking(f.Tipo) == TTipoRanking::ProdutoRegiao)
        return {{QStringLiteral("regiao"), QString::number(f.Regiao)},
                {QStringLiteral("periodo"), QString::number(f.Periodo + 1)}};
    const QString nulo = QStringLiteral("null");
    const auto ouNulo = [&](const QString& v) { return v.trimmed().isEmpty() ? nulo : v.trimmed(); };
    const auto data = [&](const QString& texto) { return DataFiltro(DataDoCampo(texto), nulo); };
    QStringList situacoes;
    // Walks the fixed list rather than the ticked letters, so the order of ticking does not matter
    // and a repeated or unknown letter adds nothing: P and B ticked in that order give 'B','P',
    // quotes included.
    for (const TSituacaoRanking& s : SituacoesRanking())
        if (f.Situacoes.contains(s.Letra)) situacoes.append(QStringLiteral("'%1'").arg(s.Letra));
    // A sub-agent who is logged in is sent as the sub-agent whatever the filter holds; the chosen
    // one counts only for other users.
    return {{QStringLiteral("relatorioSelecionado"), RelatorioRanking(f.Tipo).Operacao},
            {QStringLiteral("repres"), QString::number(pessoa.Representante)},
            {QStringLiteral("preposto"),
             QString::number(pessoa.EhPreposto() ? pessoa.PrepostoLogado : f.Preposto)},
            {QStringLiteral("grupo"), ouNulo(f.Grupo)},
            {QStringLiteral("linha"), ouNulo(f.Linha)},
            {QStringLiteral("situacao"), situacoes.isEmpty() ? nulo : situacoes.join(',')},
            {QStringLiteral("emissaoInicio"), data(f.EmissaoInicio)},
            {QStringLiteral("emissaoFim"), data(f.EmissaoFim)},
            {QStringLiteral("digitacaoInicio"), data(f.DigitacaoInicio)},
            {QStringLiteral("digitacaoFim"), data(f.DigitacaoFim)},
            {QStringLiteral("faturamentoInicio"), data(f.FaturamentoInicio)},
            {QStringLiteral("faturamentoFim"), data(f.FaturamentoFim)},
            {QStringLiteral("entregaInicio"), data(f.EntregaInicio)},
            {QStringLiteral("entregaFim"), data(f.EntregaFim)},
            {QStringLiteral("tipopedido"), f.TipoPedido.isEmpty() ? QStringLiteral("T") : f.TipoPedido}};
}
