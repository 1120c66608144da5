#include "DataModules.h"
#include "Navegador.h"
#include "app/AppError.h"
#include "app/Clock.h"
#include "app/Formatos.h"
#include "app/uFuncoes.h"
#include "host/ArgumentoProxy.h"
#include "host/Simulador.h"
#include "host/uLoading.h"
#include "login/LoginSession.h"
#include "net/TConfig.h"
#include "screens/login/ServiceFeedbackTela.h"
#include "screens/login/uLogin.h"
#include "store/DataRoot.h"
#include "sync/uSincronia.h"
#include "toolkit/Mensagem.h"
#include "toolkit/Theme.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

// The start-up order is fixed: regional formats first, then the data modules, then the host window.
int main(int argc, char** argv) {
    // Whatever the application writes (databases, keys, order copies, videos) is its user's alone.
    ::umask(077);
    // 1. Platform and toolkit: the bundled font and the look of the controls.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvanomist"));
    QApplication::setApplicationVersion(QStringLiteral(TRELVANOMIST_VERSION));
    Theme::install();

    // 2. Regional formats.
    ConfigurarFormatos();

    // 3. The application object is up (above).

    // 4. dmServices creates Sistema with its long-lived request worker.
    // 5. dmSincronia with its copy of the running configuration Config (Config itself lives here and is
    //    handed to the other modules by reference).
    TConfig config;
    dmServices = new TdmServices(config);
    dmSincronia = new TdmSincronia(DataRoot::banco(), config, Clock::instance());
    auto feedback = std::make_shared<ServiceFeedbackTela>();
    ServiceFeedback::install(feedback);

    // 6. dmGlobal: opens the manager database and applies its scripts. Without it nothing can work: stop
    //    with the message that names the file.
    try {
        //    A flag left by a killed run (an update, a sender) is cleared by the sender's next round: only
        //    flags no live run holds, so a command-line run going on meanwhile keeps its own.
        dmGlobal = new TdmGlobal;
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        QMessageBox::critical(nullptr, QStringLiteral("Trelvanomist"), e.mensagem());
        return 1;
    }
    //    The background sender, on a snapshot of the configuration as it stands; the screens read its
    //    flag and hold it off around maintenance, clearing the data and the full download.
    auto* sincronia = new TSincronia(DataRoot::banco(), config, Clock::instance());
    dmGlobal->Sincronia = sincronia;
    dmGlobal->getSincronizando = [sincronia] { return sincronia->Sincronizando(); };
    dmGlobal->PausarSincronia = [sincronia] { return std::make_shared<TSincronia::Pausa>(sincronia); };
    sincronia->start();

    // The login screen the splash hands over to, with the login and factory choice behind it. The
    // main-menu icons it keeps are tinted with the default colour (the menu supplies its icons). The
    // navigator makes and keeps the screens reached from several places, the menu among them.
    LoginSession sessao(*dmGlobal, *dmServices, config);
    sessao.Icones().ReloadImageList(TIconesMenu::CorPadraoIcones);
    TNavegador navegador;
    TfrmLoading::CriarLogin = [&navegador, &sessao, feedback] {
        auto* login = navegador.CriarLogin(sessao);
        feedback->AoOferecerBancos = [login](const QList<TBancoOferecido>& bancos) {
            login->OferecerBancos(bancos);
        };
        return login;
    };

    // 7. dmImpressao: the printed order, opened in the system's viewer; it does nothing at creation.
    dmImpressao = new TdmImpressao(AbrirComAplicativoPadrao);

    // 8. The host window: the "proxy:" argument is applied before the splash shows.
    auto* host = new TfrmSimulador;
    QObject::connect(host, &TfrmSimulador::janelaFechada, [sincronia] {
        // Closing the window ends the process at once: the sender gets a bounded moment to leave its row
        // (an upload in flight is sent again next run and answered as already received), nothing else.
        sincronia->Parar(TSincronia::LimiteParadaMs);
        std::fflush(nullptr);
        std::_Exit(0);
    });
    try {
        if (AplicarArgumentoProxy(QApplication::arguments(), dmGlobal->sqlGerenciador(),
                                  config.ProxyConfig) == TResultadoProxy::Invalido)
            Mensagem(QStringLiteral("Argumento de proxy inválido: %1. Use proxy:servidor:porta.")
                         .arg(QApplication::arguments().value(1)));
    } catch (const AppError& e) {
        Mensagem(QStringLiteral("Não foi possível gravar o proxy: %1").arg(e.mensagem()),
                 TMsgDlgType::mtError);
    }
    host->show();
    const int saida = app.exec();
    sincronia->Parar();
    return saida;
}
