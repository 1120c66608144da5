#pragma once

#include <QString>
#include <functional>

class QWidget;
class TProgressDialog;

// The progress dialog of a catalogue run over `area`: title "Aguarde", 497 × 200, no buttons, the text
// `descricao`. `aoAbrir` starts the run once the dialog is up; the run closes and frees the dialog, so it
// opens only once.
TProgressDialog* AbrirProgressoCatalogo(QWidget* area, const QString& descricao,
                                        std::function<void(TProgressDialog*)> aoAbrir);

// The menu's catalogue update: while the background upload is sending, waits with the busy indicator
// "Aguardando sincronia." (checking every second), then runs the incremental update with the progress
// dialog over `area`. `aoTerminar` gets true when the catalogue was brought up to date.
void AtualizarCatalogo(QWidget* area, std::function<void(bool)> aoTerminar = {});
