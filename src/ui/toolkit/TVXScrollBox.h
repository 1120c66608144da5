#pragma once

#include <QColor>
#include <QScrollArea>
#include <functional>

class SwipeTracker;

// A scroll box that follows the finger (kinetic scrolling on touch screens, wheel and bar on the desktop)
// only in the directions of `ScrollBars`, and hands every pan on to `OnGesture` after scrolling, so a
// screen can take swipes made over it.
class TVXScrollBox : public QScrollArea {
    Q_OBJECT
public:
    enum TScrollBar { bsHorizontal = 1, bsVertical = 2 };
    Q_DECLARE_FLAGS(TScrollBars, TScrollBar)

    explicit TVXScrollBox(QWidget* parent = nullptr);

    TScrollBars ScrollBars() const { return FScrollBars; }
    void setScrollBars(TScrollBars barras);
    // The content widget; children go in here.
    QWidget* Content() const { return widget(); }

    std::function<void(QPoint inicio, QPoint fim)> OnGesture;

private:
    TScrollBars FScrollBars = TScrollBars(bsHorizontal | bsVertical);
    SwipeTracker* FSwipe;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TVXScrollBox::TScrollBars)

// A scroll box that moves its view to a given place.
class TVXVertScrollBox : public TVXScrollBox {
    Q_OBJECT
public:
    explicit TVXVertScrollBox(QWidget* parent = nullptr);
    // Moves the view to (|x|, |y|).
    void Scroll(int x, int y);
};

// The horizontal kind also draws a filled, stroked, rounded background.
class TVXHorzScrollBox : public TVXVertScrollBox {
    Q_OBJECT
public:
    explicit TVXHorzScrollBox(QWidget* parent = nullptr);
    QColor Fill = QColor(0xFFFFFFFF);
    QColor Stroke = QColor(0xFFD5D5D5);
    qreal Radius = 8;

protected:
    void paintEvent(QPaintEvent*) override;
};
