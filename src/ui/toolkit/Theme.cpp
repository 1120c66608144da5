/*
 * Installs the application's look and supplies the font, text-cutting and painting helpers that
 * widgets share. install() stores the loaded family name in a static, and family() and font() read
 * it from there, falling back to a fixed name while it is empty. The painting helpers save and
 * restore the painter, so callers keep their own pen and brush.
 */
#include "Theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>

// Stays outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void carregarRecursos() {
    // Resources of a static library are registered explicitly; their initialisers are not linked otherwise.
    Q_INIT_RESOURCE(recursos);
    Q_INIT_RESOURCE(fontes);
}

namespace Theme {

namespace {
QString& familia() {
    static QString f;
    return f;
}
} // namespace

void install() {
    carregarRecursos();
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fontes/DejaVuSans.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fontes/DejaVuSans-Bold.ttf"));
    // A font that fails to load has id -1, which yields an empty family list and so the fallback
    // name.
    const QStringList familias = QFontDatabase::applicationFontFamilies(id);
    familia() = familias.isEmpty() ? QStringLiteral("DejaVu Sans") : familias.first();

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Must come after the family is stored, since font() reads it.
    QApplication::setFont(font(14));
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, surface);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::Highlight, accent);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(pal);
}

QString family() {
    return familia().isEmpty() ? QStringLiteral("DejaVu Sans") : familia();
}

QFont font(int pixelSize, bool bold) {
    QFont f(family());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString elide(const QFontMetricsF& fm, const QString& texto, qreal largura) {
    if (fm.horizontalAdvance(texto) <= largura) return texto;
    static const QString reticencias = QStringLiteral("...");
    // Binary search for the longest prefix that still fits with the ellipsis.
    int lo = 0, hi = texto.size() - 1;
    // The midpoint rounds up so that lo = meio always advances; rounding down with lo 3 and hi 4
    // would give 3 again and never end. The whole text is already known not to fit, so hi starts
    // one short of it.
    while (lo < hi) {
        const int meio = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(texto.left(meio) + reticencias) <= largura)
            lo = meio;
        else
            hi = meio - 1;
    }
    return lo == 0 ? QString() : texto.left(lo) + reticencias;
}

void paintCardShadow(QPainter& p, const QRectF& card, qreal radius) {
    p.save();
    p.setPen(Qt::NoPen);
    // Six faint layers, largest first, overlap and so darken towards the card. Each sits 2 px
    // lower: the outermost reaches 4 px above the card and 8 px below.
    for (int i = 6; i >= 1; --i) {
        QPainterPath sombra;
        sombra.addRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
        p.setBrush(QColor(0, 0, 0, 5));
        p.drawPath(sombra);
    }
    p.restore();
}

void paintField(QPainter& p, const QRectF& area, bool focado, bool somenteLeitura) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(focado ? accent : QColor(0xFFC8CDD2), focado ? 2 : 1));
    p.setBrush(somenteLeitura ? QColor(0xFFF7F8F9) : surface);
    // The 1 px inset keeps the outer half of the 2 px focus pen inside the area.
    p.drawRoundedRect(area.adjusted(1, 1, -1, -1), 6, 6);
    p.restore();
}

} // namespace Theme
