#pragma once

#include "catalog/ConsultasGaleria.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;
class TVXCheckImage;

// The gallery's cards: a rounded frame, accented while selected, and a picture fitted into a rectangle,
// centred, never enlarged beyond its size. A missing picture shows the placeholder instead.
void DesenharCartao(QPainter& p, const QRectF& r, bool selecionado);
void DesenharImagemAjustada(QPainter& p, const QImage& imagem, const QRectF& area);
void DesenharSemImagem(QPainter& p, const QRectF& area);
// The placeholder as a picture, for the large picture of a variant without one.
QImage ImagemSemFoto(QSize tamanho);

// One product of the strip: its thumbnail and code, framed while selected.
class TRefItem : public QWidget {
    Q_OBJECT
public:
    TRefItem(const TRefInfo& info, int indice, QWidget* parent = nullptr);
    const TRefInfo& Info() const { return FInfo; }
    int Indice() const { return FIndice; } // position in the gallery's full list
    QImage Image;
    bool Selecionado = false;
    std::function<void(TRefItem* Sender)> OnItemClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TRefInfo FInfo;
    int FIndice;
};

// One variant: picture, optional title "Padron - Descr", and the check mark that adds it to the order.
class TPadItem : public QWidget {
    Q_OBJECT
public:
    explicit TPadItem(QWidget* parent = nullptr);
    void Carregar(const TPadInfo& info);
    const TPadInfo& Info() const { return FInfo; }
    QString Titulo() const;

    QImage Image;
    bool ShowTitle = true;
    bool Selecionado = false;
    TVXCheckImage* Check;

    std::function<void(TPadItem* Sender)> OnItemClick;
    // Asked before the mark changes; clearing `permitir` keeps it.
    std::function<void(TPadItem* Sender, bool marcar, bool& permitir)> OnCheckChange;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TPadInfo FInfo;
};
