/*
 * Turns the filters and the logged-in person into the form fields of each query. The person's
 * codes are read from the configuration once and passed to the form builders, which choose between
 * the representative's and the sub-agent's code. The order filters have a separate check that
 * returns a warning text, to be run before their form is built, because the builder itself
 * validates nothing. Some forms leave out empty fields, while others send the word "null" in their
 * place.
 */
#include "ConsultaFormularios.h"

#include "net/TConfig.h"

namespace {

// An empty value leaves the field out of the form.
void adicionar(ParamList& form, const QString& nome, const QString& valor) {
    // The test does not trim, so a value of blanks alone counts as filled unless the caller trims
    // it first.
    if (!valor.isEmpty()) form.add(nome, valor);
}

QString codigo(int valor) {
    // A code of 0 or less becomes empty text, which adicionar then leaves out.
    return valor > 0 ? QString::number(valor) : QString();
}

} // namespace

TPessoaConsulta PessoaConsulta(const TConfig& config) {
    const TPessoaAtual pessoa = config.PessoaAtual();
    TPessoaConsulta c;
    c.Representante = config.Representante.Codigo;
    c.PrepostoLogado = pessoa.PrepostoLogado();
    // The sub-agent is tested first, then the manager; anyone else gets the representative's code.
    c.CodigoProprio = pessoa.EhPreposto()  ? config.Preposto.Codigo
                      : pessoa.EhGerente() ? config.Gerente
                                           : config.Representante.Codigo;
    return c;
}

QDate DataDoCampo(const QString& texto) {
    // A day that does not exist, such as "31/02/2024", gives an invalid date, just as empty text
    // does.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString DataInvalida(const QList<QPair<QString, QString>>& rotuloETexto) {
    // Empty text is let through before parsing, since it would parse as invalid. The order of the
    // list decides which field is named when several are wrong.
    for (const auto& [rotulo, texto] : rotuloETexto)
        if (!texto.trimmed().isEmpty() && !DataDoCampo(texto).isValid())
            return QStringLiteral("Data inválida em \"%1\": \"%2\". Use o formato dd/mm/aaaa.")
                .arg(rotulo, texto.trimmed());
    return {};
}

QString DataFiltro(const QDate& data, const QString& vazio) {
    // The day, month and year are separated by dots here, whereas the typed dates use slashes.
    return data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : vazio;
}

QString ValidarPedidos(const TFiltroPedidos& f) {
    const QString data = DataInvalida({{QStringLiteral("Emissão inicial"), f.EmissaoInicio},
                                       {QStringLiteral("Emissão final"), f.EmissaoFim},
                                       {QStringLiteral("Faturamento inicial"), f.FaturamentoInicio},
                                       {QStringLiteral("Faturamento final"), f.FaturamentoFim},
                                       {QStringLiteral("Entrega inicial"), f.EntregaInicio},
                                       {QStringLiteral("Entrega final"), f.EntregaFim}});
    if (!data.isEmpty()) return data;
    // The order type is not counted as a filter: it starts as "T", so counting it would make the
    // empty check pass on an untouched form. A sub-agent code of 0 becomes empty text and does not
    // count either.
    const QStringList textos{
        f.Numero,         f.NumeroCliente, f.EmissaoInicio, f.EmissaoFim, f.FaturamentoInicio,
        f.FaturamentoFim, f.EntregaInicio, f.EntregaFim,    f.Cliente,    codigo(f.Preposto),
        f.Grupo,          f.Referencia,    f.Situacao};
    const bool vazio =
        std::all_of(textos.begin(), textos.end(), [](const QString& t) { return t.trimmed().isEmpty(); });
    return vazio ? MensagemFiltroVazio : QString();
}

ParamList FormularioPedidos(const TFiltroPedidos& f, const TPessoaConsulta& pessoa) {
    ParamList form;
    adicionar(form, QStringLiteral("cliente"), f.Cliente);
    // Converted directly rather than through codigo, so this field is sent even when the code is
    // 0.
    adicionar(form, QStringLiteral("representante"), QString::number(pessoa.Representante));
    adicionar(form, QStringLiteral("represFiltro"), codigo(f.Representante));
    // A logged-in sub-agent's own code replaces whatever the filter holds, so the choice in the
    // filter matters only for other people.
    adicionar(form, QStringLiteral("preposto"),
              codigo(pessoa.EhPreposto() ? pessoa.PrepostoLogado : f.Preposto));
    // No situation chosen is sent as "T", so this field is present in every orders form.
    adicionar(form, QStringLiteral("situacao"),
              f.Situacao.isEmpty() ? QStringLiteral("T") : f.Situacao.toUpper());
    adicionar(form, QStringLiteral("numero"), f.Numero.trimmed().toUpper());
    adicionar(form, QStringLiteral("numeroCliente"), f.NumeroCliente.trimmed());
    // The order dates go out as typed, with slashes and only trimmed; ValidarPedidos is what
    // checks that they can be read.
    adicionar(form, QStringLiteral("emissaoInicio"), f.EmissaoInicio.trimmed());
    adicionar(form, QStringLiteral("emissaoFim"), f.EmissaoFim.trimmed());
    adicionar(form, QStringLiteral("faturamentoInicio"), f.FaturamentoInicio.trimmed());
    adicionar(form, QStringLiteral("faturamentoFim"), f.FaturamentoFim.trimmed());
    adicionar(form, QStringLiteral("entregaInicio"), f.EntregaInicio.trimmed());
    adicionar(form, QStringLiteral("entregaFim"), f.EntregaFim.trimmed());
    adicionar(form, QStringLiteral("grupo"), f.Grupo);
    adicionar(form, QStringLiteral("referencia"), f.Referencia.trimmed());
    adicionar(form, QStringLiteral("tipopedido"),
              f.TipoPedido.isEmpty() ? QStringLiteral("T") : f.TipoPedido);
    return form;
}

ParamList FormularioDetalhePedido(const QString& numero) {
    return {{QStringLiteral("codigo"), numero}};
}

ParamList FormularioPosicao(const QString& clienteFabrica, const TPessoaConsulta& pessoa) {
    ParamList form;
    adicionar(form, QStringLiteral("cliente"), clienteFabrica);
    // A sub-agent is identified by their own code here, not by that of the representative they
    // work for.
    adicionar(form, QStringLiteral("repres"), QString::number(pessoa.RepresFinanceiro()));
    return form;
}

ParamList FormularioContaCorrente(const TPessoaConsulta& pessoa, const QDate& inicio, const QDate& fim) {
    ParamList form;
    adicionar(form, QStringLiteral("repres"), QString::number(pessoa.RepresFinanceiro()));
    // An invalid date gives empty text, so that end of the period is left out of the form.
    adicionar(form, QStringLiteral("periodoInicio"), DataFiltro(inicio, QString()));
    adicionar(form, QStringLiteral("periodoFim"), DataFiltro(fim, QString()));
    return form;
}

ParamList FormularioPendencias(const TPessoaConsulta& pessoa, const QDate& inicio, const QDate& fim,
                               int ordem) {
    const QString nulo = QStringLiteral("null");
    // Built as a list without adicionar, so all four fields are sent; a missing date goes as
    // "null" instead of being dropped.
    return {{QStringLiteral("repres"), QString::number(pessoa.RepresFinanceiro())},
            {QStringLiteral("vencimentoInicio"), DataFiltro(inicio, nulo)},
            {QStringLiteral("vencimentoFim"), DataFiltro(fim, nulo)},
            {QStringLiteral("ordem"), QString::number(ordem)}};
}

ParamList FormularioProntaEntrega(const QString& referencia, const QString& padronizacao,
                                  const QString& marca, const QString& linha) {
    // Blank text counts as missing too, and each field is sent either trimmed or as "null".
    const auto ouNulo = [](const QString& v) {
        return v.trimmed().isEmpty() ? QStringLiteral("null") : v.trimmed();
    };
    return {{QStringLiteral("ref"), ouNulo(referencia)},
            {QStringLiteral("padroniz"), ouNulo(padronizacao)},
            {QStringLiteral("marca"), ouNulo(marca)},
            {QStringLiteral("linha"), ouNulo(linha)}};
}
