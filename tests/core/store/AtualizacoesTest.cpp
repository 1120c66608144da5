#include "SchemaDescription.h"
#include "StoreHelpers.h"
#include "TempDataRoot.h"

#include "store/Database.h"
#include "store/uVXUpdateList.h"
#include "store/udmGlobal.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kConexao = QStringLiteral("teste_atualizacoes");

QStringList esquemaFabricaEsperado() {
    return LerDescricao(QStringLiteral(TRELVANOMIST_FIXTURES "/schema/fabrica.txt"));
}

// A factory file opened directly on its own connection, so a test can shape it before the scripts run.
class AtualizacoesFabrica : public ::testing::Test {
protected:
    void SetUp() override { AbrirBanco(kConexao, arquivo()); }
    void TearDown() override {
        SqlFaultInjector::disarm();
        FecharBanco(kConexao);
    }
    QString arquivo() const { return raiz.banco() + QStringLiteral("/fabrica.db"); }
    void recomecarComArquivoVazio() {
        FecharBanco(kConexao);
        QFile::remove(arquivo());
        AbrirBanco(kConexao, arquivo());
    }
    static QSqlDatabase db() { return QSqlDatabase::database(kConexao, false); }
    static ResultadoAtualizacao aplicar() {
        QSqlDatabase d = db();
        return AplicarAtualizacoesFabrica(d);
    }
    // A column added by a retried script lands after the columns later scripts added, so a database that
    // recovered from a failure may differ from a new one in column order only.
    enum class Ordem { Exata, Livre };
    static void esperarEsquemaCompleto(Ordem ordem = Ordem::Exata) {
        QStringList esperado = esquemaFabricaEsperado(), obtido = DescreverEsquema(db());
        if (ordem == Ordem::Livre) {
            esperado.sort();
            obtido.sort();
        }
        const QString diff = DiferencaLinhas(esperado, obtido);
        EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
    }

    TempDataRoot raiz;
};

} // namespace

TEST(Atualizacoes, PrimeiraAberturaRegistraTodosOsScriptsESegundaNaoExecutaNada) {
    TempDataRoot raiz;
    auto dm = std::make_unique<TdmGlobal>();
    dm->FBanco = QStringLiteral("fabrica.db");
    dm->AbrirFabrica();

    EXPECT_EQ(dm->UltimaAtualizacaoGerenciador.executados, 22);
    EXPECT_TRUE(dm->UltimaAtualizacaoGerenciador.falhas.isEmpty());
    EXPECT_EQ(CodigosRegistrados(dm->sqlGerenciador()), "1-22");
    EXPECT_EQ(dm->UltimaAtualizacaoFabrica.executados, 115);
    EXPECT_TRUE(dm->UltimaAtualizacaoFabrica.falhas.isEmpty());
    EXPECT_EQ(CodigosRegistrados(dm->sqlConn()), "2-115"); // script 1 is never recorded

    // Each record carries the day it ran and the script's version.
    {
        SqlQuery registros(dm->sqlConn(),
                           QStringLiteral("SELECT codigo, versao, data = CURRENT_DATE FROM atualizacoes"));
        registros.exec();
        while (registros.next()) {
            const int codigo = registros.value(0).toInt();
            EXPECT_EQ(registros.value(1).toString(), ListaAtualizacoes().List.Items(codigo - 1).Versao)
                << codigo;
            EXPECT_TRUE(registros.value(2).toBool()) << codigo;
        }
    }

    // The installation settings: exactly one row, server empty, proxy off, history on, user empty.
    const auto configPadrao = [&dm] {
        EXPECT_EQ(Contar(dm->sqlGerenciador(), QStringLiteral("SELECT count(*) FROM config")), 1);
        EXPECT_EQ(
            Contar(dm->sqlGerenciador(),
                   QStringLiteral("SELECT count(*) FROM config WHERE proxy_servidor = '' AND proxy_ativo = 0 "
                                  "AND login_historico = 1 AND login_usuario = ''")),
            1);
    };
    configPadrao();

    dm.reset();
    dm = std::make_unique<TdmGlobal>();
    dm->FBanco = QStringLiteral("fabrica.db");
    dm->AbrirFabrica();
    EXPECT_EQ(dm->UltimaAtualizacaoGerenciador.executados, 0);
    EXPECT_TRUE(dm->UltimaAtualizacaoGerenciador.falhas.isEmpty());
    EXPECT_EQ(dm->UltimaAtualizacaoFabrica.executados, 0);
    EXPECT_TRUE(dm->UltimaAtualizacaoFabrica.falhas.isEmpty());
    configPadrao();
}

TEST_F(AtualizacoesFabrica, BancoComOsScripts1a60RecebeExatamenteOs61a115) {
    ExecutarScriptsAte(db(), 60);
    ASSERT_EQ(CodigosRegistrados(db()), "2-60");

    const ResultadoAtualizacao r = aplicar();

    // Re-running any of 2..60 would fail (their tables exist), so no failure means none of them ran.
    EXPECT_EQ(r.executados, 55);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.first().toStdString();
    EXPECT_EQ(CodigosRegistrados(db()), "2-115");
    esperarEsquemaCompleto();
}

// A database at version `antes` (scripts 1..antes) gets the next script broken: either its statement or the
// record written after it. The failure costs only that script, the later ones still run, and the next opening
// runs just the missing one.
TEST_F(AtualizacoesFabrica, ScriptQueFalhaFicaSemRegistroEERodaNaProximaAbertura) {
    struct Caso {
        int antes;
        int passoQueFalha; // 0 = the script's statement, 1 = its record
        const char* registrados;
        const char* linhaAusente;
    };
    const Caso casos[] = {
        // The cache comes back only at a later opening.
        {82, 0, "2-82,84-115", "cache: chave varchar(50) pk=1"},
        // The column is rolled back with the record, so the retry succeeds.
        {83, 1, "2-83,85-115", "pedido: nftriangular integer"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes + 1);
        recomecarComArquivoVazio();
        ExecutarScriptsAte(db(), c.antes);
        const int script = c.antes + 1;

        // Statements of an opening: the table check, one look-up for each of 2..antes, then the look-up,
        // statement and record of each later script.
        SqlFaultInjector::failAfter(db(), c.antes + 1 + c.passoQueFalha);
        const ResultadoAtualizacao primeira = aplicar();
        SqlFaultInjector::disarm();

        EXPECT_EQ(primeira.falhas.keys(), QList<int>{script});
        EXPECT_EQ(primeira.executados, 115 - script);
        EXPECT_EQ(CodigosRegistrados(db()), c.registrados);
        EXPECT_FALSE(DescreverEsquema(db()).contains(QLatin1String(c.linhaAusente)));

        const ResultadoAtualizacao segunda = aplicar();
        EXPECT_EQ(segunda.executados, 1);
        EXPECT_TRUE(segunda.falhas.isEmpty());
        EXPECT_EQ(CodigosRegistrados(db()), "2-115");
        esperarEsquemaCompleto(Ordem::Livre);
    }
}

TEST_F(AtualizacoesFabrica, ApagarUmRegistroFazSeuScriptRodarDeNovo) {
    struct Caso {
        int codigo;
        const char* preparo;
        const char* consulta;
        int resultado;
        bool falha;
        const char* registrados;
    };
    const Caso casos[] = {
        // Script 64 forgets the price tables' import date again.
        {64, "insert into atualizacao (tabela) values ('tabelapreco')", "select count(*) from atualizacao", 0,
         false, "2-115"},
        // An ALTER whose column exists fails at every opening, harmlessly, and stays unrecorded.
        {84, "", "select count(*) from pragma_table_info('pedido') where name = 'nftriangular'", 1, true,
         "2-83,85-115"},
    };
    aplicar();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        if (*c.preparo) ExecutarSQL(db(), QLatin1String(c.preparo));
        ExecutarSQL(db(), QStringLiteral("delete from atualizacoes where codigo = %1").arg(c.codigo));

        for (int abertura = 0; abertura < 2; ++abertura) {
            const ResultadoAtualizacao r = aplicar();
            EXPECT_EQ(r.executados, c.falha ? 0 : abertura == 0 ? 1 : 0);
            EXPECT_EQ(r.falhas.contains(c.codigo), c.falha);
            EXPECT_EQ(CodigosRegistrados(db()), c.registrados);
            EXPECT_EQ(Contar(db(), QLatin1String(c.consulta)), c.resultado);
        }
    }
}
