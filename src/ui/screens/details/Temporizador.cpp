/*
 * Implements the interval timer on a QTimer; the callback is looked up at each tick, so it can be
 * set or replaced after creation.
 */
#include "Temporizador.h"

#include <QTimer>

namespace {

class TemporizadorQt : public Temporizador {
public:
    explicit TemporizadorQt(int intervaloMs) {
        FTimer.setInterval(intervaloMs);
        // The timer is also the connection's context, so the connection ends with it.
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
            if (AoDisparar) AoDisparar();
        });
    }
    void Iniciar() override { FTimer.start(); }
    void Parar() override { FTimer.stop(); }
    bool Ativo() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};

} // namespace

std::unique_ptr<Temporizador> CriarTemporizador(int intervaloMs) {
    return std::make_unique<TemporizadorQt>(intervaloMs);
}
