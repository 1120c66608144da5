#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

// Recognises a long tap on a widget: a press held still for 700 ms.
class ToqueLongo : public QObject {
    Q_OBJECT
public:
    ToqueLongo(QWidget* alvo, std::function<void()> aoTocar);

    static constexpr int DuracaoMs = 700;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QTimer FEspera;
    std::function<void()> FAoTocar;
};
