#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;
class TVXLabel;

// The header form of the order screens: rows of a caption and a field (with its buttons), laid out in one
// column (portrait) or two (landscape). Hidden rows leave no gap.
class TFormularioPedido : public QWidget {
    Q_OBJECT
public:
    explicit TFormularioPedido(QWidget* parent = nullptr);

    // Adds a row; returns it, so that the caller can show or hide the whole row.
    QWidget* AdicionarLinha(const QString& rotulo, QWidget* campo, const QList<QWidget*>& botoes = {});
    // The caption of a row.
    TVXLabel* Rotulo(QWidget* linha) const;
    // Lays the visible rows out again in `colunas` columns, filling the first column first.
    void Dispor(int colunas);

    static constexpr int LarguraRotulo = 150;
    static constexpr int AlturaLinha = 44;

private:
    QGridLayout* FGrade;
    QList<QWidget*> FLinhas;
};
