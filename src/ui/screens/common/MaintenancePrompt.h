#pragma once

#include <QString>

class QWidget;
class TPopDialog;

// The maintenance-script prompt of the login and main screens: one field under "Informe o código de
// Manutenção". OK runs the script with the typed code and, when it ran, empties the field and closes;
// Cancel empties the field and closes. The keyboard is hidden on closing.
TPopDialog* CriarPromptManutencao(QWidget* area, const QString& titulo);
