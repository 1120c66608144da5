/*
 * Keeps ASCII letters and digits only; accented letters drop out and empty stays empty.
 */
#include "CnpjDigits.h"

QString CnpjDigits(const QString& cnpj) {
    QString digitos;
    digitos.reserve(cnpj.size());
    for (const QChar c : cnpj)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            digitos.append(c.toUpper());
    return digitos;
}
