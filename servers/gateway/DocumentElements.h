#pragma once

#include "data/BrazilianNames.h"
#include "data/DemoData.h"

#include <QJsonArray>
#include <QJsonObject>

namespace servers {

// The JSON elements the gateway hands out, member names and types as the application reads them:
// texts always present (never null), dates "dd.MM.yyyy", numbers as JSON numbers unless read as text.
namespace Elementos {

QString data(const QDate& data);   // "dd.MM.yyyy", "" for no date
QString numeroTexto(double valor); // a number read as text: "5.5"
QString flag(bool valor);          // an S-flag: "S" or "N"

QJsonObject codigoNome(const QString& chaveCodigo, const QString& chaveNome, const QString& codigo,
                       const QString& nome);
QJsonObject config(const DemoConfig& c);
QJsonObject filial(const DemoFilial& f);
QJsonObject representante(const DemoRepresentante& r);
QJsonObject preposto(const DemoPreposto& p);
QJsonObject cidade(const DemoCidade& c);
QJsonObject transportadora(const DemoTransportadora& t);
QJsonObject cliente(const DemoCliente& c);
QJsonObject produto(const DemoProduto& p);
QJsonObject produtoBloqueado(const DemoProduto& p);
QJsonObject padronizacao(const DemoPadronizacao& p);
QJsonObject padronizacaoBloqueada(const DemoPadronizacaoBloqueada& b);
QJsonObject caixa(const DemoCaixa& c);
QJsonObject detalhe(const DemoDetalhe& d);
QJsonObject frame360(const DemoFrame360& f, const DemoDetalhe& d);
QJsonObject marketing(const DemoMarketing& m);
QJsonObject tabelaPreco(const DemoTabelaPreco& t);
// Header only, flags as S-flags (the update of tables the device already has).
QJsonObject cabecalhoTabelaPreco(const DemoTabelaPreco& t);
QJsonObject prazoPagamento(const DemoPrazoPagamento& p);
QJsonObject tabelaPrazo(const DemoTabelaPrazo& t);
QJsonObject detalheInfo(const DemoDetalheInfo& i);
QJsonObject rankingRegiao(int regiao, const QStringList& produtos);

} // namespace Elementos

} // namespace servers
