#pragma once

#include "customers/uCliente.h"
#include "toolkit/uDialogs.h"

#include <functional>

class QCheckBox;
class TouchLineEdit;

// "Cadastro de Contatos": one contact of the customer being registered — department (picked), name,
// phone, e-mail and whether it receives the invoices.
class TPopContato : public TPopDialog {
    Q_OBJECT
public:
    explicit TPopContato(QWidget* AOwner);

    // Opens on a copy of `contato`; OK checks it against `outros` (without the one at `substituido`) and
    // hands the contact to `aoConfirmar`.
    void Editar(const TContato& contato, QList<TContato> outros, int substituido,
                std::function<void(const TContato& contato)> aoConfirmar);

    // The connection the department picker reads.
    QString Conexao;
    TouchLineEdit* edtDepartamento;
    TouchLineEdit* edtNome;
    TouchLineEdit* edtFone;
    TouchLineEdit* edtEmail;
    QCheckBox* chkEnviarNf;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void escolherDepartamento();
    void confirmar();

    TContato FContato;
    QList<TContato> FOutros;
    int FSubstituido = -1;
    std::function<void(const TContato&)> FAoConfirmar;
};
