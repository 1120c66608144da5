#pragma once

#include "toolkit/TVXPopup.h"

#include <QList>

class QAction;
class RectangleWidget;
class TVXLabel;
class TVXSpeedButton;

// The price menu: one entry per action (price table, payment term, cheaper terms, installments), each
// with its caption above the action's current text. Entries follow their actions' text and visibility.
class TMenuPreco : public TVXPopup {
    Q_OBJECT
public:
    // `entradas`: caption and action, in the menu's order.
    TMenuPreco(const QList<QPair<QString, QAction*>>& entradas, QWidget* parent = nullptr);

    // Opens below `alvo`, kept inside the screen.
    void Abrir(QWidget* alvo);
    TVXSpeedButton* Botao(QAction* acao) const;

protected:
    QPoint Posicao(QWidget* form) const override;

private:
    struct TEntrada {
        TVXLabel* Legenda;
        TVXSpeedButton* Botao;
        QAction* Acao;
    };
    void atualizar();

    RectangleWidget* FFundo;
    QList<TEntrada> FEntradas;
};
