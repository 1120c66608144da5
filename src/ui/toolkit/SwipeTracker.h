#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

// Recognises a pan over a widget and everything inside it: a press, a move beyond the platform's drag
// distance, a release. Touches reach widgets as synthesised mouse events, so one path serves both.
// A release that ends a pan is not delivered as a click to the control under the finger.
class SwipeTracker : public QObject {
    Q_OBJECT
public:
    explicit SwipeTracker(QWidget* area);
    ~SwipeTracker() override;

    // Called at the end of a pan with the start and end points, in the area's coordinates.
    std::function<void(QPoint inicio, QPoint fim)> onPan;
    // While false nothing is tracked.
    bool enabled = true;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool dentroDaArea(QObject* alvo) const;
    void cancelarClique(QObject* alvo, QEvent* evento);

    QWidget* FArea;
    bool FPressionado = false;
    bool FArrastando = false;
    bool FReenviando = false;
    QPoint FInicioGlobal;
    quint64 FTempoToque = 0;
};
