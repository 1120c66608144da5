/*
 * Runs the life of a query page: reset, request, answer, failure and layout. Consultar works on a
 * background thread and returns to the main thread, where a generation number decides whether the
 * answer still counts; the derived page then usually passes the text to LerEMostrar, which calls
 * its Mostrar. The grid helpers share one grid, so CriarGrade must come before CriarGrafico,
 * DefinirGrade, MostrarLinhas and DisporGrade. Column layout depends on the grid's width and is
 * checked again on each resize.
 */
#include "TPaginaConsulta.h"

#include "GradesConsulta.h"
#include "Grafico.h"
#include "TGavetaConsulta.h"
#include "app/Clock.h"
#include "consultas/ConsultaLocal.h"
#include "consultas/ConsultaOnline.h"
#include "net/MainThread.h"
#include "toolkit/Aguarde.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXDotz.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageGrid.h"
#include "toolkit/Theme.h"

#include <QComboBox>
#include <QPointer>

namespace {
const QString kRespostaInvalida =
    QStringLiteral("Falha ao realizar a consulta. A resposta do servidor não pôde ser lida.");
} // namespace

Clock& TContextoConsulta::RelogioAtual() const {
    return Relogio ? *Relogio : Clock::instance();
}

TPaginaConsulta::TPaginaConsulta(TTipoPaginaConsulta tipo, const TContextoConsulta& contexto, QWidget* tela)
    : lblSemResultado(new TVXLabel(MensagemSemResultado, this))
    , FContexto(contexto)
    , FTela(tela)
    , FTipo(tipo) {
    lblSemResultado->setObjectName(QStringLiteral("lblSemResultado"));
    lblSemResultado->setFont(Theme::font(17));
    lblSemResultado->setAlignment(Qt::AlignCenter);
    lblSemResultado->setWordWrap(true);
    lblSemResultado->setStyleSheet(QStringLiteral("color: #696969; background: transparent"));
    // The label covers nearly the whole page, so mouse events must pass through to what lies
    // beneath.
    lblSemResultado->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TGavetaConsulta* TPaginaConsulta::CriarGaveta() {
    Gaveta = new TGavetaConsulta(this);
    Gaveta->setObjectName(QStringLiteral("gaveta"));
    Gaveta->OnPesquisar = [this] { Pesquisar(); };
    Gaveta->OnAbertaAlterada = [this](bool) {
        if (AoMudarGaveta) AoMudarGaveta();
    };
    return Gaveta;
}

// The generation moves on first, so a late answer cannot fill the page that is emptied here.
// Mostrar is virtual, so this cannot run from the base constructor.
void TPaginaConsulta::Reiniciar() {
    Superar();
    FecharGaveta();
    Mostrar(Definicao().Padrao);
}

void TPaginaConsulta::Filtrar() {
    if (Gaveta) Gaveta->Abrir();
}

bool TPaginaConsulta::FecharGaveta() {
    if (!GavetaAberta()) return false;
    Gaveta->Fechar();
    return true;
}

bool TPaginaConsulta::GavetaAberta() const {
    return Gaveta && Gaveta->Aberta();
}

void TPaginaConsulta::Encerrar() {
    Superar();
    Mostrar(Definicao().Padrao);
}

void TPaginaConsulta::MostrarSemResultado(bool visivel) {
    lblSemResultado->setVisible(visivel);
    // Siblings created later, such as the grid, would otherwise be drawn over it.
    if (visivel) lblSemResultado->raise();
}

void TPaginaConsulta::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const QRect area = rect();
    lblSemResultado->setGeometry(area.adjusted(24, 0, -24, 0));
    Dispor(area);
    if (Gaveta) Gaveta->Dispor(area);
}

void TPaginaConsulta::responder() {
    if (AoResponder) AoResponder();
}

void TPaginaConsulta::Falhar(const QString& mensagem, bool esvaziar) {
    // The busy indicator goes before the message appears.
    FecharAguarde();
    if (esvaziar) {
        Mostrar(Definicao().Padrao); // never the previous answer in place of this one
        MostrarSemResultado(true);
    }
    Mensagem(mensagem, TMsgDlgType::mtError);
    responder();
}

void TPaginaConsulta::Consultar(const ParamList& form, std::function<void(const QByteArray&)> aoResponder) {
    Consultar(Definicao().Caminho, form, Definicao().Aguarde, std::move(aoResponder));
}

void TPaginaConsulta::Consultar(const QString& caminho, const ParamList& form, const QString& aguarde,
                                std::function<void(const QByteArray&)> aoResponder, bool pesquisa) {
    FecharGaveta();
    if (pesquisa) MostrarSemResultado(false);
    ExibirAguarde(FTela, aguarde);
    // Each request takes a new number: if request 4 is underway and another starts as 5, Atual(4)
    // is false when the first answer arrives and it is dropped.
    const int geracao = Superar();
    // The page may be destroyed while the worker runs; the guarded pointer then becomes null. It
    // is tested only on the main thread.
    QPointer<TPaginaConsulta> viva(this);
    // Only the address is captured, so the clock must outlive the request. The configuration is
    // copied instead.
    Clock* relogio = &FContexto.RelogioAtual();
    RunInBackground(
        [viva, geracao, pesquisa, config = FContexto.Config, relogio, caminho, form, aoResponder] {
            TRespostaConsulta resposta;
            try {
                resposta = ConsultarGateway(config, caminho, form, *relogio);
            } catch (...) {
                // No exception may leave the worker; each one becomes an ordinary failure,
                // reported on the main thread.
                resposta.Resultado = TRespostaConsulta::TResultado::Falha;
            }
            RunOnMainThread([viva, geracao, pesquisa, resposta, aoResponder] {
                // A later search or the screen's closing took over: this answer is nobody's.
                if (!viva || !viva->Atual(geracao)) return;
                if (resposta.Resultado != TRespostaConsulta::TResultado::Ok) {
                    viva->Falhar(MensagemFalhaConsulta, pesquisa);
                    return;
                }
                FecharAguarde();
                aoResponder(resposta.Corpo);
                viva->responder();
            });
        });
}

// Parsing comes before Mostrar, so an unreadable answer leaves the page's content untouched.
bool TPaginaConsulta::LerEMostrar(const QByteArray& texto) {
    const std::optional<QJsonObject> resposta = LerResposta(texto, Definicao().Padrao);
    if (!resposta) {
        Mensagem(kRespostaInvalida, TMsgDlgType::mtError);
        return false;
    }
    Mostrar(*resposta);
    return true;
}

TVXPageGrid* TPaginaConsulta::CriarGrade(const QString& nome, int fonte) {
    FGrade = new TVXPageGrid(this);
    FGrade->setObjectName(nome);
    FFonteGrade = fonte;
    FGrade->setFont(Theme::font(fonte));
    FGrade->setDots(new TVXDotz(this));
    return FGrade;
}

TGrafico* TPaginaConsulta::CriarGrafico(const QString& nome, int topo) {
    // Created without a parent and handed to the grid as a fixed page; DisporGrade later sizes it
    // through the chart's parentWidget.
    auto* pagina = new QWidget;
    FGrafico = new TGrafico(pagina);
    FGrafico->setObjectName(nome);
    FTopoGrafico = topo;
    FGrade->AddFixedPage(pagina);
    return FGrafico;
}

void TPaginaConsulta::DefinirGrade(const TGradeConsulta& definicao) {
    FDefinicaoGrade = definicao;
    // New columns must be applied even if the width form is unchanged, so the remembered form is
    // forgotten.
    FEstreitaAplicada.reset();
    aplicarGrade();
}

void TPaginaConsulta::aplicarGrade() {
    const TGradeConsulta grade = GradeNaLargura(FDefinicaoGrade, FGrade->width());
    // Skips the work when a resize stays within the same form. An empty optional equals neither
    // true nor false, so the first call always applies.
    if (FEstreitaAplicada == grade.Estreita) return;
    FEstreitaAplicada = grade.Estreita;
    // The narrow form uses letters three pixels smaller, for example 12 instead of 15.
    FGrade->setFont(Theme::font(grade.Estreita ? FFonteGrade - 3 : FFonteGrade));
    AplicarGrade(FGrade, grade);
}

bool TPaginaConsulta::MostrarLinhas(const QJsonArray& linhas) {
    const bool temLinhas = !linhas.isEmpty();
    if (temLinhas)
        FGrade->SetData(linhas);
    else
        FGrade->Clear();
    FGrade->setVisible(temLinhas);
    FGrade->Dots()->setVisible(temLinhas);
    MostrarSemResultado(!temLinhas);
    return temLinhas;
}

void TPaginaConsulta::DisporGrade(const QRect& area) {
    // The grid ends 30 pixels above the bottom of the area and the dots start 26 above it, which
    // leaves a small gap.
    FGrade->setGeometry(area.adjusted(8, 0, -8, -AlturaPontos - 4));
    FGrade->Dots()->setGeometry(area.left(), area.bottom() - AlturaPontos, area.width(), AlturaPontos);
    if (FGrafico) {
        const QSize pagina = FGrade->size();
        FGrafico->parentWidget()->resize(pagina);
        // The height never goes negative, even when the page is shorter than the room kept above
        // the chart.
        FGrafico->setGeometry(0, FTopoGrafico, pagina.width(), std::max(0, pagina.height() - FTopoGrafico));
    }
    // Comes after setGeometry because the choice of form reads the grid's new width.
    aplicarGrade();
}

void TPaginaConsulta::ManterDesenho(bool manter) {
    for (TVXTableView* tabela : findChildren<TVXTableView*>())
        if (manter)
            tabela->UpdateBuffer(true);
        else
            tabela->ClearBuffer();
}

// An empty `aviso` means the filters were accepted.
bool TPaginaConsulta::Recusar(const QString& aviso) {
    if (aviso.isEmpty()) return false;
    Mensagem(aviso);
    return true;
}

void TPaginaConsulta::PreencherTiposPedido(QComboBox* lista) {
    if (lista->count() > 0) return;
    // The description is what the user sees; the code travels as item data, which a page reads
    // through currentData.
    for (const auto& [codigo, descricao] : TiposPedido(FContexto.Db))
        lista->addItem(descricao, codigo);
}
