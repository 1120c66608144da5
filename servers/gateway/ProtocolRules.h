#pragma once

#include "data/DemoData.h"
#include "gateway/Protocol.h"

#include <optional>

namespace servers {

struct Recusa {
    int codErro;
    QString erro;
};

// The factory's business rules for an upload: orders need a customer of the person, a known price table,
// items and (ready delivery) enough stock; customers a tax number no other customer has; visits a known
// customer.
std::optional<Recusa> RecusaDoDocumento(const DemoFactory& fabrica, const Protocolo& protocolo);

// An accepted upload joins the factory's data (so later catalogue updates and online queries show it) and
// gets its numbers; numbers it already holds (a replay after a restart) are kept.
void AplicarAceite(DemoFactory& fabrica, Protocolo& protocolo, Numeracao& numeracao, const QDateTime& agora);

} // namespace servers
