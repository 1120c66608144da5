/*
 * Builds a PDF document in memory: every canvas call converts top-down coordinates to bottom-up
 * ones and appends one object to its page's Childs, and only SaveToFile hands the whole document
 * to TPDFParser. Pictures go in first through AddImage, whose returned index DrawImage then
 * stores. Rows flow from DrawCols through DrawField to TextOut, which places the text. Font and
 * FontSize are canvas state read at the moment of each text call, so they must be set before
 * drawing and later changes leave earlier texts alone.
 */
#include "uPDFCanvas.h"

#include "TPDFParser.h"
#include "app/AppError.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <cmath>

// ---- document and pages ----

TPDF::TPDF(TSizeF size)
    : PageSize(size) {}

namespace {

// The picture over opaque white (transparent parts become white), as a quality-100 JPEG file.
QByteArray jpegSobreBranco(const QImage& bitmap) {
    QByteArray jpeg;
    if (bitmap.isNull()) return jpeg;
    QImage branco(bitmap.size(), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the fill must come before the picture is painted
    // over it.
    branco.fill(Qt::white);
    {
        // The inner block ends the painter before the writer reads the image.
        QPainter painter(&branco);
        painter.drawImage(0, 0, bitmap);
    }
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    // A failed write may leave some bytes behind; clearing them makes "empty" the one failure
    // signal AddImage tests.
    if (!writer.write(branco)) jpeg.clear();
    return jpeg;
}

} // namespace

int TPDF::AddImage(const QImage& bitmap) {
    TPDFImageResource resource;
    resource.Width = bitmap.width();
    resource.Height = bitmap.height();
    resource.Data = jpegSobreBranco(bitmap);
    // A null bitmap ends here too, since jpegSobreBranco returns no bytes for it.
    if (resource.Data.isEmpty()) throw AppError(QStringLiteral("Error saving Bitmap to png"));
    // Compares the encoded bytes, not the source pixels. The index returned is what page objects
    // keep, so entries must not be removed or reordered once drawn.
    for (size_t i = 0; i < Images.size(); ++i)
        if (Images[i].Data == resource.Data) return int(i);
    Images.push_back(std::move(resource));
    return int(Images.size()) - 1;
}

void TPDF::SaveToFile(const QString& fileName) {
    TPDFParser(*this).SaveToFile(fileName);
}

// The page holds a reference to the document and the canvas one to the page, so the document must
// stay in place and outlive its pages.
TPDFPage::TPDFPage(TPDF& pdf)
    : FPDF(pdf)
    , FCanvas(std::make_unique<TPDFCanvas>(*this)) {}

TPDFPage::~TPDFPage() = default;

// Read from the document on each call, so every page has the same size. Changing PageSize after
// drawing would leave objects already converted at their old height.
double TPDFPage::Width() const {
    return FPDF.PageSize.cx;
}
double TPDFPage::Height() const {
    return FPDF.PageSize.cy;
}

// ---- columns ----

void TPDFColumns::setCount(int count) {
    // A negative count gives an empty row.
    FCols.resize(size_t(std::max(0, count)));
    Clear();
}

// Resets the cells but keeps their number, and leaves Size and Padding as they are.
void TPDFColumns::Clear() {
    for (TPDFColunm& col : FCols)
        col = TPDFColunm();
}

// ---- canvas ----

QString BaseFont(const QString& canvasFont, TFontStyles style) {
    struct Familia {
        const char* nome;
        const char* normal;
        const char* negrito;
        const char* negritoItalico;
        const char* italico;
    };
    static const Familia familias[] = {
        {"Helvetica", "Helvetica", "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique"},
        {"Times-Roman", "Times-Roman", "Times-Bold", "Times-BoldItalic", "Times-Italic"},
        {"Courier", "Courier", "Courier-Bold", "Courier-BoldOblique", "Courier-Oblique"},
    };
    // Names match exactly, case included. A style set other than the four tested leaves the loop
    // as well, so even Times-Roman then ends as plain Helvetica.
    for (const Familia& f : familias) {
        if (canvasFont != QLatin1String(f.nome)) continue;
        if (style == TFontStyles()) return QLatin1String(f.normal);
        if (style == TFontStyles(fsBold)) return QLatin1String(f.negrito);
        if (style == (fsBold | fsItalic)) return QLatin1String(f.negritoItalico);
        if (style == TFontStyles(fsItalic)) return QLatin1String(f.italico);
    }
    return QStringLiteral("Helvetica");
}

TPDFCanvas::TPDFCanvas(TPDFPage& page)
    : FPage(page) {}

void TPDFCanvas::TextOut(QPointF position, const QString& value, TFontStyles style) {
    auto text = std::make_unique<TPDFText>();
    text->Text = value;
    // The baseline lies one font size below the top edge: on a page 842 high, y = 100 with size 12
    // gives 842 - 100 - 12 = 730.
    text->Position = QPointF(position.x(), height() - position.y() - FontSize);
    text->FontSize = FontSize;
    text->Font = BaseFont(Font, style);
    text->Style = style;
    FPage.Childs.push_back(std::move(text));
}

void TPDFCanvas::Line(double x1, double y1, double x2, double y2) {
    auto line = std::make_unique<TPDFGraphic>();
    line->Kind = TPDFGraphicKind::pdfLine;
    line->Position = QPointF(x1, height() - y1);
    // For a line, Size carries the end point and not an extent, so its y is flipped just like the
    // start's.
    line->Size = TSizeF{x2, height() - y2};
    FPage.Childs.push_back(std::move(line));
}

void TPDFCanvas::Rectangle(const QRectF& area) {
    const double w = area.right() - area.left();
    const double h = area.bottom() - area.top();
    auto rect = std::make_unique<TPDFGraphic>();
    rect->Kind = TPDFGraphicKind::pdfRectangle;
    // PDF anchors a rectangle at its lower-left corner: page height 842, top 100 and h 50 give y =
    // 692.
    rect->Position = QPointF(area.left(), height() - area.top() - h);
    rect->Size = TSizeF{w, h};
    FPage.Childs.push_back(std::move(rect));
}

void TPDFCanvas::DrawImage(int resource, double x, double y, double width, double height) {
    auto image = std::make_unique<TPDFImage>();
    image->Resource = resource;
    image->Left = x;
    // `this->` is needed because the parameter `height` hides the method that gives the page's
    // height.
    image->Top = this->height() - y - height;
    image->Width = width;
    image->Height = height;
    FPage.Childs.push_back(std::move(image));
}

double TPDFCanvas::TextWidth(const QString& value) const {
    // Measured without any style and cut to whole points, so bold text may come out wider than
    // this says.
    return std::trunc(TextMeasurer::instance().measure(Font, FontSize, {}, value).width());
}

namespace {
// With inicio 10, espaco 100 and medida 40, Center gives 40, Trailing 70 and Leading 10. A medida
// larger than espaco makes Center and Trailing start before inicio; nothing clamps it.
double alinhar(TTextAlign align, double inicio, double espaco, double medida) {
    switch (align) {
    case TTextAlign::Center:
        return inicio + (espaco - medida) / 2;
    case TTextAlign::Trailing:
        return inicio + espaco - medida;
    case TTextAlign::Leading:
        break;
    }
    return inicio;
}
} // namespace

void TPDFCanvas::DrawField(const QString& value, QPointF position, TSizeF size, TTextAlign horzAlign,
                           TTextAlign vertAlign, TFontStyles style) {
    const TextMeasurer& medidor = TextMeasurer::instance();
    // The width is estimated from the widest capital, so a column's texts line up the same way.
    const double larguraZ = std::trunc(medidor.measure(Font, FontSize, style, QStringLiteral("Z")).width());
    // A "Z" of 7 points and a value of 5 characters count as 35 points, whatever the letters are.
    // The figure only moves the starting point; the text is neither clipped nor wrapped.
    const double w = larguraZ * value.size();
    const double h = medidor.measure(Font, FontSize, style, value).height();
    TextOut(
        QPointF(alinhar(horzAlign, position.x(), size.cx, w), alinhar(vertAlign, position.y(), size.cy, h)),
        value, style);
}

void TPDFCanvas::DrawCols(QPointF position, TPDFColumns& value) {
    // The fixed widths must be summed before any flexible one is set: with Size.cx 500, fixed
    // cells of 100 and 150 and two flexible cells, each flexible cell gets 125.
    double fixas = 0;
    int flexiveis = 0;
    for (int i = 0; i < value.Count(); ++i) {
        if (value.Col(i).Flex)
            ++flexiveis;
        else
            fixas += value.Col(i).Width;
    }
    for (int i = 0; i < value.Count(); ++i)
        if (value.Col(i).Flex) value.Col(i).Width = (value.Size.cx - fixas) / flexiveis;
    double x = position.x();
    for (int i = 0; i < value.Count(); ++i) {
        const TPDFColunm& col = value.Col(i);
        // Half the padding is taken off the left side only: with Padding 8 and Width 100 the text
        // area starts at x + 4 and is 96 wide, ending at the column's right edge.
        DrawField(col.Value, QPointF(x + value.Padding / 2, position.y()),
                  TSizeF{col.Width - value.Padding / 2, value.Size.cy}, col.HorzAlign, col.VertAlign);
        x += col.Width;
    }
}
