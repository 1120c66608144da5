#pragma once

#include "prontaentrega/EstoquePronto.h"
#include "toolkit/uGridBitmap.h"

#include <QImage>
#include <QWidget>
#include <functional>

// The card of one stock lot: the variant's picture, reference and description, brand, units per box,
// boxes in stock and the size grid. A tap ticks or unticks it, unless it is for reading only. The
// picture is held only while the card is on screen (`CarregarMiniatura` / `LiberarMiniatura`).
class TProntaEntregaItem : public QWidget {
    Q_OBJECT
public:
    TProntaEntregaItem(TLoteEstoque lote, bool selecionavel, QWidget* parent = nullptr);

    static constexpr int Altura = 137;
    static constexpr int AlturaNaLista = 138;
    static inline const QColor CorSelecionado{0xFFB0C4DE};

    const TLoteEstoque& Lote() const { return FLote; }
    bool Selected() const { return FSelected; }
    void setSelected(bool valor);

    void CarregarMiniatura(const QByteArray& dados);
    void LiberarMiniatura();
    const QImage& Miniatura() const { return FMiniatura; }
    const TGridBitmap& Grade() const { return FGrade; }

    // Where each piece is drawn at the card's current width (texts by name, "imagem" and "grade").
    QRect Lugar(const QString& peca) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    bool estreito() const;
    void desenharTexto(QPainter& p, const QString& peca, const QString& texto, int tamanho,
                       bool negrito = false, bool sublinhado = false) const;
    void atualizarGrade();

    TLoteEstoque FLote;
    bool FSelecionavel;
    bool FSelected = false;
    QImage FMiniatura;
    TGridBitmap FGrade;
};
