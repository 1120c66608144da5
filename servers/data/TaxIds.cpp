/*
 * Completes Brazilian tax numbers with their two modulo 11 check digits, the second computed over
 * the base plus the first, and generates random ones from a DemoRandom.
 */
#include "data/TaxIds.h"

namespace servers {

namespace {

// Expects digits only and a weight for every digit. For the CPF base 123456789 the sum is 210,
// rest 1, digit 0; then 1234567890 gives 255, rest 2, digit 9, hence 12345678909.
QChar checkDigit(const QString& base, const QList<int>& weights) {
    int sum = 0;
    for (int i = 0; i < base.size(); ++i)
        sum += (base.at(i).unicode() - '0') * weights.at(i);
    const int rest = sum % 11;
    return QChar('0' + (rest < 2 ? 0 : 11 - rest));
}

} // namespace

QString CompletarCNPJ(const QString& doze) {
    QString cnpj = doze;
    cnpj += checkDigit(cnpj, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    cnpj += checkDigit(cnpj, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return cnpj;
}

QString CompletarCPF(const QString& nove) {
    QString cpf = nove;
    cpf += checkDigit(cpf, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    cpf += checkDigit(cpf, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return cpf;
}

// Head office ("0001") of a random root, never a run of one digit.
QString GerarCNPJ(DemoRandom& random) {
    QString root;
    do
        root = random.digits(8);
    while (root.count(root.at(0)) == root.size());
    return CompletarCNPJ(root + QStringLiteral("0001"));
}

// A base of one repeated digit is drawn again, so the number of draws can vary with the seed.
QString GerarCPF(DemoRandom& random) {
    QString base;
    do
        base = random.digits(9);
    while (base.count(base.at(0)) == base.size());
    return CompletarCPF(base);
}

} // namespace servers
