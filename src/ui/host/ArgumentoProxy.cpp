/*
 * Applies a proxy given on the command line to the running configuration, to Qt's application-wide
 * proxy and to the stored settings, in that order. The argument is read completely before the
 * first change is made.
 */
#include "ArgumentoProxy.h"

#include "app/uProxyConfig.h"
#include "store/Database.h"

#include <QNetworkProxy>

TResultadoProxy AplicarArgumentoProxy(const QStringList& argumentos, const QSqlDatabase& gerenciador,
                                      TProxyConfig& proxy) {
    // value(1) gives an empty string when there is no argument, which fails the prefix test and
    // ends in SemArgumento.
    const QString argumento = argumentos.value(1);
    if (!argumento.startsWith(QLatin1String("proxy:"), Qt::CaseInsensitive))
        return TResultadoProxy::SemArgumento;
    QString servidor;
    int porta = 0;
    if (!LerArgumentoProxy(argumento, servidor, porta)) return TResultadoProxy::Invalido;

    proxy.Active = true;
    proxy.BasicAuthentication = true;
    proxy.ProxyServer = servidor;
    proxy.ProxyPort = porta;
    // Built from `proxy`, so the fields above must be set first.
    QNetworkProxy::setApplicationProxy(ProxyDaConfiguracao(proxy));

    // The settings row is seeded by the manager scripts; it is appended when missing.
    SqlQuery atualizar(gerenciador,
                       QStringLiteral("update config set proxy_servidor = :servidor, proxy_porta = :porta, "
                                      "proxy_ativo = 1 where id = (select min(id) from config)"));
    atualizar.bind(QStringLiteral("servidor"), servidor).bind(QStringLiteral("porta"), porta).exec();
    // On an empty table min(id) is null, the update matches no row and the insert takes over.
    if (atualizar.numRowsAffected() == 0) {
        SqlQuery inserir(gerenciador,
                         QStringLiteral("insert into config (proxy_servidor, proxy_porta, proxy_ativo) "
                                        "values (:servidor, :porta, 1)"));
        inserir.bind(QStringLiteral("servidor"), servidor).bind(QStringLiteral("porta"), porta).exec();
    }
    return TResultadoProxy::Aplicado;
}
