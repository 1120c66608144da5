/*
 * Stores what a login returns: the representative, then the list of factories that belongs to it.
 * ImportarRepresentanteGerencia must run first, because ImportarFabricas only updates the
 * representative's row with the stamp and does not create it. The factory list is replaced in one
 * transaction, and each factory gets a database file name derived from the user and its code.
 * Invalid codes raise AppError.
 */
#include "ImportacaoLogin.h"

#include "DataRoot.h"
#include "Database.h"
#include "app/CnpjDigits.h"
#include "app/uFuncoes.h"

int CodigoPositivo(const QString& texto) {
    bool ok = false;
    // " 7 " gives 7; an empty text, "abc", "0", "-3" and a number too large for int all give 0,
    // which callers treat as invalid.
    const int codigo = texto.trimmed().toInt(&ok);
    return ok && codigo > 0 ? codigo : 0;
}

int ImportarRepresentanteGerencia(const QSqlDatabase& db, const JsonObjectReader& json,
                                  const QString& Senha) {
    const int codigo = CodigoPositivo(json.getString(QStringLiteral("COD_RE")));
    if (codigo == 0)
        throw AppError(QStringLiteral("Código de representante inválido: \"%1\".")
                           .arg(json.getString(QStringLiteral("COD_RE"))));
    // The stamp (vupdate) is not stored here: it arrives with the factory list it vouches for.
    SqlQuery q(db,
               QStringLiteral("INSERT INTO representante (codigo, nome, cnpj, senha) "
                              "VALUES (:codigo, :nome, :cnpj, :senha) "
                              "ON CONFLICT(codigo) DO UPDATE SET nome = excluded.nome, cnpj = excluded.cnpj, "
                              "senha = excluded.senha"));
    // On a known code the conflict clause updates just nome, cnpj and senha, so the stored vupdate
    // survives a new login.
    q.bind(QStringLiteral("codigo"), codigo)
        .bind(QStringLiteral("nome"), json.getString(QStringLiteral("NOME_RE")))
        .bind(QStringLiteral("cnpj"), json.getString(QStringLiteral("CNPJ_RE")))
        .bind(QStringLiteral("senha"), Senha)
        .exec();
    return codigo;
}

namespace {
// Insert, or take over the row of the same code (left by another person's login).
QString sqlGravarFabrica() {
    const QStringList colunas{"codigo",
                              "fabrica",
                              "codrepresfabrica",
                              "siglarepresfabrica",
                              "webservice",
                              "webservicelocal",
                              "tipo",
                              "cnpj",
                              "cor",
                              "cor_icone",
                              "cor_texto",
                              "cor_menu",
                              "trelvanomist",
                              "download",
                              "logo",
                              "background",
                              "caminhobanco",
                              "inativo",
                              "representante"};
    // One column list feeds all three parts of the statement, which keeps names and parameters
    // aligned. For "cor" it adds :cor to the values and "cor = excluded.cor" to the updates.
    // codigo is the conflict key, so it is not updated.
    QStringList valores, atualizacoes;
    for (const QString& c : colunas) {
        valores.append(':' + c);
        if (c != QLatin1String("codigo")) atualizacoes.append(c + QStringLiteral(" = excluded.") + c);
    }
    return QStringLiteral("INSERT INTO fabrica (") + colunas.join(',') + QStringLiteral(") VALUES (") +
           valores.join(',') + QStringLiteral(") ON CONFLICT(codigo) DO UPDATE SET ") +
           atualizacoes.join(',');
}

void gravarFabrica(const QSqlDatabase& db, const JsonObjectReader& f, int RepresLogin,
                   const QString& Usuario) {
    const int codigo = CodigoPositivo(f.getString(QStringLiteral("codigo")));
    // The exception ends the import, and the transaction in ImportarFabricas restores the previous
    // list.
    if (codigo == 0)
        throw AppError(
            QStringLiteral("Código de fábrica inválido: \"%1\".").arg(f.getString(QStringLiteral("codigo"))));
    const QString banco = NomeBancoFabrica(Usuario, codigo);
    SqlQuery q(db, sqlGravarFabrica());
    q.bind(QStringLiteral("codigo"), codigo);
    // For these columns the JSON key and the column have the same name; those whose key is spelled
    // differently or whose value needs conversion are bound below.
    for (const char* texto : {"fabrica", "tipo", "cnpj", "cor", "cor_icone", "cor_texto", "cor_menu"})
        q.bind(QString::fromLatin1(texto), f.getString(QString::fromLatin1(texto)));
    // Text that is not a number becomes 0 here. Every column of sqlGravarFabrica needs a bind in
    // this function, so a new column must be added in both places. The representante value moves a
    // row taken over from another login to this one.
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

QString NomeBancoFabrica(const QString& Usuario, int codigo) {
    // Built only from the CNPJ's letters and digits and an integer: never a path, whatever was typed.
    const QString cnpj = CnpjDigits(Usuario);
    // Without CNPJ characters, different users would share one file name for the same factory.
    if (cnpj.isEmpty() || codigo <= 0)
        throw AppError(QStringLiteral("Nome de banco inválido para o usuário \"%1\".").arg(Usuario));
    // CNPJ characters 12345678 and code 7 give tn12345678f7.db. The same user and code give the
    // same name again, so a new import points at the same database file.
    return QStringLiteral("tn") + cnpj + 'f' + QString::number(codigo) + QStringLiteral(".db");
}

void ImportarFabricas(const QSqlDatabase& db, const JsonArrayReader& fabricas, int RepresLogin,
                      const QString& Usuario, const QString& vupdate) {
    Transacao t(db);
    // Clearing first removes factories that are no longer in the list; an empty list leaves this
    // representative with none and is still stamped.
    SqlQuery(db, QStringLiteral("delete from fabrica where representante = :repres"))
        .bind(QStringLiteral("repres"), RepresLogin)
        .exec();
    for (int i = 0; i < fabricas.length(); ++i)
        gravarFabrica(db, fabricas.getJSONObject(i), RepresLogin, Usuario);
    // Written in the same transaction as the list, so a failed import keeps the old stamp together
    // with the old factories.
    SqlQuery(db, QStringLiteral("update representante set vupdate = :vupdate where codigo = :repres"))
        .bind(QStringLiteral("vupdate"), vupdate)
        .bind(QStringLiteral("repres"), RepresLogin)
        .exec();
    t.commit();
}
