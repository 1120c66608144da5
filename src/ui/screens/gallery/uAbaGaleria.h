#pragma once

#include <QWidget>
#include <functional>

enum class TOrientacaoAba { abHorizontal, abVertical };

// One coloured tab of the gallery: a gradient by its position, its text (turned to run along a vertical
// tab), fully opaque with a check mark when selected and faded otherwise.
class TAbaGaleria : public QWidget {
    Q_OBJECT
public:
    TAbaGaleria(const QString& texto, const QString& referencia, int posicao, QWidget* parent = nullptr);

    QString Texto() const { return FTexto; }
    QString Reference() const { return FReferencia; }
    bool Selecionada() const { return FSelecionada; }
    void setSelecionada(bool valor);
    TOrientacaoAba Orientacao = TOrientacaoAba::abHorizontal;

    std::function<void(TAbaGaleria* Sender)> OnSelect;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString FTexto;
    QString FReferencia;
    int FPosicao;
    bool FSelecionada = false;
    bool FPressionada = false;
};
