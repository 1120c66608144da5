/*
 * Shows one shared pad of twelve keys next to a number field and reports presses as key codes
 * through OnButtonClick. Abrir drives it: it picks the kind from the field, colocar finds the
 * position and the side of the callout, dispor lays out the keys, and then the popup opens. The
 * order matters, because dispor and paintEvent both depend on the callout direction that colocar
 * leaves in FBicoParaCima.
 */
#include "TVXVirtualNumPad.h"

#include "FuncoesTela.h"
#include "TVXImageList.h"
#include "TVXNumberEdit.h"
#include "Theme.h"

#include <QPainter>
#include <QPainterPath>

TVXVirtualButton::TVXVirtualButton(QWidget* parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFont(Theme::font(22));
}

void TVXVirtualButton::paintEvent(QPaintEvent*) {
    // A blank key keeps its cell in the grid but draws nothing.
    if (ButtonType == TVXVirtualButtonType::Blank) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tecla = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(tecla.translated(0, 1), 6, 6);
    p.setBrush(isDown() ? QColor(0xFFDDE3E8) : QColor(Qt::white));
    p.drawRoundedRect(tecla, 6, 6);
    if (ButtonType == TVXVirtualButtonType::Image) {
        const QSizeF tam(26, 26);
        p.drawImage(QRectF(tecla.center() - QPointF(tam.width() / 2, tam.height() / 2), tam), Image);
        return;
    }
    p.setPen(Theme::text);
    p.setFont(font());
    p.drawText(tecla, Qt::AlignCenter, text());
}

TVXVirtualNumPad* TVXVirtualNumPad::Instancia() {
    // The QPointer turns null when the pad is destroyed, so the next call creates a new one.
    static QPointer<TVXVirtualNumPad> pad;
    if (!pad) pad = new TVXVirtualNumPad;
    return pad;
}

TVXVirtualNumPad::TVXVirtualNumPad(QWidget* parent)
    : TVXPopup(parent) {
    resize(int(Largura), int(Altura));
    const char* textos[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", ""};
    for (int i = 0; i < 12; ++i) {
        auto* tecla = new TVXVirtualButton(this);
        tecla->setText(QLatin1String(textos[i]));
        // Digit keys use their character code, so "7" sends 55. The two empty texts give 0 until
        // keys 9 and 11 are set up below.
        tecla->KeyCode = textos[i][0];
        // The code is read at the time of the click, so setKind can change a key without
        // connecting it again.
        connect(tecla, &QAbstractButton::clicked, this, [this, tecla] {
            if (OnButtonClick) OnButtonClick(this, tecla->KeyCode);
        });
        FTeclas.append(tecla);
    }
    FTeclas[11]->ButtonType = TVXVirtualButtonType::Image;
    FTeclas[11]->KeyCode = KeyBackspace;
    FTeclas[11]->Image = TVXImageList::Padrao()->SourceImage(QStringLiteral("backspace"));
    // Fills in key 9, so it has to run after all the keys exist.
    setKind(FKind);
}

// Only key 9, at the bottom left, depends on the kind. Its text and picture are cleared first so
// nothing of the previous kind remains. Integer and search send the same code and differ in the
// picture.
void TVXVirtualNumPad::setKind(TVXVirtualNumPadType kind) {
    FKind = kind;
    TVXVirtualButton* decima = FTeclas[9];
    decima->setText(QString());
    decima->Image = QImage();
    switch (kind) {
    case TVXVirtualNumPadType::ntInteger:
        decima->ButtonType = TVXVirtualButtonType::Image;
        decima->Image = TVXImageList::Padrao()->SourceImage(QStringLiteral("return"));
        decima->KeyCode = KeyReturn;
        break;
    case TVXVirtualNumPadType::ntFloat:
        decima->ButtonType = TVXVirtualButtonType::Text;
        decima->setText(QStringLiteral(","));
        decima->KeyCode = KeyComma;
        break;
    case TVXVirtualNumPadType::ntSearch:
        decima->ButtonType = TVXVirtualButtonType::Image;
        decima->Image = TVXImageList::Padrao()->SourceImage(QStringLiteral("search"));
        decima->KeyCode = KeyReturn;
        break;
    }
    decima->update();
}

// Key 9 changes its code with the kind, so a lookup depends on the current kind; an unmatched code
// gives null.
TVXVirtualButton* TVXVirtualNumPad::Tecla(int KeyCode) const {
    for (TVXVirtualButton* t : FTeclas)
        if (t->KeyCode == KeyCode) return t;
    return nullptr;
}

void TVXVirtualNumPad::Abrir(TVXNumberEdit* campo) {
    // Must be set before colocar, which measures this field.
    Target = campo;
    Background = campo->KeyboardColor;
    // Search takes precedence over decimal places.
    setKind(campo->Search              ? TVXVirtualNumPadType::ntSearch
            : campo->DecimalPlaces > 0 ? TVXVirtualNumPadType::ntFloat
                                       : TVXVirtualNumPadType::ntInteger);
    PlacementTarget = campo;
    Placement = TPlacement::Absolute;
    QWidget* form = FormularioDe(campo);
    colocar(form);
    dispor();
    Popup(form, false);
}

void TVXVirtualNumPad::colocar(QWidget* form) {
    // Centred below the field, callout up; above it when that passes the bottom of the form; moved
    // sideways when it passes the form's left or right edge, the callout still pointing at the field.
    const QRect campo(Target->mapTo(form, QPoint(0, 0)), Target->size());
    const int largura = width(), altura = height();
    const int centroCampo = campo.x() + campo.width() / 2;
    int x = centroCampo - largura / 2;
    // QRect::bottom() is the last row inside the field: top 100 and height 40 give 139, so the pad
    // starts at 140.
    int y = campo.bottom() + 1;
    FBicoParaCima = true;
    if (y + altura > form->height()) {
        y = campo.top() - altura;
        FBicoParaCima = false;
    }
    // A field at x = 10, 60 wide, under a pad 300 wide gives 40 - 150 = -110, so the pad moves to
    // 10 and the callout points at 30, before the limit below.
    if (x < 0) x = campo.left();
    if (x + largura > form->width()) x = form->width() - largura;
    FPosicao = QPoint(x, y);
    // Keeps the whole base of the callout on the panel's straight edge, clear of the corner radius
    // of 5.
    const qreal margem = (Largura - LarguraPainel) / 2 + LarguraBico / 2 + 5;
    FBicoX = qBound<qreal>(margem, centroCampo - x, Largura - margem);
}

// Meaningful only after colocar has run for the current field.
QPoint TVXVirtualNumPad::Posicao(QWidget*) const {
    return FPosicao;
}

void TVXVirtualNumPad::dispor() {
    const qreal x0 = (Largura - LarguraPainel) / 2 + (LarguraPainel - 3 * LarguraTecla) / 2;
    const qreal topoPainel = (Altura - AlturaPainel) / 2;
    // The callout takes its length from the panel height; when it points up, the body and the keys
    // move down by that length.
    const qreal corpoTopo = topoPainel + (FBicoParaCima ? ComprimentoBico : 0);
    const qreal corpoAltura = AlturaPainel - ComprimentoBico;
    const qreal y0 = corpoTopo + (corpoAltura - 4 * AlturaTecla) / 2;
    for (int i = 0; i < FTeclas.size(); ++i) {
        // Key 10, the "0", falls in column 1, row 3.
        const int coluna = i % 3, linha = i / 3;
        FTeclas[i]->setGeometry(
            QRectF(x0 + coluna * LarguraTecla, y0 + linha * AlturaTecla, LarguraTecla, AlturaTecla).toRect());
    }
}

void TVXVirtualNumPad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal esquerda = (Largura - LarguraPainel) / 2;
    const qreal topoPainel = (Altura - AlturaPainel) / 2;
    const qreal corpoAltura = AlturaPainel - ComprimentoBico;
    const QRectF corpo(esquerda, topoPainel + (FBicoParaCima ? ComprimentoBico : 0), LarguraPainel,
                       corpoAltura);
    QPainterPath forma;
    forma.addRoundedRect(corpo, 5, 5);
    QPainterPath bico;
    const qreal meio = LarguraBico / 2;
    if (FBicoParaCima) {
        // The base reaches 1 pixel into the body so that united() merges both shapes into a single
        // outline with no line between them.
        bico.moveTo(FBicoX - meio, corpo.top() + 1);
        bico.lineTo(FBicoX, corpo.top() - ComprimentoBico);
        bico.lineTo(FBicoX + meio, corpo.top() + 1);
    } else {
        bico.moveTo(FBicoX - meio, corpo.bottom() - 1);
        bico.lineTo(FBicoX, corpo.bottom() + ComprimentoBico);
        bico.lineTo(FBicoX + meio, corpo.bottom() - 1);
    }
    bico.closeSubpath();
    forma = forma.united(bico);
    // Drawn before the panel, which then covers the part of the shadow beneath it.
    Theme::paintCardShadow(p, corpo, 5);
    p.setPen(QPen(QColor(0xFFC8CDD2), 1));
    p.setBrush(Background);
    p.drawPath(forma);
}
