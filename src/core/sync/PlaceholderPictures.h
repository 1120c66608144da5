#pragma once

#include <QByteArray>
#include <QImage>

// The application's own pictures stored with catalogue rows: the thumbnails of video and 360-degree
// details, and the information marker that detail captions tint with their colour. PNG-encoded once.
QByteArray ImagemVideo();   // "movie"
QByteArray ImagemRotacao(); // "rotate"
QImage ImagemMarcador();    // "marcador", white on transparent
