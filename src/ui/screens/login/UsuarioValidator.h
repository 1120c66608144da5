#pragma once

#include <QValidator>

// The login's user field holds the CNPJ as its 14 digits: a CNPJ typed or pasted with its punctuation
// ("97.964.870/0001-12") loses the dots, slash, hyphen and spaces, and what passes 14 characters is cut.
class UsuarioValidator : public QValidator {
    Q_OBJECT
public:
    static constexpr int MaxUsuario = 14;
    using QValidator::QValidator;
    State validate(QString& texto, int& posicao) const override;
};
