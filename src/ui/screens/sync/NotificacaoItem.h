#pragma once

#include "customers/uCliente.h"
#include "sync/Notificacoes.h"
#include "toolkit/TLinhaLista.h"

#include <functional>
#include <optional>

class TVXImage;
class TVXLabel;

// One notification of the list: its status picture, title, message and date. Unread ones have a bold title
// on white, read ones a regular title on light grey. A tap anywhere on the row opens it.
class TNotificacaoItem : public TLinhaLista {
    Q_OBJECT
public:
    explicit TNotificacaoItem(QWidget* parent = nullptr);

    // Shows the row's current content (a search, or a later re-read of the same row).
    void Exibir(const TNotificacao& notificacao);
    const TNotificacao& Notificacao() const { return FNotificacao; }
    int Codigo() const { return FNotificacao.Codigo; }
    void setLido(bool lido);

    // The refused customer loaded when the entry was last opened; a new load replaces it. (An order is
    // loaded again for editing, on the order module the gallery will own.)
    std::optional<TCliente> Cliente;

    std::function<void(TNotificacaoItem* item)> OnAbrir;

    TVXImage* imgSituacao;
    TVXLabel* lblTitulo;
    TVXLabel* lblMensagem;
    TVXLabel* lblData;

    static constexpr QRgb CorNaoLido = 0xFFFFFFFF;
    static constexpr QRgb CorLido = 0xFFF8F8F8;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void Tocada() override;

private:
    TNotificacao FNotificacao;
};
