#pragma once

#include "toolkit/RectangleWidget.h"

#include <QPointer>
#include <functional>

class QVariantAnimation;
class TFormularioPedido;
class TVXScrollBox;
class TVXSpeedButton;

// The filters drawer of a query page: a form of filters that scrolls, with "Limpar" and "Pesquisar" at
// the bottom. It slides in from the right edge of the page.
class TGavetaConsulta : public RectangleWidget {
    Q_OBJECT
public:
    explicit TGavetaConsulta(QWidget* parent);
    TFormularioPedido* Formulario() const { return FFormulario; }
    bool Aberta() const { return FAberta; }
    void Abrir();
    void Fechar();
    // Places the drawer against the right edge of `area` (open) or just past it (closed).
    void Dispor(const QRect& area);
    std::function<void()> OnLimpar;
    std::function<void()> OnPesquisar;
    // After it started opening or closing.
    std::function<void()> OnMudou;
    TVXSpeedButton* btLimpar;
    TVXSpeedButton* btPesquisar;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void deslizar(bool abrir);
    int largura() const;
    TVXScrollBox* FRolagem;
    TFormularioPedido* FFormulario;
    QRect FArea;
    bool FAberta = false;
    QPointer<QVariantAnimation> FAnimacao;
};
