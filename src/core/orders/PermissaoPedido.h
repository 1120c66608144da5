#pragma once

#include <QString>

class TPedido;

// Who is asking to change a saved order.
struct TUsuarioPedido {
    bool Preposto = false;      // the user is a sub-agent
    int Representante = 0;      // the user's representative code
    int CodigoPreposto = 0;     // the user's sub-agent code
    int RepresLogado = 0;       // the representative logged in
    QString RepresentanteFeira; // "PEDVENDA"/"REPRESENTANTE_FEIRA": the trade-fair account sees every order
};

// Why the user may not change the order (sent already, or typed by another sub-agent or representative);
// empty when it may be changed.
QString RecusaAlterarPedido(const TPedido& pedido, const TUsuarioPedido& usuario);
