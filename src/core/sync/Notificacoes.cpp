/*
 * Searches the protocol rows and turns them into what the notification screen shows. A filter,
 * often filled by one of the presets, becomes SQL text plus bound values in
 * MontarConsultaNotificacoes; PesquisarNotificacoes runs it and lerLinha fills one TNotificacao
 * per row, whose methods give the title, message, date and picture. Separate rules decide whether
 * editing is offered and, for a customer, why it is refused.
 */
#include "Notificacoes.h"

#include "customers/uCliente.h"
#include "menu/MenuRules.h"
#include "orders/PermissaoPedido.h"
#include "store/Database.h"

#include <QDateTime>

namespace {
// Shared by the search and by LerNotificacao. Every column lerLinha reads by name must be listed
// here, and the trailing space is needed because LerNotificacao appends its "where" directly.
const QString kColunas = QStringLiteral(
    "select codigo, chave, data, titulo_notificacao, msg_notificacao, tipo, lido, situacao, nome, protocolo "
    "from protocolo ");

// The condition of each choice; index 0 ("Todos") adds none.
const QStringList kCondicoesSituacao{QString(), QStringLiteral(" situacao like 'R'"),
                                     QStringLiteral(" situacao like 'F'")};
// The positions must follow OpcoesTipo in the header: index 3, "Visitas", selects 'V'. Reordering
// one list without the other makes the screen filter by the wrong type.
const QStringList kCondicoesTipo{QString(), QStringLiteral(" tipo like 'C'"),
                                 QStringLiteral(" tipo like 'P'"), QStringLiteral(" tipo like 'V'"),
                                 QStringLiteral(" tipo like 'E'")};
const QStringList kCondicoesLido{QString(), QStringLiteral(" lido = 1"), QStringLiteral(" lido = 0")};

// The query must already stand on a row, after a successful next().
TNotificacao lerLinha(const SqlQuery& q) {
    TNotificacao n;
    n.Codigo = q.value(QStringLiteral("codigo")).toInt();
    n.Chave = q.value(QStringLiteral("chave")).toInt();
    n.Data = q.value(QStringLiteral("data")).toString();
    n.TituloNotificacao = q.value(QStringLiteral("titulo_notificacao")).toString();
    n.MsgNotificacao = q.value(QStringLiteral("msg_notificacao")).toString();
    n.Tipo = q.value(QStringLiteral("tipo")).toString();
    n.Lido = q.value(QStringLiteral("lido")).toInt() == 1;
    n.Situacao = q.value(QStringLiteral("situacao")).toString();
    n.Nome = q.value(QStringLiteral("nome")).toString();
    n.Protocolo = q.value(QStringLiteral("protocolo")).toString();
    return n;
}

// Text in any other form, or empty, gives an invalid date, and MontarConsultaNotificacoes then
// leaves the period out.
QDate dataCurta(const QString& texto) {
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

// Takes the period from the totals of that situation and asks for unread rows. The type is not
// touched, so an earlier choice of type stays in force.
void presetBarra(TFiltroNotificacoes& filtro, const QSqlDatabase& db, const QString& situacao, int escolha) {
    const TTotalNotificacoes total = TotalizaNotificacoes(db, situacao);
    filtro.De = dataCurta(total.De);
    filtro.Ate = dataCurta(total.Ate);
    filtro.Lido = 2;
    filtro.Situacao = escolha;
}

// Runs a lookup by one code; nome is written only when a row is found.
bool existe(const QSqlDatabase& db, const QString& sql, const QString& parametro, int codigo, QString& nome) {
    SqlQuery q(db, sql);
    q.bind(parametro, codigo).exec();
    if (!q.next()) return false;
    nome = q.value(QStringLiteral("nome")).toString();
    return true;
}
} // namespace

TConsultaNotificacoes MontarConsultaNotificacoes(const TFiltroNotificacoes& filtro) {
    // value() gives an empty string for an index outside the list, so such a choice adds no
    // condition, just like index 0.
    QStringList condicoes{kCondicoesSituacao.value(filtro.Situacao), kCondicoesTipo.value(filtro.Tipo),
                          kCondicoesLido.value(filtro.Lido)};
    TConsultaNotificacoes consulta;
    consulta.Linhas << kColunas;
    if (filtro.De.isValid() && filtro.Ate.isValid()) {
        condicoes << QStringLiteral(" data between :de and :ate");
        // The bounds run from the first second of De to the last second of Ate, so the same day in
        // both covers that whole day. The text has the form of the stored dates, which lets them
        // be compared as they stand.
        consulta.Valores.insert(QStringLiteral("de"),
                                filtro.De.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        consulta.Valores.insert(QStringLiteral("ate"),
                                filtro.Ate.toString(QStringLiteral("yyyy-MM-dd 23:59:59")));
    }
    for (const QString& condicao : condicoes) {
        if (condicao.isEmpty()) continue;
        // Only the base line is present until a condition has been added, so the first active one
        // gets "where" and the later ones "and". Situacao 2, Tipo 0 and Lido 2 without a period
        // give "where situacao like 'F'" and then "and lido = 0".
        const bool primeira = consulta.Linhas.size() == 1;
        consulta.Linhas << (primeira ? QStringLiteral(" where ") : QStringLiteral(" and ")) + condicao;
    }
    consulta.Linhas << QStringLiteral("order by data desc");
    return consulta;
}

QString TNotificacao::Titulo() const {
    return TituloNotificacao + QStringLiteral(" - ") + Nome;
}

// Situation "F", protocol 123 and message "x" read "F123 - x".
QString TNotificacao::Mensagem() const {
    return Situacao + Protocolo + QStringLiteral(" - ") + MsgNotificacao;
}

QString TNotificacao::DataExibida() const {
    // Falls back to the ISO form with a "T" between date and time. If neither form fits, the
    // result is an empty string.
    QDateTime quando = QDateTime::fromString(Data, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!quando.isValid()) quando = QDateTime::fromString(Data, Qt::ISODate);
    return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString TNotificacao::Imagem() const {
    if (Situacao == QLatin1String("F")) return QStringLiteral("notificacao_falha");
    if (Situacao == QLatin1String("R")) return QStringLiteral("notificacao_ok");
    return QStringLiteral("notificacao_wait");
}

bool TNotificacao::OfereceEdicao() const {
    return Situacao == QLatin1String("F") &&
           (Tipo == QLatin1String("C") || Tipo == QLatin1String("P") || Tipo == QLatin1String("E"));
}

// The second argument is the situation of the customer or order itself, not that of the
// notification.
bool EdicaoHabilitada(const QString& tipo, const QString& situacaoDoRegistro) {
    return (tipo == QLatin1String("C") || tipo == QLatin1String("P")) &&
           situacaoDoRegistro == QLatin1String("A");
}

QList<TNotificacao> PesquisarNotificacoes(const QSqlDatabase& db, const TFiltroNotificacoes& filtro) {
    const TConsultaNotificacoes consulta = MontarConsultaNotificacoes(filtro);
    SqlQuery q(db, consulta.Sql());
    // Valores holds only the placeholders that are in the text, so without a period nothing is
    // bound.
    for (auto it = consulta.Valores.cbegin(); it != consulta.Valores.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    QList<TNotificacao> notificacoes;
    while (q.next())
        notificacoes.append(lerLinha(q));
    return notificacoes;
}

std::optional<TNotificacao> LerNotificacao(const QSqlDatabase& db, int codigo) {
    SqlQuery q(db, kColunas + QStringLiteral("where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    if (!q.next()) return std::nullopt;
    return lerLinha(q);
}

void MarcarLida(const QSqlDatabase& db, int codigo) {
    SqlQuery(db, QStringLiteral("update protocolo set lido = 1 where codigo = :codigo"))
        .bind(QStringLiteral("codigo"), codigo)
        .exec();
}

void PresetMenu(TFiltroNotificacoes& filtro, const QSqlDatabase& db, const QDate& hoje) {
    // The oldest failure counts here whether or not it has been read, so the period can begin
    // before the first unread one.
    SqlQuery q(db, QStringLiteral("select data from protocolo where situacao = 'F' order by data limit 1"));
    q.exec();
    QDate primeira;
    // The first ten characters are the date part; the time is dropped. With no failure, or a date
    // that cannot be read, the period is just today.
    if (q.next()) primeira = QDate::fromString(q.value(0).toString().left(10), QStringLiteral("yyyy-MM-dd"));
    filtro.De = primeira.isValid() ? primeira : hoje;
    filtro.Ate = hoje;
    filtro.Situacao = 2;
    filtro.Lido = 2;
}

void PresetFalhas(TFiltroNotificacoes& filtro, const QSqlDatabase& db) {
    presetBarra(filtro, db, QStringLiteral("F"), 2);
}

void PresetSucessos(TFiltroNotificacoes& filtro, const QSqlDatabase& db) {
    presetBarra(filtro, db, QStringLiteral("R"), 1);
}

TRecusaEdicao RecusaAlterarCliente(const QSqlDatabase& db, const TCliente& cliente,
                                   const TUsuarioPedido& usuario) {
    // Checked first: a customer that has left situation "A" is refused whoever the user is.
    if (cliente.Situacao != QLatin1String("A"))
        return {QStringLiteral("Não é possível alterar o cliente. Este cliente já foi sincronizado"), true};
    QString nome;
    // Applies to a user who is a preposto when the customer carries another preposto's code. The
    // name lookup only chooses the wording and whether it counts as an error; both results refuse.
    if (usuario.Preposto && cliente.Preposto >= 1 && cliente.Preposto != usuario.CodigoPreposto) {
        if (!existe(db, QStringLiteral("select nome from preposto where codigo = :preposto"),
                    QStringLiteral("preposto"), cliente.Preposto, nome))
            return {QStringLiteral(
                "Não foi possível alterar o cliente. Este cliente foi cadastrado por outro preposto.")};
        return {
            QStringLiteral("Não foi possível alterar o cliente. Este cliente foi cadastrado pelo preposto ") +
                nome,
            true};
    }
    const bool temPreposto = cliente.Preposto > 0;
    // For a preposto this comes down to temPreposto, and for any other user to having the same
    // representative. A user with preposto 7 may edit a customer with preposto 7; one with
    // preposto 9 was refused above, and one with 0 falls through to the refusal naming the
    // representative.
    if ((!usuario.Preposto || temPreposto) &&
        (usuario.Preposto || cliente.Representante == usuario.Representante))
        return {};
    if (!existe(db, QStringLiteral("select nome from representante where codigo = :codigo"),
                QStringLiteral("codigo"), cliente.Representante, nome))
        return {QStringLiteral(
            "Não foi possível alterar o cliente. Este cliente pertence a outro representante.")};
    return {QStringLiteral(
                "Não foi possível alterar o cliente. Este cliente foi cadastrado pelo representante ") +
            nome};
}
