#pragma once

#include <QLabel>

// A label that shows its text as it is ("&" included).
class TVXLabel : public QLabel {
    Q_OBJECT
public:
    explicit TVXLabel(QWidget* parent = nullptr);
    TVXLabel(const QString& texto, QWidget* parent = nullptr);
};
