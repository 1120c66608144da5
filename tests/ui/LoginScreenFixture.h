#pragma once

#include "AmbienteServidores.h"
#include "DataModules.h"
#include "Esperar.h"
#include "Navegador.h"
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

// The login screen in a device window on the test environment (the stand-in servers, a fresh data root,
// a manual clock at today's date), with the messages recorded.
class TelaLogin : public ::testing::Test {
protected:
    static servers::StandInServers& Servidores() { return ServidoresDeTeste(); }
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

    std::shared_ptr<ServiceFeedbackTela> Feedback;
    std::unique_ptr<AmbienteServidores> Ambiente;
    // The environment's parts, by their usual names.
    TempDataRoot* Raiz = nullptr;
    TdmGlobal* Global = nullptr;
    TConfig* Config = nullptr;
    TdmServices* Services = nullptr;
    std::unique_ptr<LoginSession> Sessao;
    std::unique_ptr<MensagensInstaladas> Msgs;
    std::unique_ptr<TfrmSimulador> Host;
    // Makes the login and, once a factory opens, the menu (Navegador->Principal()).
    std::unique_ptr<TNavegador> Navegador;
    TfrmLogin* Login = nullptr;
};
