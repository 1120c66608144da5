#include "PaginaContaCorrente.h"

#include "CampoEscolha.h"
#include "GradesConsulta.h"
#include "ResumoConsulta.h"
#include "TGavetaConsulta.h"
#include "consultas/ConsultaPosicao.h"
#include "screens/orders/TFormularioPedido.h"
#include "toolkit/TVXDotz.h"
#include "toolkit/TVXPageGrid.h"
#include "toolkit/Theme.h"
#include "toolkit/uMensagem.h"

namespace {
constexpr int kDots = 26;
}

TPaginaContaCorrente::TPaginaContaCorrente(const TContextoConsulta& contexto, QWidget* tela)
    : TPaginaConsulta(TTipoPaginaConsulta::ContaCorrente, contexto, tela)
    , edtPeriodoInicio(CampoData(QStringLiteral("edtPeriodoInicio")))
    , edtPeriodoFim(CampoData(QStringLiteral("edtPeriodoFim")))
    , Resumo(new TResumoConsulta({QStringLiteral("Saldo Inicial:"), QStringLiteral("Crédito:"),
                                  QStringLiteral("Débito:"), QStringLiteral("Saldo Final:")},
                                 this))
    , grdContaCorrente(new TVXPageGrid(this))
    , dotsContaCorrente(new TVXDotz(this)) {
    setObjectName(QStringLiteral("tabContaCorrente"));
    grdContaCorrente->setObjectName(QStringLiteral("grdContaCorrente"));
    grdContaCorrente->setFont(Theme::font(15));
    AplicarGrade(grdContaCorrente, GradeContaCorrente());
    grdContaCorrente->setDots(dotsContaCorrente);
    CriarGaveta();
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
    const QString aviso = DataInvalida({{QStringLiteral("Período inicial"), TextoData(edtPeriodoInicio)},
                                        {QStringLiteral("Período final"), TextoData(edtPeriodoFim)}});
    if (!aviso.isEmpty()) {
        Mensagem(aviso);
        return;
    }
    Consultar(FormularioContaCorrente(PessoaConsulta(FContexto.Config),
                                      DataDoCampo(TextoData(edtPeriodoInicio)),
                                      DataDoCampo(TextoData(edtPeriodoFim))),
              [this](const QByteArray& texto) { LerEMostrar(texto); });
}

void TPaginaContaCorrente::Mostrar(const QJsonObject& resposta) {
    const char* chaves[] = {"saldo_ini", "credito", "debito", "saldo_fim"};
    for (int i = 0; i < 4; ++i)
        Resumo->setValor(i, TextoDaResposta(resposta.value(QString::fromLatin1(chaves[i]))));
    const QJsonArray linhas = resposta.value(QStringLiteral("resultados")).toArray();
    const bool vazio = linhas.isEmpty();
    if (vazio)
        grdContaCorrente->Clear();
    else
        grdContaCorrente->SetData(linhas);
    grdContaCorrente->setVisible(!vazio);
    dotsContaCorrente->setVisible(!vazio);
    MostrarSemResultado(vazio);
}

void TPaginaContaCorrente::Dispor(const QRect& area) {
    const int altura = Resumo->Altura(area.width());
    Resumo->setGeometry(area.left(), area.top(), area.width(), altura);
    grdContaCorrente->setGeometry(area.adjusted(8, altura, -8, -kDots - 4));
    dotsContaCorrente->setGeometry(area.left(), area.bottom() - kDots, area.width(), kDots);
}
