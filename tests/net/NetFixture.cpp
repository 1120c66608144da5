#include "NetFixture.h"

#include "WorldStore.h"
#include "data/DemoData.h"
#include "net/uVXNetHTTPRequest.h"

#include <QCoreApplication>
#include <QRegularExpression>

QStringList FeedbackGravado::textos() const {
    QStringList r;
    for (const auto& m : mensagens)
        r.append(m.second);
    return r;
}

TempoReduzido::TempoReduzido(double fator) {
    // The scale is set for the whole class and not for one request, so the object must stay alive
    // as long as the shortened time-outs are needed.
    TVXNetHTTPRequest::setTimeoutScale(fator);
}
TempoReduzido::~TempoReduzido() {
    TVXNetHTTPRequest::setTimeoutScale(1.0);
}

void NetTest::SetUp() {
    Feedback = std::make_shared<FeedbackGravado>();
    Ambiente = std::make_unique<AmbienteServidores>(Feedback, QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
    Raiz = Ambiente->Raiz.get();
    Global = Ambiente->Global.get();
    Config = Ambiente->Config.get();
    Services = Ambiente->Services.get();
    Relogio = Ambiente->Relogio.get();
    Fabrica = Servidores().fabricas().first();
    Config->FabricaGateway = Servidores().gatewayUrl(Fabrica);
    Config->FabricaGatewayLocal = Servidores().localGatewayUrl(Fabrica);
}

void NetTest::TearDown() {
    Ambiente.reset();
}

servers::DemoLogin NetTest::Pessoa(const QString& cnpj) const {
    return Servidores().world().read([&](const servers::DemoWorld& w) {
        // An unknown CNPJ gives a default login. The copy is made inside read(), so no pointer
        // into the shared world leaves it.
        const servers::DemoLogin* login = w.login(cnpj);
        return login ? *login : servers::DemoLogin();
    });
}

// The type "R" is demanded only of plain logins; for one that offers databases, that flag alone
// decides.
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
    // Escaping makes the dot in "download.php" literal, and the `$` ties the match to the end of
    // the path.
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
