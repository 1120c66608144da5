#pragma once

#include <QList>
#include <QString>

namespace servers {

struct DemoCidade {
    int codigo; // IBGE-style city code
    QString nome;
    QString uf;
    QString regiao;    // code in `RegioesBrasil`
    QString subregiao; // code in `SubregioesBrasil`
    double latitude;
    double longitude;
    int cepInicio; // the city's postal-code range, 8 digits as a number
    int cepFim;
};

struct DemoCodigoNome {
    QString codigo;
    QString nome;
};

// Word lists of the demo data: real places, common names.
const QList<DemoCidade>& CidadesBrasil();
const QList<DemoCodigoNome>& RegioesBrasil();
const QList<DemoCodigoNome>& SubregioesBrasil();
const QList<QString>& PrenomesBrasil();
const QList<QString>& SobrenomesBrasil();
const QList<QString>& PalavrasLojas(); // second word of a shop name ("Calçados Aurora")
const QList<QString>& TiposLoja();     // first word ("Calçados", "Boutique")
const QList<QString>& TiposLogradouro();
const QList<QString>& NomesLogradouro();
const QList<QString>& NomesBairro();
const QList<DemoCodigoNome>& CoresCalcados(); // colour code "RRGGBB"-like id and name ("Preto")
const QList<QString>& ModelosCalcados();      // "Sandália", "Tênis", ...
const QList<QString>& MateriaisCalcados();

} // namespace servers
