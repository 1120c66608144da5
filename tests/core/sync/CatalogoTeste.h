#pragma once

#include "TempDataRoot.h"
#include "sync/CatalogImporter.h"
#include "sync/UpdateDocument.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// A factory database in a temporary data root, with an importer on its connection.
class CatalogoTeste : public ::testing::Test {
protected:
    CatalogoTeste();
    ~CatalogoTeste() override;

    // Every row of a query, its values joined by "|" (NULL shown as "NULL", blobs as "blob:<size>").
    QStringList linhas(const QString& sql) const;
    void executar(const QString& sql) const;
    // The whole content of a table, ordered, for before/after comparisons.
    QStringList tabela(const QString& nome) const;

    TempDataRoot FRaiz;
    QString FConexao;
    QSqlDatabase FDb;
    std::unique_ptr<CatalogImporter> FImportador;
};

// A new factory database file with the full schema at `arquivo` (copied from one made once per run).
QSqlDatabase AbrirFabricaCatalogo(const QString& nomeConexao, const QString& arquivo);
// The text of a fixture file.
QByteArray Fixture(const QString& caminho);
// The fixture document with some members replaced (or removed when the value is empty).
QByteArray DocumentoAlterado(const QList<QPair<QString, QByteArray>>& membros);
