#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

// The screen-side utility routines (the rest of them live in core: app/uFuncoes.h).

// Loads a picture of the program's resources by name (":/recursos/<name>.svg" or ".png"); vector pictures
// are drawn at twice their size so they stay sharp at scene scale 2. When `recolorir` is set the picture
// is tinted by the rule of RecolorirBitmap. An unknown name gives a null image.
QImage BitmapRecurso(const QString& nome, bool recolorir = false, QColor cor = Qt::black);

// Depth-first search of `pai`'s descendants by object name, compared case-insensitively: each direct child
// in order, and inside a child that does not match before going on to the next one.
QWidget* BuscarControle(QObject* pai, const QString& nome);
template <class T> T* BuscarControle(QObject* pai, const QString& nome) {
    return qobject_cast<T*>(BuscarControle(pai, nome));
}

// Returns after `milissegundos`, processing UI events meanwhile (a local event loop, never a sleep).
void Aguardar(int milissegundos);

// Hides the platform's on-screen keyboard when there is one.
void EsconderTeclado();

// The screen a control is on: its nearest TfrmPadrao ancestor, or its window when it is on none.
QWidget* FormularioDe(QWidget* controle);
