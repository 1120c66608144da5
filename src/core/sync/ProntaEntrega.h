#pragma once

#include "net/ServiceFeedback.h"
#include "net/TConfig.h"

class Clock;
class QObject;
class TPedido;

// Sends a ready-delivery order at once and waits for the factory's answer, on the caller's background
// task: the order is saved as a new ready-delivery order on its module's connection (owned by that task),
// sent with its own HTTP client, and its protocol row followed. The wait texts and messages go through
// `feedback` (which hands them to the main thread) over `Layout`. True when the factory took the order:
// confirmed, or still being validated (the background sender then finishes it). A refused order is
// marked refused, order and protocol row alike.
bool InserirProtocoloProntaEntrega(TPedido& Value, const TConfig& config, Clock& relogio,
                                   ServiceFeedback& feedback, QObject* Layout);
