#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

// A spinning ring that says "working"; still when animations are off.
class ActivityIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ActivityIndicator(QWidget* parent = nullptr);
    QColor Color = QColor(0xFF3399FF);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QPointer<QVariantAnimation> FGiro;
    qreal FAngulo = 0;
};
