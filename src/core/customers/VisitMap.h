#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The rules of the visits screen that need no screen: the month checks, the legend, the marker colour
// and text, and the parameters of the nearby-customers query.

enum class TMapaVisitas { ClientesProximos, Visitas };
enum class TCorMarcador { Verde, Amarelo, Vermelho };

// Why the month counts cannot be used, or an empty text.
QString VerificarMeses(int ativo, int inativo);

// The legend lines, each indented by ten blanks: the current position (nearby customers only), then the
// green, yellow and red classes.
QStringList LegendaVisitas(TMapaVisitas mapa, int ativo, int inativo);

// The class of a customer by the days since its date (last purchase or visit): beyond the inactive months
// red, beyond the active months yellow, otherwise green. A date that cannot be read counts as the oldest.
TCorMarcador CorMarcador(const QString& data, const QDate& hoje, int ativo, int inativo);
QString IconeMarcador(TCorMarcador cor);

// The text under a customer's marker.
QString TextoMarcador(const QJsonObject& cliente);

// The form fields of the nearby-customers query.
struct TConsultaProximos {
    QString Identific; // the logged-in user's type
    int Repres = 0;
    int Preposto = 0;
    double Latitude = 0;
    double Longitude = 0;
    double RaioKm = 5;
};
QList<QPair<QString, QString>> ParametrosProximos(const TConsultaProximos& consulta);
