/*
 * Computes cell widths for a size grid and paints the grid into an image. A caller gets a width
 * from one of the two cell functions and passes it to Update, which redraws everything from
 * Numeracao and Scale; changing those has no effect on the picture until then.
 */
#include "uGridBitmap.h"

#include "Theme.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QColor kVerde(0xFFA8CF45);

// Takes logical pixels and returns device pixels. For a card 800 wide at scale 2, 800 / 20 × 2 =
// 80 is below the limit of 48 × 2 = 96 and is used; at 1200 wide, 120 is cut to 96.
double celula(double largura, double margem, int colunas, double maximo, double escala) {
    return std::min((largura - margem) / colunas * escala, maximo * escala);
}

} // namespace

double TGridBitmap::CelulaCartao(double larguraGrade, double escala) {
    return celula(larguraGrade, 0, 20, 48, escala);
}

double TGridBitmap::CelulaLinha(double largura, double escala) {
    return celula(largura, 2, 15, 50, escala);
}

void TGridBitmap::Encolher() {
    FBitmap = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    FBitmap.fill(Qt::white);
}

void TGridBitmap::Update(double w) {
    if (w < 0) return;
    const double h = Scale * AlturaLinha;
    const int tamanhos = int(Numeracao.size());
    if (tamanhos == 0 || w == 0) {
        Encolher();
        return;
    }
    FBitmap =
        QImage(int(std::trunc(tamanhos * w)), int(std::trunc(2 * h)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before painting.
    FBitmap.fill(Qt::white);
    const double largura = FBitmap.width(), altura = FBitmap.height();
    QPainter p(&FBitmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, largura, h), kVerde);
    p.setPen(QPen(Qt::black, Scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The frame lies inside the picture so that its outer half is not cut off.
    const double meio = Scale / 2;
    p.drawRect(QRectF(meio, meio, largura - Scale, altura - Scale));
    p.drawLine(QPointF(0, h - meio), QPointF(largura, h - meio));
    QFont negrito = Theme::font(int(std::lround(TamanhoFonte * Scale)), true);
    QFont normal = Theme::font(int(std::lround(TamanhoFonte * Scale)));
    for (int i = 0; i < tamanhos; ++i) {
        const double x = i * w;
        if (i > 0) p.drawLine(QPointF(x, 0), QPointF(x, 2 * h));
        p.setFont(negrito);
        p.setPen(Qt::white);
        p.drawText(QRectF(x, 0, w, h), Qt::AlignCenter, Numeracao[i].Numero);
        p.setFont(normal);
        p.setPen(Qt::black);
        p.drawText(QRectF(x, h - 1, w, h), Qt::AlignCenter, QString::number(Numeracao[i].Quantidade));
        // Setting a plain colour for the text also reset the pen's width; the next divider needs
        // it back at Scale.
        p.setPen(QPen(Qt::black, Scale));
    }
}
