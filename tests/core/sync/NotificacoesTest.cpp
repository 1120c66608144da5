// Notifications: the search built from the filters, the rows read back, the presets of the menu's entries
// and who may reopen a refused customer.
#include "OrderFixture.h"

#include "customers/uCliente.h"
#include "orders/PermissaoPedido.h"
#include "store/Database.h"
#include "sync/Notificacoes.h"

namespace {
// Checks the notification search and the decisions around it against five protocol rows that the
// fixture's constructor inserts. MontarConsultaNotificacoes turns a filter into SQL lines and
// bound values, and the expected lines are put together from the two constants here.
// PesquisarNotificacoes and LerNotificacao then run on the fixture's database, and their results
// are compared by code or by displayed text. The preset test carries one filter from step to step,
// so the order of its calls matters. Reopening a customer is checked with customers built in
// memory.
const QString kBase = QStringLiteral(
    "select codigo, chave, data, titulo_notificacao, msg_notificacao, tipo, lido, situacao, nome, protocolo "
    "from protocolo ");
const QString kOrdem = QStringLiteral("order by data desc");

class Notificacoes : public OrderFixture {
protected:
    Notificacoes() {
        // Codes and dates run in different orders (newest first gives 3, 5, 1, 2, 4), so a result
        // sorted by code would fail the searches. Row 3 has no protocol number and row 2 is the
        // one already read; later expectations depend on both.
        sql(QStringLiteral(R"(
insert into protocolo (codigo, tipo, data, chave, situacao, nome, lido, protocolo, titulo_notificacao,
  msg_notificacao) values
  (1, 'P', '2026-01-05 09:30:00', 10, 'F', 'Loja D''Ávila (3)', 0, 9001, 'Pedido 10', 'Tabela vencida.'),
  (2, 'C', '2026-01-03 14:00:00', 3, 'R', 'Loja D''Ávila (3)', 1, 9002, 'Cliente 3', 'Cliente aceito.'),
  (3, 'V', '2026-01-07 08:00:00', 20, 'A', 'Cliente Dois (2)', 0, null, 'Visita 20', 'Sincronizando.'),
  (4, 'E', '2025-12-30 18:45:00', 12, 'F', 'Cliente Um (1)', 0, 9004, 'Pronta Entrega 12', 'Sem estoque.'),
  (5, 'C', '2026-01-06 11:00:00', 2, 'R', 'Cliente Dois (2)', 0, 9005, 'Cliente 2', 'Cliente aceito.');
)"));
    }

    // Keeps the order in which the search returned the rows, so comparing two lists checks the
    // sorting as well as the filtering.
    QList<int> codigos(const TFiltroNotificacoes& filtro) {
        QList<int> lista;
        for (const TNotificacao& n : PesquisarNotificacoes(FDb, filtro))
            lista << n.Codigo;
        return lista;
    }
};

// Zero in the first three places adds no condition. Situacao 1 selects 'R' and 2 selects 'F'; tipo
// 1 to 4 select 'C', 'P', 'V' and 'E'; lido 1 selects read rows and 2 unread ones. Dates left out
// are null, which switches the period off.
TFiltroNotificacoes filtro(int situacao, int tipo, int lido, QDate de = {}, QDate ate = {}) {
    return {situacao, tipo, lido, de, ate};
}
} // namespace

// Needs no database, because only the text is compared. Whichever condition comes first gets the
// "where" prefix and the later ones get "and": filtro(0, 3, 2) opens with tipo and continues with
// lido.
TEST(ConsultaNotificacoes, CadaFiltroAtivoAcrescentaUmaLinhaPrefixada) {
    const QDate d1(2026, 1, 2), d2(2026, 1, 6);
    const struct {
        TFiltroNotificacoes filtro;
        QStringList linhas;
    } casos[] = {
        {filtro(0, 0, 0), {kBase, kOrdem}},
        {filtro(0, 0, 0, d1, d2), {kBase, " where  data between :de and :ate", kOrdem}},
        {filtro(0, 0, 0, d1, {}), {kBase, kOrdem}}, // half a period filters nothing
        {filtro(2, 0, 2), {kBase, " where  situacao like 'F'", " and  lido = 0", kOrdem}},
        {filtro(1, 4, 1, d1, d2),
         {kBase, " where  situacao like 'R'", " and  tipo like 'E'", " and  lido = 1",
          " and  data between :de and :ate", kOrdem}},
        {filtro(0, 2, 0), {kBase, " where  tipo like 'P'", kOrdem}},
        {filtro(0, 3, 2), {kBase, " where  tipo like 'V'", " and  lido = 0", kOrdem}},
        {filtro(0, 1, 0, d1, d2),
         {kBase, " where  tipo like 'C'", " and  data between :de and :ate", kOrdem}},
    };
    for (const auto& c : casos) {
        const TConsultaNotificacoes consulta = MontarConsultaNotificacoes(c.filtro);
        EXPECT_EQ(consulta.Linhas, c.linhas) << consulta.Sql().toStdString();
    }
    // The dates travel as bound values widened to whole days: 2 to 6 January runs from 00:00:00 on
    // the 2nd to 23:59:59 on the 6th.
    const TConsultaNotificacoes periodo = MontarConsultaNotificacoes(filtro(0, 0, 0, d1, d2));
    EXPECT_EQ(periodo.Valores.value("de").toString(), "2026-01-02 00:00:00");
    EXPECT_EQ(periodo.Valores.value("ate").toString(), "2026-01-06 23:59:59");
}

TEST_F(Notificacoes, PesquisaFiltraEOrdenaDaMaisRecente) {
    EXPECT_EQ(codigos(filtro(0, 0, 0)), (QList<int>{3, 5, 1, 2, 4}));
    EXPECT_EQ(codigos(filtro(2, 0, 2)), (QList<int>{1, 4}));
    EXPECT_EQ(codigos(filtro(1, 1, 0)), (QList<int>{5, 2}));
    EXPECT_EQ(codigos(filtro(0, 0, 1)), (QList<int>{2}));
    // Both ends of the period are whole days.
    EXPECT_EQ(codigos(filtro(0, 0, 0, QDate(2026, 1, 3), QDate(2026, 1, 5))), (QList<int>{1, 2}));
    // The one 'E' row dates from 30 December 2025, just before this period, so type and period
    // together leave nothing.
    EXPECT_EQ(codigos(filtro(0, 4, 0, QDate(2026, 1, 1), QDate(2026, 1, 31))), QList<int>{});
}

TEST_F(Notificacoes, LinhaLidaComoOUsuarioAVe) {
    const std::optional<TNotificacao> falha = LerNotificacao(FDb, 1);
    // Stops the test when row 1 is not found, since reading through an empty optional is
    // undefined.
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->Titulo(), "Pedido 10 - Loja D'Ávila (3)");
    EXPECT_EQ(falha->Mensagem(), "F9001 - Tabela vencida.");
    EXPECT_EQ(falha->DataExibida(), "05/01/2026 09:30");
    EXPECT_EQ(falha->Imagem(), "notificacao_falha");
    EXPECT_FALSE(falha->Lido);
    const std::optional<TNotificacao> espera = LerNotificacao(FDb, 3);
    // With a null protocol number just the situation letter stands before the dash, where row 1
    // shows F9001.
    EXPECT_EQ(espera->Mensagem(), "A - Sincronizando.");
    EXPECT_EQ(espera->Imagem(), "notificacao_wait");
    EXPECT_EQ(LerNotificacao(FDb, 2)->Imagem(), "notificacao_ok");
    EXPECT_FALSE(LerNotificacao(FDb, 99));

    MarcarLida(FDb, 1);
    EXPECT_TRUE(LerNotificacao(FDb, 1)->Lido);
    // Row 4 was unread as well, so this fails if marking row 1 reaches any further.
    EXPECT_FALSE(LerNotificacao(FDb, 4)->Lido);
}

TEST_F(Notificacoes, EditarOferecidoEHabilitadoSoParaRecusasReabriveis) {
    const struct {
        QString situacao, tipo;
        bool oferece;
    } ofertas[] = {{"F", "C", true},  {"F", "P", true},  {"F", "E", true},
                   {"F", "V", false}, {"R", "P", false}, {"A", "C", false}};
    for (const auto& c : ofertas) {
        TNotificacao n;
        n.Situacao = c.situacao;
        n.Tipo = c.tipo;
        EXPECT_EQ(n.OfereceEdicao(), c.oferece) << c.situacao.toStdString() << c.tipo.toStdString();
    }
    // Offering and enabling are separate decisions: a refused 'E' notification offers editing in
    // the table above, yet for that type it stays disabled even with 'A'.
    EXPECT_TRUE(EdicaoHabilitada("P", "A"));
    EXPECT_TRUE(EdicaoHabilitada("C", "A"));
    EXPECT_FALSE(EdicaoHabilitada("P", "E"));
    EXPECT_FALSE(EdicaoHabilitada("C", "R"));
    EXPECT_FALSE(EdicaoHabilitada("E", "A"));
}

TEST_F(Notificacoes, PresetsDoMenuEDasBarras) {
    TFiltroNotificacoes f = filtro(0, 3, 0);
    PresetMenu(f, FDb, QDate(2026, 1, 9));
    EXPECT_EQ(f.De, QDate(2025, 12, 30)); // the oldest failure
    EXPECT_EQ(f.Ate, QDate(2026, 1, 9));
    EXPECT_EQ(f.Situacao, 2);
    EXPECT_EQ(f.Lido, 2);
    EXPECT_EQ(f.Tipo, 3); // unchanged

    // Row 2 is accepted too but already read; counting it would move De back to 3 January.
    PresetSucessos(f, FDb); // unread accepted: only row 5
    EXPECT_EQ(f.De, QDate(2026, 1, 6));
    EXPECT_EQ(f.Ate, QDate(2026, 1, 6));
    EXPECT_EQ(f.Situacao, 1);

    PresetFalhas(f, FDb);
    EXPECT_EQ(f.De, QDate(2025, 12, 30));
    EXPECT_EQ(f.Ate, QDate(2026, 1, 5));
    EXPECT_EQ(f.Situacao, 2);
    EXPECT_EQ(f.Lido, 2);

    // De still holds 30 December from the preset before, so with no failures left PresetMenu has
    // to overwrite it with the day it is given.
    sql("delete from protocolo where situacao = 'F'");
    PresetMenu(f, FDb, QDate(2026, 1, 9));
    EXPECT_EQ(f.De, QDate(2026, 1, 9)); // no failure: today
}

// The situation 'E' or 'R' refuses even the customer's own representative. Otherwise the owner
// decides, and the message names the owner when the database knows the name, or falls back to a
// general sentence when it does not.
TEST_F(Notificacoes, QuemPodeReabrirUmClienteRecusado) {
    // Representative 7 with sub-agent 3 exist; representative 40 and sub-agent 5 do not.
    const TUsuarioPedido representante{false, 7, 0, 7, ""};
    const TUsuarioPedido preposto{true, 7, 3, 7, ""};
    const TUsuarioPedido outroPreposto{true, 7, 4, 7, ""};
    const QString sincronizado = "Não é possível alterar o cliente. Este cliente já foi sincronizado";
    const struct {
        const char* caso;
        QString situacao;
        int preposto, representante;
        TUsuarioPedido usuario;
        QString mensagem;
        bool erro;
    } casos[] = {
        {"do representante", "A", 0, 7, representante, "", false},
        {"do representante, com preposto", "A", 3, 7, representante, "", false},
        {"já enviado", "E", 0, 7, representante, sincronizado, true},
        {"aceito", "R", 0, 7, representante, sincronizado, true},
        {"de outro representante conhecido", "A", 0, 8, representante,
         "Não foi possível alterar o cliente. Este cliente foi cadastrado pelo representante Representante "
         "Oito",
         false},
        {"de representante desconhecido", "A", 0, 40, representante,
         "Não foi possível alterar o cliente. Este cliente pertence a outro representante.", false},
        {"do próprio preposto", "A", 3, 7, preposto, "", false},
        {"de outro preposto conhecido", "A", 3, 7, outroPreposto,
         "Não foi possível alterar o cliente. Este cliente foi cadastrado pelo preposto Preposto Tres", true},
        {"de preposto desconhecido", "A", 5, 7, preposto,
         "Não foi possível alterar o cliente. Este cliente foi cadastrado por outro preposto.", false},
        // A sub-agent may not reopen a customer of the representative's own.
        {"sem preposto, visto pelo preposto", "A", 0, 7, preposto,
         "Não foi possível alterar o cliente. Este cliente foi cadastrado pelo representante Representante "
         "Sete",
         false},
    };
    for (const auto& c : casos) {
        TCliente cliente;
        cliente.Situacao = c.situacao;
        cliente.Preposto = c.preposto;
        cliente.Representante = c.representante;
        const TRecusaEdicao recusa = RecusaAlterarCliente(FDb, cliente, c.usuario);
        EXPECT_EQ(recusa.Mensagem, c.mensagem) << c.caso;
        EXPECT_EQ(recusa.Erro, c.erro) << c.caso;
        // Permission follows the empty message, not Erro: a customer of representative 8 is
        // refused although Erro is false.
        EXPECT_EQ(recusa.Permitida(), c.mensagem.isEmpty()) << c.caso;
    }
}
