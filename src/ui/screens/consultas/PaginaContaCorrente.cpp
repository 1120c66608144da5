/*
 * Asks for the current account entries of a period and shows them in a grid under four balances.
 * The constructor puts the two date fields in the drawer, Pesquisar checks them and sends the
 * form, and the text that comes back goes to LerEMostrar. Mostrar takes the answer as one object,
 * with the balances at its top level and the rows in an array. The date fields are the only filter
 * state, so a reset has just those to empty.
 */
#include "PaginaContaCorrente.h"

#include "CampoEscolha.h"
#include "ResumoConsulta.h"
#include "TGavetaConsulta.h"
#include "consultas/ConsultaPosicao.h"
#include "screens/orders/TFormularioPedido.h"
#include "toolkit/TVXPageGrid.h"

TPaginaContaCorrente::TPaginaContaCorrente(const TContextoConsulta& contexto, QWidget* tela)
    : TPaginaConsulta(TTipoPaginaConsulta::ContaCorrente, contexto, tela)
    , edtPeriodoInicio(CampoData(QStringLiteral("edtPeriodoInicio")))
    , edtPeriodoFim(CampoData(QStringLiteral("edtPeriodoFim")))
    , Resumo(new TResumoConsulta({QStringLiteral("Saldo Inicial:"), QStringLiteral("Crédito:"),
                                  QStringLiteral("Débito:"), QStringLiteral("Saldo Final:")},
                                 this))
    , grdContaCorrente(CriarGrade(QStringLiteral("grdContaCorrente")))
    , dotsContaCorrente(grdContaCorrente->Dots()) {
    setObjectName(QStringLiteral("tabContaCorrente"));
    DefinirGrade(GradeContaCorrente());
    // The drawer has to exist before its clear handler and its form rows are set through Gaveta
    // below.
    CriarGaveta();
    // Clearing from the drawer empties only the dates; it does not run the base reset that
    // Reiniciar ends with.
    Gaveta->OnLimpar = [this] {
        edtPeriodoInicio->clear();
        edtPeriodoFim->clear();
    };
    Gaveta->Formulario()->AdicionarLinha(QStringLiteral("Período de:"), edtPeriodoInicio);
    Gaveta->Formulario()->AdicionarLinha(QStringLiteral("até:"), edtPeriodoFim);
}

void TPaginaContaCorrente::Reiniciar() {
    edtPeriodoInicio->clear();
    edtPeriodoFim->clear();
    TPaginaConsulta::Reiniciar();
}

void TPaginaContaCorrente::Pesquisar() {
    // A refused date ends the search here, before a form is built or a query started.
    if (Recusar(DataInvalida({{QStringLiteral("Período inicial"), TextoData(edtPeriodoInicio)},
                              {QStringLiteral("Período final"), TextoData(edtPeriodoFim)}})))
        return;
    Consultar(FormularioContaCorrente(PessoaConsulta(FContexto.Config),
                                      DataDoCampo(TextoData(edtPeriodoInicio)),
                                      DataDoCampo(TextoData(edtPeriodoFim))),
              [this](const QByteArray& texto) { LerEMostrar(texto); });
}

void TPaginaContaCorrente::Mostrar(const QJsonObject& resposta) {
    // The keys follow the order of the captions given to Resumo in the constructor: index 2 is
    // "debito" under "Débito:". Reordering one list alone would put a balance under the wrong
    // caption.
    const char* chaves[] = {"saldo_ini", "credito", "debito", "saldo_fim"};
    for (int i = 0; i < 4; ++i)
        Resumo->setValor(i, TextoDaResposta(resposta.value(QString::fromLatin1(chaves[i]))));
    MostrarLinhas(resposta.value(QStringLiteral("resultados")).toArray());
}

void TPaginaContaCorrente::Dispor(const QRect& area) {
    // The summary's height depends on the width, so it is asked again at each layout. With a
    // height of 60 the grid starts 60 pixels lower and keeps the bottom edge of the area.
    const int altura = Resumo->Altura(area.width());
    Resumo->setGeometry(area.left(), area.top(), area.width(), altura);
    DisporGrade(area.adjusted(0, altura, 0, 0));
}
