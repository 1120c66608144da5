#pragma once

#include <QStringList>

class TConfig;

// The maker's central service of a command: --central URL when given, otherwise the one configured for
// the data root (TRELVANOMIST_CENTRAL_URL, or servicos.ini, where a login that reached --central leaves it).
void UsarCentral(TConfig& config, const QStringList& argumentos);
// A login that reached the central service given with --central makes it the data root's.
void LembrarCentral(const TConfig& config, const QStringList& argumentos);
// Raises the message for a data root without a central service.
void ExigirCentral(const TConfig& config);
// That message.
QString MensagemSemCentral();
