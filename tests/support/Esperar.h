#pragma once

#include <functional>

// Runs the event loop until `condicao` holds; false after `limiteMs` of real time. Objects deleted with
// deleteLater() go at once, as they would in the application's loop.
bool Esperar(const std::function<bool()>& condicao, int limiteMs = 20000);

// Counts the answers a screen reports, so a test can act and wait for the answer its action brings.
class ContadorRespostas {
public:
    // The callback the screen calls with each answer.
    std::function<void()> Contar() {
        return [this] { ++FRespostas; };
    }
    int Total() const { return FRespostas; }
    // Runs `acao` and waits for one more answer; false when none came within `limiteMs`.
    bool AposResposta(const std::function<void()>& acao, int limiteMs = 20000) {
        const int antes = FRespostas;
        acao();
        return Esperar([&] { return FRespostas > antes; }, limiteMs);
    }

private:
    int FRespostas = 0;
};
