#pragma once

#include "prontaentrega/EstoquePronto.h"
#include "toolkit/RectangleWidget.h"

#include <QPointer>
#include <array>
#include <functional>

class QVariantAnimation;
class TVXSpeedButton;
class TouchLineEdit;

// The stock filters drawer: reference, variant, brand and line, each a read-only field that opens its
// picker when tapped and a button that clears it, with "Limpar" and "Pesquisar". It slides in from the
// right edge of the area it lives in. Each field keeps the text shown and, apart from it, the code chosen
// (the reference filter is its text).
class TFiltroProntaEntrega : public RectangleWidget {
    Q_OBJECT
public:
    enum TCampo { Referencia, Padronizacao, Marca, Linha };

    explicit TFiltroProntaEntrega(QWidget* parent = nullptr);

    static constexpr int Largura = 280;

    void setCampo(TCampo campo, const QString& texto, const QString& codigo);
    QString Texto(TCampo campo) const;
    QString Codigo(TCampo campo) const;
    void LimparCampo(TCampo campo);
    void Limpar();
    TFiltroEstoque Filtro() const;

    bool Aberta() const { return FAberta; }
    void Abrir();
    void Fechar();
    // Places the drawer against the right edge of `area` (open) or just past it (closed).
    void Dispor(const QRect& area);

    std::function<void(TCampo campo)> OnEscolher;
    std::function<void()> OnPesquisar;
    std::function<void(bool aberta)> OnAbertaAlterada;

    std::array<TouchLineEdit*, 4> Campos;
    std::array<TVXSpeedButton*, 4> BotoesLimpar;
    TVXSpeedButton* btLimpar;
    TVXSpeedButton* btPesquisar;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void deslizar(bool abrir);

    std::array<QString, 4> FCodigos;
    QRect FArea;
    bool FAberta = false;
    QPointer<QVariantAnimation> FAnimacao;
};
