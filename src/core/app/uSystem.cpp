#include "uSystem.h"

TSistema* Sistema = nullptr;

TSistema::TSistema() { Stream.open(QIODevice::ReadWrite); }

TSistema::~TSistema() = default;

void TSistema::ClearForms() { Forms.clear(); }

bool TSistema::SetBackupFlag(const QString& AFileName, bool ABackup) { return false; }
