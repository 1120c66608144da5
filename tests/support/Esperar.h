#pragma once

#include <functional>

// Runs the event loop until `condicao` holds; false after `limiteMs` of real time. Objects deleted with
// deleteLater() go at once, as they would in the application's loop.
bool Esperar(const std::function<bool()>& condicao, int limiteMs = 20000);
