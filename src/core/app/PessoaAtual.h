#pragma once

#include <QString>

// What the logged-in person is at the open factory. The factory list gives it as a kind: "R" or "F" a
// representative, "P" a sub-agent, any other kind a manager.
enum class TPapel { Representante, Preposto, Gerente };

TPapel PapelDoTipo(const QString& tipo);

// The logged-in person at the open factory.
struct TPessoaAtual {
    TPapel Papel = TPapel::Representante;
    int Codigo = 0;        // the person: the representative, the sub-agent or the manager
    int Representante = 0; // the representative worked for: a sub-agent's, or the manager's choice
    int Preposto = 0;      // the sub-agent's code as the configuration holds it

    bool EhPreposto() const { return Papel == TPapel::Preposto; }
    bool EhGerente() const { return Papel == TPapel::Gerente; }
    // The sub-agent logged in, 0 for anyone else (the filter of the order lists).
    int PrepostoLogado() const { return EhPreposto() ? Preposto : 0; }

    // The person a catalogue is built for. A manager asks with its own code and no sub-agent: the gateway
    // then builds the catalogue of every representative the manager oversees, and the representative it
    // works for is chosen only once that catalogue (with its representatives) is in.
    int RepresCatalogo() const { return EhGerente() ? Codigo : Representante; }
    int PrepostoCatalogo() const { return EhGerente() ? 0 : Preposto; }
};
