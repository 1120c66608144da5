#include "SharedDialogs.h"

#include <QList>

namespace {
QList<std::function<void()>>& liberacoes() {
    static QList<std::function<void()>> lista;
    return lista;
}
} // namespace

void RegistrarDialogoCompartilhado(std::function<void()> liberar) {
    liberacoes().append(std::move(liberar));
}

void LiberarDialogosCompartilhados() {
    for (const auto& liberar : liberacoes()) {
        try {
            liberar();
        } catch (...) {
            // A dialog that fails while freed is left as it is.
        }
    }
}
