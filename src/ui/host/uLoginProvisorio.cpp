/*
 * Shows a fixed notice below the logo on a white card: the constructor builds the card and its
 * inner layout, and resizeEvent only places the card, leaving the logo and the text to that
 * layout.
 */
#include "uLoginProvisorio.h"

#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"
#include "toolkit/uFuncoesTela.h"

#include <QVBoxLayout>

TfrmLoginProvisorio::TfrmLoginProvisorio(QWidget* parent)
    : TfrmPadrao(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    auto* cartao = new RectangleWidget(MainLayout, Qt::white);
    cartao->Radius = 16;
    cartao->Stroke = QColor(0xFFDADFE3);
    FCartao = cartao;
    auto* caixa = new QVBoxLayout(cartao);
    caixa->setContentsMargins(32, 32, 32, 32);
    caixa->setSpacing(18);
    auto* logo = new TVXImage(cartao);
    logo->SetBitmap(BitmapRecurso(QStringLiteral("logo")));
    logo->setFixedHeight(72);
    caixa->addWidget(logo);
    auto* texto = new TVXLabel(Aviso, cartao);
    texto->setObjectName(QStringLiteral("lblAviso"));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    texto->setFont(Theme::font(18));
    caixa->addWidget(texto);
}

void TfrmLoginProvisorio::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    const QRect area = AreaCliente();
    // The card is at most 460 wide and keeps 40 free in a narrower area: 400 gives 360. Its height
    // is fixed at 220, hence the 110 taken off the centre.
    const int largura = qMin(460, area.width() - 40);
    FCartao->setGeometry(area.center().x() - largura / 2, area.center().y() - 110, largura, 220);
}
