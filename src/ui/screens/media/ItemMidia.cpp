/*
 * Shows a picture inside a tappable tile; the picture ignores the mouse, so a press and its
 * release both reach the tile.
 */
#include "ItemMidia.h"

#include "toolkit/TVXImage.h"

#include <QMouseEvent>

namespace midia {

TRefItem::TRefItem(QWidget* parent)
    : QWidget(parent)
    , Image(new TVXImage(this)) {
    resize(100, 95);
    Image->setObjectName(QStringLiteral("image"));
    Image->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
}

void TRefItem::resizeEvent(QResizeEvent*) {
    Image->setGeometry(rect().adjusted(6, 6, -6, -6));
}

void TRefItem::mouseReleaseEvent(QMouseEvent* e) {
    // Sliding off the tile before letting go cancels the tap.
    if (rect().contains(e->position().toPoint()) && OnItemClick) OnItemClick(this);
}

} // namespace midia
