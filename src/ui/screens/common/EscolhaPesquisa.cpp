/*
 * Returns a handler that leaves the picker open after refusing an empty code, and otherwise closes
 * it first and only then calls aplicar.
 */
#include "EscolhaPesquisa.h"

#include "toolkit/Mensagem.h"
#include "toolkit/pesquisa/uPesquisa.h"

std::function<void(const QString& codigo)> AoEscolher(TPesquisa* pesquisa, const QString& recusa,
                                                      std::function<void(const QString& codigo)> aplicar) {
    return [pesquisa, recusa, aplicar = std::move(aplicar)](const QString& codigo) {
        if (codigo.isEmpty()) {
            Mensagem(recusa);
            return;
        }
        pesquisa->setIsOpen(false);
        aplicar(codigo);
    };
}
