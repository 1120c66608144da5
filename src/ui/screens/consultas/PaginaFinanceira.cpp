/*
 * Shows one customer's financial position and receivables, after the customer has been picked in a
 * search window. The choice reaches PesquisarCliente, which stores the local code in FCliente and
 * runs Pesquisar; the answer's text goes to LerEMostrar. Mostrar keeps the answer in FResposta,
 * from which Detalhar later takes the registration data without a new query. The name and address
 * lines come from the local database through FCliente, not from the answer.
 */
#include "PaginaFinanceira.h"

#include "GradesConsulta.h"
#include "consultas/ConsultaLocal.h"
#include "consultas/ConsultaPosicao.h"
#include "screens/common/EscolhaPesquisa.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageGrid.h"
#include "toolkit/TVXTableView.h"
#include "toolkit/Theme.h"
#include "toolkit/pesquisa/PesquisaCliente.h"

#include <QGridLayout>

namespace {
// This is both the height of the customer panel and the offset of the grid below it, so the room
// stays reserved while the panel is hidden.
constexpr int kAlturaCliente = 64;
} // namespace

TPaginaFinanceira::TPaginaFinanceira(const TContextoConsulta& contexto, QWidget* tela)
    : TPaginaConsulta(TTipoPaginaConsulta::Financeira, contexto, tela)
    , layCliente(new QWidget(this))
    , tblPosicao(new TVXTableView)
    , grdDuplicatas(CriarGrade(QStringLiteral("grdDuplicatas")))
    , dotsDuplicatas(grdDuplicatas->Dots()) {
    setObjectName(QStringLiteral("TabFinanceira"));
    layCliente->setObjectName(QStringLiteral("layCliente"));
    auto* grade = new QGridLayout(layCliente);
    grade->setContentsMargins(10, 4, 10, 4);
    grade->setVerticalSpacing(2);
    lblNome = new TVXLabel(layCliente);
    lblCnpj = new TVXLabel(layCliente);
    lblCidade = new TVXLabel(layCliente);
    lblFone = new TVXLabel(layCliente);
    lblNome->setFont(Theme::font(18, true));
    for (TVXLabel* l : {lblCnpj, lblCidade, lblFone})
        l->setFont(Theme::font(15));
    for (TVXLabel* l : {lblNome, lblCnpj, lblCidade, lblFone})
        l->Elide = true;
    lblNome->setObjectName(QStringLiteral("lblNome"));
    // The name takes the whole first row across three columns; the other three labels share the
    // row below.
    grade->addWidget(lblNome, 0, 0, 1, 3);
    grade->addWidget(lblCnpj, 1, 0);
    grade->addWidget(lblCidade, 1, 1);
    grade->addWidget(lblFone, 1, 2);

    tblPosicao->setObjectName(QStringLiteral("tblPosicao"));
    tblPosicao->setScrollBars(false);
    // Dispor clears these columns and adds them again with widths, so a change of caption or field
    // name has to be made in both places.
    tblPosicao->Columns().Add(QStringLiteral("Informação"), QStringLiteral("informacao"));
    tblPosicao->Columns().Add(QStringLiteral("Valor"), QStringLiteral("valor")).HorzAlign =
        TTextAlign::Trailing;
    DefinirGrade(GradeDuplicatas());
    MarcarObservacoes(grdDuplicatas, tela);
    grdDuplicatas->AddFixedPage(tblPosicao);
}

void TPaginaFinanceira::Reiniciar() {
    // An empty code makes the next Pesquisar open the customer search again and makes Detalhar ask
    // for a customer.
    FCliente.clear();
    TPaginaConsulta::Reiniciar();
}

void TPaginaFinanceira::Filtrar() {
    const TPessoaConsulta pessoa = PessoaConsulta(FContexto.Config);
    // The orders page requests the same kind of search for its screen and connection, so the
    // limits and the handler are set anew at each opening instead of relying on what an earlier
    // use left.
    auto* p = PesquisaCompartilhada<TPesquisaCliente>(FTela, FContexto.Db.connectionName());
    p->Repres = pessoa.Representante;
    p->Preposto = pessoa.PrepostoLogado;
    p->RepresLogado = pessoa.Representante;
    p->SubAgenteLogado = pessoa.EhPreposto();
    p->onOKClick = [this, p](const QString& codigo) {
        AoEscolher(p, QStringLiteral("É necessário selecionar um cliente para continuar."),
                   [this](const QString& c) { PesquisarCliente(c); })(codigo);
    };
    p->Popup();
}

void TPaginaFinanceira::Pesquisar() {
    // With no customer yet the search window opens first; its choice comes back through
    // PesquisarCliente, which sets the code and calls this method a second time.
    if (FCliente.isEmpty()) {
        Filtrar();
        return;
    }
    // The query carries the code that ClienteNaFabrica finds for the local one. FCliente itself
    // stays local, because mostrarCliente looks the customer up with it.
    Consultar(FormularioPosicao(ClienteNaFabrica(FContexto.Db, FCliente), PessoaConsulta(FContexto.Config)),
              [this](const QByteArray& texto) { LerEMostrar(texto); });
}

void TPaginaFinanceira::PesquisarCliente(const QString& codigoLocal) {
    FCliente = codigoLocal;
    Pesquisar();
}

void TPaginaFinanceira::Detalhar() {
    if (FCliente.isEmpty()) {
        Mensagem(QStringLiteral("É necessário selecionar um cliente para detalhar."));
        return;
    }
    // A chosen customer is not enough: the last answer must also hold a filled "dados_cliente"
    // object, otherwise there is nothing to hand to OnDetalhe.
    const QJsonObject cliente = FResposta.value(QStringLiteral("dados_cliente")).toObject();
    if (cliente.isEmpty()) {
        Mensagem(QStringLiteral("Falha ao realizar a consulta."), TMsgDlgType::mtError);
        return;
    }
    if (OnDetalhe) OnDetalhe(cliente);
}

void TPaginaFinanceira::Mostrar(const QJsonObject& resposta) {
    FResposta = resposta;
    // Without a position the table is emptied too: an older customer's position is never shown.
    tblPosicao->LoadFromJson(LinhasPosicao(resposta.value(QStringLiteral("dados")).toObject()));
    const QJsonArray duplicatas = resposta.value(QStringLiteral("duplicatas")).toArray();
    // The row count tells whether a position came, so it is read after the table has been loaded.
    // The grid is cleared only when both parts are empty; a position with no receivables still
    // goes through SetData and keeps the grid visible.
    const bool semPosicao = tblPosicao->RowCount() == 0;
    if (semPosicao && duplicatas.isEmpty())
        grdDuplicatas->Clear();
    else
        grdDuplicatas->SetData(duplicatas);
    mostrarCliente();
    layCliente->setVisible(!semPosicao);
    grdDuplicatas->setVisible(!semPosicao || !duplicatas.isEmpty());
    dotsDuplicatas->setVisible(grdDuplicatas->isVisible());
    MostrarSemResultado(semPosicao);
}

void TPaginaFinanceira::mostrarCliente() {
    // With no customer an empty record is used, so the labels go blank instead of keeping the
    // previous name.
    const TClienteLocal c = FCliente.isEmpty() ? TClienteLocal{} : ClienteLocal(FContexto.Db, FCliente);
    lblNome->setText(c.Nome);
    lblCnpj->setText(c.Cnpj);
    // City "Santos" with state "SP" gives "Santos - SP"; without a state the city stands alone,
    // with no loose dash.
    lblCidade->setText(c.UF.isEmpty() ? c.Cidade : c.Cidade + QStringLiteral(" - ") + c.UF);
    lblFone->setText(c.Fone);
}

void TPaginaFinanceira::Dispor(const QRect& area) {
    // A low screen takes the smaller letters so that every row still fits.
    const bool baixa = window()->height() < 600;
    tblPosicao->setFont(Theme::font(baixa ? 12 : 15));
    tblPosicao->Config().setRowSize(baixa ? 16 : 22);
    layCliente->setGeometry(area.left(), area.top(), area.width(), kAlturaCliente);
    DisporGrade(area.adjusted(0, kAlturaCliente, 0, 0));
    // The width is read after DisporGrade has placed the grid, so both columns follow the current
    // size. Dividing by 2.0 keeps the half pixel: 801 gives 400.5 for each column.
    const qreal metade = grdDuplicatas->width() / 2.0;
    tblPosicao->Columns().Clear();
    tblPosicao->Columns().Add(QStringLiteral("Informação"), QStringLiteral("informacao"), metade);
    tblPosicao->Columns().Add(QStringLiteral("Valor"), QStringLiteral("valor"), metade).HorzAlign =
        TTextAlign::Trailing;
}
