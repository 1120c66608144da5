/*
 * Runs the rules behind the menu against a temporary database: totals of unread notices and
 * waiting orders with their sentences, the update gate, the buttons and height of the order group,
 * the check of a new client's number and the price table of an order. A Menu test writes its rows
 * or settings through Db and then calls the rule functions on that same handle. GoogleTest builds
 * a new fixture for each test, so no test may count on rows left by another. The icon test uses no
 * database and drives TIconesMenu alone, from FImagesPrincipal to imgPrincipal.
 */
#include "menu/MenuRules.h"
#include "TempDataRoot.h"
#include "menu/IconesMenu.h"
#include "store/Configuracoes.h"
#include "store/Database.h"

#include <gtest/gtest.h>

namespace {
class Menu : public ::testing::Test {
protected:
    void SetUp() override { Db = AbrirFabricaDeTeste("menu", Raiz.banco() + "/menu.db"); }
    void TearDown() override {
        // Qt wants no QSqlDatabase copy alive when a connection is removed, so the handle is
        // emptied before the connection is closed by name.
        Db = {};
        FecharBanco("menu");
    }
    // Declared before Db, so it is built first and destroyed last, after the handle into its
    // folder is gone.
    TempDataRoot Raiz;
    QSqlDatabase Db;
};
} // namespace

TEST_F(Menu, AvisosContamSoNaoLidosPorSituacao) {
    // Four rows have situation F, but the one from 2023 is already read, so three count. The
    // newest date is inserted first, so the period has to come from the lowest and highest dates,
    // not from the first and last rows.
    ExecutarSQL(Db, "insert into protocolo (tipo, data, situacao, lido) values "
                    "('P', '2024-03-05 10:00:00', 'F', 0), ('P', '2024-01-31 23:59:00', 'F', 0), ('C', "
                    "'2024-02-10 08:00:00', 'F', 0),"
                    "('P', '2023-01-01 00:00:00', 'F', 1), ('V', '2024-04-01 12:00:00', 'R', 0), ('P', "
                    "'2024-04-02 12:00:00', 'A', 0)");
    // Only order 1 counts as waiting: order 2 is also in situation A but has prontaentrega 1, and
    // order 3 is in situation E.
    ExecutarSQL(
        Db,
        "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
        "valortotal, "
        "situacao, prontaentrega) values (1, 'V', 1, 1, 1, 1, 1, 'A', 0), (2, 'V', 1, 1, 1, 1, 1, 'A', 1), "
        "(3, 'V', 1, 1, 1, 1, 1, 'E', 0)");
    const TTotalNotificacoes falhas = TotalizaNotificacoes(Db, "F");
    EXPECT_EQ(falhas.Qtde, 3);
    // The oldest unread date, without its time. Counting the read row would give 01/01/2023 here.
    EXPECT_EQ(falhas.De, "31/01/2024");
    EXPECT_EQ(falhas.Ate, "05/03/2024");
    EXPECT_EQ(TextoFalhas(falhas.Qtde), "Você possui 3 advertências. Clique para visualizar.");
    EXPECT_EQ(TextoSincronizacoes(TotalizaNotificacoes(Db, "R").Qtde),
              "Você possui uma sincronização executada. Clique para visualizar.");
    EXPECT_EQ(PedidosAguardando(Db), 1);
    EXPECT_EQ(TextoPedidosAguardando(1),
              "Você possui um pedido aguardando sincronia, clique para sincronizar.");
    EXPECT_EQ(TextoPedidosAguardando(4),
              "Você possui 4 pedidos aguardando sincronia, clique para sincronizar.");
    EXPECT_EQ(TextoFalhas(1), "Você possui uma advertência. Clique para visualizar.");
    EXPECT_EQ(TextoSincronizacoes(2), "Você possui 2 sincronizações executadas. Clique para visualizar.");
    // Zero gives an empty text, not a sentence with 0 in it.
    EXPECT_EQ(TextoFalhas(0), "");
    // No row has situation X, so there is no lowest date and the text must stay empty.
    EXPECT_EQ(TotalizaNotificacoes(Db, "X").De, "");
}

TEST_F(Menu, PortaoEGrupoDePedidos) {
    // Nothing has been stored yet, so the gate must be closed by default; the value S opens it.
    EXPECT_FALSE(BancoAtualizado(Db));
    setConfiguracao(Db, "DATABASE", "ATUALIZADO", "S");
    EXPECT_TRUE(BancoAtualizado(Db));

    struct Caso {
        const char* bloqCadastro;
        const char* bloqCatalogo;
        const char* prontaEntrega;
        bool inserir, catalogo, pronta;
        int altura;
    };
    // The first two settings block when they are S, so they expect false, while the third enables
    // when it is S. Heights are written as sums to show their parts: 144 is there only when
    // inserting is allowed, so N N N gives 289 and S N N gives 145. Each case has either the
    // catalogue or ready delivery on, and 48 is added once in both situations.
    const Caso casos[] = {
        {"N", "N", "N", true, true, false, 97 + 144 + 48}, {"S", "N", "N", false, true, false, 97 + 48},
        {"N", "S", "S", true, false, true, 97 + 144 + 48}, {"S", "S", "S", false, false, true, 97 + 48},
        {"s", "", "X", true, true, false, 97 + 144 + 48}, // only "S" is yes
    };
    for (const Caso& c : casos) {
        // All three settings are rewritten on each pass because the cases share one database, and
        // a value left from the case before would change the result.
        setConfiguracao(Db, "TRELVA_NOMIST", "BLOQUEAR_CADASTRO_PEDIDO", c.bloqCadastro);
        setConfiguracao(Db, "TRELVA_NOMIST", "BLOQUEAR_MENU_CATALOGO", c.bloqCatalogo);
        setConfiguracao(Db, "TRELVA_NOMIST", "PRONTA_ENTREGA_CADASTRO_ONLINE", c.prontaEntrega);
        const TGrupoPedidos g = RegrasGrupoPedidos(Db);
        // Joins the three values into a label such as SNN, so a failure tells which case it came
        // from.
        const QString caso = QString("%1%2%3").arg(c.bloqCadastro, c.bloqCatalogo, c.prontaEntrega);
        EXPECT_EQ(g.Inserir, c.inserir) << caso.toStdString();
        // Editing and copying follow the same setting as inserting.
        EXPECT_EQ(g.Editar, c.inserir) << caso.toStdString();
        EXPECT_EQ(g.Copiar, c.inserir) << caso.toStdString();
        EXPECT_EQ(g.Catalogo, c.catalogo) << caso.toStdString();
        EXPECT_EQ(g.ProntaEntrega, c.pronta) << caso.toStdString();
        EXPECT_EQ(g.Altura, c.altura) << caso.toStdString();
    }
}

TEST_F(Menu, PromptDeNovoCliente) {
    ExecutarSQL(Db, "insert into cliente (codigo, nome, lcred, datacadastro, cnpj) values (1, 'Loja da "
                    "Esquina', 0, '2024-01-01', "
                    "'11222333000181')");
    struct Caso {
        const char* cnpj;
        const char* mensagem;
        bool erro;
    };
    // Erro is true only for the number that fails validation, which differs from the stored one
    // just in its last check digit. An empty value and a number already in use give a message
    // without Erro. The last number is valid and belongs to no client, so it gives neither.
    const Caso casos[] = {
        {"", "Informe um valor para o CPF/CNPJ.", false},
        {"11222333000181", "Já exite um cliente cadastrado com este CPF/CNPJ.\n\rCliente: Loja da Esquina",
         false},
        {"11222333000182", "O valor informado não é um CPF/CNPJ válido.", true},
        {"11444777000161", "", false},
    };
    for (const Caso& c : casos) {
        const TValidacaoCNPJ v = ValidarNovoCliente(Db, c.cnpj);
        EXPECT_EQ(v.Mensagem, QString::fromUtf8(c.mensagem)) << c.cnpj;
        EXPECT_EQ(v.Erro, c.erro) << c.cnpj;
    }
}

TEST_F(Menu, MaterialDeMarketingETabelaDoPedidoCopiado) {
    EXPECT_FALSE(TemMaterialMarketing(Db));
    ExecutarSQL(Db, "insert into marketing (codigo, descricao) values (1, 'Catálogo de verão')");
    EXPECT_TRUE(TemMaterialMarketing(Db));

    ExecutarSQL(Db,
                "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
                "valortotal) values (4, 'V', 12, 1, 1, 0, 0)");
    // The copied order's own table, 12, is returned; an order that doesn't exist gives 0 instead
    // of failing.
    EXPECT_EQ(TabelaPrecoDoPedido(Db, 4), 12);
    EXPECT_EQ(TabelaPrecoDoPedido(Db, 99), 0) << "no such order";
}

TEST(ReloadImageList, TingeOuRestauraOsIcones) {
    TIconesMenu icones;
    QImage icone(1, 1, QImage::Format_ARGB32);
    icone.setPixel(0, 0, 0xFF000000);
    icones.FImagesPrincipal = {icone};
    QRgb corRecebida = 0;
    // A lambda connected without a context object runs directly inside the emit, so corRecebida is
    // already set when ReloadImageList returns.
    QObject::connect(&icones, &TIconesMenu::corIconesAlterada, [&](QRgb c) { corRecebida = c; });

    icones.ReloadImageList(TIconesMenu::CorPadraoIcones);
    EXPECT_EQ(icones.imgPrincipal.at(0).pixel(0, 0), 0xFF7B9959u);
    EXPECT_EQ(corRecebida, TIconesMenu::CorPadraoIcones);

    // White means no tint: the pixel goes back to black instead of turning white. The call before
    // had coloured it, so the untinted source must survive a reload.
    icones.ReloadImageList(0xFFFFFFFF);
    EXPECT_EQ(icones.imgPrincipal.at(0).pixel(0, 0), 0xFF000000u);
}
