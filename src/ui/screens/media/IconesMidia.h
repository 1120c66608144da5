#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The pictures of the media controls, drawn: "play", "pause", "expand", "collapse", "movie", "rotate" (a
// 360-degree view), "marcas" (a picture with information marks); a blank
// picture for any other name.
QImage IconeMidia(const QString& nome, int lado = 64);

// The share sign (three joined dots) in `cor`, for the title bars.
QImage IconeCompartilhar(const QColor& cor, int lado = 64);
