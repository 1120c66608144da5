/*
 * Lists open receivables by due date range, with their count, date and total above the grid, and
 * keeps an answer for later. A fresh answer from Pesquisar and the cached text loaded by AoEntrar
 * both pass through aoReceber, which shows the text first and only then decides whether to store
 * it. The cache is tried once in the life of the page object, guarded by FCacheCarregado.
 */
#include "PaginaPendencias.h"

#include "CampoEscolha.h"
#include "GradesConsulta.h"
#include "ResumoConsulta.h"
#include "TGavetaConsulta.h"
#include "app/Formatos.h"
#include "consultas/GraficoPontos.h"
#include "screens/orders/TFormularioPedido.h"
#include "store/Configuracoes.h"
#include "toolkit/Aguarde.h"
#include "toolkit/TVXPageGrid.h"

TPaginaPendencias::TPaginaPendencias(const TContextoConsulta& contexto, QWidget* tela)
    : TPaginaConsulta(TTipoPaginaConsulta::Pendencias, contexto, tela)
    , edtVencimentoInicio(CampoData(QStringLiteral("edtVencimentoInicio")))
    , edtVencimentoFim(CampoData(QStringLiteral("edtVencimentoFim")))
    , cbOrdem(new TListaEscolha(QStringLiteral("cbOrdem"),
                                {QStringLiteral("Vencimento"), QStringLiteral("Cliente")}))
    , Resumo(new TResumoConsulta(
          {QStringLiteral("Duplicatas:"), QStringLiteral("Atualizado:"), QStringLiteral("Vr. Total:")}, this))
    , grdPendencias(CriarGrade(QStringLiteral("grdPendencias")))
    , dotsPendencias(grdPendencias->Dots()) {
    setObjectName(QStringLiteral("TabPendencias"));
    DefinirGrade(GradeDuplicatas());
    MarcarObservacoes(grdPendencias, tela);
    CriarGaveta();
    // Reiniciar calls this handler directly, so it has to stay set and has to cover every filter
    // of the page.
    Gaveta->OnLimpar = [this] {
        edtVencimentoInicio->clear();
        edtVencimentoFim->clear();
        cbOrdem->setCurrentIndex(0);
    };
    Gaveta->Formulario()->AdicionarLinha(QStringLiteral("Vencimento de:"), edtVencimentoInicio);
    Gaveta->Formulario()->AdicionarLinha(QStringLiteral("até:"), edtVencimentoFim);
    Gaveta->Formulario()->AdicionarLinha(QStringLiteral("Ordem:"), cbOrdem);
}

void TPaginaPendencias::Reiniciar() {
    Gaveta->OnLimpar();
    TPaginaConsulta::Reiniciar();
}

void TPaginaPendencias::AoEntrar() {
    if (FCacheCarregado) return;
    // The flag is set before the cache is read, so an empty cache also counts as tried and later
    // entries do not look again.
    FCacheCarregado = true;
    const QString cache = getCache(FContexto.Db, CachePendencias, QString());
    if (cache.isEmpty()) return;
    ExibirAguarde(FTela, QStringLiteral("Aguarde. Carregando as pendências financeiras."));
    // The stored text takes the same path as a fresh answer, so both are read and shown by the
    // same code.
    aoReceber(cache.toUtf8());
    FecharAguarde();
}

void TPaginaPendencias::Pesquisar() {
    if (Recusar(DataInvalida({{QStringLiteral("Vencimento inicial"), TextoData(edtVencimentoInicio)},
                              {QStringLiteral("Vencimento final"), TextoData(edtVencimentoFim)}})))
        return;
    // The order is sent as the list position, 0 for "Vencimento" and 1 for "Cliente", so swapping
    // the entries in the constructor would change what is asked for.
    Consultar(FormularioPendencias(PessoaConsulta(FContexto.Config),
                                   DataDoCampo(TextoData(edtVencimentoInicio)),
                                   DataDoCampo(TextoData(edtVencimentoFim)), cbOrdem->currentIndex()),
              [this](const QByteArray& texto) { aoReceber(texto); });
}

void TPaginaPendencias::aoReceber(const QByteArray& texto) {
    // Text that could not be read and shown stops here and never replaces the stored answer.
    if (!LerEMostrar(texto)) return;
    const QString resposta = QString::fromUtf8(texto);
    // GravarNoCache compares the situation with what is stored now, so the cache is read again
    // just before the decision.
    if (GravarNoCache(Fechando(), resposta, getCache(FContexto.Db, CachePendencias, QString())))
        updateCache(FContexto.Db, CachePendencias, resposta);
}

void TPaginaPendencias::Mostrar(const QJsonObject& resposta) {
    const QJsonArray linhas = resposta.value(QStringLiteral("resultados")).toArray();
    double total = 0;
    // Three rows with VALOR 100, 250.5 and 49.5 give a count of 3 and a total of 400. The date in
    // between comes from the answer itself, not from the device's clock.
    for (const QJsonValue& l : linhas)
        total += NumeroDaResposta(l[QStringLiteral("VALOR")]);
    Resumo->setValor(0, QString::number(linhas.size()));
    Resumo->setValor(1, resposta.value(QStringLiteral("data")).toVariant().toString());
    Resumo->setValor(2, FormatFloat(FormatoMoeda, total));
    MostrarLinhas(linhas);
}

void TPaginaPendencias::Dispor(const QRect& area) {
    const int altura = Resumo->Altura(area.width());
    Resumo->setGeometry(area.left(), area.top(), area.width(), altura);
    DisporGrade(area.adjusted(0, altura, 0, 0));
}
