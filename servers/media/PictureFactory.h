#pragma once

#include "data/DemoData.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace servers {

// Generated pictures: drawings labelled with what they show, so a person can tell them apart on screen.
namespace PictureFactory {

QByteArray jpeg(const QImage& image, int quality = 85);
QByteArray png(const QImage& image);
// A scaled copy that fits the box, keeping the aspect ratio.
QImage fitted(const QImage& image, int width, int height);

// A shoe drawn in the variant's colour, with reference, variant and id written on it.
QImage variante(const DemoProduto& produto, const DemoPadronizacao& padronizacao);
// A card with a title and a subtitle: detail pictures, marketing pictures, 360 frames.
QImage cartao(const QString& titulo, const QString& subtitulo, const QColor& cor);
QImage logo(const DemoFactory& fabrica);
QImage fundo(const DemoFactory& fabrica);
// The tiny picture of the connection-speed probe.
QByteArray sonda();

} // namespace PictureFactory

} // namespace servers
