/*
 * Checks logins against password digests held in memory and turns tokens back into accounts.
 * validate() hands out a token that maps to a CNPJ, and byToken() looks the account up afresh, so
 * it sees the current stamp. One mutex guards both tables, and results are copies.
 */
#include "central/CentralAccounts.h"

#include "app/uFuncoes.h"

#include <QRandomGenerator>

namespace servers {

namespace {

QString newToken() {
    QString token;
    // Four 32-bit values, each padded to 8 hex digits, give a fixed length of 32 characters.
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return token;
}

} // namespace

CentralAccounts::CentralAccounts(const DemoWorld& world, const QString& demoPassword,
                                 const QString& maintenancePassword) {
    reset(world, demoPassword, maintenancePassword);
}

void CentralAccounts::reset(const DemoWorld& world, const QString& demoPassword,
                            const QString& maintenancePassword) {
    std::lock_guard lock(FMutex);
    FEntries.clear();
    FTokens.clear();
    FMaintenanceCnpj = world.manutencao.cnpj;
    for (const DemoLogin& login : world.logins)
        FEntries.insert(login.cnpj, {login, HashMD5(demoPassword), login.stamp});
    // Inserted last, so this entry wins if a demo login has the same CNPJ.
    FEntries.insert(world.manutencao.cnpj,
                    {world.manutencao, HashMD5(maintenancePassword), world.manutencao.stamp});
}

std::optional<CentralAccounts::Account> CentralAccounts::validate(const QString& cnpj, const QString& digest,
                                                                  QString& token) {
    std::lock_guard lock(FMutex);
    const auto it = FEntries.constFind(cnpj);
    // The caller sends a digest, not the password; lowering its case lets upper-case hex match.
    if (it == FEntries.constEnd() || it->digest != digest.toLower()) return std::nullopt;
    token = newToken();
    FTokens.insert(token, cnpj);
    return Account{it->login, it->stamp};
}

std::optional<CentralAccounts::Account> CentralAccounts::byToken(const QString& token) const {
    std::lock_guard lock(FMutex);
    const auto cnpj = FTokens.constFind(token);
    if (token.isEmpty() || cnpj == FTokens.constEnd()) return std::nullopt;
    // The entry exists for each stored token, because reset() clears both tables under one lock.
    const Entry& entry = FEntries.find(*cnpj).value();
    return Account{entry.login, entry.stamp};
}

bool CentralAccounts::changePassword(const QString& cnpj, const QString& current,
                                     const QString& replacement) {
    std::lock_guard lock(FMutex);
    auto it = FEntries.find(cnpj);
    if (it == FEntries.end() || it->digest != HashMD5(current)) return false;
    it->digest = HashMD5(replacement);
    // Built from the original stamp, so "A" becomes "A-s1" and then "A-s2", not "A-s1-s2".
    it->stamp = it->login.stamp + QStringLiteral("-s%1").arg(++it->changes);
    return true;
}

} // namespace servers
