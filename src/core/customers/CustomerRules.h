#pragma once

#include "orders/OrderContext.h"
#include "uCliente.h"

// The fields a refusal points at, so the screen can open their tab and focus them.
enum class TCampoCliente { Nenhum, Nome, IE, Fone, Tipo, Email, CEP, Rua, Numero, Bairro, Cidade, Pais };

struct TRecusaCliente {
    QString Mensagem; // empty: the customer may be saved
    TCampoCliente Campo = TCampoCliente::Nenhum;
    TIndiceEndereco Endereco = ePrincipal; // for the address fields
};

// The first thing that keeps the customer from being saved, with the settings of group
// "CADASTRO_CLIENTE"; the principal address is always checked, the others once typed in.
TRecusaCliente ValidarCliente(const TCliente& cliente, const SettingsReader& configuracao);

// Why a contact cannot join the list, or an empty text. `substituido` is the position of the contact it
// replaces when editing (-1 for a new one), which is not compared with itself.
QString VerificarContato(const QList<TContato>& contatos, const TContato& contato, int substituido = -1);

// Whether a stored customer may be edited, and what the representative is told. A customer sent and
// waiting for the factory ("E") may not; an accepted one ("R") goes back to "A", so the change is sent.
struct TEdicaoCliente {
    bool Permitida = true;
    QString Mensagem;
};
TEdicaoCliente PrepararEdicaoCliente(TCliente& cliente);

// Fills an address from a postal-code answer (the JSON text of the service); "CEP não encontrado." when
// the answer has no city, and the address stays as it was.
QString AplicarCEP(TEndereco& endereco, const QString& resposta);
