/*
 * Stores what a login answer brings in the manager database: the person in representante, the
 * factories in fabrica. Both tables are written with an upsert on codigo, so logging in again
 * refreshes rows instead of failing on a duplicate. For the factories, one function builds the
 * statement from a column list, another fills it for each JSON element, and the public function
 * wraps the delete and all the inserts in a transaction.
 */
#include "uImportacaoLogin.h"

#include "DataRoot.h"
#include "Database.h"
#include "app/uFuncoes.h"

int ImportarRepresentanteGerencia(const QSqlDatabase& db, const JsonObjectReader& json, const QString& Senha) {
    const int codigo = json.getString(QStringLiteral("COD_RE")).toInt();
    // excluded is the row the insert tried to write. ON CONFLICT(codigo) needs a primary key or
    // unique index on codigo, otherwise SQLite rejects the statement.
    SqlQuery q(db, QStringLiteral("INSERT INTO representante (codigo, nome, cnpj, senha, vupdate) "
                                  "VALUES (:codigo, :nome, :cnpj, :senha, :vupdate) "
                                  "ON CONFLICT(codigo) DO UPDATE SET nome = excluded.nome, cnpj = excluded.cnpj, "
                                  "senha = excluded.senha, vupdate = excluded.vupdate"));
    q.bind(QStringLiteral("codigo"), codigo)
        .bind(QStringLiteral("nome"), json.getString(QStringLiteral("NOME_RE")))
        .bind(QStringLiteral("cnpj"), json.getString(QStringLiteral("CNPJ_RE")))
        .bind(QStringLiteral("senha"), Senha)
        .bind(QStringLiteral("vupdate"), json.getString(QStringLiteral("UPDATE_RE")))
        .exec();
    return codigo;
}

namespace {
// Insert, or take over the row of the same code (left by another person's login).
QString sqlGravarFabrica() {
    // Single source for the column list, the placeholders and the update part: "cor" yields ":cor"
    // and "cor = excluded.cor". A column added here also needs a bind in gravarFabrica.
    const QStringList colunas{"codigo",     "fabrica",   "codrepresfabrica", "siglarepresfabrica", "webservice",
                              "webservicelocal", "tipo", "cnpj",             "cor",                "cor_icone",
                              "cor_texto",  "cor_menu",  "trelvanomist",     "download",           "logo",
                              "background", "caminhobanco", "inativo",       "representante"};
    QStringList valores, atualizacoes;
    for (const QString& c : colunas) {
        valores.append(':' + c);
        // The conflict key already has the same value in both rows, so it is not assigned.
        if (c != QLatin1String("codigo"))
            atualizacoes.append(c + QStringLiteral(" = excluded.") + c);
    }
    return QStringLiteral("INSERT INTO fabrica (") + colunas.join(',') + QStringLiteral(") VALUES (") + valores.join(',') +
           QStringLiteral(") ON CONFLICT(codigo) DO UPDATE SET ") + atualizacoes.join(',');
}

void gravarFabrica(const QSqlDatabase& db, const JsonObjectReader& f, int RepresLogin, const QString& Usuario) {
    const int codigo = f.getString(QStringLiteral("codigo")).toInt();
    // Usuario "12" and codigo 7 give "tn12f7.db".
    const QString banco = QStringLiteral("tn") + Usuario + 'f' + QString::number(codigo) + QStringLiteral(".db");
    // Usuario is part of a file name, so the name is checked before the row is written; the
    // exception leaves ImportarFabricas before its commit.
    if (!DataRoot::NomeArquivoSeguro(banco))
        throw AppError(QStringLiteral("Nome de banco inválido: %1").arg(banco));
    SqlQuery q(db, sqlGravarFabrica());
    q.bind(QStringLiteral("codigo"), codigo);
    // Here the JSON key and the column name are the same text. Keys such as codRepresFabrica
    // differ in case from their column and are bound one by one.
    for (const char* texto : {"fabrica", "tipo", "cnpj", "cor", "cor_icone", "cor_texto", "cor_menu"})
        q.bind(QString::fromLatin1(texto), f.getString(QString::fromLatin1(texto)));
    q.bind(QStringLiteral("codrepresfabrica"), f.getString(QStringLiteral("codRepresFabrica")).toInt())
        .bind(QStringLiteral("siglarepresfabrica"), f.getString(QStringLiteral("siglaRepresFabrica")))
        .bind(QStringLiteral("webservice"), f.getString(QStringLiteral("webservice")))
        .bind(QStringLiteral("webservicelocal"), f.getString(QStringLiteral("webserviceLocal")))
        .bind(QStringLiteral("trelvanomist"), f.getString(QStringLiteral("trelvanomist")).toInt())
        .bind(QStringLiteral("download"), f.getInt(QStringLiteral("download")))
        .bind(QStringLiteral("logo"), HexToStream(f.getString(QStringLiteral("logo"))))
        .bind(QStringLiteral("background"), HexToStream(f.getString(QStringLiteral("background"))))
        .bind(QStringLiteral("caminhobanco"), banco)
        .bind(QStringLiteral("inativo"), false)
        .bind(QStringLiteral("representante"), RepresLogin)
        .exec();
}
} // namespace

void ImportarFabricas(const QSqlDatabase& db, const JsonArrayReader& fabricas, int RepresLogin, const QString& Usuario) {
    Transacao t(db);
    // Factories the answer no longer lists disappear here; an empty answer leaves the person with
    // none. A conflict in the inserts below therefore comes from another person's row or from a
    // code repeated in the answer, where the last element wins.
    SqlQuery(db, QStringLiteral("delete from fabrica where representante = :repres"))
        .bind(QStringLiteral("repres"), RepresLogin)
        .exec();
    for (int i = 0; i < fabricas.length(); ++i)
        gravarFabrica(db, fabricas.getJSONObject(i), RepresLogin, Usuario);
    t.commit();
}
