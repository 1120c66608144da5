#pragma once

#include "data/DemoData.h"

namespace servers {

struct DemoWorldOptions {
    DemoSize tamanho;
    int fabricas = 2;       // codes 47, 48, ...: the first in JSON mode, the second in database mode
    QString cnpjManutencao; // the maintenance service account (a setting of the servers)
};

// The same options always give the same world.
DemoWorld GerarMundo(const DemoWorldOptions& opcoes);

} // namespace servers
