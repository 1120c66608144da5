#pragma once

#include "app/Clock.h"
#include "app/PessoaAtual.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// The person logged in for the factory whose orders are handled: the screens take it from the login,
// the synchronisation thread from the factory row it is working on.
struct LoggedInPerson {
    int Codigo = 0;       // the person: the representative, the sub-agent or the manager
    QString Tipo;         // "R"/"F" representative, "P" sub-agent, "G" manager
    double ComissFat = 0; // standard commissions of the representative worked for
    double ComissRec = 0;
    QString VersaoApp;
    int Representante = 0; // the representative a sub-agent works for, or the one a manager chose

    bool EhPreposto() const { return PapelDoTipo(Tipo) == TPapel::Preposto; }
    // The representative whose orders these are: the person itself, or the one it works for.
    int CodigoRepresentante() const {
        return PapelDoTipo(Tipo) == TPapel::Representante ? Codigo : Representante;
    }
};

// Reads one setting (group, parameter, default).
using SettingsReader =
    std::function<QString(const QString& grupo, const QString& parametro, const QString& padrao)>;

// Everything the order routines need to know about where and for whom they work. Nothing here is global,
// so a background thread can handle orders on its own connection with its own identity.
struct OrderContext {
    QSqlDatabase db;
    SettingsReader configuracao;
    LoggedInPerson usuario;
    Clock* relogio = nullptr; // the process clock when none is given
};

// Today by the context's clock.
inline QDate Hoje(const OrderContext& contexto) {
    return (contexto.relogio ? *contexto.relogio : Clock::instance()).now().date();
}

// The settings stored in the factory database itself (table `configuracoes`).
SettingsReader ConfiguracoesDoBanco(const QSqlDatabase& db);
