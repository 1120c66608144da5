/*
 * Holds what each page of the query screen asks for and decides how the text that comes back is
 * read. A page takes its path, busy text and default object from DefinicaoPagina, passes the
 * default to LerResposta, and asks GravarNoCache whether the text should replace the stored one.
 * Empty text counts as a valid answer without results, while unreadable text counts as no answer.
 */
#include "ConsultaRespostas.h"

#include <QJsonDocument>

namespace {

QJsonObject vazios(std::initializer_list<const char*> listas) {
    QJsonObject o;
    for (const char* nome : listas)
        o.insert(QString::fromLatin1(nome), QJsonArray());
    return o;
}

} // namespace

const TDefinicaoPagina& DefinicaoPagina(TTipoPaginaConsulta pagina) {
    // Filled once, on the first call. The enum value is used directly as the index, so a new page
    // needs its entry at the same position in both places.
    static const QList<TDefinicaoPagina> paginas = [] {
        const QString zero = QStringLiteral("0,00");
        QJsonObject conta = vazios({"resultados"});
        for (const char* nome : {"saldo_ini", "saldo_fim", "credito", "debito"})
            conta.insert(QString::fromLatin1(nome), zero);
        QJsonObject pendencias = vazios({"resultados"});
        pendencias.insert(QStringLiteral("data"), QString());
        // In the order of TTipoPaginaConsulta.
        return QList<TDefinicaoPagina>{
            {QStringLiteral("pedidos/consultarmobile"), QStringLiteral("Aguarde. Consultando os pedidos."),
             vazios({"resultados", "resumo"})},
            {QStringLiteral("clientes/situacao_completa"),
             QStringLiteral("Aguarde. Consultando posição financeira."), vazios({"duplicatas"})},
            {QStringLiteral("representante/contacorrente"),
             QStringLiteral("Aguarde. Consultando Conta Corrente."), conta},
            {QStringLiteral("representante/pendencias"), QStringLiteral("Aguarde. Consultando pendências."),
             pendencias},
            {QStringLiteral("rankingvendas/"), QStringLiteral("Aguarde. Consultando Ranking de Vendas."),
             vazios({"registros"})},
            {QStringLiteral("prontaentrega/consultar"),
             QStringLiteral("Aguarde. Consultando Pronta Entrega."),
             {}}};
    }();
    return paginas.at(int(pagina));
}

std::optional<QJsonObject> LerResposta(const QByteArray& texto, const QJsonObject& padrao) {
    if (texto.trimmed().isEmpty()) return padrao;
    const QJsonDocument d = QJsonDocument::fromJson(texto);
    // Text that does not parse gives a null document, which fails this test just as an array does.
    if (!d.isObject()) return std::nullopt;
    return d.object();
}

std::optional<QJsonArray> LerEstoque(const QByteArray& texto) {
    if (texto.trimmed().isEmpty()) return QJsonArray();
    const QJsonDocument d = QJsonDocument::fromJson(texto);
    if (!d.isArray()) return std::nullopt;
    return d.array();
}

bool GravarNoCache(bool fechando, const QString& resposta, const QString& emCache) {
    // The texts are compared as they stand, before any parsing, so an unchanged answer costs
    // nothing more.
    if (fechando || resposta == emCache) return false;
    // An empty answer is not an object, so it never overwrites a stored one, although LerResposta
    // accepts it.
    return QJsonDocument::fromJson(resposta.toUtf8()).isObject();
}
