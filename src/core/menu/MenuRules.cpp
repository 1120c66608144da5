/*
 * Answers the main menu's questions with queries and settings read on each call. Nothing is
 * cached, so a result reflects the database at that moment and must be asked for again after a
 * change. The notice texts take a plain count and need no database, while the rule functions
 * return small structs of flags for the menu to apply.
 */
#include "MenuRules.h"

#include "app/uFuncoes.h"
#include "store/Configuracoes.h"
#include "store/Database.h"

#include <QDate>

namespace {
// Only the exact text "S" switches a setting on; "N" is passed as the default for a setting that
// is not there.
bool ligado(const QSqlDatabase& db, const QString& grupo, const QString& parametro) {
    return getConfiguracao(db, grupo, parametro, QStringLiteral("N")) == QLatin1String("S");
}

QString dataCurta(const QVariant& iso) {
    // The first ten characters are the date part, so "2024-03-05 14:30:00" becomes "05/03/2024"; a
    // null or malformed value becomes an empty text.
    const QDate d = QDate::fromString(iso.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString texto(int n, const QString& um, const QString& varios) {
    // Zero and negative counts give no text, 1 takes the fixed singular, and 3 replaces %1 in the
    // plural.
    if (n <= 0) return {};
    return n == 1 ? um : varios.arg(n);
}
} // namespace

TTotalNotificacoes TotalizaNotificacoes(const QSqlDatabase& db, const QString& situacao) {
    SqlQuery q(db,
               QStringLiteral(
                   "select count(*) as qtde, max(date(data)) as ate, min(date(data)) as de from protocolo "
                   "where lido = 0 and situacao = :situacao"));
    q.bind(QStringLiteral("situacao"), situacao).exec();
    TTotalNotificacoes t;
    // An aggregate without "group by" returns one row even when nothing matches: the count is then
    // 0 and both dates are null, which leaves De and Ate empty.
    if (q.next()) {
        t.Qtde = q.value(QStringLiteral("qtde")).toInt();
        t.De = dataCurta(q.value(QStringLiteral("de")));
        t.Ate = dataCurta(q.value(QStringLiteral("ate")));
    }
    return t;
}

int PedidosAguardando(const QSqlDatabase& db) {
    SqlQuery q(db, QStringLiteral(
                       "select count(codigo) qtde from pedido where situacao = 'A' and prontaentrega = 0"));
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

QString TextoFalhas(int n) {
    return texto(n, QStringLiteral("Você possui uma advertência. Clique para visualizar."),
                 QStringLiteral("Você possui %1 advertências. Clique para visualizar."));
}

QString TextoSincronizacoes(int n) {
    return texto(n, QStringLiteral("Você possui uma sincronização executada. Clique para visualizar."),
                 QStringLiteral("Você possui %1 sincronizações executadas. Clique para visualizar."));
}

QString TextoPedidosAguardando(int n) {
    return texto(n, QStringLiteral("Você possui um pedido aguardando sincronia, clique para sincronizar."),
                 QStringLiteral("Você possui %1 pedidos aguardando sincronia, clique para sincronizar."));
}

bool BancoAtualizado(const QSqlDatabase& db) {
    return SimNao(
        getConfiguracao(db, QStringLiteral("DATABASE"), QStringLiteral("ATUALIZADO"), QStringLiteral("N")));
}

TGrupoPedidos RegrasGrupoPedidos(const QSqlDatabase& db) {
    TGrupoPedidos g;
    const bool cadastroBloqueado =
        ligado(db, QStringLiteral("TRELVA_NOMIST"), QStringLiteral("BLOQUEAR_CADASTRO_PEDIDO"));
    // One setting governs three buttons, and it is a lock, hence the negation: with no setting
    // stored they are all shown.
    g.Inserir = g.Editar = g.Copiar = !cadastroBloqueado;
    g.Catalogo = !ligado(db, QStringLiteral("TRELVA_NOMIST"), QStringLiteral("BLOQUEAR_MENU_CATALOGO"));
    g.ProntaEntrega =
        ligado(db, QStringLiteral("TRELVA_NOMIST"), QStringLiteral("PRONTA_ENTREGA_CADASTRO_ONLINE"));
    // Inserir stands for the three order buttons, which change together, so they add 144 at once.
    // With the defaults the height is 97 + 144 + 48 = 289; with everything shown it is 337.
    g.Altura = 97 + (g.Inserir ? 144 : 0) + (g.Catalogo ? 48 : 0) + (g.ProntaEntrega ? 48 : 0);
    return g;
}

TPaginasConsulta PaginasConsulta(const QSqlDatabase& db) {
    // The values are matched to the struct's fields by position; both are bool, so reordering the
    // fields would swap the pages without a compile error.
    return {ligado(db, QStringLiteral("TRELVA_NOMIST"), QStringLiteral("PRONTA_ENTREGA_CONSULTA_ONLINE")),
            ligado(db, QStringLiteral("TRELVA_NOMIST"), QStringLiteral("CONSULTA_CCREPRES"))};
}

TValidacaoCNPJ ValidarNovoCliente(const QSqlDatabase& db, const QString& cnpj) {
    if (cnpj.isEmpty()) return {QStringLiteral("Informe um valor para o CPF/CNPJ."), false};
    SqlQuery q(db, QStringLiteral("select nome from cliente where cnpj like :cnpj"));
    q.bind(QStringLiteral("cnpj"), cnpj).exec();
    // The lookup comes before the digit check, so a customer already stored under an invalid
    // number is reported as existing, with the name, and not as an invalid entry.
    if (q.next())
        return {QStringLiteral("Já exite um cliente cadastrado com este CPF/CNPJ.\n\rCliente: ") +
                    q.value(0).toString(),
                false};
    if (!ValidarCPFCNPJ(cnpj)) return {QStringLiteral("O valor informado não é um CPF/CNPJ válido."), true};
    return {};
}

bool TemMaterialMarketing(const QSqlDatabase& db) {
    SqlQuery q(db,
               QStringLiteral("select distinct codigo,thumb,descricao,imagem,extensao,tipo from marketing"));
    q.exec();
    return q.next();
}

int TabelaPrecoDoPedido(const QSqlDatabase& db, int pedido) {
    SqlQuery q(db, QStringLiteral("select tabelapreco from pedido where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), pedido).exec();
    // A null column also converts to 0, so an order without a table and an unknown order look the
    // same to the caller.
    return q.next() ? q.value(0).toInt() : 0;
}
