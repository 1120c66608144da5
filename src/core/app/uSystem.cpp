/*
 * Ties the request worker's lifetime to TSistema, which creates and deletes it.
 */
#include "uSystem.h"

#include "net/uWebservice.h"

TSistema::TSistema()
    : Service(new TWebservice(QString(), false)) {}

TSistema::~TSistema() {
    delete Service;
}

bool TSistema::SetBackupFlag(const QString&, bool) {
    return false;
}
