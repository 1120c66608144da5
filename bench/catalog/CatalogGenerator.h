#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

// One value the baseline binds.
struct BaselineValue {
    enum Kind { Text, Integer, Real, Null } kind = Null;
    std::string text;
    long long integer = 0;
    double real = 0;
};

// The rows of one table as already-parsed memory, with the insert statement that writes them.
struct BaselineTable {
    QString nome;
    QString sql;
    std::vector<std::vector<BaselineValue>> rows;
};

struct CatalogSize {
    int referencias = 5000;
    int variantesPorReferencia = 10;
    int tabelasPreco = 4; // every variant has a price row in every table
    int clientes = 20000; // two addresses and one contact each
    int cidades = 5000;
};

// A generated catalogue: the update document the gateway would send for an empty database, and the same
// rows as the import writes them, for the baseline that inserts them without parsing anything.
struct GeneratedCatalog {
    QByteArray documento;
    std::vector<BaselineTable> tabelas;
    long long linhas() const;
};

GeneratedCatalog GerarCatalogo(const CatalogSize& tamanho);
