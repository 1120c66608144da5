#pragma once

#include <QByteArray>
#include <QList>

namespace servers {

// A small but real video file: Motion-JPEG frames in an AVI container, which common players open.
QByteArray MjpegAvi(const QList<QByteArray>& quadrosJpeg, int largura, int altura, int quadrosPorSegundo);

} // namespace servers
