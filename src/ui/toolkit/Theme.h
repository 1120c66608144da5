#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QRectF;
class QFontMetricsF;

// The look shared by every screen: the bundled font, the colours and the few drawing helpers the custom
// controls have in common.
namespace Theme {

// Loads the bundled font, makes it the application font and sets the style and palette. Call once, after
// the application object exists and before the first widget.
void install();

// The bundled family at a size in logical pixels, so text measures alike on every machine.
QFont font(int pixelSize, bool bold = false);
QString family();

// Colours.
inline const QColor accent{0xFF3399FF};     // selected page, primary actions
inline const QColor accentDark{0xFF1F6FC5}; // pressed primary actions
inline const QColor text{0xFF2B2F33};       // body text
inline const QColor dimText{0xFF696969};    // secondary text (dim grey)
inline const QColor line{0xFFD5D5D5};       // separators and grid lines
inline const QColor surface{0xFFFFFFFF};    // content areas
inline const QColor background{0xFFF2F4F5}; // behind content
inline const QColor titleFill{0xFFF9F9F9};  // dialog title bars
inline const QColor pressed{0x1F000000};    // touch feedback overlay
inline const QColor brand{0xFF7B9959};      // the product's green

// Text cut to the longest prefix that fits `largura` followed by "..."; empty when not even one character
// fits. Text that fits is returned whole.
QString elide(const QFontMetricsF& fm, const QString& texto, qreal largura);

// A soft drop shadow under a rounded card.
void paintCardShadow(QPainter& p, const QRectF& card, qreal radius);

// The frame of a text field filling `area`: rounded, the accent colour while it has the focus, a paler
// fill when it is read-only. Every field of the screens draws it, so they all look alike.
void paintField(QPainter& p, const QRectF& area, bool focado, bool somenteLeitura = false);

} // namespace Theme
