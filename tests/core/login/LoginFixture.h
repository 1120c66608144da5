#pragma once

#include "TempDataRoot.h"
#include "login/LoginSession.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "store/Database.h"
#include "store/udmGlobal.h"

#include <gtest/gtest.h>
#include <memory>

// A fresh data root and manager database, the services pointed at a central service that refuses
// connections (the device is offline), and a login session over them.
class LoginOffline : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A person who logged in here before, with its factories (codes), each of type `tipo`.
    void Pessoa(int codigo, const QString& cnpj, const QString& senha, const QString& vupdate = "s1");
    void FabricaDe(int representante, int codigo, const QString& tipo = "R", const QString& caminho = {});
    QString Um(const QSqlDatabase& db, const QString& sql) const;
    QSqlDatabase Gerenciador() const { return Global->sqlGerenciador(); }

    std::unique_ptr<TempDataRoot> Raiz;
    std::unique_ptr<TdmGlobal> Global;
    std::unique_ptr<TConfig> Config;
    std::unique_ptr<TdmServices> Services;
    std::unique_ptr<LoginSession> Sessao;
};
