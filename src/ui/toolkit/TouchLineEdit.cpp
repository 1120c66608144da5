/*
 * Draws the shared field frame and then lets QLineEdit paint text and cursor over it, which works
 * because the base colour is transparent.
 */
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
        // This painter must end before QLineEdit opens its own on the same widget.
        QPainter p(this);
        Theme::paintField(p, rect(), hasFocus(), isReadOnly());
    }
    QLineEdit::paintEvent(e);
}
