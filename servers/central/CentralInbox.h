#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <mutex>

namespace servers {

struct ReceivedErrorReport {
    QDateTime received;
    QJsonObject document;
    bool keyValid = false;
};

struct ReceivedFile {
    QDateTime received;
    QString nome;
    QByteArray content;
};

struct MaintenanceScript {
    QString script;
    bool executado = false;
    QList<QJsonObject> retornos; // what the application reported back
};

// What the application sent to the central service: error reports, access rows, maintenance uploads and
// results, and the maintenance scripts it can fetch.
class CentralInbox {
public:
    CentralInbox();
    // Forgets everything received and restores the demo scripts.
    void clear();
    void addErrorReport(const ReceivedErrorReport& report);
    void addAccessRows(const QJsonArray& rows);
    void addUpload(const ReceivedFile& file);
    QList<ReceivedErrorReport> errorReports() const;
    QJsonArray accessRows() const;
    QList<ReceivedFile> uploads() const;

    void setScript(const QString& codigo, const QString& script);
    // False when no script has that code.
    bool script(const QString& codigo, MaintenanceScript& found) const;
    // Marks the script executed and keeps the reported result; false for an unknown code.
    bool reportScript(const QString& codigo, const QJsonObject& retorno);

private:
    void addDemoScripts();

    mutable std::mutex FMutex;
    QList<ReceivedErrorReport> FErrorReports;
    QJsonArray FAccessRows;
    QList<ReceivedFile> FUploads;
    QMap<QString, MaintenanceScript> FScripts;
};

} // namespace servers
