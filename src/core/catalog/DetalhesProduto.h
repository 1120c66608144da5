#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSqlDatabase>
#include <QString>
#include <vector>

// The media of a colour variant shown by the details screen, in strip order: the variant's own picture,
// then the detail pictures ("I"), videos ("V") and 360-degree views ("3"); institutional media of any
// product included.
struct TMidiaDetalhe {
    enum class TTipo { Principal, Imagem, Video, Giro, Outro };
    TTipo Tipo = TTipo::Outro;
    int Codigo = 0; // the variant's `codigo` for the main picture, the detail's otherwise
    QString Descricao;
    QString Extensao;
    QByteArray Thumb;
    int Marcas = 0; // information marks on a detail picture
};
std::vector<TMidiaDetalhe> MidiasDoDetalhe(const QSqlDatabase& db, const QString& produto,
                                           const QString& padroniz);

// The frames of a 360-degree view: rows, and columns counted on row 1.
struct TDimensoes360 {
    int Linhas = 0;
    int Colunas = 0;
};
TDimensoes360 Dimensoes360(const QSqlDatabase& db, int detalhe);
QByteArray Quadro360(const QSqlDatabase& db, int detalhe, int coluna, int linha);

// Marks are placed on a picture drawn 1200 wide: the zoom factor is 1200 over the width the picture is
// shown at (1 when it is not shown).
double FatorZoom(double larguraExibida);
// A mark: a square `tamanho` / zoom wide at the picture's origin plus (posx, posy) / zoom.
QRectF RetanguloMarca(QPointF origem, double posx, double posy, double tamanho, double zoom);
// Its pop-up: `caixaLargura` / zoom wide, (50 + `caixaAltura`) / zoom high, above (0, 1) or below (2, 3)
// the mark, to its left (0, 2) or right (1, 3).
QRectF RetanguloPopup(const QRectF& marca, double caixaLargura, double caixaAltura, int alinhamento,
                      double zoom);
