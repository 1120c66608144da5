/*
 * Tests an order's situation first and its ownership second, for a user built from the logged-in
 * person.
 */
#include "PermissaoPedido.h"

#include "uPedido.h"

// The values are matched by position, so they must follow the field order of TUsuarioPedido.
TUsuarioPedido UsuarioDaPessoa(const TPessoaAtual& pessoa, const QString& representanteFeira) {
    return {pessoa.EhPreposto(), pessoa.Representante, pessoa.Preposto, pessoa.Codigo, representanteFeira};
}

QString RecusaAlterarPedido(const TPedido& pedido, const TUsuarioPedido& u) {
    if (pedido.Situacao != QLatin1String("A"))
        return QStringLiteral("Não é possível alterar o pedido. Este pedido já foi sincronizado");
    // Compared as text, so an empty setting matches nobody. The fair account passes both ownership
    // tests, but not the situation test above.
    const bool feira = u.RepresentanteFeira == QString::number(u.RepresLogado);
    const int preposto = pedido.Preposto.Codigo();
    const bool doUsuario = !u.Preposto || preposto <= 0 || preposto == u.CodigoPreposto || feira;
    if (!doUsuario)
        return QStringLiteral(
                   "Não foi possível alterar o pedido. Este pedido foi cadastrado pelo preposto ") +
               pedido.Preposto.Nome;
    // A sub-agent needs an order that names a sub-agent: one without passes the previous test and
    // is refused here. Other users need their own representative code on it.
    const bool pode =
        ((!u.Preposto || preposto > 0) && (u.Preposto || pedido.Representante.Codigo() == u.Representante)) ||
        feira;
    if (!pode)
        return QStringLiteral(
                   "Não foi possível alterar o pedido. Este pedido foi cadastrado pelo representante ") +
               pedido.Representante.Nome;
    return {};
}
