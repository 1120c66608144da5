#pragma once

#include <QString>

namespace servers {

// The factory's order situations: one lower-case letter each, with the name the application shows and the
// colour of its slice in the situation chart.
QString NomeSituacao(const QString& letra);
QString CorSituacao(const QString& letra);
// Money as the factory's reports print it: "1.234,56".
QString ValorBrasileiro(double valor);

} // namespace servers
