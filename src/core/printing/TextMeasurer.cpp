/*
 * Holds the process-wide text measurer in a shared pointer and falls back to Qt's font metrics
 * while that pointer is null.
 */
#include "TextMeasurer.h"

#include <QFont>
#include <QFontMetricsF>

namespace {
// Created on first use, so it does not depend on the initialisation order of other statics.
std::shared_ptr<TextMeasurer>& installed() {
    static std::shared_ptr<TextMeasurer> measurer;
    return measurer;
}
} // namespace

const TextMeasurer& TextMeasurer::instance() {
    static const QtTextMeasurer qtMeasurer;
    const auto& m = installed();
    return m ? *m : static_cast<const TextMeasurer&>(qtMeasurer);
}

// This may destroy the previous measurer, so a reference from instance() must not be kept across
// the call.
void TextMeasurer::install(std::shared_ptr<TextMeasurer> measurer) {
    installed() = std::move(measurer);
}

QSizeF QtTextMeasurer::measure(const QString& family, int size, TFontStyles style,
                               const QString& text) const {
    QFont font(family);
    // Qt refuses pixel sizes below 1, so 0 or a negative size is measured as 1.
    font.setPixelSize(qMax(1, size)); // one pixel per point, as on the measuring bitmap
    font.setBold(style.testFlag(fsBold));
    font.setItalic(style.testFlag(fsItalic));
    font.setUnderline(style.testFlag(fsUnderline));
    font.setStrikeOut(style.testFlag(fsStrikeOut));
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}
