#pragma once

#include "data/BrazilianNames.h"
#include "data/DemoData.h"
#include "data/DemoRandom.h"

namespace servers {

// Small pieces of realistic Brazilian text for the generators.
namespace DemoFaker {

QString nomePessoa(DemoRandom& random);
// A company name for a person ("Silva & Lima Representações Ltda").
QString razaoRepresentacao(DemoRandom& random, const QString& pessoa);
// A shop: trade name and legal name.
QPair<QString, QString> loja(DemoRandom& random);
QString telefone(DemoRandom& random, const QString& uf);
QString email(const QString& nome, const QString& dominio);
QString dominio(const QString& nome);
// An 8-digit postal code inside the city's range.
QString cep(DemoRandom& random, const DemoCidade& cidade);
DemoEndereco endereco(DemoRandom& random, const DemoCidade& cidade, const QString& tipo);
// The street and district of a postal code: always the same for the same code, so a looked-up code
// matches the generated addresses.
struct Logradouro {
    QString tipo, nome, bairro;
};
Logradouro logradouroDoCEP(int cep);
QString inscricaoEstadual(DemoRandom& random);
// A city weighted towards the big markets, so the demo looks like a real sales territory.
const DemoCidade& cidade(DemoRandom& random);
const DemoCidade* cidadePorCodigo(int codigo);
const DemoCidade* cidadePorCEP(int cep);
QString semAcentosMinusculo(const QString& texto);

} // namespace DemoFaker

} // namespace servers
