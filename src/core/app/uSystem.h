#pragma once

#include <QBuffer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class TWebservice;

// Application-wide shared objects (the single instance `Sistema`).
class TSistema {
public:
    TSistema();
    ~TSistema();

    // The long-lived request worker; set by the services module, which owns it.
    TWebservice* Service = nullptr;
    // Scratch memory shared by screens.
    QBuffer Stream;
    // Screens registered with the system; nothing adds to it, ClearForms empties it.
    QList<QPointer<QObject>> Forms;

    void ClearForms();
    // Releases cached memory; nothing to release on this platform.
    void LimparMemoria() {}
    // Marks a downloaded file as excluded from device backups; the desktop has no such flag.
    bool SetBackupFlag(const QString& AFileName, bool ABackup);
};

extern TSistema* Sistema;
