#pragma once

#include <QString>
#include <functional>

class TPesquisa;

// A picker's OK on a form: no choice is refused with `recusa`; a choice closes the picker and is applied.
std::function<void(const QString& codigo)> AoEscolher(TPesquisa* pesquisa, const QString& recusa,
                                                      std::function<void(const QString& codigo)> aplicar);
