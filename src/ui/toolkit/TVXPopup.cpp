/*
 * Opens a panel above a form with a full-size layer between the two. Popup finds the form, creates
 * a new layer, moves the panel onto the form, places it through Posicao and reports OnPopup. A tap
 * on the layer comes back through toqueNaCamada, which closes a non-modal panel and replays the
 * tap on the form. The layer lives from one opening to the next closing, while the panel itself is
 * reused.
 */
#include "TVXPopup.h"

#include "FuncoesTela.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

// The layer under an open pop-up, covering the whole form.
class TVXModalLayer : public QWidget {
public:
    TVXModalLayer(TVXPopup* popup, QWidget* form, bool modal)
        : QWidget(form)
        , FPopup(popup)
        , FOpacidade(modal ? 0.8 : 0) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor cor = QColor::fromRgba(TVXPopup::CorCamada);
        // Replaces the alpha of CorCamada: 0.8 for a modal panel, fully transparent otherwise.
        cor.setAlphaF(FOpacidade);
        p.fillRect(rect(), cor);
    }
    void mousePressEvent(QMouseEvent*) override { FPressionado = true; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A tap counts only if it was also pressed on the layer, and only while the panel still
        // exists.
        if (FPressionado && FPopup) FPopup->toqueNaCamada(e->position().toPoint());
        // Runs after the panel may have closed, so the layer must outlive that call.
        FPressionado = false;
    }

private:
    QPointer<TVXPopup> FPopup;
    qreal FOpacidade;
    bool FPressionado = false;
};

TVXPopup::TVXPopup(QWidget* parent)
    : QWidget(parent) {
    hide();
}

TVXPopup::~TVXPopup() {
    // The layer is a child of the form, not of the panel. If the form was destroyed first, the
    // pointer is already null and nothing happens.
    delete FCamada;
}

QWidget* TVXPopup::ModalLayer() const {
    return FCamada;
}

void TVXPopup::Popup(QWidget* form, bool AShowModal) {
    Form = form;
    Popup(AShowModal);
}

void TVXPopup::Popup(bool AShowModal) {
    QWidget* form =
        Form ? Form.data() : FormularioDe(PlacementTarget ? PlacementTarget.data() : parentWidget());
    if (!form) return;
    // Opening again while open replaces the layer instead of stacking a second one.
    descartarCamada();
    FModal = AShowModal;
    FCamada = new TVXModalLayer(this, form, AShowModal);
    FCamada->setGeometry(form->rect());
    FCamada->show();
    FCamada->raise();
    // Posicao answers in form coordinates, so the panel must be a child of the form. The form
    // thereby becomes its owner.
    if (parentWidget() != form) setParent(form);
    move(Posicao(form));
    show();
    // Raised after the layer, or the layer would cover the panel and take its taps.
    raise();
    // Set before the callback, so a handler sees the panel as open and may close it.
    FOpen = true;
    if (OnPopup) OnPopup(this);
}

QPoint TVXPopup::Posicao(QWidget* form) const {
    // A target that has been destroyed also falls back to the rectangle.
    if (Placement == TPlacement::Absolute || !PlacementTarget) return PlacementRectangle.topLeft().toPoint();
    const QPoint alvo = PlacementTarget->mapTo(form, QPoint(0, 0));
    const QSize t = PlacementTarget->size();
    QPoint p;
    switch (Placement) {
    case TPlacement::Top:
        p = QPoint(alvo.x(), alvo.y() - height());
        break;
    case TPlacement::Left:
        p = QPoint(alvo.x() - width(), alvo.y());
        break;
    case TPlacement::Right:
        p = QPoint(alvo.x() + t.width(), alvo.y());
        break;
    case TPlacement::BottomCenter:
        // A panel wider than its target sticks out equally on both sides: target x 100 and width
        // 80 with a panel 120 wide gives 100 + (80 - 120) / 2 = 80.
        p = QPoint(alvo.x() + (t.width() - width()) / 2, alvo.y() + t.height());
        break;
    case TPlacement::TopCenter:
        p = QPoint(alvo.x() + (t.width() - width()) / 2, alvo.y() - height());
        break;
    case TPlacement::LeftCenter:
        p = QPoint(alvo.x() - width(), alvo.y() + (t.height() - height()) / 2);
        break;
    case TPlacement::RightCenter:
        p = QPoint(alvo.x() + t.width(), alvo.y() + (t.height() - height()) / 2);
        break;
    default: // Bottom and Center
        p = QPoint(alvo.x(), alvo.y() + t.height());
    }
    return p;
}

void TVXPopup::descartarCamada() {
    // Closing may start inside the layer's own event handler, so it goes after the event.
    if (FCamada) {
        FCamada->hide();
        FCamada->deleteLater();
    }
    FCamada = nullptr;
}

void TVXPopup::ClosePopup() {
    descartarCamada();
    hide();
    EsconderTeclado();
    // FOpen is cleared before the callback, so closing twice, or from inside the handler, notifies
    // once.
    const bool estavaAberto = FOpen;
    FOpen = false;
    if (estavaAberto && OnClosePopup) OnClosePopup(this);
}

void TVXPopup::toqueNaCamada(QPoint ponto) {
    if (FModal) return;
    // Read before ClosePopup, which clears FCamada. Closing also hides the layer and the panel, so
    // childAt passes over them.
    QWidget* form = FCamada ? FCamada->parentWidget() : nullptr;
    ClosePopup();
    if (!form) return;
    // The tap goes on to whatever lies under it on the form.
    QWidget* alvo = form->childAt(ponto);
    if (!alvo) alvo = form;
    // A tap at (150, 90) on a widget placed at (100, 80) arrives as (50, 10).
    const QPointF local = alvo->mapFrom(form, ponto);
    const QPointF global = form->mapToGlobal(ponto);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(alvo, &press);
    // The layer consumed the real press and release, so both are sent again; on release no button
    // is held any more.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(alvo, &release);
}
