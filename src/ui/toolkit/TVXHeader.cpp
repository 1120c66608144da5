/*
 * Keeps a row of header cells as child widgets, with their widths in a second list that runs
 * parallel to the first. Adding or removing changes both lists at the same index and then calls
 * dispor, which places the cells side by side. The header paints the strip left free by the cells,
 * and each cell paints itself on top.
 */
#include "TVXHeader.h"

#include "Theme.h"

#include <QPainter>

TVXHeaderItem::TVXHeaderItem(QWidget* parent)
    : QWidget(parent) {
    resize(100, 28);
}

void TVXHeaderItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Color);
    p.setPen(BorderColor);
    // Half-pixel offsets centre the lines on the last column and the last row.
    p.drawLine(QPointF(width() - 0.5, 0), QPointF(width() - 0.5, height()));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    p.setPen(Theme::dimText);
    p.setFont(Theme::font(13, true));
    const QRectF area = QRectF(rect()).adjusted(6, 0, -6, 0);
    p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
               Theme::elide(QFontMetricsF(p.font()), Text, area.width()));
}

TVXHeader::TVXHeader(QWidget* parent)
    : QWidget(parent) {
    resize(200, 30);
}

TVXHeaderItem* TVXHeader::Add(const QString& Text, qreal Width, const void* Data) {
    auto* item = new TVXHeaderItem(this);
    item->Text = Text;
    item->Data = Data;
    // Copied once here, so a later change of the header's colour does not reach existing items.
    item->BorderColor = BorderColor;
    FItems.append(item);
    FLarguras.append(Width);
    dispor();
    // A child created after its parent became visible stays hidden until it is shown.
    item->show();
    return item;
}

void TVXHeader::Clear() {
    qDeleteAll(FItems);
    // The items are already deleted, so both lists are emptied before anything can walk them.
    FItems.clear();
    FLarguras.clear();
}

void TVXHeader::Remove(int Index) {
    if (Index < 0 || Index >= FItems.size()) return;
    delete FItems.takeAt(Index);
    FLarguras.removeAt(Index);
    dispor();
}

bool TVXHeader::Exist(const void* Value) const {
    // Compares addresses, not contents. Items added without Data match a null Value.
    for (const TVXHeaderItem* item : FItems)
        if (item->Data == Value) return true;
    return false;
}

void TVXHeader::dispor() {
    qreal x = 0;
    for (int i = 0; i < FItems.size(); ++i) {
        FItems[i]->setGeometry(QRectF(x, 0, FLarguras[i], height()).toRect());
        // Sums the unrounded widths, so rounding does not build up: 100, 80.5 and 60 start at 0,
        // 100 and 180.5.
        x += FLarguras[i];
    }
}

void TVXHeader::resizeEvent(QResizeEvent*) {
    dispor();
}

void TVXHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFFF4F6F7));
    p.setPen(BorderColor);
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}
