// The document applied step by step: every table filled, failures confined to their step, and a run cut
// at any statement leaving a database that the next run completes.
#include "CatalogoTeste.h"

#include "store/Database.h"
#include "store/FalhasDoBanco.h"
#include "sync/CatalogSteps.h"

#include <QImage>

namespace {

// The tables that estado captures, mesmoEstado compares and esvaziar empties. A table filled by a
// step but missing here would escape the recovery checks and keep its rows between rounds, so add
// new catalogue tables to this list.
const QStringList kTabelas = {"configuracoes",
                              "filial",
                              "representante",
                              "preposto",
                              "subregiao",
                              "regiao",
                              "pais",
                              "clientegrupo",
                              "cores",
                              "tipopedido",
                              "tipovisita",
                              "tipocliente",
                              "tipoccrepres",
                              "prioridadepedido",
                              "departamento",
                              "cidade",
                              "transportadora",
                              "cliente",
                              "clienteendereco",
                              "clientecontato",
                              "linha",
                              "grupo",
                              "colecao",
                              "marca",
                              "referencia",
                              "rankingproduto",
                              "padronizacao",
                              "padronizacaobloqueado",
                              "referenciacaixa",
                              "referenciacaixagrade",
                              "padronizacaodetalhe",
                              "marketing",
                              "detalhe360",
                              "tabelapreco",
                              "tabelaprecoprods",
                              "tabelaprecoufreg",
                              "tabelaprecodescontos",
                              "tabelaprecoclientes",
                              "tabelaprecorepres",
                              "prazopagamento",
                              "tabelaprazo",
                              "padronizacaodetalheinfo",
                              "materiais"};

// Applies whole documents to the fixture's database and compares table contents before and after.
class Passos : public CatalogoTeste {
protected:
    // Returns one entry per failed step, so an empty list means that every step went in. With the
    // default dates no earlier update is assumed, and the members ending in "_atualizar" are not
    // required.
    QList<FalhaPasso> aplicar(const QByteArray& texto, DatasAnteriores datas = {}) {
        const UpdateDocument doc(texto);
        return AplicarDocumento(*FImportador, FDb, doc.raiz(), datas);
    }
    // Every table's rows; the keys the database generates anew on each import are left out.
    QMap<QString, QStringList> estado() const {
        // Tables not named here are read with "*". These three list their columns without the
        // generated key, which would differ between two imports of the same data.
        static const QMap<QString, QString> semChaveGerada = {
            {"rankingproduto", "regiao, rank, produto"},
            {"clienteendereco", "rua, bairro, cidade, cep, tipo, numero, complemento, cliente, uf, pais"},
            {"clientecontato", "departamento, email, contato, fone, enviarnf, cliente"}};
        QMap<QString, QStringList> r;
        for (const QString& t : kTabelas) {
            QStringList linhasTabela =
                linhas(QStringLiteral("select %1 from %2").arg(semChaveGerada.value(t, "*"), t));
            // The select has no order by, so the rows are sorted to make snapshots comparable.
            linhasTabela.sort();
            r.insert(t, linhasTabela);
        }
        return r;
    }
    // As a new database: no rows and no generated key used yet.
    void esvaziar() const {
        for (const QString& t : kTabelas)
            executar("delete from " + t);
        // SQLite keeps the last key of each AUTOINCREMENT table here, and deleting rows does not
        // reset it. Without this, a refilled table would continue from the old numbers and differ
        // from the first run.
        executar("delete from sqlite_sequence");
    }
};

::testing::AssertionResult mesmoEstado(const QMap<QString, QStringList>& a,
                                       const QMap<QString, QStringList>& b) {
    // Stops at the first table that differs and prints both sets of rows.
    for (const QString& t : kTabelas)
        if (a[t] != b[t])
            return ::testing::AssertionFailure()
                   << "tabela " << t.toStdString() << ": " << a[t].join(" / ").toStdString() << "  <>  "
                   << b[t].join(" / ").toStdString();
    return ::testing::AssertionSuccess();
}

TEST_F(Passos, DocumentoCompletoPreencheCadaTabela) {
    const QList<FalhaPasso> falhas = aplicar(Fixture("catalogo/documento.json"));
    // The streamed part is evaluated only when the assertion fails, so first() is not called on an
    // empty list.
    ASSERT_TRUE(falhas.isEmpty()) << falhas.first().Metodo.toStdString() << ": "
                                  << falhas.first().Mensagem.toStdString();
    // Guards the other tests too: a table the fixture leaves empty would compare equal whatever
    // its step did.
    for (const QString& t : kTabelas)
        EXPECT_FALSE(tabela(t).isEmpty()) << t.toStdString();
    EXPECT_EQ(linhas("select count(*) from referencia"), QStringList{"2"});
    EXPECT_EQ(linhas("select count(*) from padronizacao"), QStringList{"3"});
    // Applying the same document again changes nothing.
    const auto antes = estado();
    ASSERT_TRUE(aplicar(Fixture("catalogo/documento.json")).isEmpty());
    EXPECT_TRUE(mesmoEstado(estado(), antes));
}

TEST_F(Passos, MembroAusenteFalhaSoOSeuPasso) {
    // An empty value makes DocumentoAlterado remove the member altogether.
    const QByteArray doc = DocumentoAlterado({{"clientes", {}}, {"clientes_atualizar", {}}});
    // The customer date makes the run read "clientes_atualizar" as well, so two missing members
    // give two failures. The price table date stays off and adds no step that could fail.
    const QList<FalhaPasso> falhas = aplicar(doc, {.cliente = true, .tabelapreco = false});
    ASSERT_EQ(falhas.size(), 2);
    EXPECT_EQ(falhas[0].Metodo, "CLIENTES");
    EXPECT_EQ(falhas[0].Mensagem, R"(TJSONObject["clientes"] is not a TJSONArray.)");
    EXPECT_EQ(falhas[1].Metodo, "CLIENTES_ATUALIZACAO");
    EXPECT_TRUE(tabela("cliente").isEmpty());
    // Tables of other steps are filled, so the customer failure did not stop the run.
    EXPECT_FALSE(tabela("referencia").isEmpty());
    EXPECT_FALSE(tabela("tabelapreco").isEmpty());
}

TEST_F(Passos, MembrosDeAtualizacaoSoSaoLidosComDataAnterior) {
    // Both members are missing, yet no step fails because aplicar passes no earlier dates here.
    const QByteArray doc = DocumentoAlterado({{"clientes_atualizar", {}}, {"tabelas_precos_atualizar", {}}});
    EXPECT_TRUE(aplicar(doc).isEmpty());
}

TEST_F(Passos, PassoQueFalhaDeixaATabelaComoEstava) {
    ASSERT_TRUE(aplicar(Fixture("catalogo/documento.json")).isEmpty());
    // The rows of the first, good run; the failing step has to bring back exactly these.
    const QStringList filial = tabela("filial");
    // Two entries in one list, of which the second makes the step fail: the logged statement
    // carries 'B'. The work done for 'A' and the removal of the old rows must both be undone.
    const QByteArray duas =
        R"([{"NOME":"A","ENDERECO":"","CNPJ":"","NUMERO":"","BAIRRO":"","FONE":"","INSCRICAO":"","UF":"",
        "CIDADE":"","CEP":""},{"NOME":"B","ENDERECO":"","CNPJ":"","NUMERO":"","BAIRRO":"","FONE":"","INSCRICAO":"",
        "UF":"","CIDADE":"","CEP":""}])";
    const QList<FalhaPasso> falhas = aplicar(DocumentoAlterado({{"filial", duas}}));
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas[0].Metodo, "FILIAL");
    EXPECT_TRUE(falhas[0].DataLog.startsWith("insert into filial")) << falhas[0].DataLog.toStdString();
    EXPECT_TRUE(falhas[0].DataLog.contains("'B'"));
    EXPECT_EQ(tabela("filial"), filial);
}

// For every statement of a run: the run fails there, each table is either as before or as a clean run
// leaves it, and the next run completes to exactly that clean state.
TEST_F(Passos, FalhaEmQualquerComandoSeRecuperaNaProximaExecucao) {
    const QByteArray a = Fixture("catalogo/documento.json");
    // The second document removes a product, replaces the colours and removes a legend, so the run
    // has deletes as well as inserts to be cut at.
    const QByteArray b = DocumentoAlterado(
        {{"produtos",
          R"([{"REMOVED_PR":1,"COD_PR":"B200","MARCA_PR":"","UN_PR":"","CXCOLET_PR":"","LINHA_PR":"",
            "BLOQUEIO_PR":"","EMLINHA_PR":"","TAM_INI_PR":"","TAM_FIM_PR":"","TAMANHO_PR":"","GRADE_PR":"","GRUPO_PR":"",
            "COLECAO_PR":"","TEXT_PR":"","GPADRAO_PR":"","NOME_PR":"","BUSCAR_GPADRAO_PEDIDO_PR":"","TRAVAR_GRADE_PEDIDO_PR":""}])"},
         {"cores", R"([{"CODIGO":"AZL","DESCRICAO":"Azul"}])"},
         {"detalhe_informacao_removidos", R"("91")"}});
    ASSERT_TRUE(aplicar(a).isEmpty());
    const auto inicial = estado();
    ASSERT_TRUE(aplicar(b).isEmpty());
    const auto final = estado();
    // If both documents led to the same state, the check of partial states below would pass
    // without proving anything.
    ASSERT_FALSE(mesmoEstado(inicial, final));

    // There is no upper bound because the number of statements is not fixed here. With a run of 3
    // statements, n = 0, 1 and 2 would fail and n = 3 would finish clean and leave the loop.
    for (int n = 0;; ++n) {
        SCOPED_TRACE(n);
        // Each round starts again from the state of the first document, else it would inherit what
        // the previous round completed.
        esvaziar();
        ASSERT_TRUE(aplicar(a).isEmpty());
        SqlFaultInjector::failAfter(FDb, n);
        const QList<FalhaPasso> falhas = aplicar(b);
        // Disarm before estado, whose queries use the same connection; in the last round the fault
        // is still waiting.
        SqlFaultInjector::disarm();
        if (falhas.isEmpty()) {
            EXPECT_TRUE(mesmoEstado(estado(), final));
            // Shows that the loop really cut the run at many places. An injector that never fired
            // would end it at n = 0 with everything else passing.
            EXPECT_GT(n, 40);
            break;
        }
        // The fault fires once, so only the step it hits may fail and the others go on.
        EXPECT_EQ(falhas.size(), 1);
        const auto parcial = estado();
        // Different tables may be on different sides, but no table may hold a mixture of old and
        // new rows.
        for (const QString& t : kTabelas)
            EXPECT_TRUE(parcial[t] == inicial[t] || parcial[t] == final[t]) << t.toStdString();
        // Applied on top of the partial state, without emptying first, since that is what the next
        // run would find.
        ASSERT_TRUE(aplicar(b).isEmpty());
        EXPECT_TRUE(mesmoEstado(estado(), final));
    }
}

// A price, a discount or a commission that no double holds fails its step, named by table and column, and
// nothing of the step is kept: never an infinity, a "NaN" text or a 0 in its place.
TEST_F(Passos, NumeroForaDoAlcanceFalhaOPassoENomeiaACampo) {
    struct Caso {
        const char* original; // the member as the fixture writes it
        const char* metodo;
        const char* tabela;
        const char* campo;
    };
    // The texts must match the fixture byte for byte, spaces included. They cover numbers written
    // both as JSON strings and as bare numbers.
    const Caso casos[] = {
        {R"("PRECO_TP": "129.90")", "TABELA_PRECO", "tabelaprecoprods", "tabelaprecoprods.preco"},
        {R"("DESCTO_MAX_PP": 5)", "PRAZO_PAGAMENTO", "prazopagamento", "prazopagamento.descontomax"},
        {R"("COMISSFAT_RE": 2.25)", "PREPOSTO", "preposto", "preposto.comissfat"},
        {R"("COMISSREC_RE": "1.5")", "REPRESENTANTE", "representante", "representante.comissrec"},
    };
    const QByteArray base = Fixture("catalogo/documento.json");
    ASSERT_TRUE(aplicar(base).isEmpty());
    // 1e309 is above the largest double, about 1.8e308. It is tried quoted, bare and negative, and
    // "NaN" covers text that is not a number.
    for (const Caso& caso : casos)
        for (const char* valor : {R"("1e309")", "1e309", R"("-1e309")", R"("NaN")"}) {
            SCOPED_TRACE(std::string(caso.campo) + " = " + valor);
            const QByteArray original(caso.original);
            // If the fixture's wording changes, replace would find nothing and the good document
            // would be applied; this stops the test with a clear cause.
            ASSERT_TRUE(base.contains(original));
            // Keeps the name, the colon and the space after it. In the first case the colon is at
            // index 10, so left(12) gives the member up to where its value begins.
            const QByteArray membro = original.left(original.indexOf(':') + 2);
            const QStringList antes = tabela(caso.tabela);
            // Replaces in a copy, because base is used again for the next value.
            const QList<FalhaPasso> falhas =
                aplicar(QByteArray(base).replace(original, QByteArray(membro + valor)));
            ASSERT_EQ(falhas.size(), 1);
            EXPECT_EQ(falhas[0].Metodo, caso.metodo);
            EXPECT_TRUE(falhas[0].Mensagem.contains(caso.campo)) << falhas[0].Mensagem.toStdString();
            // The message is expected to show the offending value without its JSON quotes.
            EXPECT_TRUE(falhas[0].Mensagem.contains(QString::fromUtf8(valor).remove('"')))
                << falhas[0].Mensagem.toStdString();
            EXPECT_EQ(tabela(caso.tabela), antes);
        }
}

// A full disk is no failure of one step: the whole document goes (the previous catalogue stays, the
// transaction SQLite may already have rolled back is not asked for its savepoints), and with room again the
// same document goes in.
TEST_F(Passos, DiscoCheioDesfazODocumentoInteiro) {
    ASSERT_TRUE(aplicar(DocumentoAlterado({})).isEmpty());
    const auto antes = estado();
    // 3000 colours with long names need more pages than the catalogue already has. The list is
    // built in place, with a comma before every entry but the first, and both %2 markers take the
    // same number.
    const QByteArray maior = DocumentoAlterado(
        {{"cores", []() -> QByteArray {
              QByteArray cores = "[";
              for (int i = 0; i < 3000; ++i)
                  cores += QStringLiteral(
                               R"(%1{"CODIGO":"C%2","DESCRICAO":"Cor de número %2 com um nome comprido"})")
                               .arg(QLatin1String(i ? "," : ""))
                               .arg(i)
                               .toUtf8();
              return cores + "]";
          }()}});
    const QString paginas = linhas("PRAGMA page_count").value(0);
    // Capping the file at its present size makes SQLite report a full disk as soon as it needs a
    // new page.
    executar("PRAGMA max_page_count = " + paginas);
    try {
        // A full disk must leave aplicar as an exception; returning a list of failed steps would
        // be wrong here, so reaching the next line is a failure.
        aplicar(maior);
        ADD_FAILURE() << "o documento não podia caber";
    } catch (const ErroSqlite& e) {
        EXPECT_TRUE(e.discoCheio()) << e.mensagem().toStdString();
    }
    // Raise the limit again before the second attempt, which needs the extra pages.
    executar("PRAGMA max_page_count = 1073741823");
    EXPECT_TRUE(mesmoEstado(estado(), antes));
    const QList<FalhaPasso> falhas = aplicar(maior);
    EXPECT_TRUE(falhas.isEmpty()) << (falhas.isEmpty() ? "" : falhas[0].Mensagem.toStdString());
    // The colours of the earlier document are gone: the step replaces the list and does not add to
    // it.
    EXPECT_EQ(linhas("select count(*) from cores"), QStringList{"3000"});
}

TEST_F(Passos, CidadesAtendidasTiramClientesForaDasCidadesAtivas) {
    const QByteArray config =
        R"([{"GRUPO_PA":"CADASTRO_CLIENTE","PARAM_PA":"UTILIZAR_CIDADES_ATENDIDAS","VALOR_PA":"S"}])";
    executar("insert into cidade (codigo, nome, uf, inativo) values (99, 'Canoas', 'RS', 0)");
    // Both customers live in Canoas and start with representative 10; they differ in situacao, 'R'
    // against 'A', which decides who loses the representative.
    executar("insert into cliente (codigo, codigofabrica, nome, lcred, datacadastro, cnpj, representante, "
             "situacao) "
             "values (50, 50, 'Em Canoas', 0, '2020-01-01', '1', 10, 'R'), (51, 51, 'Rascunho', 0, "
             "'2020-01-01', '1', 10, 'A')");
    executar("insert into clienteendereco (rua, cidade, uf, tipo, cliente) values ('x', 'Canoas', 'RS', "
             "'00', 50), "
             "('y', 'Canoas', 'RS', '00', 51)");
    ASSERT_TRUE(aplicar(DocumentoAlterado({{"config", config}})).isEmpty());
    // Canoas is not in the update: its customer received before loses the representative, the draft keeps it;
    // the received customers take the logged-in representative.
    EXPECT_EQ(linhas("select codigo, inativo from cidade order by codigo"),
              QStringList({"99|1", "4313409|0", "4314902|0"}));
    EXPECT_EQ(linhas("select codigofabrica, representante from cliente order by codigofabrica"),
              QStringList({"50|0", "51|10", "5001|10", "5002|10"}));

    // The trade-fair representative keeps every customer and city as they come.
    executar("update cliente set representante = 77 where codigo = 50");
    // The value 10 is the representative the fixture gives to CatalogImporter, which is what makes
    // the exemption apply to this run.
    const QByteArray feira =
        R"([{"GRUPO_PA":"CADASTRO_CLIENTE","PARAM_PA":"UTILIZAR_CIDADES_ATENDIDAS","VALOR_PA":"S"},
                                 {"GRUPO_PA":"PEDVENDA","PARAM_PA":"REPRESENTANTE_FEIRA","VALOR_PA":"10"}])";
    ASSERT_TRUE(aplicar(DocumentoAlterado({{"config", feira}})).isEmpty());
    // 77 is neither 0 nor 10, so its survival shows that the customer was not rewritten at all.
    EXPECT_EQ(linhas("select codigofabrica, representante from cliente order by codigofabrica"),
              QStringList({"50|77", "51|10", "5001|10", "5002|10"}));
    // Still inactive from the first run, as this one does not touch the city.
    EXPECT_EQ(linhas("select inativo from cidade where codigo = 99"), QStringList{"1"});
}

TEST_F(Passos, LegendasComMarcadorNaCorERemocoes) {
    ASSERT_TRUE(aplicar(Fixture("catalogo/documento.json")).isEmpty());
    SqlQuery q(FDb, "select marcador, cor, posy, titulo from padronizacaodetalheinfo where codigo = 91");
    q.exec();
    ASSERT_TRUE(q.next());
    const QImage marcador = QImage::fromData(q.value(0).toByteArray(), "PNG");
    ASSERT_FALSE(marcador.isNull());
    // Samples a point inside the left part of the marker for the fill colour, while the corner
    // must be transparent. The stored 16711680 is 0xFF0000, the same red.
    EXPECT_EQ(marcador.pixelColor(marcador.width() / 4, marcador.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(qAlpha(marcador.pixel(0, 0)), 0);
    EXPECT_EQ(q.value(1).toLongLong(), 16711680);
    EXPECT_EQ(q.value(2).toDouble(), 0.5);

    // Spaces around the codes are accepted. The empty "detalhe_informacao" list is needed too, or
    // the fixture's own entries would put legend 91 back.
    EXPECT_TRUE(aplicar(DocumentoAlterado(
                            {{"detalhe_informacao_removidos", R"(" 91 , 5")"}, {"detalhe_informacao", "[]"}}))
                    .isEmpty());
    EXPECT_TRUE(tabela("padronizacaodetalheinfo").isEmpty());
    // A code that is not a number fails the removal step alone; the other steps still go in.
    const QList<FalhaPasso> falhas =
        aplicar(DocumentoAlterado({{"detalhe_informacao_removidos", R"("1,x")"}}));
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas[0].Metodo, "DETALHEINFO_REMOVIDO");
}

} // namespace
