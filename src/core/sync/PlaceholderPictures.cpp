/*
 * Draws three small pictures with QPainter instead of loading them from files. Each public
 * function draws on its first call and hands out the kept result afterwards, two as PNG bytes and
 * the marker as a QImage.
 */
#include "PlaceholderPictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kLado = 128;

QImage tela() {
    QImage imagem(kLado, kLado, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before drawing.
    imagem.fill(Qt::transparent);
    return imagem;
}

QByteArray png(const QImage& imagem) {
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return dados;
}

QImage desenharVideo() {
    QImage imagem = tela();
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(8, 24, 112, 80), 12, 12);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(50, 44), QPointF(50, 84), QPointF(86, 64)}));
    return imagem;
}

QImage desenharRotacao() {
    QImage imagem = tela();
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 10, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: the arc starts at 30 degrees and runs 300
    // counter-clockwise, leaving a gap on the right. The triangle below sits at its starting end
    // as the arrowhead.
    p.drawArc(QRectF(20, 20, 88, 88), 30 * 16, 300 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawPolygon(QPolygonF({QPointF(92, 14), QPointF(112, 40), QPointF(82, 44)}));
    return imagem;
}

QImage desenharMarcador() {
    QImage imagem(64, 64, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(4, 4, 56, 56));
    // From here on shapes erase instead of paint, so the dot and stem of the "i" become
    // transparent holes in the white disc.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QRectF(28, 14, 8, 8));
    p.drawRoundedRect(QRectF(28, 26, 8, 24), 3, 3);
    return imagem;
}
} // namespace

QByteArray ImagemVideo() {
    static const QByteArray dados = png(desenharVideo());
    return dados;
}

QByteArray ImagemRotacao() {
    static const QByteArray dados = png(desenharRotacao());
    return dados;
}

QImage ImagemMarcador() {
    static const QImage imagem = desenharMarcador();
    return imagem;
}
