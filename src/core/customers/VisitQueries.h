#pragma once

#include "VisitMap.h"
#include "net/ParamList.h"
#include "net/TConfig.h"

#include <QDate>
#include <QJsonArray>

// The visits screen's two gateway queries: the customers near a position and the customers' visits.
// Both run on a worker thread with a copy of the running configuration.

// The form fields of the visits query.
struct TConsultaVisitas {
    QString Identific; // the logged-in user's type
    int Repres = 0;
    int Preposto = 0;
    QString Grupo;  // customer group code, empty for all
    QString Regiao; // region code, empty for all
    int Tipo = 0;   // the presentation: 0 map, 1 report
    QDate Inicio;
    QDate Fim;
};
ParamList ParametrosVisitas(const TConsultaVisitas& consulta);

inline const QString MensagemFalhaConsultaMapa =
    QStringLiteral("Falha ao realizar a consulta. Verifique sua conexão com a internet.");

struct TRespostaMapa {
    enum class TResultado { SemSessao, Falha, Ok };
    TResultado Resultado = TResultado::Falha;
    QJsonArray Linhas; // one object per customer (Ok only)
};

// A session on the gateway, then a form POST of `form` to `caminho` ("clientes/listarlocalizacao" or
// "visitas/listarvisitas") with a 10 s time-out. An answer that is not a JSON array is a failure.
TRespostaMapa ConsultarMapa(const TConfig& config, const QString& caminho, const ParamList& form);
