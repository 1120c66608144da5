/*
 * Shows a scrolling column of tappable rows, each painting its own picture and text beside a check
 * mark. A tap travels from the row's mouse events through OnTap to the list, which updates the
 * checks and then raises OnCheckChange. The check state lives in each row's mark, not in a
 * separate selection, so the queries read it from there. Adding, clearing, hiding or resizing ends
 * in empilhar(), which places the rows.
 */
#include "CheckListView.h"

#include "TVXCheckImage.h"
#include "Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

namespace {
constexpr int kMargemCheck = 16;
constexpr int kCheck = 30;
constexpr int kMiniatura = 56;
constexpr int kMargemImagem = 6;
} // namespace

CheckListRow::CheckListRow(QWidget* parent, int altura)
    : QWidget(parent)
    , Check(new TVXCheckImage(this)) {
    // empilhar() stacks the rows by this height, so rows of different heights can share a list.
    setFixedHeight(altura);
    // The whole row answers the tap; the check mark only shows the state.
    Check->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CheckListRow::resizeEvent(QResizeEvent*) {
    Check->setGeometry(kMargemCheck, (height() - kCheck) / 2, kCheck, kCheck);
}

void CheckListRow::mousePressEvent(QMouseEvent*) {
    FPressionado = true;
    update();
}

void CheckListRow::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the row cancels the tap, so a press can be abandoned by sliding off.
    const bool toque = FPressionado && rect().contains(e->position().toPoint());
    FPressionado = false;
    update();
    if (toque && OnTap) OnTap(this);
}

void CheckListRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Check->Checked() ? QColor(0xFFEEF5FE) : Theme::surface);
    if (FPressionado) p.fillRect(rect(), Theme::pressed);
    p.setPen(Theme::line);
    p.drawLine(QPointF(kMargemCheck, height() - 0.5), QPointF(width(), height() - 0.5));

    // Content starts at 16 + 30 + 14 = 60; a thumbnail moves the text on to 60 + 56 + 12 = 128.
    qreal x = kMargemCheck + kCheck + 14;
    if (!Imagem.isNull()) {
        QRectF area(x, (height() - kMiniatura) / 2.0, kMiniatura, kMiniatura);
        if (ImagemLarga)
            area = QRectF(x, kMargemImagem, width() - x - kMargemCheck, height() - 2 * kMargemImagem);
        else
            x += kMiniatura + 12;
        // Scaling keeps the proportions and also enlarges small pictures; the result is centred in
        // its area. A 100 x 50 picture in the 56 px square becomes 56 x 28.
        const QSizeF tam = Imagem.deviceIndependentSize().scaled(area.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(area.center() - QPointF(tam.width() / 2, tam.height() / 2), tam), Imagem);
        // A wide picture takes the room of the text, so neither title nor detail is painted.
        if (ImagemLarga) return;
    }
    const qreal largura = width() - x - 12;
    // When the title is drawn as a table, the detail line is not painted.
    if (pintarCampos(p, x, largura)) return;
    const QFont fonteTitulo = Theme::font(16, true);
    const QFont fonteDetalhe = Theme::font(13);
    const QFontMetricsF fmTitulo(fonteTitulo), fmDetalhe(fonteDetalhe);
    const QStringList linhas = Titulo.split(QLatin1Char('\n'));
    const qreal alturaTitulo = linhas.size() * fmTitulo.height();
    const qreal alturaDetalhe = Detalhe.isEmpty() ? 0 : fmDetalhe.height() + 2;
    // Title lines and detail are centred as one block; an empty detail adds no height.
    qreal y = (height() - alturaTitulo - alturaDetalhe) / 2;
    p.setFont(fonteTitulo);
    p.setPen(Theme::text);
    for (const QString& linha : linhas) {
        p.drawText(QRectF(x, y, largura, fmTitulo.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   Theme::elide(fmTitulo, linha, largura));
        y += fmTitulo.height();
    }
    if (Detalhe.isEmpty()) return;
    p.setFont(fonteDetalhe);
    p.setPen(Theme::dimText);
    p.drawText(QRectF(x, y + 2, largura, fmDetalhe.height()), Qt::AlignLeft | Qt::AlignVCenter,
               Theme::elide(fmDetalhe, Detalhe, largura));
}

bool CheckListRow::pintarCampos(QPainter& p, qreal x, qreal largura) {
    // A title made of "Label:   value" lines is shown as a small table: labels in one column, values in the
    // next.
    const QStringList linhas = Titulo.split(QLatin1Char('\n'));
    if (linhas.size() < 2) return false;
    // The label ends at the first colon and needs a space after it, so "Hora: 10:30" gives "Hora:"
    // and "10:30".
    static const QRegularExpression campo(QStringLiteral("^([^:]+:)\\s+(.*)$"));
    QList<QPair<QString, QString>> campos;
    for (const QString& linha : linhas) {
        const QRegularExpressionMatch m = campo.match(linha);
        // One line that does not fit rejects the whole table. Nothing has been painted by then, so
        // the caller can draw the plain title.
        if (!m.hasMatch()) return false;
        campos.append({m.captured(1), m.captured(2)});
    }
    const QFont fonteRotulo = Theme::font(13, true), fonteValor = Theme::font(15);
    const QFontMetricsF fmRotulo(fonteRotulo), fmValor(fonteValor);
    qreal colunaRotulo = 0;
    for (const auto& [rotulo, valor] : campos)
        colunaRotulo = qMax(colunaRotulo, fmRotulo.horizontalAdvance(rotulo));
    // The widest label plus 10 px sets where every value starts, which keeps the values aligned.
    colunaRotulo += 10;
    const qreal alturaLinha = fmValor.height() + 2;
    qreal y = (height() - alturaLinha * campos.size()) / 2;
    for (int i = 0; i < campos.size(); ++i) {
        const QRectF faixa(x, y, largura, alturaLinha);
        p.setFont(fonteRotulo);
        p.setPen(Theme::dimText);
        p.drawText(faixa, Qt::AlignLeft | Qt::AlignVCenter, campos[i].first);
        // The first value is bold, as the heading of the row; the eliding below measures with
        // whichever font was set here.
        p.setFont(i == 0 ? Theme::font(15, true) : fonteValor);
        p.setPen(Theme::text);
        p.drawText(faixa.adjusted(colunaRotulo, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   Theme::elide(QFontMetricsF(p.font()), campos[i].second, largura - colunaRotulo));
        y += alturaLinha;
    }
    return true;
}

CheckListView::CheckListView(QWidget* parent)
    : TVXVertScrollBox(parent) {
    setScrollBars(bsVertical);
    // The scroll area must not size the content itself, because empilhar() does.
    setWidgetResizable(false);
    Content()->setAutoFillBackground(true);
    Content()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
}

int CheckListView::Add(const QString& titulo, const QString& detalhe, const QString& valor, int altura,
                       const QImage& imagem, bool imagemLarga) {
    auto* linha = new CheckListRow(Content(), altura);
    linha->Titulo = titulo;
    linha->Detalhe = detalhe;
    linha->Valor = valor;
    linha->Imagem = imagem;
    linha->ImagemLarga = imagemLarga;
    linha->OnTap = [this](CheckListRow* r) {
        // The index is looked up at the moment of the tap, from the row's current place in the
        // list.
        const int i = FLinhas.indexOf(r);
        // A tap checks the row; with several choices allowed it toggles it.
        setChecked(i, MultiSelect ? !IsChecked(i) : true);
        // In single selection, tapping the checked row leaves it checked and still raises this.
        // Calls to setChecked() from code do not.
        if (OnCheckChange) OnCheckChange(this, i);
    };
    FLinhas.append(linha);
    // Qt counts a new widget as hidden until it is shown, and empilhar() skips hidden rows, so
    // this must come first.
    linha->show();
    empilhar();
    return FLinhas.size() - 1;
}

void CheckListView::Clear() {
    qDeleteAll(FLinhas);
    FLinhas.clear();
    empilhar();
}

bool CheckListView::IsChecked(int indice) const {
    return indice >= 0 && indice < FLinhas.size() && FLinhas[indice]->Check->Checked();
}

void CheckListView::setChecked(int indice, bool marcado) {
    // An index outside the list is ignored.
    if (indice < 0 || indice >= FLinhas.size()) return;
    // Only checking clears the other rows; unchecking the current one can leave none checked.
    if (marcado && !MultiSelect)
        for (int i = 0; i < FLinhas.size(); ++i)
            if (i != indice && FLinhas[i]->Check->Checked()) {
                FLinhas[i]->Check->setChecked(false);
                FLinhas[i]->update();
            }
    FLinhas[indice]->Check->setChecked(marcado);
    FLinhas[indice]->update();
}

void CheckListView::UncheckAll() {
    // Rows hidden by a filter are unchecked as well, and OnCheckChange is not raised.
    for (CheckListRow* linha : FLinhas) {
        linha->Check->setChecked(false);
        linha->update();
    }
}

int CheckListView::CheckedIndex() const {
    for (int i = 0; i < FLinhas.size(); ++i)
        if (FLinhas[i]->Check->Checked()) return i;
    return -1;
}

QList<int> CheckListView::CheckedIndexes() const {
    QList<int> marcados;
    // Hidden rows are included, so a filter does not drop what was already checked.
    for (int i = 0; i < FLinhas.size(); ++i)
        if (FLinhas[i]->Check->Checked()) marcados.append(i);
    return marcados;
}

void CheckListView::setRowVisible(int indice, bool visivel) {
    if (indice < 0 || indice >= FLinhas.size()) return;
    FLinhas[indice]->setVisible(visivel);
    empilhar();
}

bool CheckListView::RowVisible(int indice) const {
    // isHidden() looks at the row's own flag, so the answer holds even while the list itself is
    // off screen.
    return indice >= 0 && indice < FLinhas.size() && !FLinhas[indice]->isHidden();
}

int CheckListView::VisibleCount() const {
    int n = 0;
    for (const CheckListRow* linha : FLinhas)
        n += linha->isHidden() ? 0 : 1;
    return n;
}

void CheckListView::empilhar() {
    const int largura = viewport()->width();
    int y = 0;
    for (CheckListRow* linha : FLinhas) {
        // Hidden rows take no space: with three 70 px rows and the second hidden, the third moves
        // up to y 70.
        if (linha->isHidden()) continue;
        linha->setGeometry(0, y, largura, linha->height());
        y += linha->height();
    }
    // The content is at least as tall as the viewport, so a short or empty list still fills it.
    Content()->resize(largura, qMax(y, viewport()->height()));
}

void CheckListView::resizeEvent(QResizeEvent* e) {
    TVXVertScrollBox::resizeEvent(e);
    // Row widths come from the viewport, so a new size means placing them again.
    empilhar();
}
