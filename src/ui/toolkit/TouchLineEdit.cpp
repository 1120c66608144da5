#include "TouchLineEdit.h"

#include "Theme.h"

#include <QPainter>

TouchLineEdit::TouchLineEdit(QWidget* parent)
    : QLineEdit(parent) {
    setFrame(false);
    setFont(Theme::font(16));
    setTextMargins(10, 0, 10, 0);
    setMinimumHeight(40);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
}

void TouchLineEdit::paintEvent(QPaintEvent* e) {
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(hasFocus() ? Theme::accent : QColor(0xFFC8CDD2), hasFocus() ? 2 : 1));
        p.setBrush(isReadOnly() ? QColor(0xFFF7F8F9) : Theme::surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    QLineEdit::paintEvent(e);
}
