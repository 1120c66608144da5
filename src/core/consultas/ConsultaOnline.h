#pragma once

#include "net/ParamList.h"

#include <QByteArray>

class Clock;
class TConfig;

// One search of the query screen: a session on the gateway, then a form POST of `form` to `caminho` with a
// 25 s time-out, tried as often and with the same pauses (on `relogio`) as the request worker. Runs on a
// worker thread with a copy of the running configuration.
struct TRespostaConsulta {
    enum class TResultado { SemSessao, Falha, Ok };
    TResultado Resultado = TResultado::Falha;
    QByteArray Corpo; // the answer's text (Ok only)
};
TRespostaConsulta ConsultarGateway(const TConfig& config, const QString& caminho, const ParamList& form,
                                   Clock& relogio);

inline const int TempoLimiteConsulta = 25000;
