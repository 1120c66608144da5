#include "gateway/QueryFilters.h"

#include <QStringList>
#include <cmath>

namespace servers::QueryFilters {

bool semFiltro(const QString& valor) {
    return valor.isEmpty() || valor == QLatin1String("null");
}

QDate data(const QString& valor) {
    if (semFiltro(valor)) return {};
    for (const QString& formato :
         {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(valor, formato);
        if (d.isValid()) return d;
    }
    return {};
}

QString dataComBarras(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool noPeriodo(const QDate& d, const QDate& inicio, const QDate& fim) {
    if (inicio.isValid() && (!d.isValid() || d < inicio)) return false;
    return !fim.isValid() || (d.isValid() && d <= fim);
}

double distanciaKm(double lat1, double lon1, double lat2, double lon2) {
    constexpr double Raio = 6371.0;
    const auto rad = [](double graus) { return graus * M_PI / 180.0; };
    const double dLat = rad(lat2 - lat1), dLon = rad(lon2 - lon1);
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(rad(lat1)) * std::cos(rad(lat2)) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * Raio * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

} // namespace servers::QueryFilters
