/*
 * Searches orders by a drawer full of filters and shows them in a grid, with totals and a pie
 * chart of their situations. Pesquisar takes one snapshot of the filters, validates it and sends
 * it; Mostrar then fills the chart, the totals and the rows from the answer. Detalhar and Imprimir
 * both start from the selected row and its NUM_PV. Printing runs in the background and returns to
 * the main thread for each step that touches the page or shows something, provided that the page
 * still exists and the request is still the current one.
 */
#include "PaginaPedidos.h"

#include "CampoEscolha.h"
#include "GradesConsulta.h"
#include "Grafico.h"
#include "TGavetaConsulta.h"
#include "app/AppError.h"
#include "app/Formatos.h"
#include "consultas/ConsultaLocal.h"
#include "consultas/ConsultaSituacoes.h"
#include "consultas/GraficoPontos.h"
#include "consultas/RelatorioPedido.h"
#include "net/MainThread.h"
#include "screens/orders/TFormularioPedido.h"
#include "store/Configuracoes.h"
#include "toolkit/Aguarde.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageGrid.h"
#include "toolkit/Theme.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

namespace {

// The situations with their marks, under the filters.
class TLegendaSituacoes : public QWidget {
public:
    explicit TLegendaSituacoes(QWidget* parent = nullptr)
        : QWidget(parent) {
        setObjectName(QStringLiteral("legendaSituacoes"));
        // The width is 60 for the mark plus 185 for the name, the same two columns that paintEvent
        // uses. The height is 30 per situation, so five situations would need 150.
        setFixedSize(60 + 185, AlturaLinha * int(SituacoesPedido().size()));
    }
    static constexpr int AlturaLinha = 30;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(Theme::font(14));
        for (int i = 0; i < SituacoesPedido().size(); ++i) {
            const TSituacaoPedido& s = SituacoesPedido().at(i);
            // The pen is set after the mark on each turn, so the name's colour does not depend on
            // what DesenharSituacao leaves in the painter.
            DesenharSituacao(p, QRectF(0, i * AlturaLinha, 60, AlturaLinha), s.Letra);
            p.setPen(Theme::text);
            p.drawText(QRectF(60, i * AlturaLinha, 185, AlturaLinha), Qt::AlignVCenter | Qt::AlignLeft,
                       s.Nome);
        }
    }
};

// The totals stand above the chart.
constexpr int kTopoGrafico = 90;

// Makes a plain text filter without a parent; criarFiltros gives it its place through
// AdicionarLinha.
TouchLineEdit* texto(const QString& nome) {
    auto* campo = new TouchLineEdit;
    campo->setObjectName(nome);
    return campo;
}

} // namespace

TPaginaPedidos::TPaginaPedidos(const TContextoConsulta& contexto, QWidget* tela)
    : TPaginaConsulta(TTipoPaginaConsulta::Pedidos, contexto, tela)
    , grdPedidos(CriarGrade(QStringLiteral("grdPedidos")))
    , dotsPedidos(grdPedidos->Dots())
    , Grafico(CriarGrafico(QStringLiteral("graficoSituacoes"), kTopoGrafico)) {
    setObjectName(QStringLiteral("TabPedidos"));
    DefinirGrade(GradePedidos());
    MarcarSituacoes(grdPedidos, tela);
    // The labels are children of the chart's parent, not of this page, so they sit beside the
    // chart and move with it.
    lblTotalPedidos = new TVXLabel(Grafico->parentWidget());
    lblTotalPares = new TVXLabel(Grafico->parentWidget());
    for (TVXLabel* l : {lblTotalPedidos, lblTotalPares}) {
        l->setFont(Theme::font(18, true));
        // The first label starts at 0 and the second at 40, both 50 high. The second therefore
        // ends at 40 + 50 = 90, which is kTopoGrafico, the top given to the chart; moving a label
        // means checking that constant.
        l->setGeometry(10, l == lblTotalPedidos ? 0 : 40, 500, 50);
    }
    lblTotalPedidos->setObjectName(QStringLiteral("lblTotalPedidos"));
    lblTotalPares->setObjectName(QStringLiteral("lblTotalPares"));
    // The filters are built last, and the code below dereferences their pointers without testing
    // them, so a reset or a search has to come after this call.
    criarFiltros();
}

void TPaginaPedidos::criarFiltros() {
    CriarGaveta();
    // Clearing the drawer is a full reset of the page, including the base part, and not just an
    // emptying of the fields.
    Gaveta->OnLimpar = [this] { Reiniciar(); };
    const QString conexao = FContexto.Db.connectionName();
    edtNumero = texto(QStringLiteral("edtNumero"));
    edtNumeroCliente = texto(QStringLiteral("edtNumeroCliente"));
    cbSituacao = new TListaEscolha(QStringLiteral("cbSituacao"));
    cbTipoPedido = new TListaEscolha(QStringLiteral("cbTipoPedido"));
    edtEmissaoInicio = CampoData(QStringLiteral("edtEmissaoInicio"));
    edtEmissaoFim = CampoData(QStringLiteral("edtEmissaoFim"));
    edtFaturamentoInicio = CampoData(QStringLiteral("edtFaturamentoInicio"));
    edtFaturamentoFim = CampoData(QStringLiteral("edtFaturamentoFim"));
    edtEntregaInicio = CampoData(QStringLiteral("edtEntregaInicio"));
    edtEntregaFim = CampoData(QStringLiteral("edtEntregaFim"));
    const TPessoaConsulta pessoa = PessoaConsulta(FContexto.Config);
    // The handler runs long after criarFiltros has returned, so conexao and pessoa are captured by
    // value; references to these locals would dangle.
    edtCliente = new TCampoEscolha(QStringLiteral("edtCliente"), [this, conexao, pessoa](auto escolher) {
        auto* p = PesquisaCompartilhada<TPesquisaCliente>(FTela, conexao);
        p->Repres = pessoa.Representante;
        p->Preposto = pessoa.PrepostoLogado;
        p->RepresLogado = pessoa.Representante;
        p->SubAgenteLogado = pessoa.EhPreposto();
        p->onOKClick = [p, escolher](const QString& codigo) {
            // The name is read from the search window at the moment of the choice, so that the
            // field receives it together with the code.
            AoEscolher(p, QStringLiteral("É necessário selecionar um cliente para continuar."),
                       [p, escolher](const QString& c) { escolher(c, p->Nome); })(codigo);
        };
        p->Popup();
    });
    edtPreposto =
        new TCampoEscolha(QStringLiteral("edtPreposto"),
                          AbrirPesquisa<TPesquisaPreposto>(
                              FTela, conexao, QStringLiteral("É necessário selecionar um preposto."),
                              [pessoa](TPesquisaPreposto* p) { p->Repres = pessoa.Representante; }));
    // When the person logged in is a preposto, this filter is disabled and no other one can be
    // picked here.
    edtPreposto->setEnabled(!pessoa.EhPreposto());
    edtGrupo = new TCampoEscolha(
        QStringLiteral("edtGrupo"),
        AbrirPesquisa<TPesquisaGrupo>(FTela, conexao, QStringLiteral("É necessário selecionar um grupo.")));
    edtReferencia =
        new TCampoEscolha(QStringLiteral("edtReferencia"),
                          AbrirPesquisa<TPesquisaReferencia>(
                              FTela, conexao, QStringLiteral("É necessário selecionar uma referência.")));
    edtRepresentante =
        new TCampoEscolha(QStringLiteral("edtRepresentante"),
                          AbrirPesquisa<TPesquisaRepresentante>(
                              FTela, conexao, QStringLiteral("É necessário selecionar um representante.")));
    TFormularioPedido* f = Gaveta->Formulario();
    f->AdicionarLinha(QStringLiteral("Número:"), edtNumero);
    f->AdicionarLinha(QStringLiteral("Nº do cliente:"), edtNumeroCliente);
    f->AdicionarLinha(QStringLiteral("Situação:"), cbSituacao);
    f->AdicionarLinha(QStringLiteral("Tipo de pedido:"), cbTipoPedido);
    f->AdicionarLinha(QStringLiteral("Emissão de:"), edtEmissaoInicio);
    f->AdicionarLinha(QStringLiteral("Emissão até:"), edtEmissaoFim);
    f->AdicionarLinha(QStringLiteral("Faturamento de:"), edtFaturamentoInicio);
    f->AdicionarLinha(QStringLiteral("Faturamento até:"), edtFaturamentoFim);
    // The label of this row is kept because Reiniciar rewrites its caption according to a setting.
    lblEntrega = f->Rotulo(f->AdicionarLinha(QStringLiteral("Data de entrega"), edtEntregaInicio));
    f->AdicionarLinha(QStringLiteral("até:"), edtEntregaFim);
    f->AdicionarLinha(QStringLiteral("Cliente:"), edtCliente);
    f->AdicionarLinha(QStringLiteral("Preposto:"), edtPreposto);
    f->AdicionarLinha(QStringLiteral("Grupo:"), edtGrupo);
    f->AdicionarLinha(QStringLiteral("Referência:"), edtReferencia);
    f->AdicionarLinha(QStringLiteral("Representante:"), edtRepresentante);
    f->AdicionarLinha(QStringLiteral("Legenda:"), new TLegendaSituacoes);
}

void TPaginaPedidos::preencherListas() {
    // The situations are added only while the list is empty. Both AoEntrar and Reiniciar call this
    // method, and without the test each call would append them again.
    if (cbSituacao->count() == 0) {
        // The first entry carries an empty code, which filtro passes on as an empty Situacao.
        cbSituacao->addItem(QStringLiteral("Todos"), QString());
        for (const TSituacaoPedido& s : SituacoesPedido())
            cbSituacao->addItem(s.Nome, s.Letra);
    }
    PreencherTiposPedido(cbTipoPedido);
}

void TPaginaPedidos::Reiniciar() {
    for (QLineEdit* campo : {edtNumero, edtNumeroCliente, edtEmissaoInicio, edtEmissaoFim,
                             edtFaturamentoInicio, edtFaturamentoFim, edtEntregaInicio, edtEntregaFim})
        campo->clear();
    for (TCampoEscolha* campo : {edtCliente, edtPreposto, edtGrupo, edtReferencia, edtRepresentante})
        campo->Limpar();
    // The lists are filled before index 0 is selected, because an empty list has no entry to
    // select.
    preencherListas();
    cbSituacao->setCurrentIndex(0);
    cbTipoPedido->setCurrentIndex(0);
    // The setting changes only the caption of the delivery dates; the same two fields are used
    // either way. It is read at each reset, with "N" as the default, so a changed value shows
    // after the next one.
    const bool faturamento = getConfiguracao(FContexto.Db, QStringLiteral("PEDVENDA"),
                                             QStringLiteral("USAR_DTFATURAMENTO_DTENTREGA"),
                                             QStringLiteral("N")) == QLatin1String("S");
    lblEntrega->setText(faturamento ? QStringLiteral("Data de prev. faturamento")
                                    : QStringLiteral("Data de entrega"));
    TPaginaConsulta::Reiniciar();
}

void TPaginaPedidos::AoEntrar() {
    // Filling on entry gives the lists their entries even if no reset has run, and leaves a
    // situation already chosen in place.
    preencherListas();
}

TFiltroPedidos TPaginaPedidos::filtro() const {
    TFiltroPedidos f;
    f.Numero = edtNumero->text();
    f.NumeroCliente = edtNumeroCliente->text();
    f.Situacao = cbSituacao->currentData().toString();
    f.EmissaoInicio = TextoData(edtEmissaoInicio);
    f.EmissaoFim = TextoData(edtEmissaoFim);
    f.FaturamentoInicio = TextoData(edtFaturamentoInicio);
    f.FaturamentoFim = TextoData(edtFaturamentoFim);
    f.EntregaInicio = TextoData(edtEntregaInicio);
    f.EntregaFim = TextoData(edtEntregaFim);
    // The field holds a local code, while the filter needs the one from ClienteNaFabrica. An empty
    // field skips the lookup and stays an empty filter.
    f.Cliente =
        edtCliente->Codigo().isEmpty() ? QString() : ClienteNaFabrica(FContexto.Db, edtCliente->Codigo());
    // An empty or non-numeric code becomes 0 in toInt, so for these two number filters 0 stands
    // for no choice.
    f.Representante = edtRepresentante->Codigo().toInt();
    f.Preposto = edtPreposto->Codigo().toInt();
    f.Grupo = edtGrupo->Codigo();
    f.Referencia = edtReferencia->Codigo();
    f.TipoPedido = cbTipoPedido->currentData().toString();
    return f;
}

void TPaginaPedidos::Pesquisar() {
    // The same snapshot is validated and sent, so what goes out is exactly what was checked.
    const TFiltroPedidos f = filtro();
    if (Recusar(ValidarPedidos(f))) return;
    Consultar(FormularioPedidos(f, PessoaConsulta(FContexto.Config)),
              [this](const QByteArray& texto) { LerEMostrar(texto); });
}

void TPaginaPedidos::Mostrar(const QJsonObject& resposta) {
    const QJsonArray resultados = resposta.value(QStringLiteral("resultados")).toArray();
    double total = 0, pares = 0;
    // The totals are summed here from the rows: two orders with 12 and 24 in PARES show 36 pairs.
    // An answer without rows gives zero for both.
    for (const QJsonValue& v : resultados) {
        total += NumeroDaResposta(v[QStringLiteral("TOTAL")]);
        pares += NumeroDaResposta(v[QStringLiteral("PARES")]);
    }
    // The slices come from the separate "resumo" array, not from the rows added up above, so chart
    // and totals depend on different parts of the answer.
    Grafico->PreencheDados(resposta.value(QStringLiteral("resumo")).toArray(), TGrafico::TTipoGrafico::tgPie,
                           QStringLiteral("COR"), QStringLiteral("QTDE"), QStringLiteral("DESC"),
                           QStringLiteral("Situação"));
    lblTotalPedidos->setText(QStringLiteral("Total dos Pedidos: ") + FormatFloat(FormatoMoeda, total));
    lblTotalPares->setText(QStringLiteral("Total de Pares: ") +
                           FormatFloat(QStringLiteral("#,###,##0"), pares) + QStringLiteral(" pares"));
    MostrarLinhas(resultados);
}

void TPaginaPedidos::Dispor(const QRect& area) {
    DisporGrade(area.adjusted(0, 8, 0, 0));
}

void TPaginaPedidos::Detalhar() {
    // Without a selected row the optional is empty, and dereferencing it further down would be
    // undefined, so the method leaves after the message.
    const std::optional<QJsonObject> linha = grdPedidos->GetSelectedItem();
    if (!linha) {
        Mensagem(QStringLiteral("É necessário selecionar um pedido para detalhar."));
        return;
    }
    Consultar(
        QStringLiteral("pedidos/detalhes"),
        FormularioDetalhePedido(linha->value(QStringLiteral("NUM_PV")).toVariant().toString()),
        QStringLiteral("Aguarde. Consultando os detalhes pedidos."),
        [this](const QByteArray& texto) {
            // This answer is read here instead of going through LerEMostrar, so the order list is
            // not replaced by the detail. No value and an empty object both count as failure.
            const std::optional<QJsonObject> detalhe = LerResposta(texto, QJsonObject());
            if (!detalhe || detalhe->isEmpty()) {
                Mensagem(QStringLiteral("Falha ao realizar a consulta."), TMsgDlgType::mtError);
                return;
            }
            // The callback may be unset, and calling an empty std::function would throw.
            if (OnDetalhe) OnDetalhe(*detalhe);
        },
        false);
}

void TPaginaPedidos::Imprimir() {
    const std::optional<QJsonObject> linha = grdPedidos->GetSelectedItem();
    if (!linha) {
        Mensagem(QStringLiteral("É necessário selecionar um pedido para imprimir."));
        return;
    }
    // With no report base for the configured gateway the method ends before the wait notice
    // appears, so none is left open.
    if (BaseRelatorio(FContexto.Config.FabricaGateway).isEmpty()) return;
    ExibirAguarde(FTela, QStringLiteral("Aguarde. Gerando pedido para impressão."));
    // The number taken here marks this print job. Each step sent to the main thread compares it
    // through Atual and does nothing once another request has taken its place.
    const int geracao = Superar();
    QPointer<TPaginaPedidos> viva(this);
    const auto noPrincipal = [viva, geracao](std::function<void(TPaginaPedidos*)> passo) {
        RunOnMainThread([viva, geracao, passo] {
            // Both tests run on the main thread right before the step, not when it is posted,
            // because the page may be destroyed in between. QPointer then turns null and the step
            // is dropped.
            if (viva && viva->Atual(geracao)) passo(viva);
        });
    };
    // The worker gets its own copies of the configuration, the target path and the order number,
    // so it never reads the page or its widgets from another thread.
    RunInBackground([noPrincipal, config = FContexto.Config, destino = FContexto.ArquivoRelatorio,
                     numero = linha->value(QStringLiteral("NUM_PV")).toVariant().toString()] {
        QString erro;
        try {
            // The callback only swaps the text of the wait notice, and it too goes through
            // noPrincipal, since widgets may be touched only on the main thread.
            erro = GerarRelatorioPedido(config, numero, destino, [&] {
                noPrincipal([](TPaginaPedidos* p) {
                    ExibirAguarde(p->FTela, QStringLiteral("Aguarde. Imprimindo."));
                });
            });
        } catch (const std::exception& e) {
            // The exception becomes text, so a thrown failure and a returned one reach the user
            // through the same message below.
            erro = QString::fromUtf8(e.what());
        }
        noPrincipal([erro, destino](TPaginaPedidos* p) {
            // The wait notice goes away first, so that neither the message nor the viewer opens
            // while it is still up.
            FecharAguarde();
            if (!erro.isEmpty()) {
                Mensagem(MensagemFalhaRelatorio + ' ' + erro, TMsgDlgType::mtError);
            } else {
                // An AppError from the viewer is caught here, so responder below is reached after
                // a display, a failed report and a failed viewer alike.
                try {
                    p->FContexto.Visualizar(destino);
                } catch (const AppError& e) {
                    Mensagem(e.mensagem(), TMsgDlgType::mtError);
                }
            }
            p->responder();
        });
    });
}
