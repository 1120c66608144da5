#pragma once

#include "sync/Notificacoes.h"
#include "toolkit/RectangleWidget.h"

#include <QPointer>
#include <functional>

class QComboBox;
class QVariantAnimation;
class TVXSpeedButton;
class TouchLineEdit;

// The notifications' filters drawer: situation, type, read state and period, with "Limpar" and
// "Pesquisar". It slides in from the right edge of the area it lives in.
class TFiltroNotificacoesGaveta : public RectangleWidget {
    Q_OBJECT
public:
    explicit TFiltroNotificacoesGaveta(QWidget* parent = nullptr);

    // The filters chosen; a date that is not a whole valid date counts as not set.
    TFiltroNotificacoes Filtro() const;
    void setFiltro(const TFiltroNotificacoes& filtro);

    bool Aberta() const { return FAberta; }
    void Abrir();
    void Fechar();
    // Places the drawer against the right edge of `area` (open) or just past it (closed).
    void Dispor(const QRect& area);

    std::function<void()> OnLimpar;
    std::function<void()> OnPesquisar;

    QComboBox* cbSituacao;
    QComboBox* cbTipo;
    QComboBox* cbLido;
    TouchLineEdit* edtDataInicial;
    TouchLineEdit* edtDataFinal;
    TVXSpeedButton* btLimpar;
    TVXSpeedButton* btPesquisar;

    static constexpr int Largura = 273;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void deslizar(bool abrir);

    QRect FArea;
    bool FAberta = false;
    QPointer<QVariantAnimation> FAnimacao;
};
