#pragma once

#include "data/DemoData.h"

#include <QHash>
#include <mutex>
#include <optional>

namespace servers {

// The people the central service knows: password digests, configuration stamps and the tokens handed out
// at login. Only digests are kept.
class CentralAccounts {
public:
    CentralAccounts(const DemoWorld& world, const QString& demoPassword, const QString& maintenancePassword);
    // Back to the accounts of `world`: passwords and stamps as configured, no token.
    void reset(const DemoWorld& world, const QString& demoPassword, const QString& maintenancePassword);

    struct Account {
        DemoLogin login;
        QString stamp;
    };
    // The account when the digest matches; a new token is issued for it.
    std::optional<Account> validate(const QString& cnpj, const QString& digest, QString& token);
    std::optional<Account> byToken(const QString& token) const;
    // False when the current password does not match. A change gives the account a new stamp.
    bool changePassword(const QString& cnpj, const QString& current, const QString& replacement);
    bool isMaintenance(const QString& cnpj) const { return cnpj == FMaintenanceCnpj; }

private:
    struct Entry {
        DemoLogin login;
        QString digest;
        QString stamp;
        int changes = 0;
    };
    mutable std::mutex FMutex;
    QHash<QString, Entry> FEntries;  // by CNPJ
    QHash<QString, QString> FTokens; // token -> CNPJ
    QString FMaintenanceCnpj;
};

} // namespace servers
