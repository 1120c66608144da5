/*
 * Passes requests to show or remove a screen to one registered host, kept as a bare pointer that
 * this code neither owns nor deletes. ExibirTela and FecharTela throw an AppError while no host is
 * registered, whereas Resolucao falls back to 0. Freeing by class goes through the list of screen
 * instances instead and needs no host.
 */
#include "Telas.h"

#include "app/AppError.h"
#include "uPadrao.h"

#include <QPointer>

namespace {
THospedeiro*& hospedeiroAtual() {
    static THospedeiro* h = nullptr;
    return h;
}

THospedeiro& exigirHospedeiro() {
    if (!hospedeiroAtual())
        throw AppError(QStringLiteral("Nenhuma janela está disponível para exibir a tela."));
    return *hospedeiroAtual();
}
} // namespace

THospedeiro* Hospedeiro() {
    return hospedeiroAtual();
}

void DefinirHospedeiro(THospedeiro* hospedeiro) {
    hospedeiroAtual() = hospedeiro;
}

void ExibirTela(TfrmPadrao* tela) {
    exigirHospedeiro().Exibir(tela);
}

void FecharTela(TfrmPadrao* tela) {
    exigirHospedeiro().Remover(tela);
}

void LiberarTelas(const QMetaObject& classe) {
    // Guarded copies are taken because deleting one screen may destroy others; their entries turn
    // null and are skipped.
    QList<QPointer<TfrmPadrao>> telas;
    for (TfrmPadrao* tela : TfrmPadrao::Instancias())
        telas.append(tela);
    for (auto it = telas.crbegin(); it != telas.crend(); ++it) {
        if (!*it || !(*it)->metaObject()->inherits(&classe)) continue;
        try {
            delete it->data();
        } catch (...) {
            // A screen that fails while freeing is left as far as it got.
        }
    }
}

int Resolucao() {
    if (!hospedeiroAtual()) return 0;
    const QSize r = hospedeiroAtual()->ResolucaoDispositivo();
    // Orientation does not matter: 800 x 1280 and 1280 x 800 both give 1280.
    return qMax(r.width(), r.height());
}
