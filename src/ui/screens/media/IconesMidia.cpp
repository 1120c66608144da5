/*
 * Paints the media icons in code, as square pictures with a transparent background. IconeMidia
 * prepares the canvas and leaves the shape to desenhar, which picks it by name, while
 * IconeCompartilhar draws its single shape itself in the caller's colour. Coordinates, and the pen
 * widths that are set, are fractions of the side length, so one drawing serves any size.
 */
#include "IconesMidia.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Four corner marks: at the corners pointing in (fill the screen), or near the middle pointing out (give
// it back).
void cantos(QPainter& p, qreal l, bool expandir) {
    p.setPen(QPen(Qt::white, l * 0.08, Qt::SolidLine, Qt::RoundCap));
    const qreal braco = l * 0.2;
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
            const qreal afastamento = expandir ? l * 0.3 : l * 0.1;
            const QPointF canto(l / 2 + sx * afastamento, l / 2 + sy * afastamento);
            // The arms of each corner run towards the centre when expanding and away from it
            // otherwise. With l = 100, the right-hand corners sit at x = 80 with arms back to 60,
            // or at x = 60 with arms out to 80.
            const qreal sentido = expandir ? -1 : 1;
            p.drawLine(canto, canto + QPointF(sentido * sx * braco, 0));
            p.drawLine(canto, canto + QPointF(0, sentido * sy * braco));
        }
}

// Names are matched exactly, including case. An unknown name paints nothing, so the caller gets a
// fully transparent picture.
void desenhar(QPainter& p, const QString& nome, qreal l) {
    if (nome == QLatin1String("play")) {
        QPainterPath t;
        t.moveTo(l * 0.3, l * 0.2);
        t.lineTo(l * 0.8, l * 0.5);
        t.lineTo(l * 0.3, l * 0.8);
        t.closeSubpath();
        p.fillPath(t, Qt::white);
    } else if (nome == QLatin1String("pause")) {
        p.fillRect(QRectF(l * 0.28, l * 0.2, l * 0.15, l * 0.6), Qt::white);
        p.fillRect(QRectF(l * 0.57, l * 0.2, l * 0.15, l * 0.6), Qt::white);
    } else if (nome == QLatin1String("expand") || nome == QLatin1String("collapse")) {
        cantos(p, l, nome == QLatin1String("expand"));
    } else if (nome == QLatin1String("rotate")) {
        // A turning arrow around "360".
        p.setBrush(QColor(0xFF303030));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(l * 0.1, l * 0.1, l * 0.8, l * 0.8), l * 0.12, l * 0.12);
        p.setPen(QPen(Qt::white, l * 0.05, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF arco(l * 0.22, l * 0.3, l * 0.56, l * 0.4);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // one starts at 200 degrees, just below the left end, and sweeps 290, leaving a 70-degree
        // gap at the upper left; the arrowhead below sits by the starting end.
        p.drawArc(arco, 200 * 16, 290 * 16);
        QPainterPath ponta;
        ponta.moveTo(l * 0.2, l * 0.58);
        ponta.lineTo(l * 0.3, l * 0.66);
        ponta.lineTo(l * 0.18, l * 0.7);
        ponta.closeSubpath();
        p.fillPath(ponta, Qt::white);
        QFont f = p.font();
        f.setPixelSize(int(l * 0.16));
        f.setBold(true);
        p.setFont(f);
        // Text takes its colour from the pen, so this relies on the white pen set for the arc.
        p.drawText(arco, Qt::AlignCenter, QStringLiteral("360"));
    } else if (nome == QLatin1String("marcas")) {
        // The sign of information marks: an "i" in a blue disc.
        p.setPen(QPen(Qt::white, l * 0.06));
        p.setBrush(QColor(0xFF1E88E5));
        p.drawEllipse(QRectF(l * 0.08, l * 0.08, l * 0.84, l * 0.84));
        QFont f = p.font();
        f.setPixelSize(int(l * 0.55));
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, l, l), Qt::AlignCenter, QStringLiteral("i"));
    } else if (nome == QLatin1String("movie")) {
        p.fillRect(QRectF(l * 0.1, l * 0.22, l * 0.8, l * 0.56), QColor(0xFF303030));
        // Five film holes along each edge: their left sides go from 0.15 to 0.75 of the side, so
        // the last ends at 0.83, inside the body's right edge at 0.9.
        for (int i = 0; i < 5; ++i) {
            p.fillRect(QRectF(l * (0.15 + i * 0.15), l * 0.26, l * 0.08, l * 0.06), Qt::white);
            p.fillRect(QRectF(l * (0.15 + i * 0.15), l * 0.68, l * 0.08, l * 0.06), Qt::white);
        }
        QPainterPath t;
        t.moveTo(l * 0.42, l * 0.38);
        t.lineTo(l * 0.62, l * 0.5);
        t.lineTo(l * 0.42, l * 0.62);
        t.closeSubpath();
        p.fillPath(t, Qt::white);
    }
}

} // namespace

QImage IconeMidia(const QString& nome, int lado) {
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting or the parts the
    // icon leaves bare would show garbage.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    desenhar(p, nome, lado);
    return imagem;
}

QImage IconeCompartilhar(const QColor& cor, int lado) {
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = lado;
    // The middle point is the left one, where both lines meet, so the order matters.
    const QPointF pontos[] = {{l * 0.72, l * 0.22}, {l * 0.28, l * 0.5}, {l * 0.72, l * 0.78}};
    p.setPen(QPen(cor, l * 0.07));
    p.drawLine(pontos[0], pontos[1]);
    p.drawLine(pontos[1], pontos[2]);
    // The discs come after the lines to cover their ends, and without a pen their radius stays
    // exactly 0.12 of the side.
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    for (const QPointF& ponto : pontos)
        p.drawEllipse(ponto, l * 0.12, l * 0.12);
    return imagem;
}
