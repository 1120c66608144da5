// Reading a maintenance script: the database its leading clause names and what it asks for.
#include "sync/MaintenanceScriptText.h"

#include <gtest/gtest.h>

namespace {
struct Caso {
    const char* script;
    std::optional<QString> banco;
    TComandoManutencao comando;
    const char* texto;
};

TEST(ScriptManutencaoTexto, ClausulaEComando) {
    using C = TComandoManutencao;
    const Caso casos[] = {
        {"  select codigo from representante ", std::nullopt, C::Consulta,
         "select codigo from representante"},
        {"UPDATE configuracoes SET valor = 'S'", std::nullopt, C::Comando,
         "UPDATE configuracoes SET valor = 'S'"},
        {"DOWNLOADDB", std::nullopt, C::BaixarBanco, "DOWNLOADDB"},
        {"UPLOADDB", std::nullopt, C::EnviarBanco, "UPLOADDB"},
        {"UPLOADJSON", std::nullopt, C::EnviarCopias, "UPLOADJSON"},
        // The commands are upper case only; a lower-case one is SQL.
        {"uploaddb", std::nullopt, C::Comando, "uploaddb"},
        {"SELECT DATABASE \"gerenciador.db\"; select 1", QString("gerenciador.db"), C::Consulta, "select 1"},
        {"\n select  database\t\"a.db\" ;UPLOADDB", QString("a.db"), C::EnviarBanco, "UPLOADDB"},
        // The name is taken as written; the caller refuses anything but a bare name.
        {"SELECT DATABASE \"../fora.db\"; DOWNLOADDB", QString("../fora.db"), C::BaixarBanco, "DOWNLOADDB"},
        {"SELECT DATABASE \"\"; select 1", QString(""), C::Consulta, "select 1"},
        // Without the semicolon there is no clause: the whole text is a query on the open database.
        {"SELECT DATABASE \"a.db\" select 1", std::nullopt, C::Consulta, "SELECT DATABASE \"a.db\" select 1"},
    };
    for (const Caso& c : casos) {
        const TScriptManutencao lido = LerScriptManutencao(QString::fromUtf8(c.script));
        EXPECT_EQ(lido.banco, c.banco) << c.script;
        EXPECT_EQ(lido.comando, c.comando) << c.script;
        EXPECT_EQ(lido.texto, QString::fromUtf8(c.texto)) << c.script;
    }
}
} // namespace
