#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>

enum class TPlacement {
    Bottom,
    Top,
    Left,
    Right,
    Center,
    BottomCenter,
    TopCenter,
    LeftCenter,
    RightCenter,
    Absolute
};

class TVXModalLayer;

// A floating panel over a form: a layer covers the whole form (shaded when modal) and the panel is placed
// next to its target. A tap on a non-modal layer closes the panel and reaches the form; a modal layer
// swallows it.
class TVXPopup : public QWidget {
    Q_OBJECT
public:
    explicit TVXPopup(QWidget* parent = nullptr);
    ~TVXPopup() override;

    QPointer<QWidget> PlacementTarget;
    TPlacement Placement = TPlacement::Absolute;
    QRectF PlacementRectangle;
    // The form it covers; when not set, the form of the target (or of the parent).
    QPointer<QWidget> Form;

    void Popup(bool AShowModal = false);
    void Popup(QWidget* form, bool AShowModal);
    void ClosePopup();
    bool isOpen() const { return FOpen; }
    QWidget* ModalLayer() const;

    std::function<void(TVXPopup* Sender)> OnPopup;
    std::function<void(TVXPopup* Sender)> OnClosePopup;

    static constexpr quint32 CorCamada = 0xFFF6F6F6;

protected:
    // Where the panel goes on the form; descendants may place themselves differently.
    virtual QPoint Posicao(QWidget* form) const;

private:
    friend class TVXModalLayer;
    void toqueNaCamada(QPoint ponto);
    void descartarCamada();

    QPointer<TVXModalLayer> FCamada;
    bool FModal = false;
    bool FOpen = false;
};
