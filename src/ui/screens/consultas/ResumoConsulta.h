#pragma once

#include <QWidget>

class TVXLabel;

// A strip of captioned values above a query grid ("Saldo Inicial:" 0,00 …), wrapping to two rows when
// narrow.
class TResumoConsulta : public QWidget {
    Q_OBJECT
public:
    TResumoConsulta(const QStringList& rotulos, QWidget* parent);
    void setValor(int indice, const QString& valor);
    QString Valor(int indice) const;
    // The height it needs at `largura`.
    int Altura(int largura) const;
    void Dispor();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QList<TVXLabel*> FRotulos;
    QList<TVXLabel*> FValores;
};
