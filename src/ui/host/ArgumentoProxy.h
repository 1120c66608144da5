#pragma once

#include "app/uProxyConfig.h"

#include <QSqlDatabase>
#include <QStringList>

// The desktop's optional first argument "proxy:" + server + ":" + port.
enum class TResultadoProxy { SemArgumento, Aplicado, Invalido };

// When the first argument (after the program name) names a proxy, switches it on before anything is
// shown: `proxy` (the running configuration's) becomes active with basic authentication, every HTTP client
// uses it (also as the application-wide proxy), and the manager database's `config` row records server,
// port and active.
// An argument that starts with "proxy:" but is not of that form changes nothing and gives Invalido.
TResultadoProxy AplicarArgumentoProxy(const QStringList& argumentos, const QSqlDatabase& gerenciador,
                                      TProxyConfig& proxy);
