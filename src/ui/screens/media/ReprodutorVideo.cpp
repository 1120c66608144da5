/*
 * Decides which player a viewer gets: an installed factory wins over the build's own, which is the
 * Qt Multimedia one or, without that back-end, one that opens nothing.
 */
#include "ReprodutorVideo.h"

#ifdef TRELVANOMIST_MULTIMEDIA
#include "ReprodutorMultimedia.h"
#endif

namespace {

#ifndef TRELVANOMIST_MULTIMEDIA
// No media back-end in this build: nothing opens.
class ReprodutorAusente : public ReprodutorVideo {
public:
    // A plain widget stands in for the video view, so callers can name and place it without a null
    // check.
    explicit ReprodutorAusente(QWidget* pai)
        : FTela(new QWidget(pai)) {}
    QWidget* Tela() override { return FTela; }
    bool Abrir(const QString&) override { return false; }
    QString Arquivo() const override { return {}; }
    void Tocar() override {}
    void Parar() override {}
    bool Tocando() const override { return false; }
    qint64 Duracao() const override { return 0; }
    qint64 Posicao() const override { return 0; }
    void Buscar(qint64) override {}
    void Liberar() override {}

private:
    QWidget* FTela;
};
#endif

FabricaReprodutor& fabrica() {
    // Built on first use and empty until a factory is installed.
    static FabricaReprodutor atual;
    return atual;
}

} // namespace

std::unique_ptr<ReprodutorVideo> CriarReprodutor(QWidget* pai) {
    if (fabrica()) return fabrica()(pai);
#ifdef TRELVANOMIST_MULTIMEDIA
    return CriarReprodutorMultimedia(pai);
#else
    return std::make_unique<ReprodutorAusente>(pai);
#endif
}

void DefinirFabricaReprodutor(FabricaReprodutor nova) {
    // Installing an empty function brings back the build's own player; players already handed out
    // stay as they are.
    fabrica() = std::move(nova);
}
