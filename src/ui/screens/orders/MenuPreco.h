#pragma once

#include "toolkit/TVXPopup.h"

#include <QList>

class QAction;
class RectangleWidget;
class TVXLabel;
class TVXSpeedButton;

// A menu of actions below a button: the price menu (price table, payment term, cheaper terms,
// installments, each with its caption above the action's current text) and the gallery's short menus
// (no captions). Entries follow their actions' text, visibility and check state (a checked one is
// highlighted).
class TMenuPreco : public TVXPopup {
    Q_OBJECT
public:
    // `entradas`: caption (may be empty) and action, in the menu's order.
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
