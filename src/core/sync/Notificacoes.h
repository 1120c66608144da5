#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TCliente;
struct TUsuarioPedido;

// The outcomes of uploads as the representative reads them: one protocol row is one notification.

// The three choices of the filters drawer and its period.
inline const QStringList OpcoesSituacao{QStringLiteral("Todos"), QStringLiteral("Recebidos"),
                                        QStringLiteral("Com Falha")};
inline const QStringList OpcoesTipo{QStringLiteral("Todos"), QStringLiteral("Clientes"),
                                    QStringLiteral("Pedidos"), QStringLiteral("Visitas"),
                                    QStringLiteral("Pronta Entrega")};
inline const QStringList OpcoesLido{QStringLiteral("Todos"), QStringLiteral("Lidos"),
                                    QStringLiteral("Não Lidos")};

struct TFiltroNotificacoes {
    int Situacao = 2; // index into OpcoesSituacao
    int Tipo = 0;     // index into OpcoesTipo
    int Lido = 2;     // index into OpcoesLido
    QDate De, Ate;    // the period counts only when both are set
};

// The search as separate lines (the base, one per active filter, the order), with the period's values
// bound rather than written into the text.
struct TConsultaNotificacoes {
    QStringList Linhas;
    QVariantMap Valores;
    QString Sql() const { return Linhas.join(QLatin1Char('\n')); }
};
TConsultaNotificacoes MontarConsultaNotificacoes(const TFiltroNotificacoes& filtro);

// One protocol row.
struct TNotificacao {
    int Codigo = 0; // the protocol row
    int Chave = 0;  // the uploaded record's local code
    QString Data;   // as stored: "yyyy-MM-dd HH:mm:ss"
    QString TituloNotificacao;
    QString MsgNotificacao;
    QString Tipo; // "C", "P", "V" or "E"
    bool Lido = false;
    QString Situacao; // "R" accepted, "F" refused, anything else still waiting
    QString Nome;
    QString Protocolo; // the server's protocol number, empty before it gave one

    QString Titulo() const;   // title and name
    QString Mensagem() const; // status letter, protocol number and message
    QString DataExibida() const;
    // The status picture: "notificacao_falha", "notificacao_ok" or "notificacao_wait".
    QString Imagem() const;
    // A refused customer, order or ready-delivery order: its pop-up offers "Editar".
    bool OfereceEdicao() const;
};

// "Editar" is enabled for a refused order or customer still open on the device ("A"); a ready-delivery
// order is never reopened from here.
bool EdicaoHabilitada(const QString& tipo, const QString& situacaoDoRegistro);

QList<TNotificacao> PesquisarNotificacoes(const QSqlDatabase& db, const TFiltroNotificacoes& filtro);
// The row as it is now; none when it was deleted.
std::optional<TNotificacao> LerNotificacao(const QSqlDatabase& db, int codigo);
void MarcarLida(const QSqlDatabase& db, int codigo);

// The filters each entry of the main menu opens the screen with.
// The menu action: unread failures from the oldest failure (or today) to today; the type stays.
void PresetMenu(TFiltroNotificacoes& filtro, const QSqlDatabase& db, const QDate& hoje);
// The failures bar and the successes bar: unread ones of that situation over their period.
void PresetFalhas(TFiltroNotificacoes& filtro, const QSqlDatabase& db);
void PresetSucessos(TFiltroNotificacoes& filtro, const QSqlDatabase& db);

// Why a refused customer may not be reopened by the user, and whether it is told as an error (otherwise a
// warning); empty when it may.
struct TRecusaEdicao {
    QString Mensagem;
    bool Erro = false;
    bool Permitida() const { return Mensagem.isEmpty(); }
};
TRecusaEdicao RecusaAlterarCliente(const QSqlDatabase& db, const TCliente& cliente,
                                   const TUsuarioPedido& usuario);
