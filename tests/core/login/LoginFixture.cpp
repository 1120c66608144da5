/*
 * Builds and tears down the world of the login tests: a temporary data root, the manager database,
 * a configuration whose central service refuses connections, and a session over them. Helpers
 * insert people and factories straight into the manager database, as if an earlier online login
 * had left them there, and read single values back.
 */
#include "LoginFixture.h"

#include "app/uFuncoes.h"
#include "login/SecretStore.h"

void LoginOffline::SetUp() {
    Raiz = std::make_unique<TempDataRoot>();
    // The key in memory outlives a single test, so one left from another data root must go before
    // this one is used.
    SecretStore::EsquecerChave();
    Global = std::make_unique<TdmGlobal>();
    Config = std::make_unique<TConfig>();
    // Nothing listens on the discard port of the loopback: every request is refused at once.
    Config->VarnixGateway = QStringLiteral("http://127.0.0.1:9/services/index.php/");
    Services = std::make_unique<TdmServices>(*Config);
    Sessao = std::make_unique<LoginSession>(*Global, *Services, *Config);
}

// Releases in reverse order of creation: the session uses the three objects below it, and the data
// root goes last because the databases lie inside it.
void LoginOffline::TearDown() {
    Sessao.reset();
    Services.reset();
    Config.reset();
    Global.reset();
    Raiz.reset();
    SecretStore::EsquecerChave();
}

// The password is stored as its MD5 hash, while the CNPJ is stored exactly as given, punctuation
// included.
void LoginOffline::Pessoa(int codigo, const QString& cnpj, const QString& senha, const QString& vupdate) {
    SqlQuery(Gerenciador(),
             "insert into representante (codigo, nome, cnpj, senha, vupdate) values (:c, :n, :cnpj, :s, :v)")
        .bind("c", codigo)
        .bind("n", QString("Pessoa %1").arg(codigo))
        .bind("cnpj", cnpj)
        .bind("s", HashMD5(senha))
        .bind("v", vupdate)
        .exec();
}

// The person's code at the factory is ten times the factory's own, so 47 gives 470. Without a path
// the database is named after the code, as in tnf47.db.
void LoginOffline::FabricaDe(int representante, int codigo, const QString& tipo, const QString& caminho) {
    SqlQuery(Gerenciador(), "insert into fabrica (codigo, fabrica, codrepresfabrica, siglarepresfabrica, "
                            "webservice, webservicelocal, tipo, "
                            "caminhobanco, inativo, representante, cor, cor_icone, cor_texto, cor_menu, "
                            "download) values (:c, :nome, :crf, "
                            "'S', 'http://127.0.0.1:9/f/mobileservice/chaveconfig/K/', '', :tipo, :banco, 0, "
                            ":r, '#102030', '#405060', "
                            "'#80708090', 'azul', 2)")
        .bind("c", codigo)
        .bind("nome", QString("Fábrica %1").arg(codigo))
        .bind("crf", codigo * 10)
        .bind("tipo", tipo)
        .bind("banco", caminho.isEmpty() ? QString("tnf%1.db").arg(codigo) : caminho)
        .bind("r", representante)
        .exec();
}

// The fixed text for no row keeps a missing row apart from a null or empty value, which both read
// as "".
QString LoginOffline::Um(const QSqlDatabase& db, const QString& sql) const {
    SqlQuery q(db, sql);
    q.exec();
    return q.next() ? q.value(0).toString() : QStringLiteral("<nenhuma linha>");
}
