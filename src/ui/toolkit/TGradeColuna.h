#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class TVXNumberEdit;

// One size of a grid as a vertical strip: the size label on top, ten quick-pick cells "00" … "09" and a
// last cell "…" that opens a number field for larger values. The chosen value's cell is highlighted; a
// value above 9 shows as its number in the last cell.
class TGradeColuna : public QWidget {
    Q_OBJECT
public:
    explicit TGradeColuna(QWidget* parent = nullptr);

    static constexpr int Celulas = 11;
    static constexpr int AlturaCelula = 36;

    QString Numero() const { return FNumero; }
    void setNumero(const QString& numero);
    int Valor() const { return FValor; }
    // Sets the value without reporting it (filling the column).
    void setValor(int valor);
    bool ReadOnly() const { return FReadOnly; }
    void setReadOnly(bool valor);
    // The column's position among its siblings, handed back in every report.
    int Coluna = 0;

    // The cell under a point: 0 … 9 the quick picks, 10 the number cell, -1 the label or outside.
    int CelulaEm(QPoint ponto) const;
    QRect RetanguloCelula(int celula) const;
    TVXNumberEdit* CampoNumero() const { return FCampo; }

    // Every change made by a tap or the number field: (column, old value, new value).
    std::function<void(TGradeColuna* Sender, int Coluna, int Antigo, int Novo)> OnChange;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void alterar(int novo);
    void abrirCampo();
    int alturaCelula() const;

    QString FNumero;
    int FValor = 0;
    bool FReadOnly = false;
    TVXNumberEdit* FCampo;
};
