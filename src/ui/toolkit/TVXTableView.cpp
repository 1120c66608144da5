/*
 * Paints a table of JSON rows through an off-screen image that is one viewport high. Setters,
 * column changes and configuration changes end in UpdateBuffer, which marks that image stale; the
 * next paint of the body reaches pintarCorpo, which has desenharLinhas render it again. Scrolling
 * also forces a new image, because one image fits only one offset. Taps travel from the body
 * widget to Tap, which reports the cell and then selects the row. Layout, drawing and hit testing
 * share CalculateCols and RowSize, so they agree on where a cell lies.
 */
#include "TVXTableView.h"

#include "TVXHeader.h"
#include "TVXPageCover.h"
#include "TVXScrollBox.h"
#include "Theme.h"
#include "app/Formatos.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

// The body of the table: paints the buffer and turns a press followed by a release into a tap.
class TVXTablePainter : public QWidget {
public:
    TVXTablePainter(TVXTableView* dono)
        : FDono(dono) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        FDono->pintarCorpo(p, e->rect());
    }
    // The event stays accepted because the base handler is not called, so the matching release is
    // delivered to this widget.
    void mousePressEvent(QMouseEvent*) override { FPressionado = true; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The position is relative to the full-height body, so it already includes the scroll
        // offset that Tap expects.
        if (FPressionado && rect().contains(e->position().toPoint())) FDono->Tap(e->position());
        FPressionado = false;
    }

private:
    TVXTableView* FDono;
    bool FPressionado = false;
};

namespace {
Qt::Alignment alinhamento(TTextAlign horz, TTextAlign vert) {
    Qt::Alignment a;
    a |= horz == TTextAlign::Leading  ? Qt::AlignLeft
         : horz == TTextAlign::Center ? Qt::AlignHCenter
                                      : Qt::AlignRight;
    a |= vert == TTextAlign::Leading  ? Qt::AlignTop
         : vert == TTextAlign::Center ? Qt::AlignVCenter
                                      : Qt::AlignBottom;
    return a;
}

// Null, a missing field, an array or an object all give an empty string.
QString textoJson(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return FloatToStr(v.toDouble(), FormatoInvariante());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

const QColor kCorAlternada(0xFFEEEEEE);
const QColor kCorGrade(0xFFD5D5D5);
const QColor kCorSelecao(0xFF4682B4);
} // namespace

TVXTableView::TVXTableView(QWidget* parent)
    : QWidget(parent)
    , FFont(Theme::font(14))
    , FHeader(new TVXHeader(this))
    , FScroll(new TVXScrollBox(this))
    , FPainter(new TVXTablePainter(this)) {
    resize(300, 200);
    FScroll->setWidgetResizable(false);
    FScroll->setWidget(FPainter);
    FScroll->viewport()->setAutoFillBackground(true);
    FScroll->viewport()->setBackgroundRole(QPalette::Base);
    // Scrolling alone would repaint just the newly exposed strip; the whole body must be repainted
    // because the image is redrawn for the new offset.
    connect(FScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { FPainter->update(); });
    FColumns.OnChange = [this] { reconstruirCabecalho(); };
    FConfig.OnChange = [this] { reconstruirCabecalho(); };
    reconstruirCabecalho();
}

TVXTableView::~TVXTableView() = default;

void TVXTableView::LoadFromJson(const QJsonArray& linhas) {
    // The rows must be stored first, since setRowCount limits the count to their number.
    FRows = linhas;
    setRowCount(FRows.size());
}

void TVXTableView::ClearData() {
    FRows = QJsonArray();
    setRowCount(0);
}

void TVXTableView::setRowCount(int valor) {
    // With 10 rows loaded, 50 becomes 10 and -5 becomes 0. The selection is then dropped without
    // raising OnSelectionChange.
    FRowCount = qBound(0, valor, int(FRows.size()));
    FSelectedIndex = -1;
    dispor();
    UpdateBuffer(true);
}

// The index is stored unchecked: SelectedRow and the drawing code test the range, so -1 simply
// means no selection. The handler already sees the new index, and it runs even when the index is
// the same as before.
void TVXTableView::setSelectedIndex(int valor) {
    FSelectedIndex = valor;
    if (OnSelectionChange) OnSelectionChange(this);
    UpdateBuffer(true);
}

std::optional<QJsonObject> TVXTableView::SelectedRow() const {
    if (FSelectedIndex < 0 || FSelectedIndex >= FRowCount) return std::nullopt;
    return FRows.at(FSelectedIndex).toObject();
}

void TVXTableView::setFont(const QFont& fonte) {
    FFont = fonte;
    // Rows only grow here: a font 24 high with padding 3 needs 27, so the default 22 is raised to
    // 27, while a row size of 40 stays.
    const int minimo = QFontMetrics(fonte).height() + FConfig.CellPadding;
    if (FConfig.RowSize() < minimo) FConfig.setRowSize(minimo);
    UpdateBuffer(true);
}

QString TVXTableView::CellValue(int Row, int Col) const {
    QString valor = textoJson(FRows.at(Row).toObject().value(FColumns.Items(Col).FieldName));
    // The handler may replace the text, so a column whose field is not in the row can still show a
    // computed value.
    if (OnGetValue) OnGetValue(const_cast<TVXTableView*>(this), Col, valor, Row);
    return valor;
}

QString TVXTableView::DisplayText(int Col, const QString& valor) const {
    const QString& formato = FColumns.Items(Col).DisplayFormat;
    if (formato.isEmpty()) return valor;
    QString texto = valor;
    // JSON numbers are written with a point, so it is swapped for the configured decimal separator
    // before parsing. Text that does not parse is shown as "0", without the pattern.
    texto.replace(QLatin1Char('.'), FormatSettings.DecimalSeparator);
    double numero = 0;
    if (!TryStrToFloat(texto, numero)) return QStringLiteral("0");
    return FormatFloat(formato, numero);
}

// The expanding column gets what the others leave: in a width of 300, with fixed columns of 100
// and 50, it gets 150, and 0 if they already fill the space. Its own Width is ignored. An index
// outside the list, such as -1, leaves the widths as set.
QList<qreal> TVXTableView::CalculateCols() {
    const int expandir = FConfig.ExpandCol;
    qreal soma = 0;
    FLarguras.clear();
    for (int i = 0; i < FColumns.Count(); ++i) {
        FLarguras.append(FColumns.Items(i).Width);
        if (i != expandir) soma += FColumns.Items(i).Width;
    }
    if (expandir >= 0 && expandir < FColumns.Count()) {
        const qreal disponivel = FHeader->isVisible() ? FHeader->width() : width();
        FLarguras[expandir] = qMax<qreal>(0, disponivel - soma);
    }
    return FLarguras;
}

qreal TVXTableView::ContentWidth() {
    qreal soma = 0;
    for (qreal l : CalculateCols())
        soma += l;
    return soma;
}

void TVXTableView::reconstruirCabecalho() {
    FHeader->Clear();
    const QList<qreal> larguras = CalculateCols();
    for (int i = 0; i < FColumns.Count(); ++i) {
        TVXTableViewColumn& coluna = FColumns.Items(i);
        // The header receives the column's address, which stays valid while the list grows because
        // each column is allocated separately. Control is replaced on every rebuild, so it should
        // not be kept elsewhere.
        coluna.Control = FHeader->Add(coluna.Name, larguras[i], &coluna);
    }
    dispor();
    UpdateBuffer(true);
}

void TVXTableView::setScrollBars(bool visiveis) {
    FScroll->setScrollBars(
        visiveis ? TVXScrollBox::TScrollBars(TVXScrollBox::bsHorizontal | TVXScrollBox::bsVertical)
                 : TVXScrollBox::TScrollBars());
}

void TVXTableView::setOwnHeader(bool proprio) {
    FCabecalhoProprio = proprio;
    dispor();
}

void TVXTableView::setHitTest(bool ativo) {
    // The attribute covers child widgets too, so the header and the scroll box also stop receiving
    // the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents, !ativo);
}

void TVXTableView::dispor() {
    const bool cabecalho = FCabecalhoProprio && FConfig.HeaderVisible();
    const int altura = cabecalho ? FConfig.HeaderHeight() : 0;
    FHeader->setVisible(cabecalho);
    // The header must have its new width before ContentWidth is called below, since CalculateCols
    // measures the expanding column against it.
    FHeader->setGeometry(0, 0, width(), altura);
    FScroll->setGeometry(0, altura, width(), height() - altura);
    const QSize visivel = FScroll->maximumViewportSize();
    // The body is as tall as all rows together, 50 rows of 22 giving 1100, so the scroll bar gets
    // its range from it. It is at least as wide as the viewport.
    FPainter->resize(qMax<int>(visivel.width(), qCeil(ContentWidth())), FRowCount * FConfig.RowSize());
}

void TVXTableView::resizeEvent(QResizeEvent*) {
    // The first call gives the header its new width, so the rebuild computes the expanding column
    // from the current size.
    dispor();
    reconstruirCabecalho();
}

int TVXTableView::deslocamento() const {
    return FScroll->verticalScrollBar()->value();
}

// With false, the existing image is reused if its offset and size still match.
void TVXTableView::UpdateBuffer(bool Invalidate) {
    if (Invalidate) FBufferValido = false;
    FPainter->update();
}

void TVXTableView::ClearBuffer() {
    FBuffer = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    FBufferValido = false;
}

// Returns a new image and leaves FBuffer alone; pintarCorpo stores the result. At scale 2, a 300 x
// 150 area becomes 600 x 300 pixels, while the device pixel ratio lets drawing go on in logical
// units. The fill is needed because a new QImage holds undefined pixels.
QImage TVXTableView::getBitmap(qreal Scale) {
    const QSize tamanho(FPainter->width(), FScroll->viewport()->height());
    QImage imagem(tamanho * Scale, QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(Scale);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    desenharLinhas(p, deslocamento(), tamanho);
    return imagem;
}

void TVXTableView::pintarCorpo(QPainter& p, const QRect&) {
    const int offset = deslocamento();
    const QSize tamanho(FPainter->width(), FScroll->viewport()->height());
    const bool atual =
        FBufferValido && FBufferOffset == offset && FBuffer.deviceIndependentSize().toSize() == tamanho;
    // While LockBuffer is set the old image is kept even if stale. It is drawn at the offset it
    // was made for, so its rows stay in their place in the body.
    if (!atual && !LockBuffer) {
        FBuffer = getBitmap(EscalaCena(this));
        FBufferOffset = offset;
        FBufferValido = true;
    }
    p.drawImage(QPointF(0, FBufferOffset), FBuffer);
}

void TVXTableView::desenharLinhas(QPainter& p, int offset, QSizeF tamanho) {
    const int rs = FConfig.RowSize();
    const QList<qreal> larguras = CalculateCols();
    qreal larguraTotal = 0;
    for (qreal l : larguras)
        larguraTotal += l;
    const qreal umPixel = 1.0 / p.device()->devicePixelRatioF();
    const int primeira = offset / rs;
    // Offset 50, row size 22 and height 100 give rows 2 to 7 (2 + 4 + 2 = 8, exclusive). The extra
    // 2 covers the rows cut at the top and bottom edges.
    const int ultima = qMin(FRowCount, primeira + int(tamanho.height()) / rs + 2);
    p.setFont(FFont);
    const QFontMetricsF fm(FFont);
    // Set only during the cell loop, so DrawBitmap can be used from OnCellDraw and does nothing at
    // other times.
    FCanvas = &p;
    for (int r = primeira; r < ultima; ++r) {
        const qreal y = r * rs - offset;
        if (FConfig.AlternateRowColor && r % 2 == 1)
            p.fillRect(QRectF(0, y, larguraTotal, rs).adjusted(umPixel, umPixel, -umPixel, -umPixel),
                       kCorAlternada);
        qreal x = 0;
        for (int c = 0; c < larguras.size(); ++c) {
            const QRectF area(x, y, larguras[c], rs);
            x += larguras[c];
            const QString valor = CellValue(r, c);
            const QString texto = DisplayText(c, valor);
            bool padrao = true;
            // The handler receives the formatted text and clears `padrao` to take over the cell.
            // It should leave the font and clip as it found them, since only the pen is set again
            // for each cell.
            if (OnCellDraw) OnCellDraw(this, p, padrao, texto, area, r, c);
            if (!padrao) continue;
            const TVXTableViewColumn& coluna = FColumns.Items(c);
            const QRectF celula = area.adjusted(1, FConfig.CellPadding, -1, -FConfig.CellPadding);
            p.setPen(Qt::black);
            p.drawText(celula, alinhamento(coluna.HorzAlign, coluna.VertAlign),
                       Theme::elide(fm, texto, celula.width()));
        }
    }
    FCanvas = nullptr;
    if (FConfig.GridLines) {
        // Width 0 is a cosmetic pen: one device pixel at any scale.
        p.setPen(QPen(kCorGrade, 0));
        // Vertical lines stop under the last row: 3 rows of 22 in a height of 150 end at 66.
        const qreal fundo = qMin<qreal>(tamanho.height(), ultima * rs - offset);
        qreal x = 0;
        for (qreal l : larguras) {
            p.drawLine(QPointF(x, 0), QPointF(x, fundo));
            x += l;
        }
        p.drawLine(QPointF(x - umPixel, 0), QPointF(x - umPixel, fundo));
        for (int r = primeira; r < ultima; ++r) {
            const qreal y = (r + 1) * rs - offset - umPixel;
            p.drawLine(QPointF(0, y), QPointF(larguraTotal, y));
        }
    }
    // Painted last, as a translucent layer over text and grid, and skipped when the selected row
    // is out of view.
    if (FSelectedIndex >= primeira && FSelectedIndex < ultima) {
        QColor selecao = kCorSelecao;
        selecao.setAlphaF(0.5 * windowOpacity());
        p.fillRect(QRectF(0, FSelectedIndex * rs - offset, larguraTotal, rs), selecao);
    }
}

void TVXTableView::DrawBitmap(const QRectF& Area, const QImage& Bitmap) {
    if (!FCanvas) return;
    const QSizeF natural = Bitmap.deviceIndependentSize();
    // A 16 x 16 picture in a 100 x 22 cell at (0, 0) lands at (42, 3).
    const QRectF alvo(Area.center() - QPointF(natural.width() / 2, natural.height() / 2), natural);
    FCanvas->drawImage(alvo, Bitmap);
}

void TVXTableView::Tap(QPointF ponto) {
    if (Locked) return;
    const int linha = int(ponto.y() / FConfig.RowSize());
    if (linha < 0 || linha >= FRowCount) return;
    const QList<qreal> larguras = CalculateCols();
    qreal x = 0;
    for (int c = 0; c < larguras.size(); ++c) {
        x += larguras[c];
        // With widths 100 and 50, x = 120 passes 100 but not 150, so column 1 is hit. Right of the
        // last column no click is raised, yet the row is still selected.
        if (ponto.x() < x) {
            // The handler gets the row's own value, without OnGetValue or the display format, and
            // still sees the previous selection.
            if (OnCellClick)
                OnCellClick(this, c, textoJson(FRows.at(linha).toObject().value(FColumns.Items(c).FieldName)),
                            linha);
            break;
        }
    }
    setSelectedIndex(linha);
}
