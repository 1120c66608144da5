#pragma once

#include <QColor>
#include <QJsonArray>
#include <QList>
#include <QString>

// One slice or bar of a query chart.
struct TPontoGrafico {
    QString Rotulo;
    double Valor = 0;
    QRgb Cor = 0xFFFFFF;
};

// The first `maxRec` rows become points (label, value, and the colour from the hexadecimal text of
// `campoCor` when one is given); the values of the rows after them are summed into a last point "OUTROS"
// when that sum is above zero, coloured as the last coloured point.
QList<TPontoGrafico> PontosGrafico(const QJsonArray& dados, int maxRec, const QString& campoCor,
                                   const QString& campoValor, const QString& campoLabel);

// A number of an answer: a JSON number, or a text written either way ("1234.5" or "1.234,50").
double NumeroDaResposta(const QJsonValue& valor);
