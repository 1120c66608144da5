#pragma once

#include "data/DemoData.h"

#include <QJsonObject>

namespace servers {

// The JSON elements the gateway hands out, member names and types as the application reads them:
// texts always present (never null), dates "dd.MM.yyyy", numbers as JSON numbers unless read as text.
namespace Elementos {

QString data(const QDate& data);     // "dd.MM.yyyy", "" for no date
QString numeroTexto(double valor);  // a number read as text: "5.5"

QJsonObject representante(const DemoRepresentante& r);
QJsonObject preposto(const DemoPreposto& p);

} // namespace Elementos

} // namespace servers
