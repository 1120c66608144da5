#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSqlDatabase>
#include <QString>
#include <vector>

// The variant chosen in the gallery, as the details screen shows and shares it.
struct TPadDetalhe {
    QString Ref;     // product code
    QString RefDesc; // product name
    QString Pad;     // variant code
    QString PadDesc; // variant description
};
// The text that goes with a shared picture of the variant: product and variant, one line each.
QString TextoCompartilhamento(const TPadDetalhe& pad);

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

// The large picture of a variant, by its `codigo`, with what its caption names.
struct TImagemPadronizacao {
    QString Produto;
    QString Descricao;
    QByteArray Imagem;
};
TImagemPadronizacao ImagemPadronizacao(const QSqlDatabase& db, int codigo);
// The large picture of a detail.
QByteArray ImagemDetalhe(const QSqlDatabase& db, int detalhe);

// An information mark placed on a detail picture; what is not stored keeps the value a new mark has.
struct TInformacaoDetalhe {
    int Codigo = 0;
    QString Titulo;
    QString Texto = QStringLiteral("Texto a ser exibido.");
    double Tamanho = 21;
    double PosX = 0;
    double PosY = 0;
    double CaixaLargura = 250;
    double CaixaAltura = 28;
    QRgb Cor = 0xFFFFFFFF;
    QRgb CorCaixa = 0xFF525D5F;
    QRgb CorFonte = 0xFFFFFFFF;
    int FontSize = 12;
    int Alinhamento = 0; // 0 above left, 1 above right, 2 below left, 3 below right
    QByteArray Marcador; // the mark's picture
};
std::vector<TInformacaoDetalhe> InformacoesDoDetalhe(const QSqlDatabase& db, int detalhe);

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
