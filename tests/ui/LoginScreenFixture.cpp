#include "LoginScreenFixture.h"

#include "WorldStore.h"
#include "data/DemoData.h"
#include "host/Simulador.h"
#include "http/RequestLog.h"
#include "login/SecretStore.h"
#include "screens/login/ServiceFeedbackTela.h"
#include "screens/login/uLogin.h"
#include "screens/menu/uPrincipal.h"
#include "store/Database.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/TouchComboBox.h"
#include "toolkit/uDialogs.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>

void TelaLogin::SetUp() {
    SecretStore::EsquecerChave();
    // The services' pauses between attempts pass at once; the date stays today's.
    Feedback = std::make_shared<ServiceFeedbackTela>();
    Ambiente = std::make_unique<AmbienteServidores>(Feedback, QDateTime::currentDateTime());
    Raiz = Ambiente->Raiz.get();
    Global = Ambiente->Global.get();
    Config = Ambiente->Config.get();
    Services = Ambiente->Services.get();
    dmGlobal = Global;
    dmServices = Services;
    Sessao = std::make_unique<LoginSession>(*Global, *Services, *Config);
    Msgs = std::make_unique<MensagensInstaladas>();
    Host = CriarHost();
    Navegador = std::make_unique<TNavegador>();
    Login = Navegador->CriarLogin(*Sessao);
    // Assigned once Login exists, because the callback reaches the screen through this fixture's
    // pointer whenever banks are offered.
    Feedback->AoOferecerBancos = [this](const QList<TBancoOferecido>& b) { Login->OferecerBancos(b); };
    QCoreApplication::processEvents();
}

void TelaLogin::TearDown() {
    // Background runs end and deliver their results here, never into the next test.
    Esperar([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 120000);
    QCoreApplication::processEvents();
    // The navigator goes ahead of the session whose reference its login received, and the global
    // pointers are cleared before the environment they point into.
    Navegador.reset();
    Host.reset();
    Msgs.reset();
    Sessao.reset();
    dmServices = nullptr;
    dmGlobal = nullptr;
    Ambiente.reset();
}

servers::DemoCredential TelaLogin::Demo(const QString& tipo) const {
    for (const servers::DemoCredential& c : Servidores().logins())
        if (c.tipo == tipo && !c.copias) return c;
    // Not a fatal failure: the test carries on with an empty credential.
    ADD_FAILURE() << "no demo login of kind " << tipo.toStdString();
    return {};
}

QString TelaLogin::Carimbo(const QString& cnpj) const {
    return Servidores().world().read([&](const servers::DemoWorld& w) {
        const servers::DemoLogin* l = w.login(cnpj);
        // An unknown cnpj gives a null string, not a test failure.
        return l ? l->stamp : QString();
    });
}

int TelaLogin::Pedidos(const QString& caminho) const {
    return Servidores().requestLog().count(caminho);
}

void TelaLogin::Digitar(const QString& cnpj, const QString& senha) {
    // keyClicks adds to whatever text is present, so both fields are emptied first.
    Login->cbUsuario->lineEdit()->clear();
    Login->edtSenha->clear();
    QTest::keyClicks(Login->cbUsuario->lineEdit(), cnpj);
    QTest::keyClicks(Login->edtSenha, senha);
}

void TelaLogin::Tocar(QWidget* w) {
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void TelaLogin::Entrar(const QString& cnpj, const QString& senha) {
    Digitar(cnpj, senha);
    Tocar(Login->btnOK);
}

void TelaLogin::EntrarAteFabricas(const QString& cnpj, const QString& senha) {
    Entrar(cnpj, senha);
    ASSERT_TRUE(Esperar([&] {
        // A recorded message also ends the wait, so a refused login fails at once with its text
        // below instead of running out the timeout.
        return MenuNaFrente() || (Login->ListaFabricas() && Login->ListaFabricas()->isOpen()) ||
               !(*Msgs)->Pendentes.isEmpty();
    })) << "neither the factory list nor the menu appeared";
    ASSERT_TRUE((*Msgs)->Pendentes.isEmpty() || MenuNaFrente()) << (*Msgs)->UltimoTexto().toStdString();
}

bool TelaLogin::MenuNaFrente() const {
    const QList<TfrmPadrao*> telas = Host->TelasExibidas();
    return !telas.isEmpty() && telas.last() == Navegador->Principal() && Navegador->Principal()->isVisible();
}

void TelaLogin::Capturar(const QString& nome) {
    QCoreApplication::processEvents();
    const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/capturas");
    QDir().mkpath(pasta);
    EXPECT_TRUE(Host->AreaDispositivo()->grab().save(pasta + '/' + nome + QStringLiteral(".png")));
}

QString TelaLogin::Um(const QSqlDatabase& db, const QString& sql) const {
    SqlQuery q(db, sql);
    q.exec();
    // A query that fails gives the same marker as one that finds no row.
    return q.next() ? q.value(0).toString() : QStringLiteral("<nenhuma linha>");
}
