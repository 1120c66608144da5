#pragma once

#include <QString>

class QWidget;
class TPopDialog;

// The maintenance-script prompt of the login and main screens: one field under "Informe o código de
// Manutenção". OK runs the script with the typed code and, when it ran, empties the field and closes;
// Cancel empties the field and closes. The keyboard is hidden on closing. A transfer (database download or
// upload) shows its progress dialog over `area` and leaves the prompt open.
TPopDialog* CriarPromptManutencao(QWidget* area, const QString& titulo);
