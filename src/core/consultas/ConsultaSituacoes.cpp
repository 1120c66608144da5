/*
 * Keeps the order situations in one constant list and looks up a name or a colour in it by letter.
 * Both lookups go through the same search, so they agree on which letters are known.
 */
#include "ConsultaSituacoes.h"

const QList<TSituacaoPedido>& SituacoesPedido() {
    static const QList<TSituacaoPedido> situacoes{
        {QStringLiteral("f"), QStringLiteral("Totalmente faturado"), 0xFF2E7D32},
        {QStringLiteral("i"), QStringLiteral("Parcialmente faturado"), 0xFF81C784},
        {QStringLiteral("n"), QStringLiteral("Desbloqueado"), 0xFF1E88E5},
        {QStringLiteral("p"), QStringLiteral("Em produção"), 0xFFFB8C00},
        {QStringLiteral("m"), QStringLiteral("Parcialmente programado"), 0xFFFFB74D},
        {QStringLiteral("b"), QStringLiteral("Bloqueado"), 0xFFE53935},
        {QStringLiteral("d"), QStringLiteral("Devolvido"), 0xFF8E24AA},
        {QStringLiteral("c"), QStringLiteral("Cancelado"), 0xFF757575},
        {QStringLiteral("e"), QStringLiteral("Estocado"), 0xFF00897B},
        {QStringLiteral("s"), QStringLiteral("Parcialmente estocado"), 0xFF4DB6AC},
        {QStringLiteral("r"), QStringLiteral("Reservado"), 0xFF5E35B1},
        {QStringLiteral("j"), QStringLiteral("Rejeitado"), 0xFFB71C1C}};
    return situacoes;
}

namespace {
// Spaces and case are ignored, so " F " finds "f"; this works only while the letters in the list
// stay lower case. The pointer leads into the static list, so it stays valid and must not be
// freed. Null means an unknown or empty letter, which both callers must handle.
const TSituacaoPedido* situacao(const QString& letra) {
    const QString chave = letra.trimmed().toLower();
    for (const TSituacaoPedido& s : SituacoesPedido())
        if (s.Letra == chave) return &s;
    return nullptr;
}
} // namespace

QString NomeSituacaoPedido(const QString& letra) {
    const TSituacaoPedido* s = situacao(letra);
    return s ? s->Nome : QString();
}

QRgb CorSituacaoPedido(const QString& letra) {
    const TSituacaoPedido* s = situacao(letra);
    return s ? s->Cor : 0xFF9E9E9E;
}
