// The size-grid picture: its cell width, size and colours.
#include "toolkit/uGridBitmap.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

TNumeracao tamanhos(int n) {
    TNumeracao r;
    for (int i = 0; i < n; ++i)
        r.push_back({QString::number(33 + i), i, QString(), false});
    return r;
}

} // namespace

TEST(GridBitmap, LarguraDaCelula) {
    const struct {
        double largura, escala, cartao, linha;
    } casos[] = {
        {578, 1, 20, (578 - 2) / 15.0}, // below both caps
        {578, 2, 40, (578 - 2) / 15.0 * 2},
        {1200, 2, 96, 100},                              // capped at 48 and 50 logical pixels
        {100, 2, (100 - 178) / 20.0 * 2, 98 / 15.0 * 2}, // a card narrower than its picture: negative
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(TGridBitmap::CelulaCartao(c.largura - 178, c.escala), c.cartao) << c.largura;
        EXPECT_DOUBLE_EQ(TGridBitmap::CelulaLinha(c.largura, c.escala), c.linha) << c.largura;
    }
}

TEST(GridBitmap, TamanhoECoresDaFigura) {
    TGridBitmap g;
    g.Scale = 2;
    g.Numeracao = tamanhos(3);
    g.Update(40.7);
    ASSERT_EQ(g.Bitmap().size(), QSize(122, 112)); // 3 × 40.7 and 2 × 28 × 2, truncated
    const QImage& img = g.Bitmap();
    // A spot of the upper row away from the texts is green, of the lower row white; the frame black.
    EXPECT_EQ(QColor(img.pixel(4, 4)), QColor(0xA8CF45));
    EXPECT_EQ(QColor(img.pixel(4, 100)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(0, 60)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(40, 100)), QColor(Qt::black)) << "the line before the second cell";

    g.Update(-1);
    EXPECT_EQ(g.Bitmap().size(), QSize(122, 112)) << "a negative width draws nothing";
    g.Update(0);
    EXPECT_EQ(g.Bitmap().size(), QSize(1, 1));
    g.Numeracao.clear();
    g.Update(40);
    EXPECT_EQ(g.Bitmap().size(), QSize(1, 1));
}
