#include "ConsultaSituacoes.h"

const QList<TSituacaoPedido>& SituacoesPedido() {
    static const QList<TSituacaoPedido> situacoes{
        {QStringLiteral("f"), QStringLiteral("Totalmente faturado")},
        {QStringLiteral("i"), QStringLiteral("Parcialmente faturado")},
        {QStringLiteral("n"), QStringLiteral("Desbloqueado")},
        {QStringLiteral("p"), QStringLiteral("Em produção")},
        {QStringLiteral("m"), QStringLiteral("Parcialmente programado")},
        {QStringLiteral("b"), QStringLiteral("Bloqueado")},
        {QStringLiteral("d"), QStringLiteral("Devolvido")},
        {QStringLiteral("c"), QStringLiteral("Cancelado")},
        {QStringLiteral("e"), QStringLiteral("Estocado")},
        {QStringLiteral("s"), QStringLiteral("Parcialmente estocado")},
        {QStringLiteral("r"), QStringLiteral("Reservado")},
        {QStringLiteral("j"), QStringLiteral("Rejeitado")}};
    return situacoes;
}

QString NomeSituacaoPedido(const QString& letra) {
    const QString chave = letra.trimmed().toLower();
    for (const TSituacaoPedido& s : SituacoesPedido())
        if (s.Letra == chave) return s.Nome;
    return {};
}
