#pragma once

#include <QComboBox>

// The editable drop-down of the touch screens: drawn as the touch text field is (tall, rounded, the same
// frame and text inset) with a chevron on the right, and its choices listed in rows a finger can hit.
class TouchComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TouchComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};
