/*
 * Edits a number in a line edit whose keys come from a shared pop-up pad or a hardware keyboard.
 * Both routes end in TeclaPad, which edits the text through inserir or removes a character. Typing
 * is free of range checks; Normalizar parses, limits and reformats the text when the pad closes or
 * the focus leaves. FPrimeiraTecla marks the time between opening the pad and the first key, when
 * a digit replaces the whole selected value.
 */
#include "TVXNumberEdit.h"

#include "TVXVirtualNumPad.h"
#include "Theme.h"
#include "app/Formatos.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

const QString TVXNumberEdit::Aceitos = QStringLiteral(".,0123456789");

TVXNumberEdit::TVXNumberEdit(QWidget* parent)
    : QLineEdit(parent)
    , DecimalSeparator(FormatSettings.DecimalSeparator) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No system keyboard: the field takes its input from the pad only.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setFont(Theme::font(17));
    setFrame(false);
    setTextMargins(10, 0, 10, 0);
    setMinimumHeight(40);
    // paintEvent draws the rounded box before the base class draws the text, so the base colour
    // must not cover it.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
}

QString TVXNumberEdit::formatar(double valor) const {
    // A FixedSize of 3 with 2 decimals gives the mask "000.00". The mask itself uses a dot; the
    // field's own separator goes in through the format settings.
    QString mascara = FixedSize > 0 ? QString(FixedSize, QLatin1Char('0')) : QStringLiteral("#0");
    if (DecimalPlaces > 0) mascara += QLatin1Char('.') + QString(DecimalPlaces, QLatin1Char('0'));
    TFormatSettings fs = FormatSettings;
    fs.DecimalSeparator = DecimalSeparator;
    return FormatFloat(mascara, valor, fs);
}

double TVXNumberEdit::Value() const {
    double valor = 0;
    return TryStrToFloat(text(), valor) ? valor : 0;
}

void TVXNumberEdit::setValue(double valor) {
    // Values set from code, and those rewritten by Normalizar, do not emit textChanged; typed keys
    // do, through setText.
    const QSignalBlocker bloqueio(this);
    setText(formatar(valor));
}

void TVXNumberEdit::Normalizar() {
    TFormatSettings fs = FormatSettings;
    fs.DecimalSeparator = DecimalSeparator;
    double valor = 0;
    // Unreadable text counts as 0 and then goes through the limits, so with a minimum of 5 it
    // becomes 5.
    if (!TryStrToFloat(text(), valor, fs)) valor = 0;
    if (UseMaxValue && valor > MaxValue)
        valor = MaxValue;
    else if (UseMinValue && valor < MinValue)
        valor = MinValue;
    setValue(valor);
}

void TVXNumberEdit::ShowKeyboard() {
    if (ReadOnly) return;
    TVXVirtualNumPad* pad = TVXVirtualNumPad::Instancia();
    // The pad is shared between fields, so its callbacks are pointed at this one at each opening.
    pad->OnButtonClick = [this](TVXVirtualNumPad*, int KeyCode) { TeclaPad(KeyCode); };
    pad->OnClosePopup = [this](TVXPopup*) {
        Normalizar();
        if (OnCloseKeyboard) OnCloseKeyboard(this);
    };
    selectAll();
    FPrimeiraTecla = true;
    pad->Abrir(this);
}

void TVXNumberEdit::inserir(const QString& texto) {
    // The first key after opening replaces the selected text; later keys go in at the caret.
    QString atual = text();
    int cursor = cursorPosition();
    if (FPrimeiraTecla && hasSelectedText()) {
        cursor = selectionStart();
        atual.remove(cursor, selectedText().size());
    }
    // Checked after the selection is removed: a separator typed over a fully selected "1,5" is
    // accepted, while a second one in "1,5" is ignored.
    if (texto == QString(DecimalSeparator) && atual.contains(DecimalSeparator)) {
        return;
    }
    atual.insert(cursor, texto);
    setText(atual);
    // setText puts the caret at the end, so it is moved back behind the inserted text.
    setCursorPosition(cursor + texto.size());
}

void TVXNumberEdit::TeclaPad(int KeyCode) {
    if (ReadOnly) return;
    switch (KeyCode) {
    case TVXVirtualNumPad::KeyBackspace: {
        // Backspace does not clear the selection: with "125" fully selected it removes the 5 and
        // leaves "12". The selection's end must be read before deselecting.
        const int cursor = hasSelectedText() ? selectionEnd() : cursorPosition();
        deselect();
        if (cursor > 0) {
            QString atual = text();
            atual.remove(cursor - 1, 1);
            setText(atual);
            setCursorPosition(cursor - 1);
        }
        break;
    }
    case TVXVirtualNumPad::KeyReturn:
        TVXVirtualNumPad::Instancia()->ClosePopup();
        if (Search && OnSearch) OnSearch(this);
        break;
    case TVXVirtualNumPad::KeyComma:
        inserir(QString(DecimalSeparator));
        break;
    default:
        if (KeyCode >= '0' && KeyCode <= '9') inserir(QString(QChar(KeyCode)));
    }
    // Any key ends the replacing phase, even Backspace, so the next digit is added to what
    // remains.
    FPrimeiraTecla = false;
}

void TVXNumberEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Opening the pad again for the same field would reselect the text and restart the first-key
    // phase in the middle of typing.
    if (!TVXVirtualNumPad::Instancia()->isOpen() || TVXVirtualNumPad::Instancia()->Target != this)
        ShowKeyboard();
}

void TVXNumberEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    Normalizar();
}

void TVXNumberEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    TVXVirtualNumPad* pad = TVXVirtualNumPad::Instancia();
    if (!pad->isOpen() || pad->Target != this)
        ShowKeyboard();
    else if (FPrimeiraTecla)
        selectAll(); // the press moved the caret; the whole text stays selected until the first key
}

void TVXNumberEdit::keyPressEvent(QKeyEvent* e) {
    // A hardware keyboard (the desktop) types through the same rules as the pad.
    if (e->key() == Qt::Key_Backspace) {
        TeclaPad(TVXVirtualNumPad::KeyBackspace);
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        TeclaPad(TVXVirtualNumPad::KeyReturn);
    } else if (e->text() == QLatin1String(",") || e->text() == QLatin1String(".")) {
        TeclaPad(TVXVirtualNumPad::KeyComma);
    } else if (e->text().size() == 1 && e->text().at(0).isDigit()) {
        // TeclaPad accepts just '0' to '9', so digits of other scripts are dropped there. Keys
        // matching no branch are swallowed, which keeps letters out.
        TeclaPad(e->text().at(0).unicode());
    } else if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Home ||
               e->key() == Qt::Key_End || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(e);
    }
}

void TVXNumberEdit::paintEvent(QPaintEvent* e) {
    {
        // The inner block ends this painter before QLineEdit opens its own; a widget can have one
        // active painter at a time.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool ativo = hasFocus() || (TVXVirtualNumPad::Instancia()->isOpen() &&
                                          TVXVirtualNumPad::Instancia()->Target == this);
        p.setPen(QPen(ativo ? Theme::accent : QColor(0xFFC8CDD2), ativo ? 2 : 1));
        p.setBrush(ReadOnly ? Theme::background : Theme::surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    QLineEdit::paintEvent(e);
}
