/*
 * Builds and lays out one export row on top of TLinhaLista. The child widgets themselves hold the
 * row's state: each getter and setter goes straight to a label, the picture or the tick box, so
 * there is no second copy to keep in step. Taps on the tick box and the picture are passed
 * through, and Tocada() then flips the tick through the same accessors that callers use.
 */
#include "ExportacaoItem.h"

#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXImageList.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"

namespace {
constexpr int kLarguraPainel = 112;
constexpr int kLarguraImagem = 64;
constexpr int kLadoCheck = 27;
} // namespace

TExportacaoItem::TExportacaoItem(QWidget* parent)
    : TLinhaLista(parent, Qt::white)
    , chkExportar(new TVXCheckImage(Fundo))
    , imgSit(new TVXImage(Fundo))
    , lblTitulo(CriarRotulo(QStringLiteral("lblTitulo"), 18, Theme::text))
    , lblMensagem(CriarRotulo(QStringLiteral("lblMensagem"), 14, Theme::dimText)) {
    chkExportar->setObjectName(QStringLiteral("chkExportar"));
    chkExportar->ImageList = TVXImageList::Padrao();
    // The tick box's taps belong to the row too, so a tap toggles once wherever it lands.
    DeixarPassarToques(chkExportar);
    imgSit->setObjectName(QStringLiteral("imgSit"));
    DeixarPassarToques(imgSit);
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

void TExportacaoItem::resizeEvent(QResizeEvent* e) {
    TLinhaLista::resizeEvent(e);
    const int alto = Fundo->height() - 10;
    chkExportar->setGeometry(13, (Fundo->height() - kLadoCheck) / 2, kLadoCheck, kLadoCheck);
    // The picture ends where the left panel does: it starts at 112 - 64 = 48, which leaves 8
    // pixels after the tick box, whose right edge is at 13 + 27 = 40.
    imgSit->setGeometry(kLarguraPainel - kLarguraImagem, 5, kLarguraImagem, alto);
    const int texto = kLarguraPainel + 10;
    // Both labels start 10 pixels after the panel and stop 10 before the row's right edge, so a
    // row 400 wide gives them 400 - 122 - 10 = 268.
    lblTitulo->setGeometry(texto, 4, width() - texto - 10, 28);
    lblMensagem->setGeometry(texto, 32, width() - texto - 10, 24);
}

void TExportacaoItem::Tocada() {
    setExportar(!Exportar());
}
