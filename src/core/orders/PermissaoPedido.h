#pragma once

#include "app/PessoaAtual.h"

#include <QString>

class TPedido;

// Who is asking to change a saved order.
struct TUsuarioPedido {
    bool Preposto = false;      // the user is a sub-agent
    int Representante = 0;      // the user's representative code
    int CodigoPreposto = 0;     // the user's sub-agent code
    int RepresLogado = 0;       // the person logged in: the representative, sub-agent or manager
    QString RepresentanteFeira; // "PEDVENDA"/"REPRESENTANTE_FEIRA": the trade-fair account sees every order
};

// The logged-in person as the one asking; `representanteFeira` is "PEDVENDA"/"REPRESENTANTE_FEIRA".
TUsuarioPedido UsuarioDaPessoa(const TPessoaAtual& pessoa, const QString& representanteFeira);

// Why the user may not change the order (sent already, or typed by another sub-agent or representative);
// empty when it may be changed.
QString RecusaAlterarPedido(const TPedido& pedido, const TUsuarioPedido& usuario);
