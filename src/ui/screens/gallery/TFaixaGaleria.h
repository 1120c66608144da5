#pragma once

#include <QDateTime>
#include <QList>
#include <QScrollArea>
#include <functional>

class SwipeTracker;

// A row (or column) of square tiles moved with the finger. It remembers when it was last panned, so that
// a tap right after a pan can be told from a real choice.
class TFaixaGaleria : public QScrollArea {
    Q_OBJECT
public:
    TFaixaGaleria(Qt::Orientation orientacao, std::function<QDateTime()> agora, QWidget* parent = nullptr);

    void setOrientacao(Qt::Orientation orientacao);
    Qt::Orientation Orientacao() const { return FOrientacao; }
    // The strip takes ownership.
    void Adicionar(QWidget* item);
    void Limpar();
    QList<QWidget*> Itens() const { return FItens; }
    // Lays the tiles out, each as long as the strip is thick (or `comprimento` when set).
    void Dispor(int comprimento = 0, int espaco = 0, int margem = 0);
    void MostrarItem(QWidget* item, int margem = 10);
    // True within `ms` of the end of the last pan.
    bool PanRecente(int ms) const;

private:
    Qt::Orientation FOrientacao;
    std::function<QDateTime()> FAgora;
    QWidget* FConteudo;
    QList<QWidget*> FItens;
    SwipeTracker* FSwipe;
    QDateTime FUltimoPan;
};
