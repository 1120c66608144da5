#pragma once

#include <QDate>
#include <QString>

namespace servers {

// How the online queries read their filters: an absent or empty field, and the text "null", mean no filter.
namespace QueryFilters {

bool semFiltro(const QString& valor);
// "dd/MM/yyyy", "dd.MM.yyyy" or "yyyy-MM-dd"; an invalid date for no filter or unreadable text.
QDate data(const QString& valor);
// "dd/MM/yyyy", the way the screens show dates as they come; "" for no date.
QString dataComBarras(const QDate& d);
// Whether `d` lies in [inicio, fim], either end open when invalid.
bool noPeriodo(const QDate& d, const QDate& inicio, const QDate& fim);
// Great-circle distance in km.
double distanciaKm(double lat1, double lon1, double lat2, double lon2);

} // namespace QueryFilters

} // namespace servers
