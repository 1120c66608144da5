#pragma once

#include <QLineEdit>

// The text field of the touch screens: tall, rounded, with room for the finger.
class TouchLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TouchLineEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
