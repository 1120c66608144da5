#pragma once

#include <functional>
#include <memory>

// Calls AoDisparar at a fixed interval while it runs. The screens get a real timer; tests drive their
// own one tick at a time.
class Temporizador {
public:
    virtual ~Temporizador() = default;
    virtual void Iniciar() = 0;
    virtual void Parar() = 0;
    virtual bool Ativo() const = 0;
    std::function<void()> AoDisparar;
};

std::unique_ptr<Temporizador> CriarTemporizador(int intervaloMs);
