#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The pages of the query screen.
enum class TTipoPaginaConsulta { Pedidos, Financeira, ContaCorrente, Pendencias, Ranking, ProntaEntrega };

// What each page's search sends and what an empty answer stands for.
struct TDefinicaoPagina {
    QString Caminho; // the gateway path (the ranking's depends on its report: see CaminhoRanking)
    QString Aguarde; // the busy text
    QJsonObject Padrao;
};
const TDefinicaoPagina& DefinicaoPagina(TTipoPaginaConsulta pagina);

inline const QString MensagemSemResultado =
    QStringLiteral("Nenhum resultado encontrado. Utilize a pesquisa para refinar sua busca.");
inline const QString MensagemFalhaConsulta =
    QStringLiteral("Falha ao realizar a consulta, não foi possível conectar com o servidor.");

// An answer read as an object: an empty text is `padrao`; anything but a JSON object is nothing (the page
// keeps what it shows and the cache is left alone).
std::optional<QJsonObject> LerResposta(const QByteArray& texto, const QJsonObject& padrao);
// The same for the ready-delivery stock, a JSON array.
std::optional<QJsonArray> LerEstoque(const QByteArray& texto);

// Whether an answer goes into its cache entry: a valid answer that differs from the one stored, and never
// while the screen is closing.
bool GravarNoCache(bool fechando, const QString& resposta, const QString& emCache);

// Cache keys of the factory database.
inline const QString CacheRanking = QStringLiteral("CONSULTA_RANKING");
inline const QString CacheRankingTipo = QStringLiteral("CONSULTA_RANKING_TIPO");
inline const QString CachePendencias = QStringLiteral("CONSULTA_PENDENCIAS");
