#pragma once

#include <QFlags>
#include <QSizeF>
#include <QString>
#include <memory>

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// Measures one line of text for the PDF canvas. The application measures with the platform's fonts;
// tests install fixed metrics so that layouts, and so the written bytes, are the same on every machine.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height, in points, of `text` set in `family` at `size` points with `style`.
    virtual QSizeF measure(const QString& family, int size, TFontStyles style, const QString& text) const = 0;

    // The process-wide measurer (Qt's font metrics until another is installed; nullptr restores it).
    static const TextMeasurer& instance();
    static void install(std::shared_ptr<TextMeasurer> measurer);
};

class QtTextMeasurer : public TextMeasurer {
public:
    QSizeF measure(const QString& family, int size, TFontStyles style, const QString& text) const override;
};
