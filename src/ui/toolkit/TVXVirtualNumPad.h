#pragma once

#include "TVXPopup.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>

class TVXNumberEdit;

enum class TVXVirtualNumPadType { ntInteger, ntFloat, ntSearch };
enum class TVXVirtualButtonType { Text, Image, Blank };

// One key of the number pad.
class TVXVirtualButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TVXVirtualButton(QWidget* parent);
    QImage Image;
    TVXVirtualButtonType ButtonType = TVXVirtualButtonType::Text;
    int KeyCode = 0;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The application's own number pad: a callout under (or over) the number field it serves, 3 x 4 keys.
// One pad serves every number field.
class TVXVirtualNumPad : public TVXPopup {
    Q_OBJECT
public:
    static constexpr int KeyBackspace = 8;
    static constexpr int KeyReturn = 13;
    static constexpr int KeyComma = 44;
    static constexpr qreal Largura = 272, Altura = 233;
    static constexpr qreal LarguraPainel = 264, AlturaPainel = 219;
    static constexpr qreal LarguraBico = 25, ComprimentoBico = 10;
    static constexpr qreal LarguraTecla = 87.8, AlturaTecla = 51;

    // The one pad of the application, created again when it was lost.
    static TVXVirtualNumPad* Instancia();

    TVXVirtualNumPadType Kind() const { return FKind; }
    void setKind(TVXVirtualNumPadType kind);
    QColor Background = QColor(0xFFF0F0F0);
    QPointer<TVXNumberEdit> Target;
    std::function<void(TVXVirtualNumPad* Sender, int KeyCode)> OnButtonClick;

    // Opens under (or over) `campo`, serving it.
    void Abrir(TVXNumberEdit* campo);
    // Whether the callout points up (the pad is below its field).
    bool BicoParaCima() const { return FBicoParaCima; }
    // The key showing `texto` ("1".."9", "0", ","), or the key of a code.
    TVXVirtualButton* Tecla(int KeyCode) const;
    QList<TVXVirtualButton*> Teclas() const { return FTeclas; }

protected:
    explicit TVXVirtualNumPad(QWidget* parent = nullptr);
    void paintEvent(QPaintEvent*) override;
    QPoint Posicao(QWidget* form) const override;

private:
    void dispor();
    void colocar(QWidget* form);

    TVXVirtualNumPadType FKind = TVXVirtualNumPadType::ntInteger;
    QList<TVXVirtualButton*> FTeclas;
    bool FBicoParaCima = true;
    qreal FBicoX = Largura / 2; // centre of the callout, in the pad's coordinates
    QPoint FPosicao;
};
