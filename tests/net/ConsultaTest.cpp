#include "NetFixture.h"

#include "net/uConsulta.h"
#include "json/JsonReader.h"

#include <QRegularExpression>

using servers::FaultKind;
using servers::Listener;

namespace {
// What a paged query delivered, event by event.
struct Registro {
    bool logado = false;
    // -1 stands for "no count yet", so that a real count of 0 can be told apart from it.
    int contagem = -1;
    QList<int> linhasPorPagina;
    int falhas = 0;
    // A failure ends the query at once. Otherwise a page must have arrived as well as the count:
    // with a count of 0 the comparison of loaded and expected records holds before the empty list
    // is delivered.
    bool terminou(const TConsulta& c) const {
        return falhas > 0 || (contagem >= 0 && !linhasPorPagina.isEmpty() && c.RecordLoaded >= c.RecordCount);
    }
};

// The callbacks hold r by reference, so it must stay alive for as long as events can arrive.
void ligar(TConsulta& consulta, Registro& r) {
    consulta.OnLogin = [&r](TConsulta*) { r.logado = true; };
    consulta.OnCountExecute = [&r](TConsulta*, int n, const QString&) { r.contagem = n; };
    consulta.OnPageLoaded = [&r](TConsulta*, const QString& dados) {
        // An empty list is recorded as a page of 0 rows, which differs from no page at all.
        r.linhasPorPagina.append(LerListaJson(dados.toUtf8()).length());
    };
    consulta.OnFail = [&r](TConsulta*) { ++r.falhas; };
}

// The representatives of manager 900 at factory 47: 25 of them in the stand-in's world.
void prepararEquipe(TConsulta& consulta, const QString& repres = QStringLiteral("900"),
                    const QString& tipo = "G") {
    consulta.setMethod("representante");
    consulta.MethodCount = "contarrepres";
    consulta.MethodLoad = "listarrepres";
    consulta.CountParams = {{"repres", repres}, {"tipo", tipo}};
    // The count and the pages use the same filter, so the total describes the rows that are
    // fetched.
    consulta.PageParams = consulta.CountParams;
}
} // namespace

class ConsultaTest : public NetTest {
protected:
    // Logs in, then runs the query to its end.
    void executar(TConsulta& consulta, Registro& r, int pageSize) {
        consulta.Login();
        // A failed ASSERT leaves only this helper; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(Esperar([&] { return r.logado || r.falhas > 0; }));
        ASSERT_TRUE(r.logado);
        consulta.run(pageSize);
        ASSERT_TRUE(Esperar([&] { return r.terminou(consulta); }));
        Esperar([] { return false; }, 200); // nothing more may arrive
    }
    QList<servers::LoggedRequest> Paginas() const {
        return Pedidos(Listener::Gateway, "representante/listarrepres");
    }
};

TEST_F(ConsultaTest, PaginasAteAContagemComAUltimaIncompleta) {
    TConsulta consulta(Servidores().gatewayUrl(47));
    Registro r;
    ligar(consulta, r);
    prepararEquipe(consulta);
    executar(consulta, r, 10);

    EXPECT_TRUE(QRegularExpression("^[a-z0-9]{26}$").match(consulta.Sessao).hasMatch());
    EXPECT_EQ(r.contagem, 25);
    // 25 rows in pages of 10 give offsets 0, 10 and 20; the last page brings 5 and reaches the
    // count, so no fourth request is made.
    EXPECT_EQ(r.linhasPorPagina, (QList<int>{10, 10, 5}));
    EXPECT_EQ(consulta.RecordLoaded, 25);
    EXPECT_EQ(r.falhas, 0);
    const auto paginas = Paginas();
    ASSERT_EQ(paginas.size(), 3);
    QStringList offsets;
    for (const auto& p : paginas) {
        offsets.append(p.field("offset"));
        EXPECT_EQ(p.field("pageSize"), "10");
        EXPECT_EQ(p.field("sessao"), consulta.Sessao);
        EXPECT_EQ(p.field("tipo"), "G");
    }
    EXPECT_EQ(offsets, QStringList({"0", "10", "20"}));
    EXPECT_EQ(Pedidos(Listener::Gateway, "representante/contarrepres").last().field("sessao"),
              consulta.Sessao);
}

TEST_F(ConsultaTest, ContagemZeroEntregaListaVaziaSemPedirPagina) {
    TConsulta consulta(Servidores().gatewayUrl(47));
    Registro r;
    ligar(consulta, r);
    // This filter matches nobody, and the query must still deliver one empty list, or a caller
    // waiting for a page would never finish.
    prepararEquipe(consulta, "0", "R");
    executar(consulta, r, 10);
    EXPECT_EQ(r.contagem, 0);
    EXPECT_EQ(r.linhasPorPagina, QList<int>{0});
    EXPECT_TRUE(Paginas().isEmpty());
}

TEST_F(ConsultaTest, RespostasErradasOuFalhasTerminamEmOnFail) {
    struct Caso {
        const char* nome;
        const char* caminho;
        FaultKind tipo;
        QByteArray corpo;
        int paginasPedidas;
    };
    // A bad count stops the query before any page is requested. A page that arrives with unusable
    // content is not requested again, while a server error is tried three times before the single
    // OnFail.
    const Caso casos[] = {
        {"contagem sem REGISTROS", "representante/contarrepres", FaultKind::Custom, R"({"total":25})", 0},
        {"contagem ilegível", "representante/contarrepres", FaultKind::Html, {}, 0},
        {"página que não é lista", "representante/listarrepres", FaultKind::Custom, R"({"COD_RE":"1"})", 1},
        {"página vazia antes do fim", "representante/listarrepres", FaultKind::Custom, "[]", 1},
        {"página fora do ar", "representante/listarrepres", FaultKind::Status, {}, 3},
    };
    for (const Caso& c : casos) {
        // The reset also empties the request log, so the page count below belongs to this case
        // alone.
        Servidores().reset();
        auto regra = Falha(Listener::Gateway, c.caminho, c.tipo);
        regra.body = c.corpo;
        Falhar(regra);
        TConsulta consulta(Servidores().gatewayUrl(47));
        Registro r;
        ligar(consulta, r);
        prepararEquipe(consulta);
        executar(consulta, r, 10);
        EXPECT_EQ(r.falhas, 1) << c.nome;
        EXPECT_TRUE(r.linhasPorPagina.isEmpty()) << c.nome;
        EXPECT_EQ(Paginas().size(), c.paginasPedidas) << c.nome;
    }
}

TEST_F(ConsultaTest, LoginSemTextoEntreAspasFalha) {
    // The session counts only as quoted text; anything else must end in OnFail and leave Sessao
    // empty.
    Falhar(Falha(Listener::Gateway, "sistema/login", FaultKind::Unquoted));
    TConsulta consulta(Servidores().gatewayUrl(47));
    Registro r;
    ligar(consulta, r);
    consulta.Login();
    ASSERT_TRUE(Esperar([&] { return r.logado || r.falhas > 0; }));
    EXPECT_FALSE(r.logado);
    EXPECT_EQ(consulta.Sessao, "");
}
