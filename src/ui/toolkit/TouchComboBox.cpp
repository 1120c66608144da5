/*
 * Paints an editable combo box by hand: the shared field frame and a chevron, with the embedded
 * line edit drawing its text on top. The line edit holds the focus while typing, so an event
 * filter on it repaints the frame when that focus changes.
 */
#include "TouchComboBox.h"

#include "Theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>

namespace {
constexpr int kLarguraSeta = 40;
} // namespace

TouchComboBox::TouchComboBox(QWidget* parent)
    : QComboBox(parent) {
    // Comes first because lineEdit() is null until the box is editable.
    setEditable(true);
    // Pressing Enter on typed text does not add it to the choices.
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumHeight(40);
    setFont(Theme::font(16));
    auto* lista = new QListView(this);
    lista->setFont(Theme::font(18));
    lista->setStyleSheet(QStringLiteral("QListView { border: 1px solid #C8CDD2; background: white; }"
                                        "QListView::item { min-height: 48px; padding-left: 10px; }"));
    setView(lista);
    // The text sits where the touch text field puts it, on the field's own fill.
    QLineEdit* edicao = lineEdit();
    edicao->setFrame(false);
    edicao->setTextMargins(6, 0, 0, 0);
    QPalette pal = edicao->palette();
    // A transparent base lets the fill painted by paintEvent show through behind the text.
    pal.setColor(QPalette::Base, Qt::transparent);
    edicao->setPalette(pal);
    edicao->installEventFilter(this);
}

bool TouchComboBox::eventFilter(QObject* alvo, QEvent* evento) {
    // The frame shows the focus of the text inside it.
    if (alvo == lineEdit() && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        update();
    return QComboBox::eventFilter(alvo, evento);
}

void TouchComboBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Theme::paintField(p, rect(), hasFocus() || lineEdit()->hasFocus());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::dimText, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The chevron is centred in the rightmost 40 px: in a box 200 px wide, at x = 180.
    const QPointF centro(width() - kLarguraSeta / 2.0, height() / 2.0);
    const QPointF seta[] = {centro + QPointF(-6, -3), centro + QPointF(0, 3), centro + QPointF(6, -3)};
    p.drawPolyline(seta, 3);
}
