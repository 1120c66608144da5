#pragma once

#include <QString>
#include <functional>

class QWidget;
class TProgressDialog;

// The progress dialog of a long server operation over `area`: title "Aguarde", 497 × 200, no buttons, the
// text `descricao`. `aoAbrir` starts the operation once the dialog is up; the operation closes and frees
// the dialog, so it opens only once.
TProgressDialog* AbrirProgresso(QWidget* area, const QString& descricao,
                                std::function<void(TProgressDialog*)> aoAbrir = {});
