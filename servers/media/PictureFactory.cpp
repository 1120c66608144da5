/*
 * Paints labelled pictures off screen with QPainter and turns images into JPEG or PNG bytes. The
 * painting functions return a QImage and leave the encoding to the caller, except the probe
 * picture, which comes out as JPEG at once. Positions are fixed pixel coordinates chosen for each
 * canvas, so a change of canvas size means revisiting the rectangles drawn on it. Nothing is kept
 * between calls.
 */
#include "media/PictureFactory.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace servers::PictureFactory {

namespace {

constexpr int Largura = 800;
constexpr int Altura = 600;

QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QColor corDoCodigo(const QString& hex) {
    // The code holds the digits without the leading #. Text that forms no colour gives an invalid
    // QColor, not an error.
    return QColor(QLatin1Char('#') + hex);
}

QColor contraste(const QColor& fundo) {
    // Lightness runs from 0 to 255 and is the mean of the largest and smallest channel. A
    // background of (200, 180, 160) has 180 and gets dark text; (20, 120, 200) has 110 and gets
    // light text.
    return fundo.lightness() > 140 ? QColor(30, 30, 30) : QColor(250, 250, 250);
}

void desenharSapato(QPainter& p, const QColor& cor) {
    QPainterPath cabedal;
    cabedal.moveTo(140, 380);
    cabedal.cubicTo(150, 250, 300, 230, 390, 250);
    cabedal.cubicTo(470, 270, 520, 330, 640, 340);
    cabedal.cubicTo(700, 345, 700, 400, 660, 410);
    cabedal.lineTo(140, 410);
    cabedal.closeSubpath();
    p.setPen(QPen(cor.darker(160), 4));
    p.setBrush(cor);
    p.drawPath(cabedal);
    // The sole comes after the upper because it covers its lower edge: it starts at y 405, while
    // the upper reaches down to 410.
    p.setBrush(QColor(45, 45, 45));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(130, 405, 560, 34), 16, 16);
}

} // namespace

QByteArray jpeg(const QImage& image, int quality) {
    return encode(image, "JPG", quality);
}

QByteArray png(const QImage& image) {
    // -1 leaves the compression to Qt's default; PNG loses no picture data either way.
    return encode(image, "PNG", -1);
}

QImage fitted(const QImage& image, int width, int height) {
    return image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage variante(const DemoProduto& produto, const DemoPadronizacao& padronizacao) {
    QImage image(Largura, Altura, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the whole canvas is filled before anything is drawn on
    // it.
    image.fill(QColor(244, 241, 236));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    desenharSapato(p, corDoCodigo(padronizacao.corHex));
    p.setPen(QColor(40, 40, 40));
    // This is a copy of the painter's font, so a change of size or weight shows only after the
    // next setFont.
    QFont fonte = p.font();
    fonte.setPixelSize(40);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(QRect(0, 40, Largura, 60), Qt::AlignCenter,
               produto.referencia + QStringLiteral(" · ") + padronizacao.codigo);
    fonte.setPixelSize(26);
    fonte.setBold(false);
    p.setFont(fonte);
    p.drawText(QRect(0, 100, Largura, 40), Qt::AlignCenter, produto.nome);
    p.drawText(QRect(0, 470, Largura, 40), Qt::AlignCenter, padronizacao.descricao);
    fonte.setPixelSize(18);
    p.setFont(fonte);
    // The rectangle ends 20 pixels before the right edge, which gives the right-aligned text its
    // margin.
    p.drawText(QRect(0, 540, Largura - 20, 40), Qt::AlignRight, QStringLiteral("id %1").arg(padronizacao.id));
    return image;
}

QImage cartao(const QString& titulo, const QString& subtitulo, const QColor& cor) {
    QImage image(Largura, Altura, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradiente(0, 0, Largura, Altura);
    gradiente.setColorAt(0, cor.lighter(130));
    gradiente.setColorAt(1, cor.darker(130));
    p.fillRect(image.rect(), gradiente);
    p.setRenderHint(QPainter::Antialiasing);
    // The text colour is judged on the base colour, not on the lighter or darker end of the
    // gradient.
    p.setPen(contraste(cor));
    QFont fonte = p.font();
    fonte.setPixelSize(46);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(QRect(20, 180, Largura - 40, 140), Qt::AlignCenter | Qt::TextWordWrap, titulo);
    fonte.setPixelSize(28);
    fonte.setBold(false);
    p.setFont(fonte);
    p.drawText(QRect(20, 340, Largura - 40, 80), Qt::AlignCenter | Qt::TextWordWrap, subtitulo);
    return image;
}

QImage logo(const DemoFactory& fabrica) {
    // The alpha channel keeps the area around the badge transparent. PNG preserves that; JPEG has
    // no transparency.
    QImage image(320, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor(fabrica.cor);
    p.setBrush(cor);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(8, 8, 104, 104));
    p.setPen(contraste(cor));
    QFont fonte = p.font();
    fonte.setPixelSize(44);
    fonte.setBold(true);
    p.setFont(fonte);
    QString iniciais;
    // Words of up to three letters are passed over and two initials are enough: "Casa dos
    // Calçados" gives "CC". A name with only short words leaves the circle without letters.
    for (const QString& parte : fabrica.nome.split(' ', Qt::SkipEmptyParts))
        if (parte.size() > 3 && iniciais.size() < 2) iniciais.append(parte.at(0));
    p.drawText(QRectF(8, 8, 104, 104), Qt::AlignCenter, iniciais);
    p.setPen(cor.darker(120));
    fonte.setPixelSize(22);
    p.setFont(fonte);
    p.drawText(QRectF(124, 8, 190, 104), Qt::AlignVCenter | Qt::TextWordWrap, fabrica.nome);
    return image;
}

QImage fundo(const DemoFactory& fabrica) {
    QImage image(480, 800, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradiente(0, 0, 0, 800);
    const QColor cor(fabrica.cor);
    gradiente.setColorAt(0, cor.lighter(160));
    gradiente.setColorAt(1, cor.darker(140));
    p.fillRect(image.rect(), gradiente);
    return image;
}

QByteArray sonda() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    return jpeg(image, 70);
}

} // namespace servers::PictureFactory
