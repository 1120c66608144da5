#pragma once

#include <QLabel>

// A label that shows its text as it is ("&" included). With Elide set a text too long for one line is
// cut at the last character that fits and ends in "...".
class TVXLabel : public QLabel {
    Q_OBJECT
public:
    explicit TVXLabel(QWidget* parent = nullptr);
    TVXLabel(const QString& texto, QWidget* parent = nullptr);

    bool Elide = false;

protected:
    void paintEvent(QPaintEvent* e) override;
};
