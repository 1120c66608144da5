#include "uPopup.h"

#include "RectangleWidget.h"
#include "TVXImage.h"
#include "TVXLabel.h"
#include "TVXSpeedButton.h"
#include "Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The dialog window: a white card with rounded corners and a soft shadow; its parts are clipped to it.
class JanelaDialogo : public QWidget {
public:
    using QWidget::QWidget;
    static constexpr int AlturaTitulo = 50;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath cartao;
        cartao.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.fillPath(cartao, Qt::white);
        // The title bar's fill, clipped to the rounded corners of the card.
        p.save();
        p.setClipPath(cartao);
        p.fillRect(QRectF(0, 0, width(), AlturaTitulo), QColor(0xFFF9F9F9));
        p.restore();
        p.setPen(QPen(QColor(0xFFD5D9DD), 1));
        p.drawPath(cartao);
    }
};

template <class T> T* nomeado(T* w, const char* nome) {
    w->setObjectName(QLatin1String(nome));
    return w;
}
} // namespace

QWidget* CriarCromoPopup(QWidget* pai) {
    auto* popUp = nomeado(new QWidget(pai), "PopUp");
    nomeado(new TVXImage(popUp), "background")->hide();
    auto* sombra = nomeado(new RectangleWidget(popUp, QColor(0xFF585858)), "PopUpRect");
    sombra->Opacity = 0.3;
    auto* janela = nomeado(new JanelaDialogo(popUp), "rectJanela");
    auto* titulo = nomeado(new RectangleWidget(janela, Qt::transparent), "rectTitle");
    titulo->Stroke = QColor(0xFFE1E4E7);
    titulo->BottomSideOnly = true;
    auto* rotulo = nomeado(new TVXLabel(titulo), "lblTitulo");
    rotulo->setFont(Theme::font(18, true));
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->hide();
    nomeado(new TVXSpeedButton(QStringLiteral("Feito"), TVXSpeedButton::TEstilo::Texto, titulo), "btnOK")
        ->setFont(Theme::font(17, true));
    nomeado(new TVXSpeedButton(QStringLiteral("Cancelar"), TVXSpeedButton::TEstilo::Texto, titulo),
            "btnCancel");
    // The card itself is white; the content area draws nothing over its rounded corners.
    nomeado(new RectangleWidget(janela, Qt::transparent), "rectContents");
    nomeado(new RectangleWidget(janela, QColor(0xFFF9F9F9)), "rectButtons")->hide();
    return popUp;
}
