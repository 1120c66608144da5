#pragma once

#include <QImage>
#include <QString>

// The pictures of the media controls, drawn: "play", "pause", "expand", "collapse", "movie", "rotate" (a
// 360-degree view), "marcas" (a picture with information marks); a blank
// picture for any other name.
QImage IconeMidia(const QString& nome, int lado = 64);
