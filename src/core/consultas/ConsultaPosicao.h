#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The financial position of a customer as the rows of the position table, each {"informacao", "valor"},
// in the table's fixed order; keys missing from `dados` give no row.
QJsonArray LinhasPosicao(const QJsonObject& dados);

// A date of an answer as "dd/MM/yyyy" ("dd.MM.yyyy", "yyyy-MM-dd" and "dd/MM/yyyy" are read); any other
// text as it comes.
QString DataDaResposta(const QJsonValue& valor);
// A value of an answer as text: numbers in their shortest form, texts as they come.
QString TextoDaResposta(const QJsonValue& valor);
// An amount in "R$ #,###,##0.00".
QString MoedaDaResposta(const QJsonValue& valor);

// The name of an address type of the customer detail.
QString TipoEndereco(const QString& tipo);
