#pragma once

#include "app/AppError.h"

#include <QByteArrayView>
#include <QString>

// A member holding a number no double can hold: NaN, an infinity, or a value beyond the doubles' range
// ("1e309", "1e-400"), written as a number or as text. The JSON readers never read such a value as 0 or
// infinity: a price or a commission the server cannot have meant is refused.
class NumeroIrrepresentavel : public AppError {
public:
    NumeroIrrepresentavel(const QString& key, const QString& texto);
    const QString& membro() const { return FMembro; }
    const QString& texto() const { return FTexto; }

private:
    QString FMembro, FTexto;
};

// True for the text of such a number (surrounding spaces and a leading "+" allowed).
bool NumeroForaDoAlcance(QByteArrayView texto);
