#include "TVXLabel.h"

TVXLabel::TVXLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

TVXLabel::TVXLabel(const QString& texto, QWidget* parent)
    : TVXLabel(parent) {
    setText(texto);
}
