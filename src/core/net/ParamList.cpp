/*
 * Keeps request parameters as typed in a list of pairs and encodes them when a form body or a
 * query is built. Names may repeat after `add` or `append`; `set` and `value` work on the first
 * match.
 */
#include "ParamList.h"

#include <QUrlQuery>

ParamList::ParamList(std::initializer_list<QPair<QString, QString>> pares)
    : FPares(pares) {}

void ParamList::add(const QString& nome, const QString& valor) {
    FPares.append({nome, valor});
}

void ParamList::set(const QString& nome, const QString& valor) {
    for (auto& par : FPares)
        if (par.first == nome) {
            par.second = valor;
            return;
        }
    add(nome, valor);
}

QString ParamList::value(const QString& nome) const {
    for (const auto& par : FPares)
        if (par.first == nome) return par.second;
    return {};
}

void ParamList::append(const ParamList& outros) {
    FPares.append(outros.FPares);
}

QByteArray ParamList::encoded() const {
    QByteArray corpo;
    // The separators stay unambiguous because a `&` inside a part is encoded: the pair q, "a&b"
    // gives `q=a%26b`.
    for (const auto& [nome, valor] : FPares) {
        if (!corpo.isEmpty()) corpo += '&';
        corpo += QUrl::toPercentEncoding(nome) + '=' + QUrl::toPercentEncoding(valor);
    }
    return corpo;
}

// Items already in the url's query are kept, ahead of the ones added here.
QUrl ParamList::applyTo(const QUrl& url) const {
    QUrl resultado(url);
    if (FPares.isEmpty()) return resultado;
    // QUrlQuery leaves "+" alone (servers read it as a blank), so the parts go in already encoded.
    QUrlQuery query(url);
    for (const auto& [nome, valor] : FPares)
        query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(nome)),
                           QString::fromLatin1(QUrl::toPercentEncoding(valor)));
    resultado.setQuery(query);
    return resultado;
}
