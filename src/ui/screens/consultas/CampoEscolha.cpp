#include "CampoEscolha.h"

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
    if (!isEnabled() || !rect().contains(e->position().toPoint())) return;
    FAbrir([this](const QString& codigo, const QString& descricao) { Escolher(codigo, descricao); });
}

TouchLineEdit* CampoData(const QString& nome) {
    auto* campo = new TouchLineEdit;
    campo->setObjectName(nome);
    campo->setInputMask(QStringLiteral("99/99/9999;_"));
    return campo;
}

QString TextoData(const QLineEdit* campo) {
    const QString texto = campo->text().trimmed();
    return texto == QLatin1String("//") ? QString() : texto;
}
