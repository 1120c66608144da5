/*
 * Gives each catalogue test its own factory database, an importer on it, and helpers that turn
 * rows into text and build changed documents. The full schema is created once in a model file, and
 * each test opens a copy of it under its own connection name. Results are compared as strings, so
 * the way linhas writes values decides which differences a test can see.
 */
#include "CatalogoTeste.h"

#include "store/Database.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <atomic>

namespace {
// Makes connection names unique within the process.
std::atomic<int> gConexoes{0};
}

QSqlDatabase AbrirFabricaCatalogo(const QString& nomeConexao, const QString& arquivo) {
    // Running the 115 scripts once per test would dominate the run time.
    static QTemporaryDir pasta;
    // A static initialiser runs once; the model is closed before anyone copies its file.
    static const QString modelo = [] {
        const QString caminho = pasta.path() + QStringLiteral("/modelo.db");
        AbrirFabricaDeTeste(QStringLiteral("modelo_catalogo"), caminho);
        FecharBanco(QStringLiteral("modelo_catalogo"));
        return caminho;
    }();
    QFile::copy(modelo, arquivo);
    return AbrirFabricaDeTeste(nomeConexao, arquivo);
}

CatalogoTeste::CatalogoTeste()
    : FConexao(QStringLiteral("catalogo_teste_%1").arg(gConexoes++)) {
    FDb = AbrirFabricaCatalogo(FConexao, FRaiz.banco() + QStringLiteral("/fabrica.db"));
    // Rollbacks are under test here, not durability: no sync and no journal file per commit keeps the
    // runs fast.
    ExecutarSQL(FDb, QStringLiteral("PRAGMA synchronous = OFF"));
    ExecutarSQL(FDb, QStringLiteral("PRAGMA journal_mode = MEMORY"));
    FImportador = std::make_unique<CatalogImporter>(FDb, 10);
}

CatalogoTeste::~CatalogoTeste() {
    SqlFaultInjector::disarm();
    // The importer was built with FDb, so it goes first, then the handle, and only then is the
    // connection closed by name.
    FImportador.reset();
    FDb = QSqlDatabase();
    FecharBanco(FConexao);
}

QStringList CatalogoTeste::linhas(const QString& sql) const {
    SqlQuery q(FDb, sql);
    q.exec();
    QStringList r;
    while (q.next()) {
        QStringList valores;
        const QSqlRecord registro = q.record();
        for (int i = 0; i < registro.count(); ++i) {
            const QVariant v = q.value(i);
            // Null is told apart from empty text. Blobs are reduced to their size, so two of equal
            // length look the same.
            if (v.isNull())
                valores.append(QStringLiteral("NULL"));
            else if (v.typeId() == QMetaType::QByteArray)
                valores.append(QStringLiteral("blob:%1").arg(v.toByteArray().size()));
            else
                valores.append(v.toString());
        }
        r.append(valores.join('|'));
    }
    return r;
}

void CatalogoTeste::executar(const QString& sql) const {
    ExecutarSQL(FDb, sql);
}

QStringList CatalogoTeste::tabela(const QString& nome) const {
    QStringList r = linhas(QStringLiteral("select * from %1").arg(nome));
    // Sorted by text, so 10 comes before 9.
    r.sort();
    return r;
}

QByteArray Fixture(const QString& caminho) {
    QFile f(QStringLiteral(TRELVANOMIST_FIXTURES "/") + caminho);
    if (!f.open(QIODevice::ReadOnly)) throw AppError(QStringLiteral("fixture ausente: %1").arg(caminho));
    return f.readAll();
}

QByteArray DocumentoAlterado(const QList<QPair<QString, QByteArray>>& membros) {
    QJsonObject doc = QJsonDocument::fromJson(Fixture(QStringLiteral("catalogo/documento.json"))).object();
    for (const auto& [chave, valor] : membros) {
        if (valor.isEmpty())
            doc.remove(chave);
        else
            doc.insert(chave, QJsonDocument::fromJson("[" + valor + "]").array().at(0));
    }
    return QJsonDocument(doc).toJson(QJsonDocument::Compact);
}
