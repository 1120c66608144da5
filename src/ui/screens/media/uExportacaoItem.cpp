/*
 * Draws one row of the export list and flips its tick when tapped. The texts, the tick and the
 * picture are stored only in the child widgets, which the getters and setters read and write
 * directly, so there is no second copy to keep in step. The children all ignore the mouse, which
 * leaves the row's mouseReleaseEvent as the single place that handles a tap.
 */
#include "uExportacaoItem.h"

#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXImageList.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"

#include <QMouseEvent>

namespace {
// The left panel holds the tick box from 13 to 40 and the picture from 48 to 112; the texts start
// 10 px after it.
constexpr int kLarguraPainel = 112;
constexpr int kLarguraImagem = 64;
constexpr int kLadoCheck = 27;

TVXLabel* rotulo(QWidget* pai, const QString& nome, int tamanho, const QColor& cor) {
    auto* l = new TVXLabel(pai);
    l->setObjectName(nome);
    l->setFont(Theme::font(tamanho));
    // The colour is written as #RRGGBB, so any transparency in `cor` is dropped.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(cor.name()));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->Elide = true;
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
} // namespace

TExportacaoItem::TExportacaoItem(QWidget* parent)
    : QWidget(parent)
    , background(new RectangleWidget(this, Qt::white))
    , chkExportar(new TVXCheckImage(background))
    , imgSit(new TVXImage(background))
    , lblTitulo(rotulo(background, QStringLiteral("lblTitulo"), 18, Theme::text))
    , lblMensagem(rotulo(background, QStringLiteral("lblMensagem"), 14, Theme::dimText)) {
    resize(width(), Altura);
    background->setObjectName(QStringLiteral("background"));
    background->Stroke = QColor(0xFFC0C0C0);
    background->BottomSideOnly = true;
    background->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkExportar->setObjectName(QStringLiteral("chkExportar"));
    chkExportar->ImageList = TVXImageList::Padrao();
    // The row takes every tap, the tick box's too, so a tap toggles once wherever it lands.
    chkExportar->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgSit->setObjectName(QStringLiteral("imgSit"));
    imgSit->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString TExportacaoItem::Titulo() const {
    return lblTitulo->text();
}
void TExportacaoItem::setTitulo(const QString& texto) {
    lblTitulo->setText(texto);
}
QString TExportacaoItem::Mensagem() const {
    return lblMensagem->text();
}
void TExportacaoItem::setMensagem(const QString& texto) {
    lblMensagem->setText(texto);
}
bool TExportacaoItem::Exportar() const {
    return chkExportar->Checked();
}
void TExportacaoItem::setExportar(bool marcar) {
    chkExportar->setChecked(marcar);
}
QImage TExportacaoItem::Image() const {
    return imgSit->Bitmap();
}
void TExportacaoItem::setImage(const QImage& imagem) {
    imgSit->SetBitmap(imagem);
}

void TExportacaoItem::resizeEvent(QResizeEvent*) {
    // Uses the fixed Altura, not the current height, and leaves 2 px of the row free below the
    // background.
    background->setGeometry(0, 0, width(), Altura - 2);
    const int alto = background->height() - 10;
    chkExportar->setGeometry(13, (background->height() - kLadoCheck) / 2, kLadoCheck, kLadoCheck);
    imgSit->setGeometry(kLarguraPainel - kLarguraImagem, 5, kLarguraImagem, alto);
    const int texto = kLarguraPainel + 10;
    // In a row 400 wide the texts start at 122 and are 268 wide, ending 10 px before the edge. The
    // title covers 4 to 32 and the message begins right there.
    lblTitulo->setGeometry(texto, 4, width() - texto - 10, 28);
    lblMensagem->setGeometry(texto, 32, width() - texto - 10, 24);
}

void TExportacaoItem::mouseReleaseEvent(QMouseEvent* e) {
    // Letting go outside the row leaves the tick unchanged.
    if (rect().contains(e->position().toPoint())) setExportar(!Exportar());
}
