#pragma once

#include <QList>
#include <QString>

// A failed step of a catalogue run, as the maker's error report carries it.
struct TFalha {
    QString Metodo;   // the step's tag, e.g. "CONFIG"
    QString Mensagem; // without double quotes and apostrophes
    QString DataLog;  // the last SQL statement, already hex-encoded
};

// The failure as stored: quotes and apostrophes dropped from the message, the statement hex-encoded
// (low 8 bits of each character, two upper-case digits).
TFalha NovaFalha(const QString& Metodo, const QString& Mensagem, const QString& DataLog);

// The error-report document: user, source, key = md5(marker + user + source), version, os, errors.
QString DocumentoFalhas(const QList<TFalha>& falhas, const QString& user, const QString& source,
                        const QString& marcador, const QString& versao);
