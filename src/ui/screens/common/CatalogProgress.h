#pragma once

#include <functional>

class QWidget;

// The menu's catalogue update: while the background upload is sending, waits with the busy indicator
// "Aguardando sincronia." (checking every second), then runs the incremental update with the progress
// dialog over `area`. `aoTerminar` gets true when the catalogue was brought up to date.
void AtualizarCatalogo(QWidget* area, std::function<void(bool)> aoTerminar = {});
