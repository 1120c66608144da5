#pragma once

#include "TVXScrollBox.h"

#include <QImage>
#include <QList>
#include <functional>

class TVXCheckImage;
class QPainter;

// One row of a check list: a check mark, a title, a detail line and an optional picture.
class CheckListRow : public QWidget {
    Q_OBJECT
public:
    CheckListRow(QWidget* parent, int altura);
    QString Titulo;
    QString Detalhe;
    QString Valor;
    QImage Imagem;
    // The picture fills the row beside the check mark (a factory's logo) instead of being a thumbnail at the
    // left of the text.
    bool ImagemLarga = false;
    TVXCheckImage* Check;
    std::function<void(CheckListRow*)> OnTap;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    bool pintarCampos(QPainter& p, qreal x, qreal largura);
    bool FPressionado = false;
};

// A scrolling list of rows with check marks: one checked row at a time, or any number with MultiSelect.
// Rows can be hidden by a filter without being removed.
class CheckListView : public TVXVertScrollBox {
    Q_OBJECT
public:
    explicit CheckListView(QWidget* parent = nullptr);

    // Appends a row and returns its index.
    int Add(const QString& titulo, const QString& detalhe, const QString& valor, int altura = 70,
            const QImage& imagem = QImage(), bool imagemLarga = false);
    void Clear();
    int Count() const { return FLinhas.size(); }
    CheckListRow* Row(int indice) const { return FLinhas.value(indice); }

    bool MultiSelect = false;
    bool IsChecked(int indice) const;
    // In single selection, checking a row unchecks every other one.
    void setChecked(int indice, bool marcado);
    void UncheckAll();
    // The first checked row, or -1.
    int CheckedIndex() const;
    QList<int> CheckedIndexes() const;

    void setRowVisible(int indice, bool visivel);
    bool RowVisible(int indice) const;
    int VisibleCount() const;

    // Raised after a row's check changes by a tap.
    std::function<void(CheckListView* Sender, int indice)> OnCheckChange;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void empilhar();
    QList<CheckListRow*> FLinhas;
    bool FAjustando = false;
};
