#pragma once

#include <QByteArray>
#include <QString>

// Remembered passwords are never kept in clear. Each one is sealed with AES-256-GCM under a random key of
// this installation; the key lives in the platform's secret store (Secret Service through QtKeychain) when
// a keyring runs, otherwise in a file of the data root that only the user may read. A sealed text carries
// a version prefix, so a clear password written by an earlier version is still recognised.
namespace SecretStore {

inline const QString Prefixo = QStringLiteral("v1:");

// The sealed text of `senha`; empty stays empty. A key file that cannot be read is replaced by a new key
// (written whole or not at all).
QString Proteger(const QString& senha);

// The password in a stored text: a sealed one is opened (empty when it cannot be: another installation's
// key, a damaged text, or a key file that cannot be read, which is warned about), anything without the
// prefix is a clear password of an earlier version. Never raises.
QString Recuperar(const QString& guardado);

// True when the stored text is empty or sealed, i.e. needs no re-saving.
bool Protegida(const QString& guardado);

// Where the key is when no keyring runs.
QString ArquivoChave();

// Forgets the key read for the current data root (tests switch roots).
void EsquecerChave();

} // namespace SecretStore
