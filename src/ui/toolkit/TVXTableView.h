#pragma once

#include "TVXTableViewColumns.h"

#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

class TVXHeader;
class TVXScrollBox;
class TVXTablePainter;
class QPainter;

// A table of JSON rows drawn through one buffer: only the visible rows are drawn, and only again when
// something marks the buffer invalid (new data, column change, selection, tap).
class TVXTableView : public QWidget {
    Q_OBJECT
public:
    using TCellClickEvent = std::function<void(TVXTableView* Sender, int Col, const QString& Value, int Row)>;
    using TCellDrawEvent = std::function<void(TVXTableView* Sender, QPainter& Canvas, bool& DefaultDraw,
                                              const QString& Value, const QRectF& Area, int Row, int Col)>;
    using TGetValueEvent = std::function<void(TVXTableView* Sender, int Col, QString& Value, int Row)>;

    explicit TVXTableView(QWidget* parent = nullptr);
    ~TVXTableView() override;

    // Takes the rows, sets RowCount to their number and redraws.
    void LoadFromJson(const QJsonArray& linhas);
    void ClearData();
    const QJsonArray& Rows() const { return FRows; }
    int RowCount() const { return FRowCount; }
    // Clears the selection.
    void setRowCount(int valor);
    int SelectedIndex() const { return FSelectedIndex; }
    void setSelectedIndex(int valor);
    std::optional<QJsonObject> SelectedRow() const;

    TVXTableViewColumnList& Columns() { return FColumns; }
    TVXTableViewConfig& Config() { return FConfig; }
    const TVXTableViewConfig& Config() const { return FConfig; }
    QFont Font() const { return FFont; }
    void setFont(const QFont& fonte);

    // The text a cell shows before any display format: the row's value for the column's field, then
    // OnGetValue.
    QString CellValue(int Row, int Col) const;
    // The text drawn for a value in a column: formatted when the column has a DisplayFormat.
    QString DisplayText(int Col, const QString& valor) const;
    // Effective column widths (the expanding column takes what remains).
    QList<qreal> CalculateCols();
    qreal ContentWidth();

    // For cell-draw handlers: a picture centred in the cell at its natural size.
    void DrawBitmap(const QRectF& Area, const QImage& Bitmap);
    // Marks the buffer invalid (when asked) and repaints.
    void UpdateBuffer(bool Invalidate);
    // Shrinks the buffer to 1 x 1 until the next paint.
    void ClearBuffer();
    QSize BufferSize() const { return FBuffer.size(); }
    // Renders the visible part into the buffer at `Scale` and returns it.
    QImage getBitmap(qreal Scale);

    bool Locked = false;
    bool LockBuffer = false;
    // Page value, used by the paged grid.
    int Data = 0;
    void setScrollBars(bool visiveis);
    // Whether the table shows its own header (a page renderer leaves it to its grid).
    void setOwnHeader(bool proprio);
    // Whether the table reacts to taps itself (a page renderer leaves them to its grid).
    void setHitTest(bool ativo);

    TCellClickEvent OnCellClick;
    TCellDrawEvent OnCellDraw;
    TGetValueEvent OnGetValue;
    std::function<void(TVXTableView* Sender)> OnSelectionChange;

    // Selects the row under a point of the body (scroll offset included) as a tap does.
    void Tap(QPointF ponto);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    friend class TVXTablePainter;
    void reconstruirCabecalho();
    void dispor();
    void desenharLinhas(QPainter& p, int offset, QSizeF tamanho);
    void pintarCorpo(QPainter& p, const QRect& area);
    int deslocamento() const;

    QJsonArray FRows;
    int FRowCount = 0;
    int FSelectedIndex = -1;
    TVXTableViewColumnList FColumns;
    TVXTableViewConfig FConfig;
    QFont FFont;
    QList<qreal> FLarguras;
    TVXHeader* FHeader;
    TVXScrollBox* FScroll;
    TVXTablePainter* FPainter;
    QImage FBuffer;
    bool FBufferValido = false;
    int FBufferOffset = -1;
    QPainter* FCanvas = nullptr;
    bool FCabecalhoProprio = true;
};
