/*
 * Sets up the pickers that run one query each and those that list items handed to them. A query
 * picker's constructor stores its query through DefinirConsulta and names the result columns that
 * differ from the defaults "descricao" and "codigo"; the base class then asks Registros for the
 * rows at each opening. The product picker runs its query once per product line, and the city
 * picker can search the database again while open. The list pickers answer Registros from Itens,
 * so Itens has to be filled before Popup.
 */
#include "PesquisaSimples.h"

#include "toolkit/CheckListView.h"
#include "toolkit/Mensagem.h"

#include <QJsonObject>
#include <QLineEdit>

using namespace PesquisaSQL;

// Neither column name is changed here, so the query has to return "descricao" for the title and
// "codigo" for the code.
TPesquisaMarca::TPesquisaMarca(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Marca"),
                      QStringLiteral("É necessário selecionar uma marca para continuar.")) {
    DefinirConsulta(sqlMarcaPesquisa);
}

TPesquisaLinha::TPesquisaLinha(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Linhas"),
                      QStringLiteral("É necessário selecionar uma linha para continuar.")) {
    DefinirConsulta(sqlLinhaPesquisa);
}

TPesquisaGrupo::TPesquisaGrupo(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Grupo"),
                      QStringLiteral("É necessário selecionar um grupo para continuar.")) {
    DefinirConsulta(sqlGrupoPesquisa);
    // Columns are read by name, so this has to match the query's result; the code still comes from
    // "codigo".
    FColunaTitulo = QStringLiteral("nome");
}

TPesquisaRegiao::TPesquisaRegiao(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Região"),
                      QStringLiteral("É necessário selecionar uma região para continuar.")) {
    DefinirConsulta(sqlRegiaoPesquisa);
    FColunaTitulo = QStringLiteral("nome");
}

TPesquisaPais::TPesquisaPais(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar País"),
                      QStringLiteral("É necessário selecionar um país para continuar.")) {
    DefinirConsulta(sqlPaisPesquisa);
    FColunaTitulo = QStringLiteral("nome");
}

TPesquisaDepartamento::TPesquisaDepartamento(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Departamento"),
                      QStringLiteral("É necessário selecionar uma região para continuar.")) {
    DefinirConsulta(sqlDepartamentoPesquisa);
    FColunaTitulo = QStringLiteral("nome");
}

TPesquisaRepresentante::TPesquisaRepresentante(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Representante"),
                      QStringLiteral("É necessário selecionar um preposto para continuar.")) {
    DefinirConsulta(sqlRepresPesquisa);
    FColunaTitulo = QStringLiteral("nome");
}

TPesquisaTransportadora::TPesquisaTransportadora(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Transportadora"),
                      QStringLiteral("É necessário selecionar uma transportadora para continuar.")) {
    DefinirConsulta(sqlTranspPesquisa);
    FColunaTitulo = QStringLiteral("nome");
}

// Repres is bound as REPRES each time the rows are read, so a value set before Popup takes effect
// without a new dialog. ReiniciarArgumentos puts it back to 0, so a user of the shared instance
// sets it after the reset.
TPesquisaPreposto::TPesquisaPreposto(QWidget* AOwner, const QString& Conexao, int Repres)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Preposto"),
                      QStringLiteral("É necessário selecionar um preposto para continuar."))
    , Repres(Repres) {
    DefinirConsulta(sqlPrepostoPesquisa);
    FColunaTitulo = QStringLiteral("nome");
}

TPesquisaPadronizacao::TPesquisaPadronizacao(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Padronização"),
                      QStringLiteral("É necessário selecionar uma padronização para continuar.")) {
    DefinirConsulta(sqlPadronizPesquisa);
    // The codes of this picker are the "padroniz" values: Selecionado is compared with them and
    // onOKClick receives them.
    FColunaCodigo = QStringLiteral("padroniz");
    // A non-empty thumbnail column is what makes the base Registros decode an image for each row.
    FColunaMiniatura = QStringLiteral("thumb");
}

TPesquisaReferencia::TPesquisaReferencia(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Referência"),
                      QStringLiteral("É necessário selecionar um item para continuar.")) {
    DefinirConsulta(sqlRefPesquisa);
    FColunaTitulo = QStringLiteral("nome");
    FColunaCodigo = QStringLiteral("produto");
    FColunaMiniatura = QStringLiteral("thumb");
}

// Without clearing Linhas, the next user of the shared instance would inherit the previous user's
// restriction to certain lines.
void TPesquisaReferencia::ReiniciarArgumentos() {
    TPesquisaFiltro::ReiniciarArgumentos();
    Linhas.clear();
}

// Replaces the base version in order to bind LINHA. The columns are read by fixed names here, so
// changing the FColuna fields or ParametrosExtras has no effect on these rows.
QList<TLinhaPesquisa> TPesquisaReferencia::Registros(const QString& filtro) {
    // Every line, or only the products of the lines given, line after line.
    QList<TLinhaPesquisa> linhas;
    // With Linhas empty the loop runs once with "%". With "10" and "20" it runs twice, and the
    // rows of "10" all come before those of "20"; a line given twice lists its products twice.
    for (const QString& linha : Linhas.isEmpty() ? QStringList{QStringLiteral("%")} : Linhas) {
        TConsultaMontada consulta{SQLPesquisa.Sql, {{QStringLiteral("LINHA"), linha}}};
        // The parameter's name is part of SQLPesquisa, so a query put in its place has to take
        // both that parameter and LINHA.
        consulta.Valores[SQLPesquisa.Parametro] = Contendo(filtro);
        // A failing query shows its message and the loop goes on with the next line, so the rows
        // of the other lines are still listed.
        Consultar(consulta, [&](SqlQuery& q) {
            linhas.append({q.value(QStringLiteral("nome")).toString(),
                           q.value(QStringLiteral("produto")).toString(),
                           q.value(QStringLiteral("produto")).toString(),
                           QImage::fromData(q.value(QStringLiteral("thumb")).toByteArray())});
        });
    }
    return linhas;
}

// The empty title makes the base constructor skip setTitle. The layout named here has to contain
// "btnPesquisar" and "edtPesquisa", as both are used without a null check.
TPesquisaCidade::TPesquisaCidade(QWidget* AOwner, const QString& Conexao)
    : TPesquisaFiltro(AOwner, Conexao, QString(),
                      QStringLiteral("É necessário selecionar uma cidade para continuar."),
                      QStringLiteral("layPesquisaCidade")) {
    DefinirConsulta(sqlCidadePesquisa);
    FColunaTitulo = QStringLiteral("nome_exibir");
    auto* pesquisar = findChild<QAbstractButton*>(QStringLiteral("btnPesquisar"));
    connect(pesquisar, &QAbstractButton::clicked, this, [this] {
        // PreencherLista only appends, so the old rows have to go first or each search would add
        // to the previous one.
        ListItens->Clear();
        PreencherLista();
    });
    // Enter clicks the button, so both ways of searching run the same steps. Typing alone still
    // only filters the rows already listed, through the connection made in the base class.
    connect(edtPesquisa, &QLineEdit::returnPressed, pesquisar, &QAbstractButton::click);
}

QList<TLinhaPesquisa> TPesquisaCidade::Registros(const QString& filtro) {
    // FCidades describes the rows of the latest search only, in step with the list that Confirmar
    // reads.
    FCidades.clear();
    TConsultaMontada consulta{SQLPesquisa.Sql, {{SQLPesquisa.Parametro, Contendo(filtro)}}};
    QList<TLinhaPesquisa> linhas;
    Consultar(consulta, [&](SqlQuery& q) {
        const QString codigo = q.value(QStringLiteral("codigo")).toString();
        // The title shown joins name and state, so the two are kept apart here under the code for
        // Confirmar to look up.
        FCidades.insert(
            codigo, {q.value(QStringLiteral("nome")).toString(), q.value(QStringLiteral("uf")).toString()});
        linhas.append({q.value(QStringLiteral("nome_exibir")).toString(), codigo, codigo});
    });
    return linhas;
}

// Runs both at opening and at each search, with whatever text the field holds at that moment.
void TPesquisaCidade::PreencherLista() {
    for (const TLinhaPesquisa& linha : Registros(edtPesquisa->text()))
        AdicionarLinha(linha);
    // The city picker always starts on its first row.
    ListItens->UncheckAll();
    // MarcarPrimeira does nothing while a row is checked, and AdicionarLinha may have checked a
    // preselected one; that is why UncheckAll comes first.
    MarcarPrimeira();
}

void TPesquisaCidade::Confirmar() {
    const int i = FCheckedIndex();
    if (i < 0) {
        Mensagem(MensagemSemSelecao());
        return;
    }
    const QString codigo = ListItens->Row(i)->Valor;
    // Nome and UF are set before onOKClick is called, so the handler can already read them.
    Nome = FCidades.value(codigo).first;
    UF = FCidades.value(codigo).second;
    if (onOKClick) onOKClick(codigo, ListItens->Row(i)->Titulo);
}

// Searches Itens in memory, in the order given and with no database access. The text is matched
// anywhere in the description after Normalizar on both sides, and a blank filter keeps every item.
QList<TLinhaPesquisa> TPesquisaLista::Registros(const QString& filtro) {
    const QString procurado = Normalizar(filtro.trimmed());
    QList<TLinhaPesquisa> linhas;
    for (const TItemPesquisa& item : Itens)
        if (procurado.isEmpty() || Normalizar(item.Descricao).contains(procurado))
            linhas.append({item.Descricao, item.Codigo, item.Codigo});
    return linhas;
}

// The rows come from Itens, also reachable as Cores. ReiniciarArgumentos empties it, so the list
// is given after the reset.
TPesquisaCor::TPesquisaCor(QWidget* AOwner, const QString& conexao)
    : TPesquisaLista(AOwner, conexao, QStringLiteral("Pesquisar Cor"),
                     QStringLiteral("É necessário selecionar um grupo para continuar.")) {}

TPesquisaMateriais::TPesquisaMateriais(QWidget* AOwner, const QString& conexao)
    : TPesquisaLista(AOwner, conexao, QStringLiteral("Pesquisar Material"),
                     QStringLiteral("É necessário selecionar um grupo para continuar.")) {}

TPesquisaBanco::TPesquisaBanco(QWidget* AOwner, const QString& conexao)
    : TPesquisaLista(AOwner, conexao, QStringLiteral("Pesquisar Banco de dados"),
                     QStringLiteral("É necessário selecionar um grupo para continuar.")) {}

// Replaces the items but does not touch a list already on screen; the new ones appear when the
// rows are next read, at the next Popup.
void TPesquisaBanco::setData(const QJsonArray& Data) {
    Itens.clear();
    for (const QJsonValue& v : Data) {
        const QJsonObject o = v.toObject();
        // Going through QVariant accepts the code as a JSON number or string: 7 and "7" both give
        // "7", whereas QJsonValue::toString would turn the number into an empty string.
        Itens.append({o.value(QStringLiteral("codigo")).toVariant().toString(),
                      o.value(QStringLiteral("nome")).toString()});
    }
}
