#pragma once

#include "TextMeasurer.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

// An in-memory PDF document: pages of drawn objects, written out at once by TPDFParser.
// Callers draw top-down (y grows downward, 1 unit = 1 point); the canvas converts every position to
// the PDF's bottom-up system, so the drawn objects below hold PDF coordinates.

struct TSizeF {
    double cx = 0;
    double cy = 0;
};

enum class TPDFGraphicKind { pdfRectangle, pdfLine };
enum class TColorSpace { DeviceRGB };
enum class TTextAlign { Center = 0, Leading = 1, Trailing = 2 };

class TPDF;
class TPDFCanvas;

class TPDFOBject {
public:
    virtual ~TPDFOBject() = default;
    // Owned; for a page, its drawing list in drawing order.
    std::vector<std::unique_ptr<TPDFOBject>> Childs;
};

class TPDFText : public TPDFOBject {
public:
    QString Text;
    QPointF Position; // x and the baseline's y
    int FontSize = 12;
    QString Font = QStringLiteral("Helvetica");
    TFontStyles Style;
};

class TPDFGraphic : public TPDFOBject {
public:
    QPointF Position; // rectangle: lower-left corner; line: start point
    TSizeF Size;      // rectangle: width and height; line: end point
    TPDFGraphicKind Kind = TPDFGraphicKind::pdfRectangle;
};

class TPDFImage : public TPDFOBject {
public:
    double Left = 0;
    double Top = 0; // y of the lower-left corner
    double Width = 0;
    double Height = 0;
    int BitsPerComponent = 8;
    TColorSpace ColorSpace = TColorSpace::DeviceRGB;
    int Resource = 0; // index into the document's Images
};

// One complete JPEG file and its size in pixels.
struct TPDFImageResource {
    QByteArray Data;
    int Width = 0;
    int Height = 0;
    int ObjectIndex = 0; // object number given by the serialiser
};

class TPDFPage : public TPDFOBject {
public:
    // Creating a page does not add it: the caller appends it to the document's Pages.
    explicit TPDFPage(TPDF& pdf);
    ~TPDFPage() override;
    TPDF& PDF() const { return FPDF; }
    TPDFCanvas& Canvas() const { return *FCanvas; }
    double Width() const;
    double Height() const;

private:
    TPDF& FPDF;
    std::unique_ptr<TPDFCanvas> FCanvas;
};

class TPDF {
public:
    explicit TPDF(TSizeF size);
    TSizeF PageSize;
    QString Version = QStringLiteral("1.6");
    std::vector<std::unique_ptr<TPDFPage>> Pages;
    std::vector<TPDFImageResource> Images;

    // Stores the picture as JPEG over white and returns its index in Images; a picture whose JPEG bytes
    // equal a stored one's is not stored twice. Throws AppError when it cannot be encoded.
    int AddImage(const QImage& bitmap);
    // Writes the whole file at once, replacing any existing one; a failure leaves no partial file.
    void SaveToFile(const QString& fileName);
};

struct TPDFColunm {
    TTextAlign HorzAlign = TTextAlign::Leading;
    TTextAlign VertAlign = TTextAlign::Center;
    double Width = 100;
    bool Flex = false;
    QString Value;
};

// A row of cells for DrawCols.
class TPDFColumns {
public:
    int Count() const { return int(FCols.size()); }
    // Resizes the row; every cell, old or new, returns to the defaults.
    void setCount(int count);
    void Clear();
    TPDFColunm& Col(int index) { return FCols.at(index); }
    TSizeF Size;
    double Padding = 8;

private:
    std::vector<TPDFColunm> FCols;
};

class TPDFCanvas {
public:
    explicit TPDFCanvas(TPDFPage& page);
    TPDFPage& Page() const { return FPage; }
    int FontSize = 12;
    QString Font = QStringLiteral("Helvetica");

    // Text whose top-left corner is `position`.
    void TextOut(QPointF position, const QString& value, TFontStyles style = {});
    void Line(double x1, double y1, double x2, double y2);
    void Rectangle(const QRectF& area);
    // Picture `resource` with its top-left corner at (x, y), scaled to width x height points.
    void DrawImage(int resource, double x, double y, double width, double height);
    void DrawField(const QString& value, QPointF position, TSizeF size, TTextAlign horzAlign,
                   TTextAlign vertAlign, TFontStyles style = {});
    // One row of cells; flexible cells share what the fixed ones leave of the row's width (and keep it).
    void DrawCols(QPointF position, TPDFColumns& value);
    double TextWidth(const QString& value) const;

private:
    double height() const { return FPage.Height(); }
    TPDFPage& FPage;
};

// The PDF base font for a canvas font and a style set (Helvetica for anything else).
QString BaseFont(const QString& canvasFont, TFontStyles style);
