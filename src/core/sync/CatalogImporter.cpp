/*
 * Turns arrays of the update document into rows of the factory database, driven by tables that
 * pair each column with a JSON member and a reading rule. A routine describes its columns,
 * SqlInsercao or SqlUpsert builds the statement from them, and GravarTodos runs it once per
 * element through VincularColunas. Placeholders and columns must therefore keep the same order.
 * The statement log and the remembered variant codes are shared by the routines of a step, and
 * NovoPasso has to clear them before the next one.
 */
#include "CatalogImporter.h"

#include "app/uFuncoes.h"
#include "store/Configuracoes.h"
#include "store/Database.h"
#include "json/NumeroForaDoAlcance.h"

#include <cstdio>

namespace {
// Elements gathered before TarefaInc is called, so that a large array does not call it for every
// row.
constexpr int kPassoProgresso = 1000;

// Columns first, fixed ones after: SqlInsercao lists its values in the same order, and the two
// lists must match position by position.
QString listaColunas(Colunas colunas, Fixos fixos) {
    QStringList nomes;
    for (const Coluna& c : colunas)
        nomes.append(QLatin1String(c.coluna));
    for (const Fixo& f : fixos)
        nomes.append(QLatin1String(f.coluna));
    return nomes.join(',');
}
} // namespace

// With the columns codigo and descricao of `cores` this gives "insert into cores
// (codigo,descricao) values (?,?)". A fixed value is written into the text as it stands, so a
// literal such as 1 takes no parameter, while a fixed "?" adds one after those of the columns.
QString SqlInsercao(const char* tabela, Colunas colunas, Fixos fixos) {
    QStringList valores(colunas.size(), QStringLiteral("?"));
    for (const Fixo& f : fixos)
        valores.append(QLatin1String(f.valor));
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(QLatin1String(tabela), listaColunas(colunas, fixos), valores.join(','));
}

// The first column is the conflict target and is left out of the assignments. SQLite accepts it
// only when that column alone has a primary key or unique constraint. At least one further column
// or fixed value is needed, or the "set" list would be empty. For `materiais` the ending is "on
// conflict (codigo) do update set descricao=excluded.descricao".
QString SqlUpsert(const char* tabela, Colunas colunas, Fixos fixos) {
    QStringList atribuicoes;
    for (const Coluna& c : colunas.subspan(1))
        atribuicoes.append(QStringLiteral("%1=excluded.%1").arg(QLatin1String(c.coluna)));
    // A fixed value that is a parameter is bound once, in the values list.
    for (const Fixo& f : fixos)
        atribuicoes.append(
            qstrcmp(f.valor, "?") == 0
                ? QStringLiteral("%1=excluded.%1").arg(QLatin1String(f.coluna))
                : QStringLiteral("%1=%2").arg(QLatin1String(f.coluna), QLatin1String(f.valor)));
    return SqlInsercao(tabela, colunas, fixos) +
           QStringLiteral(" on conflict (%1) do update set %2")
               .arg(QLatin1String(colunas.front().coluna), atribuicoes.join(','));
}

QByteArray DataBanco(const QDate& data) {
    // Gives columns of dates a value in the usual format even when the member held no readable
    // date.
    if (!data.isValid()) return QByteArrayLiteral("1899-12-30");
    char texto[16];
    // The remainders bound the width of each field, so the text fits the buffer; 5 March 2024
    // becomes "2024-03-05".
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", data.year() % 10000, data.month() % 100,
                  data.day() % 100);
    return QByteArray(texto);
}

namespace {
// Binds one parameter by the column's reading rule. There is no default case: a new Leitura value
// needs its own case here, or its parameter is left unbound by this function.
void vincularColuna(SqlStatement& st, int i, const JsonObjectView& e, const Coluna& c) {
    const QLatin1String membro = c.membro;
    switch (c.leitura) {
    case Leitura::Texto: {
        const QByteArrayView texto = e.texto(membro);
        // bind is also told whether the view points into the document itself, because a text held
        // elsewhere may not last as long.
        st.bind(i, texto, e.doDocumento(texto));
        break;
    }
    case Leitura::NumeroTexto: {
        // SQLite would turn "1e309" into infinity in a numeric column, and keep "NaN" as text.
        const QByteArrayView texto = e.texto(membro);
        // Only the member and its text are known here; VincularColunas catches the exception and
        // adds the table and column.
        if (NumeroForaDoAlcance(texto))
            throw NumeroIrrepresentavel(QString(membro), QString::fromUtf8(texto));
        st.bind(i, texto, e.doDocumento(texto));
        break;
    }
    case Leitura::Inteiro:
        st.bind(i, e.getInt(membro));
        break;
    case Leitura::Numero:
        st.bind(i, e.getDouble(membro));
        break;
    case Leitura::Booleano:
        st.bind(i, e.getBoolean(membro) ? 1 : 0);
        break;
    case Leitura::BooleanoTodos:
        st.bind(i, e.getBoolean(membro) ? -1 : 0);
        break;
    case Leitura::SimNao:
        st.bind(i, e.simNao(membro) ? 1 : 0);
        break;
    case Leitura::SimNaoTodos:
        st.bind(i, e.simNao(membro) ? -1 : 0);
        break;
    case Leitura::Data:
        // The date text is a temporary that ends with this statement, so it is bound without the
        // document argument that the text cases pass.
        st.bind(i, QByteArrayView(DataBanco(e.getDate(membro))));
        break;
    }
}
} // namespace

// Returns `primeiro` plus the number of columns: two columns bound from 1 return 3, which is where
// a caller binds the parameters that follow them. An exception leaves the earlier parameters bound
// and the later ones untouched.
int VincularColunas(SqlStatement& st, int primeiro, const JsonObjectView& e, Colunas colunas) {
    int i = primeiro;
    for (const Coluna& c : colunas) {
        try {
            vincularColuna(st, i, e, c);
        } catch (const NumeroIrrepresentavel& n) {
            // Rethrown as an AppError so that the failed step reports the place and the offending
            // value together.
            throw AppError(QStringLiteral("Número fora do intervalo em %1.%2 (%3 = %4).")
                               .arg(st.tabela(), QLatin1String(c.coluna), n.membro(), n.texto()));
        }
        ++i;
    }
    return i;
}

// FHandle is taken from FDb and not from the parameter, which has been moved from by then. This
// relies on FDb being declared before FHandle in the class.
CatalogImporter::CatalogImporter(QSqlDatabase conexao, int RepresLogado)
    : FDb(std::move(conexao))
    , FHandle(HandleSqlite(FDb))
    , FRepresLogado(RepresLogado) {
    // Every statement is prepared on the raw handle, so a closed connection is refused here and
    // not at the first import.
    if (!FHandle) throw DatabaseError(QStringLiteral("O banco de dados não está aberto."));
}

// Dropping the variants ends any reference obtained from variantes(); the next call reads the
// table again and sees what was really committed.
void CatalogImporter::NovoPasso() {
    FLog = {};
    FVariantes.reset();
}

// Hands over the remainder: 2 500 elements are reported as 1 000, 1 000 and 500. It also runs
// while an exception leaves the routine, so elements handled before the failure are still counted.
// TarefaInc must not throw here, since a destructor is noexcept by default.
CatalogImporter::Progresso::~Progresso() {
    if (FAtivo && FPendente > 0 && FDono.TarefaInc) FDono.TarefaInc(FPendente);
}

// Reports the whole pending count and starts again from zero, so a step of more than 1 000
// elements goes out in one call.
void CatalogImporter::Progresso::avancar(int n) {
    FPendente += n;
    if (FAtivo && FPendente >= kPassoProgresso && FDono.TarefaInc) {
        FDono.TarefaInc(FPendente);
        FPendente = 0;
    }
}

QString CatalogImporter::configuracao(const QString& grupo, const QString& parametro, const QString& padrao) {
    return getConfiguracao(FDb, grupo, parametro, padrao);
}

// Attended-cities mode holds for everyone but the trade-fair representative.
bool CatalogImporter::modoCidadesAtendidas() {
    const bool atendidas =
        SimNao(configuracao(QStringLiteral("CADASTRO_CLIENTE"), QStringLiteral("UTILIZAR_CIDADES_ATENDIDAS"),
                            QStringLiteral("N")));
    const QString feira =
        configuracao(QStringLiteral("PEDVENDA"), QStringLiteral("REPRESENTANTE_FEIRA"), QString());
    // The codes are compared as text. Without a configured fair representative nothing matches,
    // and the setting alone decides.
    return atendidas && feira != QString::number(FRepresLogado);
}

// Loads the whole table on first use, so steps that never ask for a variant do not pay for it. If
// the reading fails midway, the partly filled map stays until NovoPasso drops it.
CatalogImporter::Variantes& CatalogImporter::variantes() {
    if (!FVariantes) {
        FVariantes.emplace();
        SqlStatement todas(FHandle, QStringLiteral("select produto, padroniz, codigo from padronizacao"),
                           &FLog);
        while (todas.next())
            FVariantes->lembrar(todas.texto(0), todas.texto(1), int(todas.inteiro(2)));
    }
    return *FVariantes;
}

CatalogImporter::Variantes::Variantes() = default;

// The comparison is byte by byte, so case and blanks count. Since 0 stands for "not found", a
// variant stored with code 0 could not be told apart from a missing one.
int CatalogImporter::Variantes::codigo(QByteArrayView produto, QByteArrayView padroniz) {
    const auto* lista = doProduto(produto);
    if (lista)
        for (const auto& [pad, codigo] : *lista)
            if (QByteArrayView(pad.data(), qsizetype(pad.size())) == padroniz) return codigo;
    return 0;
}

// Keeps one entry per pair of product and variant: a known pair gets the new code, and the last
// one given wins.
void CatalogImporter::Variantes::lembrar(QByteArrayView produto, QByteArrayView padroniz, int codigo) {
    auto& lista = porProduto[std::string(produto.data(), size_t(produto.size()))];
    for (auto& [pad, cod] : lista)
        if (QByteArrayView(pad.data(), qsizetype(pad.size())) == padroniz) {
            // The entry changes in place, so a list remembered by doProduto stays valid and shows
            // the new code.
            cod = codigo;
            return;
        }
    lista.emplace_back(std::string(padroniz.data(), size_t(padroniz.size())), codigo);
    FUltimo = nullptr;
}

// Rows of one product come together, so the product looked up last is kept at hand.
const std::vector<std::pair<std::string, int>>*
CatalogImporter::Variantes::doProduto(QByteArrayView produto) {
    // Only a hit is served from memory. A product without variants leaves FUltimo null, so asking
    // for it again goes back to the map and finds one added in the meantime.
    if (FUltimo && QByteArrayView(FUltimoProduto.data(), qsizetype(FUltimoProduto.size())) == produto)
        return FUltimo;
    // The stored name doubles as the search key, which reuses its buffer and avoids a new string
    // for each lookup.
    FUltimoProduto.assign(produto.data(), size_t(produto.size()));
    const auto it = porProduto.find(FUltimoProduto);
    // Pointing into the map is possible because unordered_map keeps its elements in place when it
    // grows.
    FUltimo = it == porProduto.end() ? nullptr : &it->second;
    return FUltimo;
}

int CatalogImporter::CodigoPadronizacao(QByteArrayView produto, QByteArrayView padroniz) {
    return variantes().codigo(produto, padroniz);
}

// The statement is prepared once and bound again for every element. `colunas` has to be the list
// that `sql` was built from, since parameters are numbered from 1 in its order. Fixed values must
// be literals here, because nothing is bound after the columns.
void CatalogImporter::GravarTodos(const JsonArrayView& json, const QString& sql, Colunas colunas,
                                  bool UpdateProgress) {
    SqlStatement gravar(FHandle, sql, &FLog);
    // Declared outside the loop so that its destructor reports the remainder once, when the
    // routine ends.
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        VincularColunas(gravar, 1, e, colunas);
        gravar.exec();
        // Counted after exec, so an element whose row was refused is not reported as done.
        progresso.avancar();
    });
}

// Adds rows without replacing any. CampoNome only chooses the target column: ImportarPaises passes
// true and fills `nome`, while ImportarCores passes false and fills `descricao`.
void CatalogImporter::ImportarTabela(const JsonArrayView& json, const char* Tabela, const char* CampoCod,
                                     const char* CampoDesc, bool CampoNome, bool UpdateProgress) {
    const Coluna colunas[] = {{"codigo", CampoCod}, {CampoNome ? "nome" : "descricao", CampoDesc}};
    GravarTodos(json, SqlInsercao(Tabela, colunas), colunas, UpdateProgress);
}

void CatalogImporter::ImportarClienteGrupo(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "clientegrupo", "COD_GC", "DESC_GC", true, UpdateProgress);
}
void CatalogImporter::ImportarColecoes(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "colecao", "COD_CL", "NOME_CL", false, UpdateProgress);
}
void CatalogImporter::ImportarCores(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "cores", "CODIGO", "DESCRICAO", false, UpdateProgress);
}
void CatalogImporter::ImportarDepartamentos(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "departamento", "COD_DP", "NOME_DP", true, UpdateProgress);
}
void CatalogImporter::ImportarGrupos(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "grupo", "COD_GR", "NOME_GR", false, UpdateProgress);
}
void CatalogImporter::ImportarLinhas(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "linha", "COD_LN", "NOME_LN", false, UpdateProgress);
}
void CatalogImporter::ImportarMarcas(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "marca", "COD_MC", "NOME_MC", false, UpdateProgress);
}
void CatalogImporter::ImportarPaises(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "pais", "COD_PA", "NOME_PA", true, UpdateProgress);
}
void CatalogImporter::ImportarRegiao(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "regiao", "COD_RE", "NOME_RE", true, UpdateProgress);
}
// Reads the same members as ImportarRegiao, COD_RE and NOME_RE; only the table differs. The suffix
// of a member does not identify its table.
void CatalogImporter::ImportarSubRegiao(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "subregiao", "COD_RE", "NOME_RE", true, UpdateProgress);
}
void CatalogImporter::ImportarTipoCliente(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "tipocliente", "COD_TC", "NOME_TC", false, UpdateProgress);
}
void CatalogImporter::ImportarTipoPedido(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "tipopedido", "COD_TP", "NOME_TP", false, UpdateProgress);
}
// Shares COD_TC and NOME_TC with ImportarTipoCliente, so the array passed by the caller decides
// what the rows mean.
void CatalogImporter::ImportarTipoCCRepres(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "tipoccrepres", "COD_TC", "NOME_TC", false, UpdateProgress);
}
void CatalogImporter::ImportarPrioridadePedido(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "prioridadepedido", "COD_PR", "DESC_PR", false, UpdateProgress);
}
void CatalogImporter::ImportarTipoVisita(const JsonArrayView& json, bool UpdateProgress) {
    ImportarTabela(json, "tipovisita", "COD_VT", "DESC_VT", false, UpdateProgress);
}

// All three members are stored as text, whatever kind of setting they hold.
void CatalogImporter::ImportarConfig(const JsonArrayView& json, bool UpdateProgress) {
    static constexpr Coluna colunas[] = {
        {"grupo", "GRUPO_PA"}, {"parametro", "PARAM_PA"}, {"valor", "VALOR_PA"}};
    GravarTodos(json, SqlInsercao("configuracoes", colunas), colunas, UpdateProgress);
}

// Every element is branch 1: a second one fails on the key.
void CatalogImporter::ImportarFilial(const JsonArrayView& json, bool UpdateProgress) {
    static constexpr Coluna colunas[] = {{"nome", "NOME"},           {"endereco", "ENDERECO"},
                                         {"cnpj", "CNPJ"},           {"numero", "NUMERO"},
                                         {"bairro", "BAIRRO"},       {"fone", "FONE"},
                                         {"inscricao", "INSCRICAO"}, {"uf", "UF"},
                                         {"cidade", "CIDADE"},       {"cep", "CEP"}};
    // The literal takes no parameter: the statement has ten placeholders followed by 1, which
    // matches the ten columns bound.
    static constexpr Fixo fixos[] = {{"id", "1"}};
    GravarTodos(json, SqlInsercao("filial", colunas, fixos), colunas, UpdateProgress);
}

void CatalogImporter::ImportarRepresentante(const JsonArrayView& json, bool UpdateProgress) {
    // The two commissions keep the text as received and are only checked for range, so "2.50" is
    // bound without passing through a double.
    static constexpr Coluna colunas[] = {{"codigo", "COD_RE"},
                                         {"nome", "NOME_RE"},
                                         {"cnpj", "CNPJ_RE"},
                                         {"comissfat", "COMISSFAT_RE", Leitura::NumeroTexto},
                                         {"comissrec", "COMISSREC_RE", Leitura::NumeroTexto},
                                         {"endereco", "RUA_RE"},
                                         {"numero", "ENDER_NUMERO_RE"},
                                         {"complemento", "ENDER_COMPL_RE"},
                                         {"bairro", "BAIRRO_RE"},
                                         {"fone", "FONE_RE"},
                                         {"cidade", "CIDADE_RE"},
                                         {"cep", "CEP_RE"},
                                         {"uf", "UF_RE"},
                                         {"inscricao", "INSC_RE"}};
    GravarTodos(json, SqlInsercao("representante", colunas), colunas, UpdateProgress);
}

// The commissions are read as doubles here, unlike those of ImportarRepresentante, which are bound
// as text.
void CatalogImporter::ImportarPreposto(const JsonArrayView& json, bool UpdateProgress) {
    static constexpr Coluna colunas[] = {{"codigo", "COD_RE"},
                                         {"nome", "NOME_RE"},
                                         {"cnpj", "CNPJ_RE"},
                                         {"representante", "CODIDENTIFIC_RE"},
                                         {"comissfat", "COMISSFAT_RE", Leitura::Numero},
                                         {"comissrec", "COMISSREC_RE", Leitura::Numero}};
    GravarTodos(json, SqlInsercao("preposto", colunas), colunas, UpdateProgress);
}

void CatalogImporter::ImportarTransportadora(const JsonArrayView& json, bool UpdateProgress) {
    static constexpr Coluna colunas[] = {
        {"codigo", "COD_TR"}, {"cnpj", "CNPJ_TR"},     {"nome", "NOME_TR"}, {"cidade", "CIDADE_TR"},
        {"rua", "RUA_TR"},    {"bairro", "BAIRRO_TR"}, {"uf", "UF_TR"}};
    GravarTodos(json, SqlInsercao("transportadora", colunas), colunas, UpdateProgress);
}

// `id` and `codigo` come from different members: the first is bound as an integer, the second as
// text.
void CatalogImporter::ImportarPrazosPagamento(const JsonArrayView& json, bool UpdateProgress) {
    static constexpr Coluna colunas[] = {{"id", "ID_PP", Leitura::Inteiro},
                                         {"codigo", "COD_PP"},
                                         {"descontomax", "DESCTO_MAX_PP", Leitura::Numero},
                                         {"descricao", "DESC_PP"},
                                         {"qtdemin", "QTDE_MIN_PP", Leitura::Inteiro},
                                         {"status", "STATUS_PP"},
                                         {"valormin", "VALOR_MIN_PP", Leitura::Numero},
                                         {"valorminparc", "VALOR_MIN_PARCELA_PP", Leitura::Numero},
                                         {"qtdparcelas", "QTDPARCELAS", Leitura::Inteiro},
                                         {"validacaoparcelas", "VALIDACAO_PARCELAS_PP"},
                                         {"prazomedio", "PRAZOMEDIO"}};
    GravarTodos(json, SqlInsercao("prazopagamento", colunas), colunas, UpdateProgress);
}

// Upserts by `codigo`, so terms that are sent again overwrite their row. `codigo` must stay first
// in the list, because SqlUpsert takes the conflict target from there.
void CatalogImporter::ImportarTabelaPrazos(const JsonArrayView& json, bool UpdateProgress) {
    static constexpr Coluna colunas[] = {{"codigo", "ID_TP", Leitura::Inteiro},
                                         {"descontomax", "DESCTO_MAX_TP", Leitura::Numero},
                                         {"percacrescimo", "PERC_ACRESC_TP", Leitura::Numero},
                                         {"qtdemin", "QTDE_MIN_TP", Leitura::Inteiro},
                                         {"valormin", "VALOR_MIN_TP", Leitura::Numero},
                                         {"prazopagamento", "ID_PRAZOPAGTO_TP", Leitura::Inteiro},
                                         {"tabelapreco", "ID_TABELA_PRECOS_TP", Leitura::Inteiro}};
    GravarTodos(json, SqlUpsert("tabelaprazo", colunas), colunas, UpdateProgress);
}

// Also matched by `codigo`: a known material only gets its new description, and materials absent
// from the array stay.
void CatalogImporter::ImportarMateriais(const JsonArrayView& json, bool UpdateProgress) {
    static constexpr Coluna colunas[] = {{"codigo", "CODIGO"}, {"descricao", "DESCRICAO"}};
    GravarTodos(json, SqlUpsert("materiais", colunas), colunas, UpdateProgress);
}
