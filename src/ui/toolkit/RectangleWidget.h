#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with optional rounded corners, border and opacity: the building block of the dialog
// chrome, the shade and the toast strip.
class RectangleWidget : public QWidget {
    Q_OBJECT
public:
    explicit RectangleWidget(QWidget* parent = nullptr, QColor fill = Qt::white);
    QColor Fill;
    QColor Stroke = Qt::transparent;
    qreal Radius = 0;
    qreal Opacity = 1;
    // Draws only the bottom border (title bars).
    bool BottomSideOnly = false;
    void setOpacity(qreal opacidade);

protected:
    void paintEvent(QPaintEvent*) override;
};
