#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QWidget>

// A card of captioned values for the detail screens: an optional title, then the values in as many
// columns as fit, each caption above its value.
class TFichaDetalhe : public QWidget {
    Q_OBJECT
public:
    explicit TFichaDetalhe(QWidget* parent = nullptr);
    void setTitulo(const QString& titulo);
    void setCampos(const QList<QPair<QString, QString>>& campos);
    const QList<QPair<QString, QString>>& Campos() const { return FCampos; }
    QString Valor(const QString& rotulo) const;
    // The height it needs at `largura`.
    int Altura(int largura) const;
    QColor Fundo = QColor(0xFFFFFFFF);
    // Room reserved under the values (for a picture placed there).
    int Rodape = 0;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Where each value goes at `largura`: a value too long for one cell takes a whole line.
    QList<QRectF> celulas(int largura) const;
    int topoDosCampos() const;
    QString FTitulo;
    QList<QPair<QString, QString>> FCampos;
};
