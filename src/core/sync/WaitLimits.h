#pragma once

#include <QDateTime>

// How long a catalogue run waits on the gateway: an overall deadline (a setting, 30 minutes by default) and
// a limit of failures in a row, so that a server that never finishes or never answers ends the run with a
// message instead of a dialog that never closes.
class WaitLimits {
public:
    WaitLimits();
    bool prazoEsgotado() const;
    // Counts a failed request; true once `kFalhasSeguidas` failed in a row.
    bool falhou() { return ++FFalhasSeguidas >= kFalhasSeguidas; }
    void respondeu() { FFalhasSeguidas = 0; }

    static constexpr int kFalhasSeguidas = 10;
    static inline const QString MensagemPrazo =
        QStringLiteral("Falha na atualização. O servidor não concluiu a atualização no tempo limite.");

private:
    QDateTime FLimite;
    int FFalhasSeguidas = 0;
};
