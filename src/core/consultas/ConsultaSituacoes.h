#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The situations of an order at the factory: one letter each, in the order the filters and the legend list
// them.
struct TSituacaoPedido {
    QString Letra; // lower case
    QString Nome;
    QRgb Cor; // the colour of its mark in the grid and the legend
};
const QList<TSituacaoPedido>& SituacoesPedido();

// The name of a situation letter (either case); empty for an unknown letter.
QString NomeSituacaoPedido(const QString& letra);
// The colour of a situation letter; grey for an unknown letter.
QRgb CorSituacaoPedido(const QString& letra);
