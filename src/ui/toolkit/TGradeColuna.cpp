/*
 * Draws and handles a strip of twelve equal bands, a label and eleven cells, from which a quantity
 * is picked. A release is mapped to a cell by CelulaEm; the first ten cells give their own index
 * as the value, the last opens the number field. Both routes end in alterar, which stores and
 * reports, while setValor stores without reporting. Painting and hit testing share alturaCelula,
 * so what is drawn matches what is tapped.
 */
#include "TGradeColuna.h"

#include "TVXNumberEdit.h"
#include "Theme.h"

#include <QMouseEvent>
#include <QPainter>

TGradeColuna::TGradeColuna(QWidget* parent)
    : QWidget(parent)
    , FCampo(new TVXNumberEdit(this)) {
    FCampo->DecimalPlaces = 0;
    FCampo->UseMinValue = true;
    FCampo->MinValue = 0;
    FCampo->hide();
    // Closing the keyboard is what commits the typed number; until then FValor keeps the old one.
    FCampo->OnCloseKeyboard = [this](TVXNumberEdit* campo) {
        campo->hide();
        alterar(int(campo->Value()));
    };
}

void TGradeColuna::setNumero(const QString& numero) {
    FNumero = numero;
    update();
}

void TGradeColuna::setValor(int valor) {
    FValor = std::max(valor, 0);
    update();
}

void TGradeColuna::setReadOnly(bool valor) {
    FReadOnly = valor;
    update();
}

int TGradeColuna::alturaCelula() const {
    // The extra band is the label. The minimum of 1 keeps CelulaEm from dividing by zero on a very
    // low widget.
    return std::max(height() / (Celulas + 1), 1);
}

QRect TGradeColuna::RetanguloCelula(int celula) const {
    const int h = alturaCelula();
    return QRect(0, (celula + 1) * h, width(), h);
}

int TGradeColuna::CelulaEm(QPoint ponto) const {
    if (!rect().contains(ponto)) return -1;
    // With 36-pixel bands, y = 80 gives 80 / 36 - 1 = cell 1, and the label gives -1. Pixels left
    // over by the integer division can give 11 at the bottom, which the range check turns into -1.
    const int celula = ponto.y() / alturaCelula() - 1;
    return celula >= 0 && celula < Celulas ? celula : -1;
}

QSize TGradeColuna::sizeHint() const {
    return QSize(64, AlturaCelula * (Celulas + 1));
}

void TGradeColuna::resizeEvent(QResizeEvent*) {
    // The field lies over the last cell with the same 2-pixel inset that paintEvent uses.
    FCampo->setGeometry(RetanguloCelula(Celulas - 1).adjusted(2, 2, -2, -2));
}

void TGradeColuna::mouseReleaseEvent(QMouseEvent* e) {
    const int celula = CelulaEm(e->position().toPoint());
    if (FReadOnly || celula < 0) return;
    if (celula < Celulas - 1)
        alterar(celula);
    else
        abrirCampo();
}

void TGradeColuna::abrirCampo() {
    // A value that has its own quick-pick cell starts the field at 0; 25 starts it at 25.
    FCampo->setValue(FValor < 10 ? 0 : FValor);
    FCampo->show();
    FCampo->setFocus();
    FCampo->ShowKeyboard();
}

void TGradeColuna::alterar(int novo) {
    novo = std::max(novo, 0);
    const int antigo = FValor;
    if (novo == antigo) return;
    // Stored before the report, so a handler that reads Valor() gets the new value.
    setValor(novo);
    if (OnChange) OnChange(this, Coluna, antigo, novo);
}

void TGradeColuna::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int h = alturaCelula();
    const QRect topo(0, 0, width(), h);
    p.fillRect(topo, Theme::titleFill);
    p.setPen(Theme::text);
    p.setFont(Theme::font(std::min(16, h / 2), true));
    p.drawText(topo, Qt::AlignCenter, FNumero);

    // 9 selects cell 9, while 10 and everything above select the last cell, index 10.
    const int selecionada = FValor < Celulas - 1 ? FValor : Celulas - 1;
    p.setFont(Theme::font(std::min(15, h / 2)));
    for (int c = 0; c < Celulas; ++c) {
        const QRect r = RetanguloCelula(c).adjusted(2, 2, -2, -2);
        const bool marcada = c == selecionada;
        p.setPen(Qt::NoPen);
        p.setBrush(marcada ? (FReadOnly ? Theme::dimText : Theme::accent) : Theme::surface);
        p.drawRoundedRect(r, 4, 4);
        p.setPen(marcada ? QColor(Qt::white) : (FReadOnly ? Theme::line : Theme::text));
        QString texto =
            c < Celulas - 1 ? QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')) : QStringLiteral("…");
        if (c == Celulas - 1 && FValor > 9) texto = QString::number(FValor);
        p.drawText(r, Qt::AlignCenter, texto);
    }
    p.setPen(Theme::line);
    p.setBrush(Qt::NoBrush);
    // An outline one pixel wide is drawn past the right and bottom of its rectangle, so it is
    // pulled in to stay visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
