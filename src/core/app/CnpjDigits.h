#pragma once

#include <QString>

// A CNPJ (or CPF) as the system compares and stores it: its letters and digits only, letters in upper
// case, so "12.345.678/0001-95" and "12345678000195" are the same person and alphanumeric CNPJs pass.
QString CnpjDigits(const QString& cnpj);
