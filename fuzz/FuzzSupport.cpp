/*
 * Gives each input a fresh in-memory database and a way to stop on a broken promise. FabricaVazia
 * and GerenciadorVazio go through copiaDe, which keeps one model connection per kind and copies
 * its schema into a working connection that is emptied on every call. A failed open, schema or
 * copy ends in Violacao, which aborts.
 */
#include "FuzzSupport.h"

#include "store/Database.h"
#include "store/uVXUpdateList.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>

namespace {
using AplicarEsquema = std::function<ResultadoAtualizacao(QSqlDatabase&)>;

QSqlDatabase emMemoria(const QString& nome) {
    QSqlDatabase db = QSqlDatabase::contains(nome)
                          ? QSqlDatabase::database(nome, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    // Closing drops the old contents, since a SQLite :memory: database lives only as long as its
    // connection.
    if (db.isOpen()) db.close();
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open()) Violacao("não foi possível abrir um banco em memória");
    return db;
}

// The schema is built once per kind; every input gets a copy through SQLite's backup, which costs little
// next to running every update script again.
QSqlDatabase copiaDe(const QString& nome, const AplicarEsquema& aplicar) {
    const QString modelo = nome + QStringLiteral("_modelo");
    if (!QSqlDatabase::contains(modelo)) {
        QSqlDatabase db = emMemoria(modelo);
        if (!aplicar(db).falhas.isEmpty()) Violacao("o esquema não foi criado");
    }
    QSqlDatabase copia = emMemoria(nome);
    sqlite3_backup* b = sqlite3_backup_init(HandleSqlite(copia), "main",
                                            HandleSqlite(QSqlDatabase::database(modelo, false)), "main");
    // A step of -1 copies all pages at once, so anything but SQLITE_DONE means an incomplete copy.
    if (!b || sqlite3_backup_step(b, -1) != SQLITE_DONE) Violacao("a cópia do esquema falhou");
    sqlite3_backup_finish(b);
    return copia;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Static, so the application object outlives this call and serves every input.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

QByteArray Entrada(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void Violacao(const char* texto) {
    std::fprintf(stderr, "Violação: %s\n", texto);
    std::abort();
}

QSqlDatabase FabricaVazia() {
    return copiaDe(QStringLiteral("fuzz_fabrica"), AplicarAtualizacoesFabrica);
}

QSqlDatabase GerenciadorVazio() {
    return copiaDe(QStringLiteral("fuzz_gerenciador"), AplicarAtualizacoesGerenciador);
}
