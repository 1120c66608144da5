#pragma once

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The kind of a script; stored with it, never used to select scripts.
enum class TVXUpdateTipo { upGlobal, upTabela, upCampo, upIndice, upDados };

// One update script. ID is its 1-based position in its list and must never change once released.
struct TVXUpdateItem {
    QString Versao;
    int ID = 0;
    QStringList SQL; // joined with line breaks and run as one statement
    QString Titulo;
    bool Enabled = true;
    TVXUpdateTipo Tipo = TVXUpdateTipo::upGlobal;

    QString texto() const { return SQL.join('\n'); }
    QString tituloExibido() const;
};

class TVXUpdateCollection {
public:
    // Appends a script; its ID is one more than the largest ID already in the collection.
    TVXUpdateItem& Add(const QString& versao, const QString& titulo, const QStringList& sql);
    int Count() const { return FItems.size(); }
    const TVXUpdateItem& Items(int indice) const { return FItems.at(indice); }
    // The script with that ID (position), or nullptr.
    const TVXUpdateItem* PorID(int id) const;

private:
    QList<TVXUpdateItem> FItems;
};

class TVXUpdateList {
public:
    TVXUpdateCollection List;
};

// The two lists shipped with the program.
const TVXUpdateList& ListaGerenciador();  // manager database, 22 scripts
const TVXUpdateList& ListaAtualizacoes(); // every factory database, 115 scripts

// What one application of a list did.
struct ResultadoAtualizacao {
    int executados = 0;
    QMap<int, QString> falhas; // script ID -> error text of its last failure
};

// Runs every enabled script not yet recorded in `atualizacoes`, in list order, each in one transaction
// with its record. A failing script is rolled back, kept in `falhas` and retried at the next opening.
ResultadoAtualizacao AplicarAtualizacoesFabrica(QSqlDatabase& db);
ResultadoAtualizacao AplicarAtualizacoesGerenciador(QSqlDatabase& db);
