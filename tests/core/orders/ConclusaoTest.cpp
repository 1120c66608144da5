// The checks an order goes through before it is concluded, and the visit that records an abandonment.
#include "OrderFixture.h"

#include "orders/ConclusaoPedido.h"
#include "orders/Desistencia.h"
#include "store/Database.h"

#include <functional>

namespace {

// Codes and descriptions are in opposite order for the order types ('1' Venda, '2' Bonificação),
// so ListasDaTela can tell a list sorted by description from one sorted by code. Visit type '0' is
// here to be left out by TiposVisita.
const char* const kListas = R"(
insert into tipopedido (codigo, descricao) values ('1', 'Venda');
insert into tipopedido (codigo, descricao) values ('2', 'Bonificação');
insert into prioridadepedido (codigo, descricao) values ('N', 'Normal');
insert into prioridadepedido (codigo, descricao) values ('U', 'Urgente');
insert into tipovisita (codigo, descricao) values ('0', 'Nenhuma');
insert into tipovisita (codigo, descricao) values ('1', 'Sem estoque');
insert into tipovisita (codigo, descricao) values ('2', 'Preço alto');
)";

} // namespace

class Conclusao : public OrderFixture {
public:
    // The cases of a table change the database and the settings through these.
    using OrderFixture::setConfiguracao;
    using OrderFixture::sql;
    // Public like the two names above: a lambda inside a TEST_F body belongs to a class derived
    // from this one, and C++ would not let it reach protected members through a plain Conclusao
    // reference.
    QDate hoje() const { return FDm->hoje(); }

protected:
    // The base constructor has run by now, so the rows go into its database. GoogleTest builds a
    // new fixture for each test, which therefore starts with these lists again.
    Conclusao() { sql(QString::fromUtf8(kListas)); }

    // An order that passes every check: variant 15 (48.50, limits 40 … 60), one set of 6 units.
    std::unique_ptr<TPedido> pedidoValido() {
        auto p = novoPedido(1);
        adicionarItem(*p, QStringLiteral("001"), {1, 2, 2, 1}, 1);
        return p;
    }
};

TEST_F(Conclusao, PedidoValidoPassaComTotaisRecalculados) {
    auto p = pedidoValido();
    // The totals below are read after this call: 1 + 2 + 2 + 1 = 6 units at 48.50 make 291.00.
    const TRecusaConclusao r = VerificarConclusao(*p);
    EXPECT_FALSE(r.Recusado()) << r.Mensagem.toStdString();
    EXPECT_EQ(p->QuantidadeTotal, 6);
    EXPECT_DOUBLE_EQ(p->ValorTotal, 291.0);
}

TEST_F(Conclusao, CadaRegraRecusaComSuaMensagemECampo) {
    using C = TCampoConclusao;
    // quebrar receives the fixture as well as the order because some rules apply only after a
    // setting or a table row is changed. It must leave the order with the fault named in regra,
    // and both the text and the field are then compared.
    struct Caso {
        const char* regra;
        std::function<void(Conclusao&, TPedido&)> quebrar;
        QString mensagem;
        C campo;
    };
    // Today is 02/01/2026 for the fixture, which is why that date is written out in the message
    // for a delivery of yesterday. The limits are missed by the smallest step: 31 days for 30, 61
    // for 60, and 60.01 for a maximum of 60.00.
    const QList<Caso> casos = {
        {"sem itens", [](Conclusao&, TPedido& p) { p.ListaCompra().Clear(); },
         "É necessário incluir ao menos um produto para concluir o pedido.", C::Itens},
        {"sem emissão", [](Conclusao&, TPedido& p) { p.Emissao = QDate(); },
         "Informe uma data de Emissão válida.", C::Emissao},
        {"emissão +31", [](Conclusao& t, TPedido& p) { p.Emissao = t.hoje().addDays(31); },
         "A data de emissão não deve ser superior a 30 dias a partir da data atual.", C::Emissao},
        {"emissão -61", [](Conclusao& t, TPedido& p) { p.Emissao = t.hoje().addDays(-61); },
         "A data de emissão não deve ser superior a 60 dias retroativos a partir da data atual.", C::Emissao},
        {"entrega ontem", [](Conclusao& t, TPedido& p) { p.setPrevisaoEntrega(t.hoje().addDays(-1)); },
         "A previsão de entrega não pode ser inferior a 02/01/2026.", C::PrevisaoEntrega},
        {"entrega antes do mínimo configurado",
         [](Conclusao& t, TPedido& p) {
             // The configured minimum is one day after today, so a delivery today, otherwise
             // accepted, is refused, and the message names the configured date.
             t.setConfiguracao("PEDVENDA", "DTENTREGA_MIN_PEDVENDA", "03/01/2026");
             p.setPrevisaoEntrega(t.hoje());
         },
         "A previsão de entrega não pode ser inferior a 03/01/2026.", C::PrevisaoEntrega},
        {"sem número do cliente",
         [](Conclusao& t, TPedido& p) {
             t.setConfiguracao("PEDVENDA", "VALIDAR_NUMPEDCLI", "S");
             // Two spaces instead of an empty string: a number made of blanks has to count as not
             // filled in.
             p.NumeroCliente = QStringLiteral("  ");
         },
         "O campo N Ped. Cliente deve ser preenchido.", C::NumeroCliente},
        {"prioridade fora da lista",
         [](Conclusao& t, TPedido& p) {
             t.setConfiguracao("PEDVENDA", "VALIDAR_PRIORIDADE", "S");
             // The seeded priorities are N and U, so X is a filled value that is still refused.
             p.Prioridade = QStringLiteral("X");
         },
         "Informe a prioridade do pedido.", C::Prioridade},
        {"sem frete", [](Conclusao&, TPedido& p) { p.TipoFrete = QStringLiteral("0"); },
         "Informe o tipo do frete.", C::TipoFrete},
        {"frete que não é número", [](Conclusao&, TPedido& p) { p.TipoFrete = QStringLiteral("C"); },
         "Informe o tipo do frete.", C::TipoFrete},
        {"sem tipo de pedido", [](Conclusao&, TPedido& p) { p.TipoPedido.clear(); },
         "Informe o tipo do pedido.", C::TipoPedido},
        {"tipo de pedido desconhecido", [](Conclusao&, TPedido& p) { p.TipoPedido = QStringLiteral("9"); },
         "Informe o tipo do pedido.", C::TipoPedido},
        {"tabela sem descontos",
         [](Conclusao& t, TPedido& p) {
             // With alterarcomissao at 0 even 1 % is refused. The next case reaches the rule of
             // the payment term with 5 % because the loop has put the column back to 1.
             t.sql("update tabelapreco set alterarcomissao = 0");
             p.TabelaPreco.setCodigo(1);
             p.setDesconto(1);
         },
         "A tabela de preços selecionada não permite descontos.", C::Desconto},
        {"prazo com desconto máximo",
         [](Conclusao& t, TPedido& p) {
             t.sql("update tabelaprazo set descontomax = 4 where codigo = 1");
             p.PrazoPagamento.setCodigo(1);
             p.setDesconto(5);
         },
         "Este prazo de pagamento não permite desconto superior a 4,00 %.", C::Desconto},
        {"desconto negativo", [](Conclusao&, TPedido& p) { p.setDesconto(-1); },
         "O desconto não pode ser inferior a 0,00 %.", C::Desconto},
        {"líquido acima do máximo",
         [](Conclusao&, TPedido& p) { p.ListaCompra().getItem(0).setUnitarioBruto(60.01); },
         "O produto REF1 - Preto está com Preço Unitario Líquido inválido. Ele não pode ser superior a R$ "
         "60,00.",
         C::Itens},
        {"líquido abaixo do mínimo, com o nome do produto",
         [](Conclusao& t, TPedido& p) {
             // This setting changes the name after the reference: the case above, without it,
             // expects the colour "Preto", this one the product name "Sapato Um".
             t.setConfiguracao("PEDVENDA", "IMPRIMIR_DESCR_PRODUTO", "S");
             p.ListaCompra().getItem(0).setPDesconto(20); // 48.50 → 38.80
         },
         "O produto REF1 - Sapato Um está com Preço Unitario Líquido inválido. Ele não pode ser inferior a "
         "R$ "
         "40,00.",
         C::Itens},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // Undoes what the previous case left in the database, before the new order is built.
        // Without it the minimum delivery date of 03/01/2026, for example, would stay in force for
        // the cases after it, and a different rule could answer first. A new case that changes
        // another table needs its own reset here.
        sql("delete from configuracoes; update tabelapreco set alterarcomissao = 1; update tabelaprazo set "
            "descontomax = 0");
        auto p = pedidoValido();
        c.quebrar(*this, *p);
        const TRecusaConclusao r = VerificarConclusao(*p);
        EXPECT_EQ(r.Mensagem, c.mensagem);
        EXPECT_EQ(r.Campo, c.campo);
    }
}

TEST_F(Conclusao, LimitesDeDatasContamDiasInteiros) {
    // Both dates are offsets in days from today. The limits themselves are accepted: 30 days ahead
    // and 60 days back for the issue date, today for the delivery.
    struct Caso {
        int emissao;
        int entrega;
        bool aceito;
    };
    for (const Caso& c : {Caso{30, 0, true}, Caso{31, 0, false}, Caso{-60, 0, true}, Caso{-61, 0, false},
                          Caso{0, 0, true}, Caso{0, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.emissao << " " << c.entrega);
        auto p = pedidoValido();
        p->Emissao = hoje().addDays(c.emissao);
        p->setPrevisaoEntrega(hoje().addDays(c.entrega));
        EXPECT_EQ(VerificarConclusao(*p).Recusado(), !c.aceito);
    }
    // 23:59 is still the same calendar day.
    FRelogio->advance(qint64(13) * 3600 * 1000 + 59 * 60 * 1000);
    auto p = pedidoValido();
    // The 13 h 59 min added to the fixture's 10:00 do not reach midnight, so today is still 2
    // January and 1 February is exactly 30 days ahead, the last day accepted.
    p->Emissao = QDate(2026, 2, 1);
    EXPECT_FALSE(VerificarConclusao(*p).Recusado());
}

TEST_F(Conclusao, RegrasNaOrdemDaTela) {
    // The order gets three faults at once, and they are then put right one by one. Each check must
    // report the first fault left, in the sequence delivery, freight, order type, whatever the
    // sequence in which the fields were spoiled.
    auto p = pedidoValido();
    p->TipoFrete.clear();
    p->TipoPedido.clear();
    p->setPrevisaoEntrega(hoje().addDays(-3));
    EXPECT_EQ(VerificarConclusao(*p).Campo, TCampoConclusao::PrevisaoEntrega);
    p->setPrevisaoEntrega(hoje());
    EXPECT_EQ(VerificarConclusao(*p).Campo, TCampoConclusao::TipoFrete);
    p->TipoFrete = QStringLiteral("2");
    EXPECT_EQ(VerificarConclusao(*p).Campo, TCampoConclusao::TipoPedido);
}

TEST_F(Conclusao, PrecoLiquidoIgualAoMaximoPassa) {
    auto p = pedidoValido();
    // The maximum is inclusive: 60.00 passes here, while 60.01 is refused in the table of rules.
    p->ListaCompra().getItem(0).setUnitarioBruto(60);
    EXPECT_FALSE(VerificarConclusao(*p).Recusado());
}

TEST_F(Conclusao, ListasDaTela) {
    const QList<TItemConclusao> tipos = TiposPedido(*FDm);
    ASSERT_EQ(tipos.size(), 2);
    EXPECT_EQ(tipos[0].Descricao, "Bonificação");
    EXPECT_EQ(tipos[0].Value, "2");
    EXPECT_EQ(Prioridades(*FDm).size(), 2);
    // Only "1" and "2" have a position. Empty, "0", "3" and text that is not a number all give 0,
    // in line with the refusal of freight "0" and "C" above.
    for (const auto& [texto, posicao] : std::initializer_list<std::pair<const char*, int>>{
             {"1", 1}, {"2", 2}, {"", 0}, {"0", 0}, {"3", 0}, {"X", 0}})
        EXPECT_EQ(PosicaoTipoFrete(QString::fromLatin1(texto)), posicao) << texto;
    // A setting that cannot be read as a date does not stop the order: the minimum falls back to
    // today.
    setConfiguracao("PEDVENDA", "DTENTREGA_MIN_PEDVENDA", "data");
    EXPECT_EQ(PrevisaoEntregaMinimaConclusao(*FDm), hoje());
}

TEST_F(Conclusao, DesistenciaVerificaEGravaAVisita) {
    struct Caso {
        // The values are customer, visit type and reason, with "-1" for no type chosen. When type
        // and reason are both missing, the reason is asked for first; an empty message means the
        // visit may be recorded.
        TDesistencia d;
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{{0, "1", "x"}, "É necessário selecionar um cliente."},
          Caso{{1, "-1", ""}, "Informe o motivo da desistência."},
          Caso{{1, "1", "  "}, "Informe o motivo da desistência."},
          Caso{{1, "-1", "Sem verba"}, "É necessário selecionar um tipo de visita para continuar."},
          Caso{{1, "2", "Sem verba"}, ""}})
        EXPECT_EQ(VerificarDesistencia(c.d), QString::fromUtf8(c.mensagem));

    const QList<TTipoVisita> tipos = TiposVisita(FDb);
    ASSERT_EQ(tipos.size(), 2); // type 0 is not offered
    EXPECT_EQ(tipos[0].Descricao, "Preço alto");

    // The semicolon and the quotes in the reason must reach the column unchanged, so the text may
    // neither end nor split the insert statement. v is not const because InserirVisita fills in
    // its code.
    TVisita v = VisitaDesistencia({2, "2", "Loja em reforma; volta em 'março'"}, hoje(), 7);
    InserirVisita(FDb, v);
    EXPECT_GT(v.Codigo, 0);
    // The columns are read straight from the table, so the positions in the checks below follow
    // this select list.
    SqlQuery q(FDb, "select data, tipo, latitude, longitude, representante, situacao, numeropedido, motivo, "
                    "tipocancelamento, cliente, codigofabrica from visita");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "2026-01-02");
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(2).toDouble(), 0);
    EXPECT_EQ(q.value(3).toDouble(), 0);
    EXPECT_EQ(q.value(4).toInt(), 7);
    EXPECT_EQ(q.value(5).toString(), "A");
    // This comparison would also hold for a NULL column, since that reads as an empty string;
    // codigofabrica, further down, has to be NULL.
    EXPECT_EQ(q.value(6).toString(), "");
    EXPECT_EQ(q.value(7).toString(), "Loja em reforma; volta em 'março'");
    EXPECT_EQ(q.value(8).toInt(), 0);
    EXPECT_EQ(q.value(9).toInt(), 2);
    EXPECT_TRUE(q.value(10).isNull());
    // One abandonment writes one visit row.
    EXPECT_FALSE(q.next());
}
