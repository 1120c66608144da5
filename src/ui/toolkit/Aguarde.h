#pragma once

#include "TVXPopup.h"

#include <QString>

class ActivityIndicator;
class TVXLabel;

// The busy indicator: a floating panel with a spinning ring and a text, over the whole screen.
class TInterminatedDialog : public TVXPopup {
    Q_OBJECT
public:
    explicit TInterminatedDialog(QWidget* parent = nullptr);
    ActivityIndicator* Bar;
    TVXLabel* Text;
    void setTexto(const QString& texto);
};

// Shows the shared busy indicator centred over `Parent` with `Text`; errors are ignored.
void ExibirAguarde(QWidget* Parent, const QString& Text);
// Closes it and detaches it from its parent; does nothing when it was never shown.
void FecharAguarde();
// The shared instance, or nullptr before the first ExibirAguarde.
TInterminatedDialog* DialogoAguarde();
