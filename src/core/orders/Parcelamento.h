#pragma once

#include <QList>
#include <QString>

class TPedido;

// Installments are days after the issue date; no amount is kept per installment.

// `quantidade` installments `intervalo` days apart (fractions cut off) whose average is the term's
// average `prazoMedio`. Raises AppError with the message for the user when that cannot be done.
QList<int> GerarParcelas(double quantidade, double intervalo, int prazoMedio);
// Empty when the days may be taken into an order whose term has that average, else the message.
QString VerificarParcelas(const QList<int>& dias, int prazoMedio);
// Checks the days against the order's payment term and, when they pass, makes them the order's
// installments in that order. Gives the check's message.
QString DefinirParcelas(TPedido& pedido, const QList<int>& dias);
