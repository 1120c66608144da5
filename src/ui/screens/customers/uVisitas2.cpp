/*
 * Runs a customer map screen: it gathers the filters for one of two gateway queries, sends the
 * query from a worker thread and shows the rows as map markers or as a table. MudarMapa switches
 * between the queries and resets the view. acPesquisarExecute checks the months, then
 * pesquisarProximos or pesquisarVisitas builds the parameters, and consultar brings the rows back
 * to mostrarProximos or mostrarVisitas. FAtivo and FInativo tie the marker colours to the query
 * that was sent. dispor computes the whole geometry, so it has to run again when the legend, the
 * visible filters or the size change.
 */
#include "uVisitas2.h"

#include "app/Clock.h"
#include "net/MainThread.h"
#include "screens/common/EscolhaPesquisa.h"
#include "screens/orders/TFormularioPedido.h"
#include "screens/orders/uDesistir.h"
#include "toolkit/Aguarde.h"
#include "toolkit/Mensagem.h"
#include "toolkit/PosicaoDispositivo.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXMapa.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXTableView.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QJsonObject>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>

namespace {

// Used both to fill the date fields and to parse them, so it has to agree with their 99/99/9999
// input mask.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kSemPosicao = QStringLiteral("Não foi possível definir a posição atual.");
const QString kSemLinhas =
    QStringLiteral("Nenhuma informação foi encontrada. Utilize a pesquisa para refinar sua busca.");

QColor corDe(TCorMarcador cor) {
    switch (cor) {
    case TCorMarcador::Verde:
        return QColor(0xFF2E9D3A);
    case TCorMarcador::Amarelo:
        return QColor(0xFFE3A600);
    case TCorMarcador::Vermelho:
        return QColor(0xFFD63B2F);
    }
    // Reached only by a value outside the three cases.
    return Theme::accent;
}

// The legend: each line with the colour of its markers.
class LegendaVisual : public QWidget {
public:
    explicit LegendaVisual(QWidget* parent)
        : QWidget(parent) {}
    // Colours pair with lines by index, so both lists have to be in the same order. The widget
    // does not size itself; dispor gives it its height.
    void mostrar(const QStringList& linhas, const QList<QColor>& cores) {
        FLinhas = linhas;
        FCores = cores;
        update();
    }
    // Shared by the painting and by dispor, which reserves this height for each line: four lines
    // take 104 px.
    static constexpr int AlturaLinha = 26;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(Theme::font(14));
        const QFontMetricsF fm(p.font());
        for (int i = 0; i < FLinhas.size(); ++i) {
            // The middle of the row: 13 for the first line, 39 for the second.
            const double y = i * AlturaLinha + AlturaLinha / 2.0;
            p.setPen(Qt::NoPen);
            // A line without a colour of its own gets the accent colour instead of an index out of
            // range.
            p.setBrush(FCores.value(i, Theme::accent));
            p.drawEllipse(QPointF(14, y), 7, 7);
            p.setPen(Theme::text);
            // The texts keep their indent of ten blanks; the dot sits in it.
            p.drawText(QPointF(4, y + fm.ascent() / 2 - 1), Theme::elide(fm, FLinhas[i], width() - 8.0));
        }
    }

private:
    QStringList FLinhas;
    QList<QColor> FCores;
};

// A half-filled field or an impossible day such as 31/02/2024 gives an invalid QDate, which
// pesquisarVisitas turns into a message.
QDate dataDe(const TouchLineEdit* campo) {
    return QDate::fromString(campo->text().trimmed(), kFormatoData);
}

} // namespace

// The map, the table and the empty text start without a parent; the stacked widget takes them over
// when they are added as its pages. `posicao` is kept as a plain pointer and is not deleted here.
TfrmVisitas2::TfrmVisitas2(OrderContext contexto, TConsultaProximos pessoa, int representanteVisita,
                           PosicaoDispositivo* posicao, TConsultar consultar, QWidget* parent)
    : TfrmPadrao(parent)
    , Mapa(new TVXMapa)
    , grdRelatorio(new TVXTableView)
    , lblNenhumResultado(new TVXLabel(kSemLinhas))
    , FContexto(std::move(contexto))
    , FPessoa(std::move(pessoa))
    , FRepresentanteVisita(representanteVisita)
    , FPosicao(posicao)
    , FConsultar(std::move(consultar))
    , FPainel(new TVXScrollBox(MainLayout))
    , FFiltros(new QWidget)
    , FFormulario(new TFormularioPedido(FFiltros))
    , FLegendaVisual(new LegendaVisual(FFiltros))
    , FConteudo(new QStackedWidget(MainLayout)) {
    setObjectName(QStringLiteral("frmVisitas2"));
    setWindowTitle(QStringLiteral("Visitas"));
    // Creates an action, ties it to a method and puts it in the menu, so the order of the calls
    // below is the order in which the buttons are added.
    const auto acao = [this](const QString& texto, void (TfrmVisitas2::*executar)()) {
        auto* a = new QAction(texto, this);
        connect(a, &QAction::triggered, this, executar);
        AdicionarBotaoMenu(a);
        return a;
    };
    acPesquisar = acao(QStringLiteral("Pesquisar"), &TfrmVisitas2::acPesquisarExecute);
    acNovo = acao(QStringLiteral("Novo"), &TfrmVisitas2::acNovoExecute);
    acVoltar = acao(QStringLiteral("Voltar"), &TfrmVisitas2::acVoltarExecute);
    // Has to come before MudarMapa at the end of the constructor, which reads the combo boxes, the
    // month fields and the filter lines created here.
    criarFiltros();
    FPainel->setScrollBars(TVXScrollBox::bsVertical);
    FPainel->setFrameShape(QFrame::NoFrame);
    FPainel->setWidget(FFiltros);

    Mapa->setObjectName(QStringLiteral("mapVisitas"));
    grdRelatorio->setObjectName(QStringLiteral("grdRelatorio"));
    grdRelatorio->setFont(Theme::font(14));
    grdRelatorio->Config().setRowSize(40);
    grdRelatorio->Config().setHeaderHeight(36);
    lblNenhumResultado->setObjectName(QStringLiteral("lblNenhumResultado"));
    lblNenhumResultado->setFont(Theme::font(16));
    lblNenhumResultado->setAlignment(Qt::AlignCenter);
    lblNenhumResultado->setWordWrap(true);
    lblNenhumResultado->setStyleSheet(QStringLiteral("color: #696969;"));
    FConteudo->addWidget(Mapa);
    FConteudo->addWidget(grdRelatorio);
    FConteudo->addWidget(lblNenhumResultado);
    if (FPosicao) {
        // The callback holds a guarded pointer, so a position change that arrives after the screen
        // is gone does nothing.
        QPointer<TfrmVisitas2> viva(this);
        FPosicao->OnMudou = [viva] {
            if (viva) viva->mostrarPosicao();
        };
    }
    // Brings the screen to its first state: the lines of the nearby query visible, the legend for
    // the default months filled in and everything laid out.
    MudarMapa(0);
}

// OnMudou holds a single callback, so this empties it whoever set it last.
TfrmVisitas2::~TfrmVisitas2() {
    if (FPosicao) FPosicao->OnMudou = nullptr;
}

// A field for whole months, limited to 360, which is 30 years.
TVXNumberEdit* TfrmVisitas2::meses(const char* nome, int valor) {
    auto* campo = new TVXNumberEdit;
    campo->setObjectName(QString::fromLatin1(nome));
    campo->DecimalPlaces = 0;
    campo->MaxValue = 360;
    campo->UseMaxValue = true;
    campo->setValue(valor);
    return campo;
}

TouchLineEdit* TfrmVisitas2::escolha(const char* nome) {
    auto* campo = new TouchLineEdit;
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setReadOnly(true);
    campo->setPlaceholderText(QStringLiteral("Todos"));
    campo->installEventFilter(this);
    return campo;
}

void TfrmVisitas2::criarFiltros() {
    cbFiltroMapa = new QComboBox;
    cbFiltroMapa->setObjectName(QStringLiteral("cbFiltroMapa"));
    cbFiltroMapa->addItems({QStringLiteral("Clientes próximos"), QStringLiteral("Visitas")});
    // `activated` fires only when the user picks an entry, so the setCurrentIndex inside MudarMapa
    // does not call MudarMapa again.
    connect(cbFiltroMapa, &QComboBox::activated, this, &TfrmVisitas2::MudarMapa);
    cbTipoVisita = new QComboBox;
    cbTipoVisita->setObjectName(QStringLiteral("cbTipoVisita"));
    // The order matters: index 1 selects the report throughout this class, and the index itself is
    // sent as the query's Tipo.
    cbTipoVisita->addItems({QStringLiteral("Mapa"), QStringLiteral("Relatório")});

    auto* raio = new QWidget;
    tbProximidade = new QSlider(Qt::Horizontal, raio);
    tbProximidade->setObjectName(QStringLiteral("tbProximidade"));
    tbProximidade->setRange(1, 600); // half kilometres: 0.5 to 300 km
    // Ten half-kilometre steps, a starting radius of 5 km.
    tbProximidade->setValue(10);
    tbProximidade->setMinimumHeight(36);
    // The handle is 24 px plus a 2 px border on both sides, 28 px in all, over a 6 px groove. The
    // margin of -11 px is (28 - 6) / 2 and keeps it centred; change these sizes together.
    tbProximidade->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 6px; background: #D5D5D5; border-radius: 3px; }"
        "QSlider::sub-page:horizontal { background: #3399FF; border-radius: 3px; }"
        "QSlider::handle:horizontal { background: white; border: 2px solid #3399FF; width: 24px;"
        " height: 24px; margin: -11px 0; border-radius: 13px; }"));
    lblProximidade = new TVXLabel(raio);
    lblProximidade->setObjectName(QStringLiteral("lblProximidade"));
    lblProximidade->setFont(Theme::font(15));
    lblProximidade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto mostrarRaio = [this] { lblProximidade->setText(QStringLiteral("%1 km").arg(raioKm())); };
    connect(tbProximidade, &QSlider::valueChanged, this, mostrarRaio);
    // The slider got its value before the signal was connected, so the first text has to be
    // written by hand.
    mostrarRaio();
    auto* linhaRaio = new QHBoxLayout(raio);
    linhaRaio->setContentsMargins(0, 0, 0, 0);
    linhaRaio->addWidget(tbProximidade, 1);
    lblProximidade->setFixedWidth(64);
    linhaRaio->addWidget(lblProximidade);

    edtAtivoClientes = meses("edtAtivoClientes", 6);
    edtInativoClientes = meses("edtInativoClientes", 12);
    edtAtivoVisitas = meses("edtAtivoVisitas", 6);
    edtInativoVisitas = meses("edtInativoVisitas", 12);
    // Read once, when the screen is built; the default period does not move on if the screen stays
    // open past midnight, while marcarClientes asks for the day again.
    const QDate hoje = Hoje(FContexto);
    edtVisitasInicio = new TouchLineEdit;
    edtVisitasInicio->setObjectName(QStringLiteral("edtVisitasInicio"));
    edtVisitasFim = new TouchLineEdit;
    edtVisitasFim->setObjectName(QStringLiteral("edtVisitasFim"));
    for (TouchLineEdit* campo : {edtVisitasInicio, edtVisitasFim})
        campo->setInputMask(QStringLiteral("99/99/9999;_"));
    // addMonths falls back to the last day of a shorter month: from 31/03/2024 the period starts
    // on 29/02/2024.
    edtVisitasInicio->setText(hoje.addMonths(-1).toString(kFormatoData));
    edtVisitasFim->setText(hoje.toString(kFormatoData));
    edtGrupoVisitas = escolha("edtGrupoVisitas");
    edtRegiaoVisitas = escolha("edtRegiaoVisitas");

    FFormulario->AdicionarLinha(QStringLiteral("Mapa:"), cbFiltroMapa);
    FFormulario->AdicionarLinha(QStringLiteral("Exibir:"), cbTipoVisita);
    // The widgets of each query's lines are kept in a list of their own, so that MudarMapa can
    // show one group and hide the other. The lines for the map and the display type are in neither
    // list and stay visible.
    FLinhasProximos = {FFormulario->AdicionarLinha(QStringLiteral("Raio:"), raio),
                       FFormulario->AdicionarLinha(QStringLiteral("Ativos (meses):"), edtAtivoClientes),
                       FFormulario->AdicionarLinha(QStringLiteral("Inativos (meses):"), edtInativoClientes)};
    FLinhasVisitas = {FFormulario->AdicionarLinha(QStringLiteral("Ativos (meses):"), edtAtivoVisitas),
                      FFormulario->AdicionarLinha(QStringLiteral("Inativos (meses):"), edtInativoVisitas),
                      FFormulario->AdicionarLinha(QStringLiteral("De:"), edtVisitasInicio),
                      FFormulario->AdicionarLinha(QStringLiteral("Até:"), edtVisitasFim),
                      FFormulario->AdicionarLinha(QStringLiteral("Grupo:"), edtGrupoVisitas),
                      FFormulario->AdicionarLinha(QStringLiteral("Região:"), edtRegiaoVisitas)};
}

// If the location cannot be turned on, the user is told and the screen still opens; the visits
// query needs no position.
void TfrmVisitas2::Exibir() {
    if (FPosicao && !FPosicao->Ligar())
        Mensagem(
            QStringLiteral("Ocorreu um erro ao ativar a localização. Verifique as permissões do aplicativo."),
            TMsgDlgType::mtError);
    mostrarPosicao();
    ExibirTela(this);
}

void TfrmVisitas2::setTiles(const QString& modelo, const QString& pasta) {
    Mapa->setTiles(modelo, pasta);
}

// Index 1 is the visits map and any other index, even -1 for no selection, counts as nearby
// customers. It depends on the order of the entries added in criarFiltros.
TMapaVisitas TfrmVisitas2::mapaEscolhido() const {
    return cbFiltroMapa->currentIndex() == 1 ? TMapaVisitas::Visitas : TMapaVisitas::ClientesProximos;
}

double TfrmVisitas2::raioKm() const {
    return tbProximidade->value() / 2.0;
}

// Results of the previous query are dropped, because their markers would not match the new legend.
// The screen then waits for a new search; nothing is queried here.
void TfrmVisitas2::MudarMapa(int indice) {
    cbFiltroMapa->setCurrentIndex(indice);
    const bool proximos = mapaEscolhido() == TMapaVisitas::ClientesProximos;
    for (QWidget* linha : FLinhasProximos)
        linha->setVisible(proximos);
    for (QWidget* linha : FLinhasVisitas)
        linha->setVisible(!proximos);
    // Back to the map, so that dispor below does not rebuild the report columns for a table that
    // is no longer shown.
    cbTipoVisita->setCurrentIndex(0);
    Mapa->LimparMarcadores();
    FConteudo->setCurrentWidget(Mapa);
    const TVXNumberEdit* ativo = proximos ? edtAtivoClientes : edtAtivoVisitas;
    const TVXNumberEdit* inativo = proximos ? edtInativoClientes : edtInativoVisitas;
    // Months that VerificarMeses refuses leave the old legend in place without a message; the
    // message comes when the user searches.
    if (VerificarMeses(int(ativo->Value()), int(inativo->Value())).isEmpty())
        mostrarLegenda(int(ativo->Value()), int(inativo->Value()));
    // Has to follow LimparMarcadores, since the map is centred on the device only while it holds
    // no markers.
    mostrarPosicao();
    dispor();
}

// Fills both the text list that Legenda() returns and the painted legend. Nearby customers have
// one colour more, at the front, because that map also marks the device's position in the accent
// colour.
void TfrmVisitas2::mostrarLegenda(int ativo, int inativo) {
    FLegenda = LegendaVisitas(mapaEscolhido(), ativo, inativo);
    QList<QColor> cores{corDe(TCorMarcador::Verde), corDe(TCorMarcador::Amarelo),
                        corDe(TCorMarcador::Vermelho)};
    if (mapaEscolhido() == TMapaVisitas::ClientesProximos) cores.prepend(Theme::accent);
    static_cast<LegendaVisual*>(FLegendaVisual)->mostrar(FLegenda, cores);
    // The number of lines may have changed, and the panel's height depends on it.
    dispor();
}

// Runs on each position change as well as when the screen opens or the map is switched. The notice
// is refreshed each time, but the centre and zoom are touched only while there are no markers, so
// a new position does not pull the map away from results the user is looking at.
void TfrmVisitas2::mostrarPosicao() {
    Mapa->setAviso(FPosicao ? FPosicao->Situacao() : QStringLiteral("Posição atual desconhecida."));
    if (FPosicao && FPosicao->Atual() && Mapa->Marcadores().isEmpty()) {
        Mapa->setCentro(FPosicao->Atual()->Latitude, FPosicao->Atual()->Longitude);
        Mapa->setZoom(13);
    }
}

void TfrmVisitas2::acPesquisarExecute() {
    // The action is disabled during a query too, but this method is public and can be called
    // without it.
    if (FConsultando) return;
    const bool proximos = mapaEscolhido() == TMapaVisitas::ClientesProximos;
    const int ativo = int((proximos ? edtAtivoClientes : edtAtivoVisitas)->Value());
    const int inativo = int((proximos ? edtInativoClientes : edtInativoVisitas)->Value());
    const QString recusa = VerificarMeses(ativo, inativo);
    if (!recusa.isEmpty()) {
        Mensagem(recusa);
        return;
    }
    // Kept for marcarClientes, which runs when the answer arrives: by then the user may have
    // edited the fields, and the colours still have to match the legend drawn for this query.
    FAtivo = ativo;
    FInativo = inativo;
    mostrarLegenda(ativo, inativo);
    if (proximos)
        pesquisarProximos();
    else
        pesquisarVisitas();
}

void TfrmVisitas2::pesquisarProximos() {
    // A copy, so the coordinates tested and the ones sent are the same even if the device moves
    // on.
    const std::optional<PosicaoDispositivo::TPosicao> posicao = FPosicao ? FPosicao->Atual() : std::nullopt;
    if (!posicao || posicao->Latitude == 0 || posicao->Longitude == 0) {
        Mensagem(kSemPosicao);
        return;
    }
    // FPessoa carries the user's codes and stays unchanged; position and radius go into a copy for
    // this query.
    TConsultaProximos consulta = FPessoa;
    consulta.Latitude = posicao->Latitude;
    consulta.Longitude = posicao->Longitude;
    consulta.RaioKm = raioKm();
    ParamList form;
    for (const auto& [nome, valor] : ParametrosProximos(consulta))
        form.add(nome, valor);
    consultar(QStringLiteral("clientes/listarlocalizacao"), form,
              QStringLiteral("Aguarde. Consultando clientes."),
              [this](const QJsonArray& linhas) { mostrarProximos(linhas); });
}

// Takes just the codes from FPessoa, not a position, so it works without a location. Both dates
// have to parse before anything is sent.
void TfrmVisitas2::pesquisarVisitas() {
    TConsultaVisitas consulta;
    consulta.Identific = FPessoa.Identific;
    consulta.Repres = FPessoa.Repres;
    consulta.Preposto = FPessoa.Preposto;
    consulta.Grupo = edtGrupoVisitas->text();
    consulta.Regiao = edtRegiaoVisitas->text();
    consulta.Tipo = cbTipoVisita->currentIndex();
    consulta.Inicio = dataDe(edtVisitasInicio);
    consulta.Fim = dataDe(edtVisitasFim);
    if (!consulta.Inicio.isValid() || !consulta.Fim.isValid()) {
        Mensagem(QStringLiteral("Informe o período das visitas (De e Até) como dd/mm/aaaa."));
        return;
    }
    consultar(QStringLiteral("visitas/listarvisitas"), ParametrosVisitas(consulta),
              QStringLiteral("Aguarde. Consultando visitas."),
              [this](const QJsonArray& linhas) { mostrarVisitas(linhas); });
}

// Runs one query and hands its rows to `mostrar` on the main thread. FConsultando and the disabled
// action are set here and undone when the answer arrives, so two queries of this screen do not
// overlap. `mostrar` may capture the screen directly, because it is called only after the check
// that the screen still exists.
void TfrmVisitas2::consultar(const QString& caminho, const ParamList& form, const QString& aguarde,
                             std::function<void(const QJsonArray&)> mostrar) {
    FConsultando = true;
    acPesquisar->setEnabled(false);
    ExibirAguarde(this, aguarde);
    QPointer<TfrmVisitas2> viva(this);
    // The worker gets copies of the query function, the path and the parameters and does not touch
    // the screen; `viva` is merely carried along and first read on the main thread.
    RunInBackground([viva, consultar = FConsultar, caminho, form, mostrar] {
        TRespostaMapa resposta;
        try {
            resposta = consultar(caminho, form);
        } catch (...) {
            // An exception becomes an ordinary failure, so the main-thread part still runs, closes
            // the waiting notice and enables the search again.
            resposta.Resultado = TRespostaMapa::TResultado::Falha;
        }
        // The answer is shown on the main thread, and only while the screen is there.
        RunOnMainThread([viva, resposta, mostrar] {
            if (!viva) return;
            FecharAguarde();
            // Released before the rows are shown, so a new search can start from whatever runs
            // next.
            viva->FConsultando = false;
            viva->acPesquisar->setEnabled(true);
            if (resposta.Resultado == TRespostaMapa::TResultado::Ok)
                mostrar(resposta.Linhas);
            else
                Mensagem(MensagemFalhaConsultaMapa, TMsgDlgType::mtError);
            if (viva->AoResponder) viva->AoResponder();
        });
    });
}

// Map or report is decided by the combo box when the answer arrives, not when the query was sent.
void TfrmVisitas2::mostrarProximos(const QJsonArray& linhas) {
    if (cbTipoVisita->currentIndex() == 1) {
        colunasProximos();
        mostrarRelatorio(linhas, kSemLinhas);
        return;
    }
    FConteudo->setCurrentWidget(Mapa);
    Mapa->LimparMarcadores();
    const PosicaoDispositivo::TPosicao posicao = *FPosicao->Atual();
    // This marker is part of what Enquadrar fits, so the map has something to frame even when no
    // customer was found.
    Mapa->AdicionarMarcador({posicao.Latitude, posicao.Longitude, QStringLiteral("Posição Atual"), QString(),
                             Theme::accent, TMarcadorMapa::TEstilo::Posicao});
    marcarClientes(linhas, QStringLiteral("ULTIMA_COMPRA"));
    Mapa->Enquadrar();
}

void TfrmVisitas2::mostrarVisitas(const QJsonArray& linhas) {
    if (cbTipoVisita->currentIndex() == 1) {
        colunasVisitas();
        mostrarRelatorio(linhas, kSemLinhas);
        return;
    }
    FConteudo->setCurrentWidget(Mapa);
    Mapa->LimparMarcadores();
    // The view for an answer that places nobody: the device at zoom 16. As soon as there is one
    // marker, Enquadrar replaces it.
    if (FPosicao && FPosicao->Atual()) {
        Mapa->setCentro(FPosicao->Atual()->Latitude, FPosicao->Atual()->Longitude);
        Mapa->setZoom(16);
    }
    marcarClientes(linhas, QStringLiteral("ULTIMA_VISITA"));
    if (!Mapa->Marcadores().isEmpty()) Mapa->Enquadrar();
}

// One marker per customer the answer places, coloured by how long ago its `campoData` was.
void TfrmVisitas2::marcarClientes(const QJsonArray& linhas, const QString& campoData) {
    const QDate hoje = Hoje(FContexto);
    // A row that is not an object, or that lacks its coordinates, reads as 0 and 0 and is skipped
    // below.
    for (const QJsonValue& valor : linhas) {
        const QJsonObject c = valor.toObject();
        const double lat = c.value(QStringLiteral("LATITUDE_CL")).toDouble();
        const double lon = c.value(QStringLiteral("LONGITUDE_CL")).toDouble();
        if (lat == 0 && lon == 0) continue; // a customer the factory never placed
        // Judged by the months stored with the query, not by the fields as they are now.
        const TCorMarcador cor = CorMarcador(c.value(campoData).toString(), hoje, FAtivo, FInativo);
        Mapa->AdicionarMarcador(
            {lat, lon, c.value(QStringLiteral("NOME_CL")).toString(), TextoMarcador(c), corDe(cor)});
    }
}

// The caller sets the columns first, then the rows are loaded into them. Without rows the text
// page takes the table's place.
void TfrmVisitas2::mostrarRelatorio(const QJsonArray& linhas, const QString& semLinhas) {
    grdRelatorio->LoadFromJson(linhas);
    lblNenhumResultado->setText(semLinhas);
    FConteudo->setCurrentWidget(linhas.isEmpty() ? static_cast<QWidget*>(lblNenhumResultado) : grdRelatorio);
}

// Also called by dispor after a resize, so it starts from an empty list. Phone and distance take
// 120 each: with 812 px, 812 - 12 - 240 leaves 560, so name and city get 280 each. On a narrow
// screen they stop at 100 each and the table may be wider than its area.
void TfrmVisitas2::colunasProximos() {
    TVXTableViewColumnList& colunas = grdRelatorio->Columns();
    colunas.Clear();
    // Name and city share what the phone and the distance leave.
    const qreal metade = std::max<qreal>(200, FConteudo->width() - 12 - 240) / 2;
    colunas.Add(QStringLiteral("Cliente"), QStringLiteral("NOME_CL"), metade);
    colunas.Add(QStringLiteral("Cidade"), QStringLiteral("CIDADE_CL"), metade);
    colunas.Add(QStringLiteral("Fone"), QStringLiteral("FONE_CL"), 120).HorzAlign = TTextAlign::Trailing;
    TVXTableViewColumn& distancia =
        colunas.Add(QStringLiteral("Distância"), QStringLiteral("DISTANCIA_KM"), 120);
    distancia.HorzAlign = TTextAlign::Trailing;
    distancia.DisplayFormat = QStringLiteral("#,##0.00");
    grdRelatorio->Config().ExpandCol = -1;
}

void TfrmVisitas2::colunasVisitas() {
    TVXTableViewColumnList& colunas = grdRelatorio->Columns();
    colunas.Clear();
    // The customer takes what the others leave; on a narrow screen the city gives way first.
    const qreal largura = FConteudo->width() - 12;
    // 410 is the date (110), the phone (120) and the city at its widest (180). With 800 to share,
    // the customer gets 390.
    const qreal cliente = std::max<qreal>(150, largura - 410);
    // 230 is the date plus the phone. With 800 to share the city gets 180; with 500 the customer
    // stops at 150 and the city gets 120; with 400 only 20 would be left, so it keeps its minimum
    // of 100 and the columns add up to 480.
    const qreal cidade = std::clamp<qreal>(largura - 230 - cliente, 100, 180);
    colunas.Add(QStringLiteral("Data"), QStringLiteral("ULTIMA_VISITA"), 110);
    colunas.Add(QStringLiteral("Cliente"), QStringLiteral("NOME_CL"), cliente);
    colunas.Add(QStringLiteral("Cidade"), QStringLiteral("CIDADE_CL"), cidade);
    colunas.Add(QStringLiteral("Fone"), QStringLiteral("FONE_CL"), 120).HorzAlign = TTextAlign::Trailing;
    grdRelatorio->Config().ExpandCol = -1;
}

// Null until "Novo" is used for the first time.
TfrmDesistir* TfrmVisitas2::Desistencia() const {
    return FDesistencia;
}

// The form is built on first use and kept for the next. The guarded pointer turns null if the form
// is deleted, and then a new one is built.
void TfrmVisitas2::acNovoExecute() {
    if (!FDesistencia) FDesistencia = new TfrmDesistir(FContexto, FRepresentanteVisita);
    FDesistencia->Exibir(0);
}

void TfrmVisitas2::acVoltarExecute() {
    Close();
}

// Returning true swallows the release, so the field itself does not react to the tap that opens
// the search.
bool TfrmVisitas2::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease &&
        (alvo == edtGrupoVisitas || alvo == edtRegiaoVisitas)) {
        escolher(static_cast<QWidget*>(alvo));
        return true;
    }
    return TfrmPadrao::eventFilter(alvo, evento);
}

// Both kinds of search are handled through their common base TPesquisaFiltro. The current text is
// passed in as the selection, and the chosen code comes back as the field's new text.
void TfrmVisitas2::escolher(QWidget* campo) {
    const bool grupo = campo == edtGrupoVisitas;
    TPesquisaFiltro* pesquisa =
        grupo ? static_cast<TPesquisaFiltro*>(
                    PesquisaCompartilhada<TPesquisaGrupo>(MainLayout, FContexto.db.connectionName()))
              : PesquisaCompartilhada<TPesquisaRegiao>(MainLayout, FContexto.db.connectionName());
    auto* edt = static_cast<TouchLineEdit*>(campo);
    pesquisa->setSelecionado(edt->text());
    const QString recusa = grupo ? QStringLiteral("É necessário selecionar um grupo para continuar.")
                                 : QStringLiteral("É necessário selecionar uma região para continuar.");
    // Set anew before each Popup, since the handler is bound to the field that was tapped and to
    // its refusal text.
    pesquisa->onOKClick = [pesquisa, recusa, edt](const QString& codigo, const QString&) {
        AoEscolher(pesquisa, recusa, [edt](const QString& escolhido) { edt->setText(escolhido); })(codigo);
    };
    pesquisa->Popup();
}

void TfrmVisitas2::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    dispor();
}

// Places everything from the client area. In landscape the filters stand on the left at 38% of the
// width, kept between 380 and 440: 1024 gives 389, 1280 gives 440. In portrait they lie across the
// top and the results get the rest.
void TfrmVisitas2::dispor() {
    const QRect area = AreaCliente();
    const bool paisagem = area.width() > area.height();
    const int alturaLegenda = int(FLegenda.size()) * LegendaVisual::AlturaLinha;
    const int largura = paisagem ? std::clamp(int(area.width() * 0.38), 380, 440) : area.width();
    // The number of columns decides the form's height, so this has to come before sizeHint is
    // read. Two columns are used only in portrait from 700 px on.
    FFormulario->Dispor(paisagem || area.width() < 700 ? 1 : 2);
    const int alturaForm = FFormulario->sizeHint().height();
    FFormulario->setGeometry(8, 8, largura - 16, alturaForm);
    FLegendaVisual->setGeometry(8, 16 + alturaForm, largura - 16, alturaLegenda);
    // The 24 are three gaps of 8: above the form, between form and legend, and below the legend.
    const int alturaFiltros = alturaForm + alturaLegenda + 24;
    FFiltros->resize(largura, alturaFiltros);
    if (paisagem) {
        // The panel gets the full height here and scrolls if the filters are taller.
        FPainel->setGeometry(area.left(), area.top(), largura, area.height());
        FConteudo->setGeometry(area.left() + largura, area.top(), area.width() - largura, area.height());
    } else {
        FPainel->setGeometry(area.left(), area.top(), area.width(), alturaFiltros);
        FConteudo->setGeometry(area.left(), area.top() + alturaFiltros, area.width(),
                               area.height() - alturaFiltros);
    }
    // The column widths follow FConteudo, so they are worked out after its geometry is set. Both
    // reports have four columns; before the first report there is nothing to rebuild.
    if (cbTipoVisita->currentIndex() == 1 && grdRelatorio->Columns().Count() == 4)
        mapaEscolhido() == TMapaVisitas::ClientesProximos ? colunasProximos() : colunasVisitas();
}
