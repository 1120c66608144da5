#pragma once

#include "toolkit/RectangleWidget.h"

#include <QPointer>
#include <functional>

class QVBoxLayout;
class QVariantAnimation;
class TVXLabel;
class TVXSpeedButton;

// A filters drawer that slides in from the right edge of the area it lives in, over the content: the
// fields on top, "Limpar" and "Pesquisar" at the bottom, a thin edge facing the content. Screens fill
// `Conteudo()` with their fields and answer the two buttons.
class TGavetaLateral : public RectangleWidget {
    Q_OBJECT
public:
    TGavetaLateral(QWidget* parent, int larguraMaxima);

    bool Aberta() const { return FAberta; }
    void Abrir();
    void Fechar();
    // Places the drawer against the right edge of `area` (open) or just past it (closed).
    void Dispor(const QRect& area);
    // The drawer's width in the area it was placed in: its own width, or the area's when narrower.
    int Largura() const;

    std::function<void()> OnLimpar;
    std::function<void()> OnPesquisar;
    // When it starts opening or closing.
    std::function<void(bool aberta)> OnAbertaAlterada;

    TVXSpeedButton* btLimpar;
    TVXSpeedButton* btPesquisar;

    static constexpr int Margem = 16;

protected:
    QVBoxLayout* Conteudo() const { return FConteudo; }
    // A field's title, added to the content.
    TVXLabel* AdicionarTitulo(const QString& texto);
    // Called by `Dispor` once the area is known, before the drawer takes its place.
    virtual void AoDispor() {}
    void paintEvent(QPaintEvent* e) override;

private:
    void deslizar(bool abrir);
    int posicao(bool aberta) const;

    int FLarguraMaxima;
    QVBoxLayout* FConteudo;
    QRect FArea;
    bool FAberta = false;
    QPointer<QVariantAnimation> FAnimacao;
};
