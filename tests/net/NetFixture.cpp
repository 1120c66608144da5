#include "NetFixture.h"

#include "ServerOptions.h"
#include "WorldStore.h"
#include "data/DemoData.h"
#include "net/uVXNetHTTPRequest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

QStringList FeedbackGravado::textos() const {
    QStringList r;
    for (const auto& m : mensagens)
        r.append(m.second);
    return r;
}

bool AguardarAte(const std::function<bool()>& condicao, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > limiteMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

TempoReduzido::TempoReduzido(double fator) {
    TVXNetHTTPRequest::setTimeoutScale(fator);
}
TempoReduzido::~TempoReduzido() {
    TVXNetHTTPRequest::setTimeoutScale(1.0);
}

servers::StandInServers& NetTest::Servidores() {
    static servers::StandInServers* servidores = [] {
        // Both sides read the error-report marker from the environment.
        qputenv("TRELVANOMIST_ERROR_MARKER", "marcador-dos-testes");
        auto* s = new servers::StandInServers(servers::ServerOptions::fromEnvironment());
        s->start();
        qputenv("TRELVANOMIST_CENTRAL_URL", s->centralUrl().toUtf8());
        return s;
    }();
    return *servidores;
}

void NetTest::SetUp() {
    Servidores().reset();
    Fabrica = Servidores().fabricas().first();
    Raiz = std::make_unique<TempDataRoot>();
    Global = std::make_unique<TdmGlobal>();
    Config = std::make_unique<TConfig>();
    Config->FabricaGateway = Servidores().gatewayUrl(Fabrica);
    Config->FabricaGatewayLocal = Servidores().localGatewayUrl(Fabrica);
    Services = std::make_unique<TdmServices>(*Config);
    Feedback = std::make_shared<FeedbackGravado>();
    ServiceFeedback::install(Feedback);
    Relogio = std::make_shared<ManualClock>();
    Clock::install(Relogio);
}

void NetTest::TearDown() {
    Services.reset();
    Config.reset();
    Global.reset();
    Raiz.reset();
    ServiceFeedback::install(nullptr);
    Clock::install(nullptr);
}

servers::DemoLogin NetTest::Pessoa(const QString& cnpj) const {
    return Servidores().world().read([&](const servers::DemoWorld& w) {
        const servers::DemoLogin* login = w.login(cnpj);
        return login ? *login : servers::DemoLogin();
    });
}

servers::DemoCredential NetTest::Login(bool oferecendoBancos) const {
    for (const servers::DemoCredential& c : Servidores().logins())
        if (Pessoa(c.cnpj).oferecerBancos == oferecendoBancos &&
            (oferecendoBancos || c.tipo == QLatin1String("R")))
            return c;
    ADD_FAILURE() << "the stand-in servers have no such representative login";
    return {};
}

servers::FaultRule NetTest::Falha(servers::Listener onde, const QString& caminho, servers::FaultKind tipo,
                                  int vezes) const {
    servers::FaultRule regra;
    regra.listener = onde;
    regra.pathPattern = QRegularExpression::escape(caminho) + '$';
    regra.kind = tipo;
    regra.times = vezes;
    if (tipo == servers::FaultKind::Custom)
        regra.status = 200; // a well-delivered answer with the wrong content
    return regra;
}

QList<servers::LoggedRequest> NetTest::Pedidos(servers::Listener onde, const QString& caminho) const {
    QList<servers::LoggedRequest> r;
    for (const servers::LoggedRequest& p : Servidores().requestLog().matching(caminho))
        if (p.listener == onde) r.append(p);
    return r;
}
