// The customer record: its upload document, saving and loading, deletion, the registration checks, the
// contact checks, the postal-code answer and the remarks' code page.
#include "CliRun.h"
#include "OrderFixture.h"

#include "app/AppError.h"
#include "customers/CustomerRules.h"
#include "customers/CustomerStore.h"
#include "customers/uCliente.h"
#include "orders/GravarPedido.h"
#include "store/Database.h"
#include "store/Exclusoes.h"

namespace {

// A customer as the new-customer prompt starts it, with a principal address filled in.
TCliente NovoCliente() {
    // The record is complete enough to pass ValidarCliente with default settings, so a test can
    // spoil one thing and know what caused the refusal. Its code stays 0 until it is saved.
    TCliente c;
    c.Nome = QStringLiteral("Calçados Dona Ana");
    c.Fantasia = QStringLiteral("Dona Ana");
    c.CNPJ = QStringLiteral("11222333000181");
    c.Tipo = QStringLiteral("1");
    c.Representante = 7;
    // One day serves all three dates, but the document writes them differently: the foundation
    // date as 02/01/2026 and the Suframa validity as 46024.00, the number of days from 30 December
    // 1899 to that day.
    c.DataCadastro = c.DataFundacao = c.SuframaValidade = QDate(2026, 1, 2);
    TEndereco& p = c.Enderecos[ePrincipal];
    p.CEP = QStringLiteral("93000-000");
    p.Rua = QStringLiteral("Rua das Flores");
    p.Numero = QStringLiteral("10");
    p.Bairro = QStringLiteral("Centro");
    p.Cidade = QStringLiteral("Novo Hamburgo");
    p.UF = QStringLiteral("RS");
    // Code and name are both needed: the document sends the code, while the validation refuses a
    // principal address whose country has no name.
    p.Pais = {QStringLiteral("030"), QStringLiteral("Brasil")};
    return c;
}

TContato Contato(const QString& nome, const QString& departamento, bool enviarNf = false,
                 const QString& email = QString()) {
    TContato c;
    c.Contato = nome;
    // The department name is "Compras" whatever code is given. A contact in department 2 therefore
    // holds the wrong name until it is loaded back, which the save test uses to show that the name
    // comes from the table.
    c.Departamento = {departamento, QStringLiteral("Compras")};
    c.EnviarNf = enviarNf;
    c.Email = email;
    return c;
}

// The expected document is cut in two because OBSREPRES_CL, which changes from test to test, sits
// between the parts. Members are compared as text, so their order and the empty ones matter.
const char* const kCabecalho =
    R"({"CODIGO":0,"COD_CL":0,"NOME_CL":"Calçados Dona Ana","FANTAS_CL":"Dona Ana","DTFUND_CL":"02/01/2026",)"
    R"("CGC_CL":"11222333000181","INSC_CL":"","MARCA_CL":"","REGIME_TRIBUTARIO_CL":"","FONE_CL":"",)"
    R"("FAX_CL":"","TIPO_CL":"1","GRUPO_CL":"","REGIAO_CL":"","INSCSUF_CL":"",)"
    R"("DTVALID_SUFRAMA_CL":"46024.00","HPAGE_CL":"","EMAIL_CL":"",)";
const char* const kEnderecoPrincipal =
    R"("BLOQ_CL":"R","REPRES_CL":7,"PREPOS_CL":0,"RUA_CL":"Rua das Flores","CIDADE_CL":"Novo Hamburgo",)"
    R"("BAIRRO_CL":"Centro","CEP_CL":"93000-000","UF_CL":"RS","PAIS_CL":"030","ENDER_NUMERO_CL":"10",)"
    R"("ENDER_COMPL_CL":"",)";

} // namespace

// Adds the country and departments that NovoCliente and Contato refer to by code, so that loading
// a customer can find their names. The tests take customer codes above 3 as their own.
class Clientes : public OrderFixture {
protected:
    Clientes() {
        sql("insert into pais (codigo, nome) values ('030', 'Brasil');"
            "insert into departamento (codigo, nome) values ('1', 'Compras');"
            "insert into departamento (codigo, nome) values ('2', 'Financeiro')");
    }
};

// The principal address is written among the customer's own members and not in ENDERECOS. That
// list is present even when empty, whereas CONTATOS is left out when there are no contacts.
TEST(ClienteDocumento, MembrosNaOrdemComEnderecosEContatosSoQuandoHa) {
    TCliente semNada = NovoCliente();
    EXPECT_EQ(semNada.toJSON(), QString::fromUtf8(kCabecalho) + R"("OBSREPRES_CL":"",)" +
                                    QString::fromUtf8(kEnderecoPrincipal) + R"("ENDERECOS":[]})");

    TCliente completo = NovoCliente();
    // The remarks alone go through the code page; the "ç" of the name is sent as it is. "ó" is the
    // bytes C3 B3 and comes out as "Ã³". "à" is C3 A0 and comes out as "Ã" and a no-break space,
    // spelled as a character number below because it cannot be told from a plain space.
    completo.ObsRepres = QStringLiteral("Só às 9h \"cedo\"");
    TEndereco& cobranca = completo.Enderecos[eCobranca];
    // The mark, not the content, puts an address in the list. Type "01" is expected without being
    // set here, so it comes with the address's place in the record.
    cobranca.Alterado = true;
    cobranca.Rua = QStringLiteral("Av. Brasil");
    cobranca.Pais.Codigo = QStringLiteral("030");
    completo.Contatos = {Contato("Ana", "1", true, "ana@exemplo.com.br")};
    EXPECT_EQ(completo.toJSON(),
              QString::fromUtf8(kCabecalho) +
                  // UTF-8 bytes read one by one as Windows-1252, then written as a JSON string.
                  QString::fromUtf8(R"("OBSREPRES_CL":"SÃ³ Ã)") + QChar(0xA0) +
                  QString::fromUtf8(R"(s 9h \"cedo\"",)") + QString::fromUtf8(kEnderecoPrincipal) +
                  R"("ENDERECOS":[{"CODCLI_EN":0,"TIPO_EN":"01","BAIRRO_EN":"","CIDADE_EN":"","CEP_EN":"",)"
                  R"("UF_EN":"","PAIS_EN":"030","NUMERO_EN":"","COMPL_EN":"","RUA_EN":"Av. Brasil"}],)"
                  R"("CONTATOS":[{"CONTATO_CO":"Ana","DEPTO_CO":"1","EMAIL_CO":"ana@exemplo.com.br",)"
                  R"("TELEFONE_CO":"","ENVIA_NFE_CO":"S"}]})");
}

TEST(ClienteDocumento, ObservacoesIdaEVoltaPelaPaginaDeCodigo) {
    QString todos;
    // Character 0 is left out. The rest up to 0x2FF take one or two bytes in UTF-8, and the
    // symbols added afterwards bring in three and four bytes, so each length makes the round trip.
    for (char16_t c = 1; c < 0x300; ++c)
        todos.append(QChar(c));
    todos += QStringLiteral("€ “aspas” — ✓ 😀");
    EXPECT_EQ(DeWindows1252(ParaWindows1252(todos)), todos);
    // The five bytes Windows-1252 leaves undefined stand for the control characters of the same number.
    EXPECT_EQ(ParaWindows1252(QString(QChar(0x41))), "A");
    // The euro sign is the bytes E2 82 AC, which Windows-1252 reads as "â", "‚" and "¬".
    EXPECT_EQ(ParaWindows1252(QStringLiteral("€")), QStringLiteral("â‚¬"));
    EXPECT_EQ(ParaWindows1252(QString(QChar(0x4D))), "M");
    // U+0341 is the bytes CD 81. CD reads as "Í", and 81 is one of the undefined five, so it must
    // survive as U+0081 or the way back would lose it.
    EXPECT_EQ(ParaWindows1252(QString(QChar(0x0341))), QString(QChar(0xCD)) + QChar(0x81));
}

TEST_F(Clientes, GravaECarregaOMesmoClienteNaMesmaLinha) {
    TCliente c = NovoCliente();
    // Marked as typed in, so it gets a row of its own. The billing and commercial addresses are
    // not marked and get none.
    c.Enderecos[eEntrega].Alterado = true;
    c.Enderecos[eEntrega].Rua = QStringLiteral("Rua da Entrega");
    c.Contatos = {Contato("Ana", "1"), Contato("Bia", "2", true, "bia@x.com")};
    // Saving a new customer also writes the code it received into the record, and the queries
    // below depend on it.
    GravarCliente(FDb, c);
    ASSERT_GT(c.Codigo, 3);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from clienteendereco where cliente = %1").arg(c.Codigo)),
              2)
        << "the principal and the typed-in delivery address";

    TCliente lido = CarregarCliente(FDb, c.Codigo);
    // Comparing documents covers the fields that are sent. The names and the typed-in marks are
    // not in the document, so they are checked one by one below.
    EXPECT_EQ(lido.toJSON(), c.toJSON());
    EXPECT_EQ(lido.Contatos[1].Departamento.Nome, "Financeiro");
    EXPECT_EQ(lido.Enderecos[ePrincipal].Pais.Nome, "Brasil");
    EXPECT_TRUE(lido.Enderecos[eEntrega].Alterado);
    EXPECT_FALSE(lido.Enderecos[eComercial].Alterado);

    // The loaded record carries its code, so this save has to update the same row. Contacts follow
    // the list in memory: the one removed here must also leave the table.
    lido.Nome = QStringLiteral("Dona Ana Ltda");
    lido.Contatos.removeFirst();
    // An unset date means "leave it alone" to the save and does not clear the column, so the old
    // foundation date is read back.
    lido.DataFundacao = QDate();
    GravarCliente(FDb, lido);
    EXPECT_EQ(contar("select count(*) from cliente where nome = 'Dona Ana Ltda'"), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from clientecontato where cliente = %1").arg(c.Codigo)),
              1);
    EXPECT_EQ(CarregarCliente(FDb, c.Codigo).DataFundacao, QDate(2026, 1, 2)) << "a date not set is kept";
    EXPECT_EQ(CarregarCliente(FDb, 999).Codigo, 0) << "no row: a new customer";
}

TEST_F(Clientes, FalhaNoMeioDaGravacaoDeixaOClienteComoEstava) {
    TCliente c = NovoCliente();
    c.Contatos = {Contato("Ana", "1"), Contato("Bia", "2")};
    GravarCliente(FDb, c);
    // The stored state is kept as a document, so the comparison after the failure covers header,
    // address and contacts together.
    const QString antes = CarregarCliente(FDb, c.Codigo).toJSON();

    TCliente alterado = c;
    alterado.Nome = QStringLiteral("Outro Nome");
    alterado.Contatos.append(Contato("Cris", "1"));
    // Header, deletions and the principal address pass; the first contact fails.
    SqlFaultInjector::failAfter(FDb, 6);
    EXPECT_THROW(GravarCliente(FDb, alterado), AppError);
    // Disarmed before reading back, so that the load runs on a working database.
    SqlFaultInjector::disarm();
    EXPECT_EQ(CarregarCliente(FDb, c.Codigo).toJSON(), antes);

    // A first save that fails must also put the code back to 0. If the record kept a code whose
    // row was undone, the next attempt would treat it as an existing customer.
    TCliente novo = NovoCliente();
    SqlFaultInjector::failAfter(FDb, 3);
    EXPECT_THROW(GravarCliente(FDb, novo), AppError);
    SqlFaultInjector::disarm();
    EXPECT_EQ(novo.Codigo, 0) << "still new after a failed first save";
    // The one row counted is the customer saved at the start; the failed one left nothing behind.
    EXPECT_EQ(contar("select count(*) from cliente where codigo > 3"), 1);
}

// RecusaExcluirCliente gives the reason as text, or an empty text when the customer may go. The
// deletion itself is a separate call, made here once the check has nothing left to object to.
TEST_F(Clientes, ExclusaoRecusadaComPedidosOuVisitasPendentes) {
    TCliente c = NovoCliente();
    c.Contatos = {Contato("Ana", "1")};
    GravarCliente(FDb, c);

    sql(QStringLiteral("insert into visita (data, tipo, representante, situacao, cliente) values "
                       "('2026-01-02', 1, 7, 'A', %1)")
            .arg(c.Codigo));
    EXPECT_EQ(RecusaExcluirCliente(FDb, c.Codigo),
              "Este cliente possui visitas cadastradas. Exclua as visitas antes de excluir o cliente.");
    // The visit is still in the table. With situation R in place of A it no longer holds the
    // customer back.
    sql("update visita set situacao = 'R'");
    EXPECT_EQ(RecusaExcluirCliente(FDb, c.Codigo), "");

    auto pedido = novoPedido();
    GravarPedido(*pedido);
    // The fixture's order belongs to another customer, so it is moved to this one after being
    // saved.
    sql(QStringLiteral("update pedido set cliente = %1").arg(c.Codigo));
    EXPECT_EQ(RecusaExcluirCliente(FDb, c.Codigo),
              "Este cliente possui pedidos cadastrados. Exclua os pedidos antes de excluir o cliente.");
    sql("delete from pedido");

    ExcluirCliente(FDb, c.Codigo);
    // The three counts are added up, so a leftover address or contact fails the test just as a
    // leftover customer would.
    EXPECT_EQ(
        contar(QStringLiteral("select (select count(*) from cliente where codigo = %1) + (select count(*) "
                              "from clienteendereco where cliente = %1) + (select count(*) from "
                              "clientecontato where cliente = %1)")
                   .arg(c.Codigo)),
        0);
}

// Each case starts from a valid customer, spoils it and expects the first refusal, with the field
// and the address it belongs to. Where nothing is refused, the result is an empty message, Nenhum
// and ePrincipal.
TEST(ClienteValidacao, APrimeiraFaltaNaOrdemComOCampo) {
    struct Caso {
        const char* nome;
        std::function<void(TCliente&)> alterar;
        QHash<QString, QString> configuracao;
        QString mensagem;
        TCampoCliente campo;
        TIndiceEndereco endereco;
    };
    // Marks the address as typed in, since an unmarked one is not checked. The index and the text
    // are captured by value because the returned function runs after this call has ended.
    const auto rua = [](TIndiceEndereco i, const char* texto) {
        return [i, texto](TCliente& c) {
            c.Enderecos[i].Alterado = true;
            c.Enderecos[i].Rua = QString::fromUtf8(texto);
        };
    };
    // Several cases lack two things at once to fix the order: name before type, IE/RG before type,
    // type before e-mail. The length cases sit one below the limit: "Rua das Flores" has 14
    // characters against a minimum of 15, and "Centro" has 6 against 7.
    const QList<Caso> casos = {
        {"completo", [](TCliente&) {}, {}, "", TCampoCliente::Nenhum, ePrincipal},
        {"sem nome",
         [](TCliente& c) {
             // Spaces alone do not count as a name. The type is cleared as well, to show that the
             // name is reported first.
             c.Nome = "  ";
             c.Tipo.clear();
         },
         {},
         "É necessário informar o nome do cliente.",
         TCampoCliente::Nome,
         ePrincipal},
        {"IE exigida",
         [](TCliente& c) { c.Tipo.clear(); },
         {{"VALIDAR_INSCRICAO", "S"}},
         "É necessário informar IE/RG do cliente.",
         TCampoCliente::IE,
         ePrincipal},
        {"telefone exigido",
         [](TCliente&) {},
         {{"VALIDAR_FONE", "S"}},
         "É necessário informar o telefone do cliente.",
         TCampoCliente::Fone,
         ePrincipal},
        {"sem tipo",
         [](TCliente& c) { c.Tipo.clear(); },
         {{"VALIDAR_EMAIL", "S"}},
         "É necessário informar o tipo do cliente.",
         TCampoCliente::Tipo,
         ePrincipal},
        {"e-mail exigido",
         [](TCliente&) {},
         {{"VALIDAR_EMAIL", "S"}},
         "É necessário informar o e-mail do cliente.",
         TCampoCliente::Email,
         ePrincipal},
        {"principal sem CEP",
         [](TCliente& c) { c.Enderecos[ePrincipal].CEP.clear(); },
         {},
         "É necessário informar o CEP no endereço principal do cliente.",
         TCampoCliente::CEP,
         ePrincipal},
        {"rua curta",
         [](TCliente&) {},
         {{"TAM_CAMPO_ENDERECO", "15"}},
         "É necessário informar uma rua com no mínimo 15 caracteres.",
         TCampoCliente::Rua,
         ePrincipal},
        {"bairro curto",
         [](TCliente&) {},
         {{"TAM_CAMPO_BAIRRO", "7"}},
         "É necessário informar um bairro com no mínimo 7 caracteres.",
         TCampoCliente::Bairro,
         ePrincipal},
        {"principal sem país",
         [](TCliente& c) { c.Enderecos[ePrincipal].Pais.Nome.clear(); },
         {},
         "É necessário informar o país no endereço principal do cliente.",
         TCampoCliente::Pais,
         ePrincipal},
        {"comercial intocado passa",
         [](TCliente& c) { c.Enderecos[eComercial].Rua = "x"; },
         {},
         "",
         TCampoCliente::Nenhum,
         ePrincipal},
        {"comercial digitado",
         rua(eComercial, "R"),
         {},
         "É necessário informar o CEP no endereço comercial do cliente.",
         TCampoCliente::CEP,
         eComercial},
        {"cobrança antes da entrega",
         [&](TCliente& c) {
             // Delivery is filled in before billing, yet billing is the one reported: the
             // addresses are checked in a fixed order, whatever the order of typing.
             rua(eEntrega, "R")(c);
             rua(eCobranca, "R")(c);
         },
         {},
         "É necessário informar o CEP no endereço de cobrança do cliente.",
         TCampoCliente::CEP,
         eCobranca},
        {"entrega sem número",
         [](TCliente& c) {
             // The copy brings along the principal's type and its unset mark, so both are set
             // again. The blank number is then the sole thing missing.
             c.Enderecos[eEntrega] = c.Enderecos[ePrincipal];
             c.Enderecos[eEntrega].Tipo = "02";
             c.Enderecos[eEntrega].Alterado = true;
             c.Enderecos[eEntrega].Numero = " ";
         },
         {},
         "É necessário informar o número no endereço de entrega do cliente.",
         TCampoCliente::Numero,
         eEntrega},
    };
    for (const Caso& caso : casos) {
        TCliente c = NovoCliente();
        caso.alterar(c);
        // Stands in for the factory's settings: a parameter the case does not list returns the
        // default the rule itself passes, so the optional checks stay as they are without
        // configuration. The first argument is ignored.
        const SettingsReader configuracao = [&](const QString&, const QString& parametro,
                                                const QString& padrao) {
            return caso.configuracao.value(parametro, padrao);
        };
        const TRecusaCliente r = ValidarCliente(c, configuracao);
        EXPECT_EQ(r.Mensagem, caso.mensagem) << caso.nome;
        EXPECT_EQ(r.Campo, caso.campo) << caso.nome;
        EXPECT_EQ(r.Endereco, caso.endereco) << caso.nome;
    }
}

// Two contacts are the same when name and department match, ignoring upper and lower case. The
// e-mail is demanded just of a contact that receives the invoice. The optional last argument is
// the position being edited, which is skipped in the search for duplicates.
TEST(ClienteContatos, RecusasNaOrdem) {
    const QList<TContato> lista = {Contato("Ana", "1"), Contato("Bia", "2")};
    EXPECT_EQ(VerificarContato(lista, Contato("Cris", "")), "Informe o departamento do contato.");
    EXPECT_EQ(VerificarContato(lista, Contato(" ", "1")), "Informe o nome do contato.");
    EXPECT_EQ(VerificarContato(lista, Contato("Cris", "1", true)), "Informe o e-mail do contato.");
    EXPECT_EQ(VerificarContato(lista, Contato("ana", "1")), "Já existe um contato com estes dados.");
    EXPECT_EQ(VerificarContato(lista, Contato("ana", "2")), "") << "another department";
    EXPECT_EQ(VerificarContato(lista, Contato("ANA", "1"), 0), "") << "editing Ana herself";
    // Editing skips position 0 alone, so turning Ana into Bia still collides with position 1.
    EXPECT_EQ(VerificarContato(lista, Contato("Bia", "2"), 0), "Já existe um contato com estes dados.");
}

TEST(ClienteCEP, RespostaPreencheOEnderecoOuRecusa) {
    TEndereco e;
    // A position from an earlier lookup. It must be zero after the new address is applied, or the
    // map would go on showing the old place.
    e.Latitude = -29.7;
    EXPECT_EQ(AplicarCEP(e, R"({"cidade":"São João d'Aliança","uf":"GO","tipo_logradouro":"Rua",)"
                            R"("logradouro":"Goiás","bairro":"Centro"})"),
              "");
    // The city loses its accents and the apostrophe, while the street keeps "Goiás" as received.
    // The street is made of the kind and the name, "Rua" + "Goiás".
    EXPECT_EQ(e.Cidade, "Sao Joao dAlianca");
    EXPECT_EQ(e.UF, "GO");
    EXPECT_EQ(e.Rua, "Rua Goiás");
    EXPECT_EQ(e.Bairro, "Centro");
    EXPECT_TRUE(e.Alterado);
    EXPECT_EQ(e.Latitude, 0) << "a new address is looked up again";

    // An answer without a city, with an empty one, with no text or with text that is not JSON gets
    // the same refusal, and the address must keep what it had.
    for (const char* resposta : {R"({"uf":"GO"})", "", "não é json", R"({"cidade":""})"}) {
        TEndereco intocado;
        intocado.Cidade = QStringLiteral("Antes");
        EXPECT_EQ(AplicarCEP(intocado, QString::fromUtf8(resposta)), "CEP não encontrado.") << resposta;
        EXPECT_EQ(intocado.Cidade, "Antes");
    }
}

// The command prints the same text toJSON gives, plus a line break. The record in memory can be
// compared with it because saving filled in its code.
TEST_F(Clientes, LinhaDeComandoMostraODocumentoComoEnviado) {
    TCliente c = NovoCliente();
    c.Contatos = {Contato("Ana", "1")};
    GravarCliente(FDb, c);
    const QString codigo = QString::number(c.Codigo);
    const ExecucaoCli documento =
        ExecutarCli({"customer", "document", "--factory", FArquivo, "--customer", codigo});
    EXPECT_EQ(documento.codigo, 0) << documento.erros.toStdString();
    EXPECT_EQ(documento.saida, c.toJSON() + '\n');
    const ExecucaoCli ausente =
        ExecutarCli({"customer", "document", "--factory", FArquivo, "--customer", "999"});
    // An unknown customer ends with code 1 and its message goes to the error output. A code that
    // is not a number gets a message of its own, which quotes the text as typed.
    EXPECT_EQ(ausente.codigo, 1);
    EXPECT_EQ(ausente.erros, "Cliente 999 não encontrado.\n");
    EXPECT_EQ(ExecutarCli({"customer", "document", "--factory", FArquivo, "--customer", "x"}).erros,
              "Código de cliente inválido: x\n");
}
