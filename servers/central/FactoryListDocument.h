#pragma once

#include "ServerUrls.h"
#include "data/DemoData.h"

#include <QJsonArray>

namespace servers {

// The `fabricas` array of the factory list: one element per factory the person works for, with the
// gateway URLs of the running listeners. Only the first factory has a "local network" gateway.
QJsonArray FabricasDoLogin(const DemoWorld& world, const DemoLogin& login, const ServerUrls& urls);

} // namespace servers
