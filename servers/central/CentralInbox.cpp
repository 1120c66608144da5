/*
 * Keeps in memory what clients send to the central service, along with the maintenance scripts
 * they can fetch by code. Each public method after construction takes the one mutex, and the
 * getters return copies, so callers can go through the results without the lock.
 */
#include "central/CentralInbox.h"

namespace servers {

CentralInbox::CentralInbox() {
    addDemoScripts();
}

void CentralInbox::clear() {
    std::lock_guard lock(FMutex);
    FErrorReports.clear();
    FAccessRows = QJsonArray();
    FUploads.clear();
    FScripts.clear();
    addDemoScripts();
}

// Takes no lock itself: clear() calls it with FMutex held, and std::mutex cannot be locked twice
// by one thread.
void CentralInbox::addDemoScripts() {
    // Demo scripts the support team could hand out.
    FScripts.insert(QStringLiteral("1001"),
                    {QStringLiteral("SELECT codigo, nome, cnpj FROM representante"), false, {}});
    FScripts.insert(QStringLiteral("1002"), {QStringLiteral("UPLOADDB"), false, {}});
    FScripts.insert(QStringLiteral("1003"), {QStringLiteral("UPLOADJSON"), false, {}});
    FScripts.insert(QStringLiteral("1004"),
                    {QStringLiteral("UPDATE configuracoes SET valor = 'S' WHERE grupo = "
                                    "'PEDVENDA' AND parametro = 'BUSCAR_GPADRAO'"),
                     false,
                     {}});
}

void CentralInbox::addErrorReport(const ReceivedErrorReport& report) {
    std::lock_guard lock(FMutex);
    FErrorReports.append(report);
}

void CentralInbox::addAccessRows(const QJsonArray& rows) {
    std::lock_guard lock(FMutex);
    // Appended one by one, since appending the array itself would nest it as a single element.
    for (const QJsonValue& row : rows)
        FAccessRows.append(row);
}

void CentralInbox::addUpload(const ReceivedFile& file) {
    std::lock_guard lock(FMutex);
    FUploads.append(file);
}

QList<ReceivedErrorReport> CentralInbox::errorReports() const {
    std::lock_guard lock(FMutex);
    return FErrorReports;
}

QJsonArray CentralInbox::accessRows() const {
    std::lock_guard lock(FMutex);
    return FAccessRows;
}

QList<ReceivedFile> CentralInbox::uploads() const {
    std::lock_guard lock(FMutex);
    return FUploads;
}

// Replacing an existing code also drops its results and marks it as not executed.
void CentralInbox::setScript(const QString& codigo, const QString& script) {
    std::lock_guard lock(FMutex);
    FScripts.insert(codigo, {script, false, {}});
}

bool CentralInbox::script(const QString& codigo, MaintenanceScript& found) const {
    std::lock_guard lock(FMutex);
    const auto it = FScripts.constFind(codigo);
    if (it == FScripts.constEnd()) return false;
    // A copy, usable after the lock is gone; for an unknown code the caller's object stays
    // untouched.
    found = *it;
    return true;
}

bool CentralInbox::reportScript(const QString& codigo, const QJsonObject& retorno) {
    std::lock_guard lock(FMutex);
    auto it = FScripts.find(codigo);
    if (it == FScripts.end()) return false;
    it->executado = true;
    // Repeated reports accumulate, in order of arrival.
    it->retornos.append(retorno);
    return true;
}

} // namespace servers
