/*
 * Reads numbers out of answers and condenses answer rows into chart points. PontosGrafico keeps
 * the leading rows in the order given, without sorting, so the caller's order decides which rows
 * end up in the sum.
 */
#include "GraficoPontos.h"

#include <QJsonObject>

double NumeroDaResposta(const QJsonValue& valor) {
    if (valor.isDouble()) return valor.toDouble();
    QString texto = valor.toVariant().toString().trimmed();
    // Only a comma marks the dots as thousands separators: "1.234,50" becomes "1234.50", while
    // "1234.5" keeps its dot.
    if (texto.contains(',')) texto = texto.remove('.').replace(',', '.');
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    return ok ? numero : 0;
}

QList<TPontoGrafico> PontosGrafico(const QJsonArray& dados, int maxRec, const QString& campoCor,
                                   const QString& campoValor, const QString& campoLabel) {
    QList<TPontoGrafico> pontos;
    QRgb ultimaCor = 0xFFFFFF;
    double outros = 0;
    for (int i = 0; i < dados.size(); ++i) {
        const QJsonObject linha = dados.at(i).toObject();
        const double valor = NumeroDaResposta(linha.value(campoValor));
        if (i >= maxRec) {
            outros += valor;
            continue;
        }
        TPontoGrafico p{linha.value(campoLabel).toVariant().toString(), valor};
        if (!campoCor.isEmpty()) {
            bool ok = false;
            const uint cor =
                linha.value(campoCor).toVariant().toString().trimmed().remove('#').toUInt(&ok, 16);
            // The mask drops any alpha digits. A colour that cannot be read leaves this point
            // white and does not change the one OUTROS will take.
            if (ok) p.Cor = ultimaCor = cor & 0xFFFFFF;
        }
        pontos.append(p);
    }
    if (outros > 0) pontos.append({QStringLiteral("OUTROS"), outros, ultimaCor});
    return pontos;
}
