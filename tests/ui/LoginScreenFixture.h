#pragma once

#include "DataModules.h"
#include "StandInServers.h"
#include "TempDataRoot.h"
#include "UiTestSupport.h"
#include "login/LoginSession.h"
#include "net/TConfig.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

class ServiceFeedbackTela;
class TfrmLogin;
class TfrmSimulador;
class TfrmPrincipal;

// Processes events until `condicao` holds; false after `limiteMs`.
bool Esperar(const std::function<bool()>& condicao, int limiteMs = 20000);

// The login screen in a device window, against the stand-in servers (started once per program), on a
// fresh data root, with the messages recorded.
class TelaLogin : public ::testing::Test {
protected:
    static servers::StandInServers& Servidores();
    void SetUp() override;
    void TearDown() override;

    // A demo login of that kind ("R", "P", "G").
    servers::DemoCredential Demo(const QString& tipo) const;
    QString Carimbo(const QString& cnpj) const;
    int Pedidos(const QString& caminho) const;

    void Digitar(const QString& cnpj, const QString& senha);
    void Tocar(QWidget* w);
    void Entrar(const QString& cnpj, const QString& senha);
    // Logs in and waits for the factory list or the menu.
    void EntrarAteFabricas(const QString& cnpj, const QString& senha);
    bool MenuNaFrente() const;
    // The device area saved as build/capturas/<nome>.png.
    void Capturar(const QString& nome);
    QString Um(const QSqlDatabase& db, const QString& sql) const;

    std::unique_ptr<TempDataRoot> Raiz;
    std::unique_ptr<TdmGlobal> Global;
    std::unique_ptr<TConfig> Config;
    std::unique_ptr<TdmServices> Services;
    std::unique_ptr<LoginSession> Sessao;
    std::shared_ptr<ServiceFeedbackTela> Feedback;
    std::unique_ptr<MensagensInstaladas> Msgs;
    std::unique_ptr<TfrmSimulador> Host;
    TfrmLogin* Login = nullptr;
};
