#pragma once

#include <QString>
#include <memory>

class TWebservice;

// The application's shared worker objects; the services module creates the one instance and keeps it.
class TSistema {
public:
    TSistema();
    ~TSistema();
    TSistema(const TSistema&) = delete;
    TSistema& operator=(const TSistema&) = delete;

    // The long-lived request worker: it serves one request after another for the whole run.
    TWebservice* const Service;

    // Marks a downloaded file as excluded from device backups; the desktop has no such flag.
    static bool SetBackupFlag(const QString& AFileName, bool ABackup);
};
