#pragma once

#include "data/DemoData.h"
#include "gateway/PersonScope.h"
#include "media/MediaStore.h"

#include <QByteArray>

namespace servers {

// The full database a device downloads instead of importing the catalogue: the application's own factory
// schema scripts, every catalogue table with its pictures, the person's customers and people, the
// settings with "DATABASE"/"ATUALIZADO" = "S" and the date of every area. No orders, visits or protocols.
struct BancoFabrica {
    QByteArray arquivo;
    int registros = 0;
};

// Counts what `GerarBancoFabrica` will write, cheaply, for the progress the application shows.
int ContarRegistrosBanco(const DemoFactory& fabrica, const PersonScope& pessoa);
// Throws std::runtime_error when the file cannot be written.
BancoFabrica GerarBancoFabrica(const DemoFactory& fabrica, const PersonScope& pessoa, const QDateTime& agora,
                               MediaStore& media);

} // namespace servers
