#pragma once

#include "catalog/DetalhesProduto.h"

#include <QImage>
#include <QWidget>

class TVXPopupInformacao;

// An information mark on a detail picture: a small square showing its stored picture at the place the
// catalogue gives on the picture drawn 1200 wide. A tap opens its pop-up with the text, beside the mark as
// its alignment says.
class TVXInformativo : public QWidget {
    Q_OBJECT
public:
    // `imagem` is the picture control the mark sits on; the pop-up opens on it too.
    TVXInformativo(TInformacaoDetalhe info, QWidget* imagem);
    ~TVXInformativo() override;

    const TInformacaoDetalhe& Info() const { return FInfo; }
    double ZoomFactor() const { return FZoom; }
    // Places the mark (and its pop-up) for the picture drawn at `areaImagem` of the picture control.
    void Posicionar(const QRectF& areaImagem);
    // Opens the pop-up unless it is already open.
    void AbrirPopup();
    TVXPopupInformacao* Popup() const { return FPopup; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TInformacaoDetalhe FInfo;
    QImage FMarcador;
    double FZoom = 1;
    TVXPopupInformacao* FPopup;
};

// The pop-up of a mark: the text in a box with the mark's colours and a line down (or up) to the mark.
// A tap closes it.
class TVXPopupInformacao : public QWidget {
    Q_OBJECT
public:
    TVXPopupInformacao(const TInformacaoDetalhe& info, QWidget* parent);
    // The sizes follow the picture's scale.
    void setZoom(double zoom, double alturaMarca);
    QRectF Caixa() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const TInformacaoDetalhe& FInfo;
    double FZoom = 1;
    double FAlturaMarca = 0;
};
