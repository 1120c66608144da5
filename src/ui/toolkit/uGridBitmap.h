#pragma once

#include "orders/PedidoTipos.h"

#include <QImage>

// A size grid drawn as a picture: a green upper row with the size labels, a lower row with the
// quantities, outlined and ruled in black. Drawn in device pixels (`Scale` per logical pixel) and shown
// scaled down by `Scale`, so it stays sharp on dense screens.
class TGridBitmap {
public:
    TNumeracao Numeracao;
    double Scale = 1;

    static constexpr double AlturaLinha = 28;
    static constexpr double TamanhoFonte = 16;

    // The cell width on a stock lot card whose grid may span `larguraGrade` (from the grid's left to the
    // card's right edge): 20 cells, at most 48 logical pixels.
    static double CelulaCartao(double larguraGrade, double escala);
    // The cell width of an order detail row on a picture `largura` wide: 15 cells, at most 50 logical
    // pixels.
    static double CelulaLinha(double largura, double escala);

    // Redraws the grid with cells `celula` device pixels wide. A negative width draws nothing; without
    // sizes or with a zero width the picture becomes 1 × 1.
    void Update(double celula);

    const QImage& Bitmap() const { return FBitmap; }
    // Gives the picture's memory back (a card that leaves the screen).
    void Encolher();

private:
    QImage FBitmap{1, 1, QImage::Format_ARGB32_Premultiplied};
};
