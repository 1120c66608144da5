#include "uVXUpdateList.h"

// Placeholder: the full list of manager scripts is being written.
const TVXUpdateList& ListaGerenciador() {
    static const TVXUpdateList lista = [] {
        TVXUpdateList l;
        l.List.Add("2.0.0", "Cria a tabela de fabrica",
                   {"CREATE TABLE fabrica (codigo integer PRIMARY KEY NOT NULL, fabrica text NOT NULL)"});
        return l;
    }();
    return lista;
}
