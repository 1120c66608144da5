#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <functional>

class QAction;

// The touch button of every screen: text and/or a picture, a light press feedback. With an action
// attached, the action runs when the finger is lifted from the button, after the screen's own
// mouse-up handler.
class TVXSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class TEstilo {
        Texto,    // text only, in the accent colour (title-bar buttons)
        Primario, // filled with the accent colour, white text
        Plano,    // light fill, dark text
    };

    explicit TVXSpeedButton(QWidget* parent = nullptr);
    TVXSpeedButton(const QString& texto, TEstilo estilo, QWidget* parent = nullptr);

    TEstilo Estilo = TEstilo::Texto;
    void setEstilo(TEstilo estilo);
    void setImage(const QImage& imagem);
    QImage Image() const { return FImagem; }
    void setTextColor(const QColor& cor);
    void setAction(QAction* acao);
    QAction* Action() const { return FAcao; }
    qreal Radius = 8;

    std::function<void(TVXSpeedButton* Sender)> OnMouseUp;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage FImagem;
    QColor FTextColor;
    QPointer<QAction> FAcao;
};
