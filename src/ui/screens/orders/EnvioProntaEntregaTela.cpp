/*
 * Runs a send on a worker while keeping widget work on the main thread, as Qt requires. The wait
 * text goes up first, then the task calls the send with a feedback object that passes each call
 * across. Whether the send returns or throws a std::exception, a last step closes the wait text
 * and hands over the result.
 */
#include "EnvioProntaEntregaTela.h"

#include "net/MainThread.h"
#include "screens/login/ServiceFeedbackTela.h"
#include "toolkit/Aguarde.h"

#include <QPointer>
#include <QWidget>

namespace {

// Hands every wait text and message of a worker to the screens, in order, on the main thread.
class FeedbackDaTarefa : public ServiceFeedback {
public:
    explicit FeedbackDaTarefa(QPointer<QWidget> tela)
        : FTela(std::move(tela)) {}

    void Mensagem(TTipoMensagem tipo, const QString& texto) override {
        RunOnMainThread([tipo, texto] { ServiceFeedbackTela().Mensagem(tipo, texto); });
    }
    void ExibirAguarde(QObject*, const QString& texto) override {
        RunOnMainThread([tela = FTela, texto] {
            if (tela) ::ExibirAguarde(tela, texto);
        });
    }
    void FecharAguarde(QObject*) override {
        RunOnMainThread([] { ::FecharAguarde(); });
    }

private:
    QPointer<QWidget> FTela;
};

} // namespace

void EnviarEmSegundoPlano(QWidget* tela, const TPedidoParaEnvio& envio, const TEnviarProntaEntrega& enviar,
                          std::function<void(const TResultadoEnvioPronta&)> aoTerminar) {
    // The QPointer turns null when the screen is destroyed, so the later steps can test for it.
    const QPointer<QWidget> viva(tela);
    ExibirAguarde(tela, QStringLiteral("Aguarde. Gerando protocolo de pronta entrega."));
    // Captured by copy, because the caller's references may be gone by the time the task runs.
    RunInBackground([viva, envio, enviar, aoTerminar] {
        FeedbackDaTarefa feedback(viva);
        TResultadoEnvioPronta resultado;
        try {
            resultado = enviar(envio, feedback, nullptr);
        } catch (const std::exception& e) {
            // An exception can skip the send's own closing, so the wait text goes before the error
            // shows; resultado then keeps its default value.
            feedback.FecharAguarde(nullptr);
            feedback.Mensagem(TTipoMensagem::Erro, QString::fromUtf8(e.what()));
        }
        RunOnMainThread([viva, resultado, aoTerminar] {
            ::FecharAguarde();
            if (viva) aoTerminar(resultado);
        });
    });
}
