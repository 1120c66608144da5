#pragma once

#include "orders/Caixas.h"
#include "toolkit/TVXPopup.h"

#include <QWidget>
#include <functional>
#include <vector>

class TVXSpeedButton;

// The assortments of one box under a header of size labels; a tap chooses a line, OK applies it.
class TPopupCaixas : public TVXPopup {
    Q_OBJECT
public:
    explicit TPopupCaixas(QWidget* parent = nullptr);
    // Shows the options above the button, the first one chosen.
    void Exibir(const TGrade& opcoes, QWidget* botao);
    int Selecionado() const { return FSelecionado; }
    void Selecionar(int indice);
    TVXSpeedButton* BotaoOK() const { return FOK; }
    // The line of an assortment in the table (for taps).
    QRect RetanguloLinha(int indice) const;
    std::function<void(const TGradeItem& Sortimento)> OnAplicar;

    static constexpr int AlturaLinha = 34;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int larguraCelula() const;
    TGrade FOpcoes;
    int FSelecionado = 0;
    TVXSpeedButton* FOK;
};

// The boxes that fit an item, one button each. A box with one assortment applies it at once; with more,
// its options pop up above the button.
class TResumoCaixa : public QWidget {
    Q_OBJECT
public:
    explicit TResumoCaixa(QWidget* parent = nullptr);
    void Carregar(std::vector<TCaixa> caixas);
    int Quantidade() const { return int(FCaixas.size()); }
    TVXSpeedButton* Botao(int indice) const { return FBotoes.value(indice); }
    TPopupCaixas* Opcoes() const { return FPopup; }
    std::function<void(const TGradeItem& Sortimento)> OnAplicar;

private:
    void escolher(int indice);
    std::vector<TCaixa> FCaixas;
    QList<TVXSpeedButton*> FBotoes;
    TPopupCaixas* FPopup;
};
