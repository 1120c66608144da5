#include "uVXUpdateList.h"

// Placeholder: the full list of factory scripts is being written.
const TVXUpdateList& ListaAtualizacoes() {
    static const TVXUpdateList lista = [] {
        TVXUpdateList l;
        l.List.Add("2.0.0", "Cria a tabela de atualizacoes",
                   {"CREATE TABLE atualizacoes (codigo INT, data DATE, versao VARCHAR(12), PRIMARY KEY (codigo))"});
        return l;
    }();
    return lista;
}
