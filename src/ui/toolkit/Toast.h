#pragma once

#include <QString>

class QWidget;
class QTimer;

// Shows a short message on a strip near the bottom of `Parent`, fading in, for `Milliseconds`, then
// fading out. One strip serves the whole application: a new toast replaces the one showing.
void ExibirToast(QWidget* Parent, const QString& Text, int Milliseconds);
// Takes the strip off whatever screen holds it.
void DesanexarToast();

// The strip and its timer (none before the first toast).
QWidget* layToast();
QTimer* timerToast();
