/*
 * Spreads installments around a payment term's average and checks lists of days before they
 * replace an order's installments.
 */
#include "Parcelamento.h"

#include "OrderModule.h"
#include "app/AppError.h"
#include "uPedido.h"

#include <cmath>
#include <numeric>

QList<int> GerarParcelas(double quantidade, double intervalo, int prazoMedio) {
    const int n = int(std::trunc(quantidade));
    const int i = int(std::trunc(intervalo));
    if (n <= 0)
        throw AppError(QStringLiteral("Erro ao gerar as parcelas. A quantidade deve ser maior que zero."));
    const double m = prazoMedio;
    // Solves for the first day that gives the mean m: 3 installments 30 days apart around 60 start
    // at 30, so 30, 60, 90. A fraction is cut: 2 at 15 days around 30 give 22.5, hence 22 and 37.
    const int primeira = int(std::trunc((n * m - (n - 1) * 0.5 * n * i) / n));
    if (primeira < 0)
        throw AppError(QStringLiteral(
            "Erro ao gerar as parcelas. Diminua a quantidade de parcelas ou o intervalo de dias."));
    QList<int> dias;
    for (int k = 0; k < n; ++k)
        dias << primeira + k * i;
    return dias;
}

QString VerificarParcelas(const QList<int>& dias, int prazoMedio) {
    if (dias.isEmpty()) return QStringLiteral("É necessário gerar ao menos uma parcela para continuar.");
    // The 0.0 start keeps the sum in floating point: 30 and 31 average 30.5 and fail a limit of
    // 30.
    const double media = std::accumulate(dias.begin(), dias.end(), 0.0) / dias.size();
    if (media > prazoMedio)
        return QStringLiteral("A média dos prazos deve ser de até %1 dias").arg(prazoMedio);
    return {};
}

QString DefinirParcelas(TPedido& pedido, const QList<int>& dias) {
    const QString mensagem = VerificarParcelas(dias, pedido.dm().PrazoPagamento().PrazoMedio);
    if (!mensagem.isEmpty()) return mensagem;
    // Cleared only after the check, so refused days leave the current installments alone.
    pedido.Parcelas().Clear();
    for (int d : dias)
        pedido.Parcelas().Add({0, d});
    return {};
}
