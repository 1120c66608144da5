/*
 * Keeps the proxy settings and the remembered logins of an installation in two tables: config, for
 * the settings and the last login, and login_hist, with a password per CNPJ. Passwords pass
 * through SecretStore::Proteger when written and SecretStore::Recuperar when read. CNPJs are
 * reduced by CnpjDigits before they are stored or searched, so both tables are matched on the same
 * form. Methods that change data group their statements in one Transacao and commit at the end.
 */
#include "InstallationSettings.h"

#include "SecretStore.h"
#include "app/CnpjDigits.h"
#include "store/Database.h"

#include <QDebug>

namespace {
// Accepts the flag however the column holds it: an integer 1, a boolean true and the text " S "
// all read as true. Anything else, null included, is false.
bool lerBooleano(const QVariant& v) {
    const QString t = v.toString().trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("s");
}

// The updates of config that follow change existing rows only, so on an empty table they would
// store nothing without this row. It starts with the proxy off and login history on.
void garantirLinhaConfig(const QSqlDatabase& db) {
    SqlQuery q(db, QStringLiteral("select count(*) from config"));
    q.exec();
    if (q.next() && q.value(0).toInt() == 0)
        SqlQuery(db, QStringLiteral(
                         "insert into config (proxy_servidor, proxy_ativo, login_historico, login_usuario) "
                         "values ('', 0, 1, '')"))
            .exec();
}
} // namespace

// Surrounding spaces are ignored, and text that is not a whole number gives 0: " 8080 " gives
// 8080, while "80a" and an empty text give 0.
int PortaDoTexto(const QString& texto) {
    bool ok = false;
    const int porta = texto.trimmed().toInt(&ok);
    return ok ? porta : 0;
}

InstallationSettings::InstallationSettings(QSqlDatabase gerenciador)
    : FDb(std::move(gerenciador)) {}

TConfigInstalacao InstallationSettings::Ler() const {
    TConfigInstalacao c;
    // Should config hold several rows, the one with the lowest id counts.
    SqlQuery q(FDb, QStringLiteral("select * from config order by id limit 1"));
    q.exec();
    // With no row yet, the caller gets the defaults of TConfigInstalacao.
    if (!q.next()) return c;
    c.ProxyServidor = q.value(QStringLiteral("proxy_servidor")).toString();
    c.ProxyPorta = q.value(QStringLiteral("proxy_porta")).toInt();
    c.ProxyAtivo = lerBooleano(q.value(QStringLiteral("proxy_ativo")));
    c.LoginHistorico = lerBooleano(q.value(QStringLiteral("login_historico")));
    c.LoginHistoricoSenha = lerBooleano(q.value(QStringLiteral("login_historico_senha")));
    c.LoginUsuario = q.value(QStringLiteral("login_usuario")).toString();
    c.LoginSenha = SecretStore::Recuperar(q.value(QStringLiteral("login_senha")).toString());
    return c;
}

// Stores the proxy fields and the two history flags. LoginUsuario and LoginSenha in the argument
// are ignored; those columns are only cleared here, when the flags call for it.
void InstallationSettings::GravarConfiguracoes(const TConfigInstalacao& c) {
    Transacao t(FDb);
    garantirLinhaConfig(FDb);
    SqlQuery(FDb,
             QStringLiteral(
                 "update config set proxy_servidor = :servidor, proxy_porta = :porta, proxy_ativo = :ativo, "
                 "login_historico = :historico, login_historico_senha = :senha"))
        .bind(QStringLiteral("servidor"), c.ProxyServidor)
        .bind(QStringLiteral("porta"), c.ProxyPorta)
        .bind(QStringLiteral("ativo"), c.ProxyAtivo)
        .bind(QStringLiteral("historico"), c.LoginHistorico)
        .bind(QStringLiteral("senha"), c.LoginHistorico && c.LoginHistoricoSenha)
        .exec();
    // Turning an option off also erases what it had stored, in the same transaction as the flag.
    // Without history, the remembered logins and the last user go; with history but no passwords,
    // the CNPJs stay and only their passwords become null.
    if (!c.LoginHistorico) {
        ExecutarSQL(FDb, QStringLiteral("delete from login_hist"));
        ExecutarSQL(FDb, QStringLiteral("update config set login_usuario = '', login_senha = null"));
    } else if (!c.LoginHistoricoSenha) {
        ExecutarSQL(FDb, QStringLiteral("update login_hist set senha = null"));
        ExecutarSQL(FDb, QStringLiteral("update config set login_senha = null"));
    }
    t.commit();
}

QStringList InstallationSettings::CNPJsLembrados() const {
    QStringList cnpjs;
    SqlQuery q(FDb, QStringLiteral("select cnpj from login_hist where cnpj <> '' order by cnpj"));
    q.exec();
    while (q.next())
        cnpjs.append(q.value(0).toString());
    return cnpjs;
}

// The CNPJ may be typed with punctuation, as it is reduced to the stored form before the search.
// One that was never remembered gives a null string.
QString InstallationSettings::SenhaLembrada(const QString& cnpj) const {
    SqlQuery q(FDb, QStringLiteral("select senha from login_hist where cnpj = :cnpj"));
    q.bind(QStringLiteral("cnpj"), CnpjDigits(cnpj)).exec();
    return q.next() ? SecretStore::Recuperar(q.value(0).toString()) : QString();
}

// Remembering is secondary to logging in, so an AppError raised in here is logged and does not
// reach the caller. Nothing is written while login history is off.
void InstallationSettings::LembrarLogin(const QString& cnpjDigitado, const QString& senha) {
    try {
        const TConfigInstalacao c = Ler();
        if (!c.LoginHistorico) return;
        const QString cnpj = CnpjDigits(cnpjDigitado);
        const QString guardada = c.LoginHistoricoSenha ? SecretStore::Proteger(senha) : QString();
        // An empty password is bound as a typed null, so the column holds null, just as
        // GravarConfiguracoes leaves it, and not an empty text.
        const QVariant valor =
            guardada.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(guardada);
        Transacao t(FDb);
        // An empty CNPJ gets no history row, but the last login in config is still updated below.
        if (!cnpj.isEmpty()) {
            SqlQuery existe(FDb, QStringLiteral("select senha from login_hist where cnpj = :cnpj"));
            existe.bind(QStringLiteral("cnpj"), cnpj).exec();
            // An existing row is rewritten only if its recovered password differs from the wanted
            // one, or if its stored value is not in protected form. Comparing recovered texts
            // avoids depending on Proteger giving the same result twice for one password. With
            // password history off, the wanted password is empty.
            if (!existe.next())
                SqlQuery(FDb, QStringLiteral("insert into login_hist (cnpj, senha) values (:cnpj, :senha)"))
                    .bind(QStringLiteral("cnpj"), cnpj)
                    .bind(QStringLiteral("senha"), valor)
                    .exec();
            else if (SecretStore::Recuperar(existe.value(0).toString()) !=
                         (c.LoginHistoricoSenha ? senha : QString()) ||
                     !SecretStore::Protegida(existe.value(0).toString()))
                SqlQuery(FDb, QStringLiteral("update login_hist set senha = :senha where cnpj = :cnpj"))
                    .bind(QStringLiteral("cnpj"), cnpj)
                    .bind(QStringLiteral("senha"), valor)
                    .exec();
        }
        garantirLinhaConfig(FDb);
        // The user is saved in its reduced form, which SenhaAlterada later compares with
        // login_usuario.
        SqlQuery(FDb, QStringLiteral("update config set login_usuario = :usuario, login_senha = :senha"))
            .bind(QStringLiteral("usuario"), cnpj)
            .bind(QStringLiteral("senha"), valor)
            .exec();
        t.commit();
    } catch (const AppError& e) {
        qWarning().noquote() << "Login não lembrado:" << e.mensagem();
    }
}

// Replaces the remembered password after a change, both in the history and in the last login.
// Unlike LembrarLogin, it lets errors reach the caller.
void InstallationSettings::SenhaAlterada(const QString& cnpjDigitado, const QString& novaSenha) {
    const QString cnpj = CnpjDigits(cnpjDigitado);
    const QString guardada = SecretStore::Proteger(novaSenha);
    Transacao t(FDb);
    // Only copies that exist are replaced: a login remembered without its password stays so.
    SqlQuery(FDb,
             QStringLiteral(
                 "update login_hist set senha = :senha where cnpj = :cnpj and coalesce(senha, '') <> ''"))
        .bind(QStringLiteral("senha"), guardada)
        .bind(QStringLiteral("cnpj"), cnpj)
        .exec();
    // The last login is touched only if it belongs to this CNPJ; another user's password stays as
    // it is.
    SqlQuery(FDb, QStringLiteral("update config set login_senha = :senha where login_usuario = :cnpj and "
                                 "coalesce(login_senha, '') <> ''"))
        .bind(QStringLiteral("senha"), guardada)
        .bind(QStringLiteral("cnpj"), cnpj)
        .exec();
    t.commit();
}

// Converts passwords still stored in plain form. Values that are already protected are skipped, so
// running it again does not protect them twice.
void InstallationSettings::ProtegerSenhasAntigas() {
    Transacao t(FDb);
    SqlQuery hist(FDb, QStringLiteral("select cnpj, senha from login_hist where coalesce(senha, '') <> ''"));
    hist.exec();
    // Rows are collected first and updated afterwards, so login_hist is not modified while the
    // query is still stepping through it.
    QList<QPair<QString, QString>> emClaro;
    while (hist.next())
        if (!SecretStore::Protegida(hist.value(1).toString()))
            emClaro.append({hist.value(0).toString(), hist.value(1).toString()});
    for (const auto& [cnpj, senha] : emClaro)
        SqlQuery(FDb, QStringLiteral("update login_hist set senha = :senha where cnpj = :cnpj"))
            .bind(QStringLiteral("senha"), SecretStore::Proteger(senha))
            .bind(QStringLiteral("cnpj"), cnpj)
            .exec();
    SqlQuery config(
        FDb, QStringLiteral("select id, login_senha from config where coalesce(login_senha, '') <> ''"));
    config.exec();
    QList<QPair<int, QString>> configEmClaro;
    while (config.next())
        if (!SecretStore::Protegida(config.value(1).toString()))
            configEmClaro.append({config.value(0).toInt(), config.value(1).toString()});
    // Each row is updated by its id, because an update without a condition would give one row's
    // password to all of them.
    for (const auto& [id, senha] : configEmClaro)
        SqlQuery(FDb, QStringLiteral("update config set login_senha = :senha where id = :id"))
            .bind(QStringLiteral("senha"), SecretStore::Proteger(senha))
            .bind(QStringLiteral("id"), id)
            .exec();
    t.commit();
}
