/*
 * Maps a login kind to a role by exact, case-sensitive match; empty text gives Gerente.
 */
#include "PessoaAtual.h"

TPapel PapelDoTipo(const QString& tipo) {
    if (tipo == QLatin1String("R") || tipo == QLatin1String("F")) return TPapel::Representante;
    if (tipo == QLatin1String("P")) return TPapel::Preposto;
    return TPapel::Gerente;
}
