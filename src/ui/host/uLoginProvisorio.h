#pragma once

#include "toolkit/uPadrao.h"

// Stands where the login screen will be: the splash hands over to it until the login arrives.
class TfrmLoginProvisorio : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmLoginProvisorio(QWidget* parent = nullptr);
    static inline const QString Aviso =
        QStringLiteral("A tela de login ainda não está disponível nesta versão.");

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* FCartao;
};
