#include "net/TConfig.h"

#include <gtest/gtest.h>

// The person a configuration describes, for every kind the factory list gives: who is logged in, and who
// the catalogue is asked for (a manager asks with its own code and no sub-agent).
TEST(PessoaAtual, PapelECodigosPorTipo) {
    struct Caso {
        const char* tipo;
        TPapel papel;
        int codigo, represCatalogo, prepostoCatalogo, prepostoLogado;
    };
    const Caso casos[] = {
        {"R", TPapel::Representante, 10, 10, 0, 0}, {"F", TPapel::Representante, 10, 10, 0, 0},
        {"P", TPapel::Preposto, 20, 10, 20, 20},    {"G", TPapel::Gerente, 30, 30, 0, 0},
        {"", TPapel::Gerente, 30, 30, 0, 0},
    };
    for (const Caso& c : casos) {
        TConfig config;
        config.TipoRepres = QString::fromLatin1(c.tipo);
        config.Representante.Codigo = 10;
        if (c.papel == TPapel::Preposto) config.Preposto.Codigo = 20;
        config.Gerente = 30;
        const TPessoaAtual p = config.PessoaAtual();
        EXPECT_EQ(p.Papel, c.papel) << c.tipo;
        EXPECT_EQ(p.Codigo, c.codigo) << c.tipo;
        EXPECT_EQ(p.RepresCatalogo(), c.represCatalogo) << c.tipo;
        EXPECT_EQ(p.PrepostoCatalogo(), c.prepostoCatalogo) << c.tipo;
        EXPECT_EQ(p.PrepostoLogado(), c.prepostoLogado) << c.tipo;
    }
}
