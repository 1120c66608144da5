/*
 * Provides the filter inputs of the query screens: a read-only field filled by a picker, a
 * drop-down that opens from its text part, and a masked date field. A tap on TCampoEscolha calls
 * FAbrir with a callback to Escolher, which stores the code and shows the description. Limpar goes
 * through the same method, so code and text are emptied together.
 */
#include "CampoEscolha.h"

#include <QLineEdit>
#include <QMouseEvent>

TCampoEscolha::TCampoEscolha(const QString& nome, TAbrir abrir, QWidget* parent)
    : TouchLineEdit(parent)
    , FAbrir(std::move(abrir)) {
    setObjectName(nome);
    setReadOnly(true);
    setPlaceholderText(QStringLiteral("Todos"));
    setCursor(Qt::PointingHandCursor);
}

void TCampoEscolha::Escolher(const QString& codigo, const QString& descricao) {
    FCodigo = codigo;
    setText(descricao);
}

void TCampoEscolha::Limpar() {
    Escolher({}, {});
}

void TCampoEscolha::mouseReleaseEvent(QMouseEvent* e) {
    TouchLineEdit::mouseReleaseEvent(e);
    // Releasing outside the field, or on a disabled one, does not count as a tap.
    if (!isEnabled() || !rect().contains(e->position().toPoint())) return;
    // The callback holds this field, so the field must still exist when a choice is made.
    FAbrir([this](const QString& codigo, const QString& descricao) { Escolher(codigo, descricao); });
}

TListaEscolha::TListaEscolha(const QString& nome, const QStringList& itens, QWidget* parent)
    : TouchComboBox(parent) {
    setObjectName(nome);
    addItems(itens);
    lineEdit()->setReadOnly(true);
    lineEdit()->setCursor(Qt::PointingHandCursor);
}

bool TListaEscolha::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == lineEdit() && evento->type() == QEvent::MouseButtonRelease) {
        showPopup();
        // Consumes the release, so the line edit does not handle it as well.
        return true;
    }
    return TouchComboBox::eventFilter(alvo, evento);
}

TouchLineEdit* CampoData(const QString& nome) {
    auto* campo = new TouchLineEdit;
    campo->setObjectName(nome);
    campo->setInputMask(QStringLiteral("99/99/9999;_"));
    return campo;
}

QString TextoData(const QLineEdit* campo) {
    const QString texto = campo->text().trimmed();
    // The mask keeps its slashes in the text, so an untouched field reads "//". A partly typed
    // date is returned as it stands, for example "12//".
    return texto == QLatin1String("//") ? QString() : texto;
}
