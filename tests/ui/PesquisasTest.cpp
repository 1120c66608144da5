/*
 * Drives the search dialogs through simulated typing, taps and button clicks, and checks which
 * rows they show, which row is checked and what they hand back. Each test first fills a fresh
 * fixture database, then builds a picker on the shared test window, sets its filter fields and
 * calls Popup, which loads the rows. OK either passes the chosen codes to a callback or leaves a
 * message that the recorded messages expose. Larger data sets come from the filler functions
 * placed before the tests that use them, and the order filler already includes the customers. Row
 * indexes, expected codes and sort orders in the tests all depend on those inserted rows.
 */
#include "FabricaDeTeste.h"
#include "UiTestSupport.h"

#include "app/Clock.h"
#include "toolkit/CheckListView.h"
#include "toolkit/SharedDialogs.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/pesquisa/PesquisaPedido.h"
#include "toolkit/pesquisa/PesquisaSimples.h"
#include "toolkit/pesquisa/PesquisaTabelaPreco.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A factory database with a little of everything, an area to show the dialogs on and recorded messages.
class Pesquisas : public ::testing::Test {
protected:
    // Shows the parent window and waits for it to be exposed before a picker opens on it. The
    // fatal assertion keeps the test body from running without a visible window.
    void SetUp() override {
        area.resize(1024, 768);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        // Today is fixed at 10 March 2026, so the price tables valid from 2026-01-01 to 2026-12-31
        // count as current and the one that ended on 2025-12-31 as expired, whatever day the tests
        // run.
        Clock::install(std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0))));
    }
    // The clock is installed globally, so it has to be taken out again or the fixed date would
    // carry over into later tests.
    void TearDown() override { Clock::install(nullptr); }

    // The titles of the rows shown, in order.
    static QStringList titulos(const TPesquisa& p) {
        // Filtering while typing hides rows instead of removing them, so Count still includes the
        // hidden ones. Skipping those gives the list as the user sees it.
        QStringList t;
        for (int i = 0; i < p.ListItens->Count(); ++i)
            if (p.ListItens->RowVisible(i)) t.append(p.ListItens->Row(i)->Titulo);
        return t;
    }
    // Gives the code of the checked row, or an empty string when CheckedIndex is negative. It
    // reports one row only, so tests with several choices look at the callback's result instead.
    static QString marcado(const TPesquisa& p) {
        const int i = p.ListItens->CheckedIndex();
        return i < 0 ? QString() : p.ListItens->Row(i)->Valor;
    }
    // The index counts hidden rows too, so after typing a filter it can differ from the position
    // in titulos.
    static void tocarLinha(TPesquisa& p, int i) { Tocar(p.ListItens->Row(i), QPoint(200, 30)); }
    QString conexao() const { return fabrica.db().connectionName(); }

    // Members are destroyed in reverse order, so the window goes first and the database is still
    // there while it is torn down. Keep the database declared before the window.
    FabricaDeTeste fabrica;
    MensagensInstaladas msgs;
    QWidget area;
};
} // namespace

// Covers the behaviour of a filter picker in one pass: the initial check, the accepted spellings
// of a preselected code, filtering by typing, OK with and without a choice, and Cancel.
TEST_F(Pesquisas, FilterPickerChecksThePreselectedOrTheFirstAndFiltersWhileTyping) {
    // The names place "sul" at the end, at the start, inside a capitalised word and with an
    // accent, while Azaleia lacks it. One typed text can then show that case, accents and position
    // do not matter.
    for (const auto& [codigo, nome] : QList<QPair<QString, QString>>{{"B10", "Azaleia"},
                                                                     {"B11", "Brasul"},
                                                                     {"B12", "Sul Calçados"},
                                                                     {"B13", "CONSULADO"},
                                                                     {"B14", "Súlivan"}})
        fabrica.Inserir(QStringLiteral("marca"), QStringLiteral("codigo, descricao"), {codigo, nome});
    TPesquisaMarca marcas(&area, conexao());
    EXPECT_EQ(marcas.Title->text(), QStringLiteral("Pesquisar Marca"));
    marcas.Popup();
    EXPECT_EQ(titulos(marcas), (QStringList{"Azaleia", "Brasul", "CONSULADO", "Sul Calçados", "Súlivan"}));
    EXPECT_EQ(marcado(marcas), QStringLiteral("B10")) << "nothing preselected: the first";
    EXPECT_EQ(marcas.ListItens->Row(0)->Detalhe, QStringLiteral("B10"));
    marcas.setIsOpen(false);

    // A preselected code may arrive bare, in single quotes, or in quotes with blanks around them,
    // and all three forms must check the row of B12.
    for (const QString& selecao :
         {QStringLiteral("B12"), QStringLiteral("'B12'"), QStringLiteral(" 'B12' ")}) {
        marcas.setSelecionado(selecao);
        marcas.Popup();
        EXPECT_EQ(marcado(marcas), QStringLiteral("B12")) << selecao.toStdString();
        marcas.setIsOpen(false);
    }

    // An empty selection removes B12 from the previous loop. Otherwise typing would check that row
    // again and the OK without a choice below could not be tried.
    marcas.setSelecionado(QString());
    marcas.Popup();
    QTest::keyClicks(marcas.edtPesquisa, QStringLiteral("sUl"));
    EXPECT_EQ(titulos(marcas), (QStringList{"Brasul", "CONSULADO", "Sul Calçados", "Súlivan"}));
    EXPECT_EQ(marcado(marcas), QString()) << "typing clears the checks and sets only the preselected again";

    QStringList recebido;
    marcas.onOKClick = [&](const QString& c, const QString& d) { recebido = {c, d}; };
    // OK without a checked row must show the message, keep the dialog open and leave the callback
    // uncalled.
    QTest::mouseClick(marcas.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(msgs->UltimoTexto(), QStringLiteral("É necessário selecionar uma marca para continuar."));
    EXPECT_TRUE(marcas.isOpen());
    EXPECT_TRUE(recebido.isEmpty());
    // Row 3 counts from the full list: Azaleia 0, Brasul 1, CONSULADO 2, Sul Calçados 3. Among the
    // visible rows position 3 would be Súlivan, so the B12 expected below also shows that hidden
    // rows keep their index.
    tocarLinha(marcas, 3);
    QTest::mouseClick(marcas.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(recebido, (QStringList{"B12", "Sul Calçados"}));

    bool cancelou = false;
    marcas.onCancelClick = [&] { cancelou = true; };
    QTest::mouseClick(marcas.ButtonCancel, Qt::LeftButton);
    EXPECT_TRUE(cancelou);
    EXPECT_FALSE(marcas.isOpen());
    EXPECT_EQ(marcas.ListItens->Count(), 0) << "closing clears the list";
    EXPECT_TRUE(marcas.edtPesquisa->text().isEmpty());
}

// Runs the same checks over the simple table pickers. L2 Masculino is inserted before L1 Feminino,
// so finding Feminino in the first row proves sorting by name and not by insertion.
TEST_F(Pesquisas, EachTablePickerListsItsTableSortedByName) {
    fabrica.Inserir(QStringLiteral("linha"), QStringLiteral("codigo, descricao"), {"L2", "Masculino"});
    fabrica.Inserir(QStringLiteral("linha"), QStringLiteral("codigo, descricao"), {"L1", "Feminino"});
    fabrica.Inserir(QStringLiteral("clientegrupo"), QStringLiteral("codigo, nome"), {"G1", "Varejo"});
    fabrica.Inserir(QStringLiteral("regiao"), QStringLiteral("codigo, nome"), {"R1", "Sudeste"});
    fabrica.Inserir(QStringLiteral("pais"), QStringLiteral("codigo, nome"), {"BR", "Brasil"});
    fabrica.Inserir(QStringLiteral("departamento"), QStringLiteral("codigo, nome"), {"D1", "Compras"});
    fabrica.Inserir(QStringLiteral("representante"), QStringLiteral("codigo, nome, cnpj"),
                    {7, "Ana Lima", "1"});
    fabrica.Inserir(QStringLiteral("transportadora"), QStringLiteral("codigo, cnpj, nome"),
                    {3, "2", "Rápido Sul"});
    // One row per picker class. The factory function returns a new object that the loop owns, and
    // the strings are the title, the first row's name, its code and the message for OK without a
    // choice.
    struct Caso {
        std::function<TPesquisaFiltro*(QWidget*, const QString&)> criar;
        QString titulo, primeiro, codigo, mensagem;
    };
    const QList<Caso> casos = {
        {[](QWidget* a, const QString& c) { return new TPesquisaLinha(a, c); }, "Pesquisar Linhas",
         "Feminino", "L1", "É necessário selecionar uma linha para continuar."},
        {[](QWidget* a, const QString& c) { return new TPesquisaGrupo(a, c); }, "Pesquisar Grupo", "Varejo",
         "G1", "É necessário selecionar um grupo para continuar."},
        {[](QWidget* a, const QString& c) { return new TPesquisaRegiao(a, c); }, "Pesquisar Região",
         "Sudeste", "R1", "É necessário selecionar uma região para continuar."},
        {[](QWidget* a, const QString& c) { return new TPesquisaPais(a, c); }, "Pesquisar País", "Brasil",
         "BR", "É necessário selecionar um país para continuar."},
        {[](QWidget* a, const QString& c) { return new TPesquisaDepartamento(a, c); },
         "Pesquisar Departamento", "Compras", "D1", "É necessário selecionar uma região para continuar."},
        {[](QWidget* a, const QString& c) { return new TPesquisaRepresentante(a, c); },
         "Pesquisar Representante", "Ana Lima", "7", "É necessário selecionar um preposto para continuar."},
        {[](QWidget* a, const QString& c) { return new TPesquisaTransportadora(a, c); },
         "Pesquisar Transportadora", "Rápido Sul", "3",
         "É necessário selecionar uma transportadora para continuar."},
    };
    for (const Caso& c : casos) {
        // The unique_ptr deletes each picker at the end of its round, so the next one opens on a
        // window without the previous dialog and the window does not delete it a second time.
        std::unique_ptr<TPesquisaFiltro> p(c.criar(&area, conexao()));
        EXPECT_EQ(p->Title->text(), c.titulo);
        p->Popup();
        // Stops the test on an empty list, because Row(0) is read right after.
        ASSERT_GE(p->ListItens->Count(), 1) << c.titulo.toStdString();
        EXPECT_EQ(p->ListItens->Row(0)->Titulo, c.primeiro);
        EXPECT_EQ(marcado(*p), c.codigo);
        // Popup has already checked the first row, so the check must be removed or OK would accept
        // it and no message would appear.
        p->ListItens->UncheckAll();
        QTest::mouseClick(p->ButtonOK, Qt::LeftButton);
        EXPECT_EQ(msgs->UltimoTexto(), c.mensagem);
    }
}

// Bruno and Alice belong to representative 7 and Carla to 8, so Carla must be missing. Alice is
// inserted last but listed first, which shows the sorting.
TEST_F(Pesquisas, SubAgentsOfOneRepresentative) {
    fabrica.Inserir(QStringLiteral("preposto"), QStringLiteral("codigo, nome, representante"),
                    {1, "Bruno", 7});
    fabrica.Inserir(QStringLiteral("preposto"), QStringLiteral("codigo, nome, representante"),
                    {2, "Carla", 8});
    fabrica.Inserir(QStringLiteral("preposto"), QStringLiteral("codigo, nome, representante"),
                    {3, "Alice", 7});
    TPesquisaPreposto prepostos(&area, conexao(), 7);
    prepostos.Popup();
    EXPECT_EQ(titulos(prepostos), (QStringList{"Alice", "Bruno"}));
}

// Each variant tests one reason to be listed or left out: 3 is blocked itself with "B", 4 is
// blocked in the price table and 5 belongs to another product. Variant 2 has "P", which does not
// count as blocked.
TEST_F(Pesquisas, VariantsNotBlockedAndSoldInSomeTable) {
    QImage miniatura(8, 8, QImage::Format_RGB32);
    miniatura.fill(Qt::green);
    QByteArray jpeg;
    // The buffer is not opened here because Qt's image writer opens a closed device itself. The
    // bytes end up in jpeg, which every variant row then stores as its thumbnail.
    QBuffer buffer(&jpeg);
    miniatura.save(&buffer, "JPG");
    const QString colunas = QStringLiteral("codigo, ativo, descricao, produto, bloqueio, padroniz, thumb");
    fabrica.Inserir(QStringLiteral("padronizacao"), colunas, {1, 1, "Preto", "REF1", "N", "001", jpeg});
    fabrica.Inserir(QStringLiteral("padronizacao"), colunas, {2, 1, "Branco", "REF1", "P", "002", jpeg});
    fabrica.Inserir(QStringLiteral("padronizacao"), colunas, {3, 1, "Azul", "REF1", "B", "003", jpeg});
    fabrica.Inserir(QStringLiteral("padronizacao"), colunas, {4, 1, "Vermelho", "REF1", "N", "004", jpeg});
    fabrica.Inserir(QStringLiteral("padronizacao"), colunas, {5, 1, "Cinza", "REF2", "N", "001", jpeg});
    // Table 1 sells every variant of REF1 but blocks variant 4.
    const QString prods = QStringLiteral("codigo, padronizacao, codtabpreco, referencia, bloqueio");
    // A null variant stands for all variants of the product in that table. The second row names
    // variant 4 with "S" and overrides this for it alone, so Vermelho disappears while Preto and
    // Branco stay.
    fabrica.Inserir(QStringLiteral("tabelaprecoprods"), prods, {1, QVariant(), 1, "REF1", "N"});
    fabrica.Inserir(QStringLiteral("tabelaprecoprods"), prods, {2, 4, 1, "REF1", "S"});
    TPesquisaPadronizacao variantes(&area, conexao());
    variantes.Referencia = QStringLiteral("REF1");
    variantes.Popup();
    EXPECT_EQ(titulos(variantes), (QStringList{"Branco", "Preto"}));
    // The value handed out is the padroniz column, "002" for Branco, and not the row's own codigo
    // 2.
    EXPECT_EQ(variantes.ListItens->Row(0)->Valor, QStringLiteral("002"));
    EXPECT_FALSE(variantes.ListItens->Row(0)->Imagem.isNull()) << "with its thumbnail";
}

// An empty Linhas means no restriction, so the first Popup lists both products. Setting it to L1
// and opening again must leave only R1, because the rows are loaded anew with the current filter.
TEST_F(Pesquisas, ProductsOfTheGivenLines) {
    const QString refs = QStringLiteral("referencia, linha, taminicial, tamfinal, tamanho, nome");
    fabrica.Inserir(QStringLiteral("referencia"), refs, {"R1", "L1", "33", "40", "33-40", "Sandália Verão"});
    fabrica.Inserir(QStringLiteral("referencia"), refs, {"R2", "L2", "33", "40", "33-40", "Bota Inverno"});
    const QString pads = QStringLiteral("codigo, ativo, descricao, produto, bloqueio, padroniz");
    fabrica.Inserir(QStringLiteral("padronizacao"), pads, {1, 1, "Preto", "R1", "N", "001"});
    fabrica.Inserir(QStringLiteral("padronizacao"), pads, {2, 1, "Preto", "R2", "N", "001"});
    TPesquisaReferencia referencias(&area, conexao());
    referencias.Popup();
    EXPECT_EQ(titulos(referencias), (QStringList{"Bota Inverno", "Sandália Verão"}));
    referencias.setIsOpen(false);
    referencias.Linhas = {QStringLiteral("L1")};
    referencias.Popup();
    EXPECT_EQ(titulos(referencias), QStringList{"Sandália Verão"});
    EXPECT_EQ(marcado(referencias), QStringLiteral("R1"));
}

// The city picker searches when its button is pressed. The rows cover the inactive flag as 0, 1
// and null, where null counts as active, so city 4 is listed and city 3 is not.
TEST_F(Pesquisas, CityPickerSearchesTheTypedTextAndKeepsNameAndState) {
    const QString colunas = QStringLiteral("codigo, nome, uf, inativo");
    fabrica.Inserir(QStringLiteral("cidade"), colunas, {1, "São Paulo", "SP", 0});
    fabrica.Inserir(QStringLiteral("cidade"), colunas, {2, "Franca", "SP", 0});
    fabrica.Inserir(QStringLiteral("cidade"), colunas, {3, "São Leopoldo", "RS", 1});
    fabrica.Inserir(QStringLiteral("cidade"), colunas, {4, "Sao Joao", "MG", QVariant()});
    TPesquisaCidade cidades(&area, conexao());
    EXPECT_FALSE(cidades.Title->isVisibleTo(&cidades)) << "no title";
    cidades.setSelecionado(QStringLiteral("2"));
    cidades.Popup();
    EXPECT_EQ(titulos(cidades), (QStringList{"Franca / SP", "Sao Joao / MG", "São Paulo / SP"}))
        << "inactive cities left out";
    EXPECT_EQ(marcado(cidades), QStringLiteral("2")) << "Franca is first";
    // "SAO" must find both "Sao Joao" and "São Paulo", so the comparison ignores case and accents
    // on the typed and the stored side.
    QTest::keyClicks(cidades.edtPesquisa, QStringLiteral("SAO"));
    QTest::mouseClick(cidades.findChild<QAbstractButton*>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
    EXPECT_EQ(titulos(cidades), (QStringList{"Sao Joao / MG", "São Paulo / SP"}));
    EXPECT_EQ(marcado(cidades), QStringLiteral("4")) << "always the first row";
    // Tapping the second row moves the single check from Sao Joao to São Paulo. OK then passes the
    // combined text to the callback, while name and state stay available separately in the picker.
    tocarLinha(cidades, 1);
    QString exibido;
    cidades.onOKClick = [&](const QString&, const QString& d) { exibido = d; };
    QTest::mouseClick(cidades.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(exibido, QStringLiteral("São Paulo / SP"));
    EXPECT_EQ(cidades.Nome, QStringLiteral("São Paulo"));
    EXPECT_EQ(cidades.UF, QStringLiteral("SP"));
}

// These two pickers get their rows from the caller and take no database connection. The colours
// keep the given order, Vermelho before Azul, instead of being sorted by name.
TEST_F(Pesquisas, GivenListsAndDatabasesArray) {
    TPesquisaCor cores(&area);
    EXPECT_EQ(cores.Title->text(), QStringLiteral("Pesquisar Cor"));
    cores.Cores = {{QStringLiteral("10"), QStringLiteral("Vermelho")},
                   {QStringLiteral("20"), QStringLiteral("Azul")}};
    cores.setSelecionado(QStringLiteral("20"));
    cores.Popup();
    EXPECT_EQ(titulos(cores), (QStringList{"Vermelho", "Azul"}));
    EXPECT_EQ(marcado(cores), QStringLiteral("20"));

    TPesquisaBanco bancos(&area);
    bancos.setData(QJsonArray{QJsonObject{{"codigo", "loja.db"}, {"nome", "Loja"}},
                              QJsonObject{{"codigo", "feira.db"}, {"nome", "Feira"}}});
    bancos.MultSelect = true;
    bancos.Popup();
    // Only the second row is tapped, yet both codes come back: Popup had already checked the
    // first, and with several choices a tap adds to it. The codes are joined by a comma without a
    // blank.
    tocarLinha(bancos, 1);
    QString escolhidos;
    bancos.onOKClick = [&](const QString& c, const QString&) { escolhidos = c; };
    QTest::mouseClick(bancos.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(escolhidos, QStringLiteral("loja.db,feira.db"));
}

namespace {
// Customers: 305 of representative 7 (one blocked, one with a quote in the name), two of representative 8.
void preencherClientes(FabricaDeTeste& f) {
    // One transaction around the more than 300 inserts avoids a separate commit for each row. It
    // is closed before the function returns, so callers can go on inserting normally.
    f.Executar(QStringLiteral("begin"));
    f.Inserir(QStringLiteral("representante"), QStringLiteral("codigo, nome, cnpj"), {7, "Ana Lima", "1"});
    // The factory code is 1000 plus the customer code, so customer 304 is 1304. The customer
    // picker searches by the factory code and price tables list customers by it, while pickers
    // return the customer code.
    const QString colunas =
        QStringLiteral("codigo, codigofabrica, nome, lcred, datacadastro, cnpj, grupo, bloqueado, "
                       "representante, preposto, situacao");
    // With 304 and 305 added below, representative 7 has 304 customers that are not blocked,
    // enough to exceed the limit of 300 rows. Padding the number to three digits makes name order
    // equal to number order.
    for (int i = 1; i <= 303; ++i)
        f.Inserir(QStringLiteral("cliente"), colunas,
                  {i, 1000 + i, QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')), 0, "2020-01-01",
                   QStringLiteral("%1").arg(10000000000000LL + i), "G1", 0, 7, 0, "A"});
    f.Inserir(QStringLiteral("cliente"), colunas,
              {304, 1304, "Calçados D'Ávila", 0, "2020-01-01", "11444777000161", "G2", 0, 7, 5, "A"});
    f.Inserir(QStringLiteral("cliente"), colunas,
              {305, 1305, "Bloqueada Ltda", 0, "2020-01-01", "3", "G1", 1, 7, 0, "A"});
    f.Inserir(QStringLiteral("cliente"), colunas,
              {306, 1306, "Aaa Outro Repres", 0, "2020-01-01", "4", "G1", 0, 8, 0, "A"});
    // Customer 307 has representative 0, so it belongs to neither 7 nor 8.
    f.Inserir(QStringLiteral("cliente"), colunas,
              {307, 1307, "Zeta Sem Repres", 0, "2020-01-01", "5", "G1", 0, 0, 0, "A"});
    // Both customers have an address in São Paulo, but only 304 has it as type "00", the main one.
    // Customer 1 has type "01" and must not be found by city.
    f.Inserir(QStringLiteral("clienteendereco"), QStringLiteral("cliente, tipo, cidade, uf"),
              {304, "00", "São Paulo", "SP"});
    f.Inserir(QStringLiteral("clienteendereco"), QStringLiteral("cliente, tipo, cidade, uf"),
              {1, "01", "São Paulo", "SP"});
    f.Inserir(QStringLiteral("clientegrupo"), QStringLiteral("codigo, nome"), {"G1", "Varejo"});
    f.Inserir(QStringLiteral("clientegrupo"), QStringLiteral("codigo, nome"), {"G2", "Atacado"});
    f.Inserir(QStringLiteral("cidade"), QStringLiteral("codigo, nome, uf"), {1, "São Paulo", "SP"});
    f.Executar(QStringLiteral("commit"));
}
} // namespace

// Checks the default list, each search field alone and combined, and OK with and without a result.
TEST_F(Pesquisas, CustomerPickerListsTheRepresentativesCustomersByName) {
    preencherClientes(fabrica);
    // The first flag allows several choices, and the last three numbers are price table, sub-agent
    // and representative. A 0 for table or sub-agent sets no such filter.
    TPesquisaCliente clientes(&area, conexao(), false, false, 0, 0, 7);
    EXPECT_EQ(clientes.Title->text(), QStringLiteral("Pesquisar Clientes"));
    clientes.Popup();
    const QStringList t = titulos(clientes);
    EXPECT_EQ(t.size(), 300) << "at most 300";
    EXPECT_EQ(t.first(), QStringLiteral("Calçados D'Ávila"));
    EXPECT_EQ(t.at(1), QStringLiteral("Cliente 001"));
    EXPECT_FALSE(t.contains(QStringLiteral("Aaa Outro Repres")));
    EXPECT_FALSE(t.contains(QStringLiteral("Bloqueada Ltda")));
    EXPECT_EQ(clientes.ListItens->Row(0)->Detalhe, QStringLiteral("CNPJ: 11444777000161 Repres: Ana Lima"));
    EXPECT_EQ(marcado(clientes), QStringLiteral("304")) << "single choice: the first";

    struct Caso {
        QString nome, cnpj, codigo;
        QStringList esperado;
    };
    // The first case needs the quote to survive the query and the accent to be ignored. In the
    // last, "cliente 00" alone would match 001 to 009 and factory code 1003 narrows it to 003, so
    // the filled fields must all match.
    for (const Caso& c : QList<Caso>{{"d'avila", "", "", {"Calçados D'Ávila"}},
                                     {"", "10000000000007", "", {"Cliente 007"}},
                                     {"", "", "1010", {"Cliente 010"}},
                                     {"cliente 00", "", "1003", {"Cliente 003"}}}) {
        // Every case sets all three fields, even the empty ones, so no text from the previous case
        // stays in the search.
        clientes.edtNome->setText(c.nome);
        clientes.edtCNPJ->setText(c.cnpj);
        clientes.edtCodigo->setText(c.codigo);
        QTest::mouseClick(clientes.findChild<QAbstractButton*>(QStringLiteral("btnPesquisar")),
                          Qt::LeftButton);
        EXPECT_EQ(titulos(clientes), c.esperado)
            << c.nome.toStdString() << c.cnpj.toStdString() << c.codigo.toStdString();
    }

    QString recebido;
    clientes.onOKClick = [&](const QString& c) { recebido = c; };
    // The last case left Cliente 003 as the only row, and the search checked it without a tap. OK
    // returns customer code 3, not the factory code 1003 that was typed.
    QTest::mouseClick(clientes.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(recebido, QStringLiteral("3"));
    EXPECT_EQ(clientes.Codigo, QStringLiteral("3"));
    EXPECT_EQ(clientes.Nome, QStringLiteral("Cliente 003"));

    // The CNPJ field is already empty from the last case, so only the name decides and nothing is
    // found. With no row to check, OK must refuse and not call back.
    clientes.edtNome->setText(QStringLiteral("nenhum assim"));
    clientes.edtCodigo->clear();
    clientes.Pesquisar();
    recebido.clear();
    QTest::mouseClick(clientes.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(msgs->UltimoTexto(), QStringLiteral("É necessário selecionar um cliente para continuar."));
    EXPECT_TRUE(recebido.isEmpty());
}

// The group and city fields open their own pickers on top of the customer picker, and the chosen
// text must come back into the field and narrow the search.
TEST_F(Pesquisas, CustomerPickerGroupAndCityComeFromTheirPickers) {
    preencherClientes(fabrica);
    TPesquisaCliente clientes(&area, conexao(), false, false, 0, 0, 7);
    clientes.Popup();
    Tocar(clientes.edtGrupo, QPoint(20, 10));
    // The picker opened last is the last in the popup list. The check that it differs from the
    // customer picker must come before the cast below, because static_cast does not test the type.
    TPopDialog* grupos = TPopDialog::PopupList().last();
    ASSERT_NE(grupos, &clientes);
    EXPECT_EQ(grupos->Title->text(), QStringLiteral("Pesquisar Grupo"));
    auto* pesquisaGrupo = static_cast<TPesquisa*>(grupos);
    // Atacado sorts before Varejo and is already checked when the picker opens. Tapping the
    // checked row must keep it chosen and not clear it.
    tocarLinha(*pesquisaGrupo, 0); // Atacado
    QTest::mouseClick(grupos->ButtonOK, Qt::LeftButton);
    EXPECT_FALSE(grupos->isOpen());
    EXPECT_EQ(clientes.edtGrupo->text(), QStringLiteral("Atacado"));
    clientes.Pesquisar();
    EXPECT_EQ(titulos(clientes), QStringList{"Calçados D'Ávila"});

    // Customer 1 is in group G1, so with Atacado still set it would be missing for that reason
    // alone. The group has to be out of the way for the city check below to say anything about
    // addresses.
    clientes.edtGrupo->actions().first()->trigger();
    Tocar(clientes.edtCidade, QPoint(20, 10));
    auto* cidades = static_cast<TPesquisa*>(TPopDialog::PopupList().last());
    // The table holds a single city, which is checked on opening, so OK works without a tap.
    QTest::mouseClick(cidades->ButtonOK, Qt::LeftButton);
    EXPECT_EQ(clientes.edtCidade->text(), QStringLiteral("São Paulo / SP"));
    clientes.Pesquisar();
    EXPECT_EQ(titulos(clientes), QStringList{"Calçados D'Ávila"}) << "only the main address counts";
}

// Each case changes one property between construction and Popup and looks at the first title.
// Names that start with A or B sort before "Calçados D'Ávila", so a customer who is newly let in
// shows up in first place.
TEST_F(Pesquisas, CustomerPickerRules) {
    preencherClientes(fabrica);
    struct Caso {
        QString nome;
        std::function<void(TPesquisaCliente&)> preparar;
        QString configuracao; // PEDVENDA / REPRESENTANTE_FEIRA
        QString primeiro;     // first title (sorted by name)
        bool bloqueadaListada;
    };
    const QList<Caso> casos = {
        {"blocked ones listed when asked", [](TPesquisaCliente& c) { c.ListarBloqueados = true; }, "",
         "Bloqueada Ltda", true},
        {"sub-agent filter", [](TPesquisaCliente& c) { c.Preposto = 5; }, "", "Calçados D'Ávila", false},
        {"trade-fair account sees every representative", [](TPesquisaCliente& c) { c.RepresLogado = 7; }, "7",
         "Aaa Outro Repres", false},
        {"another representative is no trade-fair account", [](TPesquisaCliente& c) { c.RepresLogado = 8; },
         "7", "Calçados D'Ávila", false},
        {"triangular invoice sees every representative", [](TPesquisaCliente& c) { c.NFTriangular = true; },
         "", "Aaa Outro Repres", false},
    };
    for (const Caso& c : casos) {
        // Removes the settings of the previous case, so a case with an empty configuracao really
        // runs without the trade-fair setting.
        fabrica.Executar(QStringLiteral("delete from configuracoes"));
        if (!c.configuracao.isEmpty())
            fabrica.Configurar(QStringLiteral("PEDVENDA"), QStringLiteral("REPRESENTANTE_FEIRA"),
                               c.configuracao);
        // Every case asks for representative 7. Customer 306 of representative 8 can therefore
        // come first only when the rule under test lifts that filter.
        TPesquisaCliente clientes(&area, conexao(), false, false, 0, 0, 7);
        c.preparar(clientes);
        clientes.Popup();
        const QStringList t = titulos(clientes);
        ASSERT_FALSE(t.isEmpty()) << c.nome.toStdString();
        EXPECT_EQ(t.first(), c.primeiro) << c.nome.toStdString();
        // "Bloqueada Ltda" sorts before all the "Cliente" rows, so the 300-row limit cannot be
        // what hides it.
        EXPECT_EQ(t.contains(QStringLiteral("Bloqueada Ltda")), c.bloqueadaListada) << c.nome.toStdString();
    }
    // Attended cities: a logged-in sub-agent sees the customers of which it is representative or sub-agent.
    fabrica.Configurar(QStringLiteral("CADASTRO_CLIENTE"), QStringLiteral("UTILIZAR_CIDADES_ATENDIDAS"),
                       QStringLiteral("S"));
    // Sub-agent 5 is logged in under representative 7. Only customer 304 has 5 as its sub-agent
    // and nobody has 5 as representative, so one row remains.
    TPesquisaCliente doPreposto(&area, conexao(), false, false, 0, 5, 7);
    doPreposto.SubAgenteLogado = true;
    doPreposto.Popup();
    EXPECT_EQ(titulos(doPreposto), QStringList{"Calçados D'Ávila"});
}

// A customer listed by a table is offered for that table, and by default not for a general one.
// Customer 1 is listed nowhere and so is offered for table 2.
TEST_F(Pesquisas, CustomerPickerWithAPriceTable) {
    preencherClientes(fabrica);
    // Table 1 lists customer 1304 (Calçados D'Ávila); table 2 lists nobody.
    fabrica.Inserir(QStringLiteral("tabelapreco"), QStringLiteral("id, descricao, todosclientes"),
                    {1, "Especial", 0});
    fabrica.Inserir(QStringLiteral("tabelapreco"), QStringLiteral("id, descricao, todosclientes"),
                    {2, "Geral", -1});
    fabrica.Inserir(QStringLiteral("tabelaprecoclientes"),
                    QStringLiteral("codigo, codtabelapreco, codcliente"), {1, 1, 1304});
    TPesquisaCliente especial(&area, conexao(), false, false, 1, 0, 7);
    especial.Popup();
    EXPECT_EQ(titulos(especial), QStringList{"Calçados D'Ávila"});
    TPesquisaCliente geral(&area, conexao(), false, false, 2, 0, 7);
    geral.Popup();
    EXPECT_FALSE(titulos(geral).contains(QStringLiteral("Calçados D'Ávila"))) << "listed by another table";
    EXPECT_TRUE(titulos(geral).contains(QStringLiteral("Cliente 001")));
    // The setting changes while the picker is open, and the next search must already follow it:
    // customer 304 appears for table 2 although table 1 lists it.
    fabrica.Configurar(QStringLiteral("PEDVENDA"), QStringLiteral("EXIBIR_TAB_GENERICA_CLIENTES"),
                       QStringLiteral("S"));
    geral.Pesquisar();
    EXPECT_TRUE(titulos(geral).contains(QStringLiteral("Calçados D'Ávila"))) << "a table for every customer";
}

// With several choices the customer picker accepts OK without any check, unlike the single choice,
// which shows a message.
TEST_F(Pesquisas, CustomerPickerWithSeveralChoices) {
    preencherClientes(fabrica);
    TPesquisaCliente clientes(&area, conexao(), true, false, 0, 0, 7);
    clientes.Popup();
    EXPECT_EQ(marcado(clientes), QString()) << "several choices: nothing checked at first";
    // Starts with a value the picker would not return, so an empty string afterwards proves that
    // the callback ran.
    QString recebido = QStringLiteral("?");
    clientes.onOKClick = [&](const QString& c) { recebido = c; };
    QTest::mouseClick(clientes.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(recebido, QString()) << "nothing chosen gives nothing";
    // Row 0 is customer 304 and row 2 is Cliente 002, since Cliente 001 lies between them. The
    // codes come back with a plain comma, without blanks or quotes.
    tocarLinha(clientes, 0);
    tocarLinha(clientes, 2);
    QTest::mouseClick(clientes.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(recebido, QStringLiteral("304,2"));
}

namespace {
void preencherPedidos(FabricaDeTeste& f) {
    // Adds the customers itself, so a test that calls this must not call preencherClientes as
    // well, or the same customers would be inserted twice.
    preencherClientes(f);
    const QString colunas =
        QStringLiteral("codigo, numero, emissao, numerocliente, tipo, representante, preposto, tabelapreco, "
                       "prazopagamento, cliente, quantidadetotal, valortotal, situacao, prontaentrega");
    // Each order differs in what a filter looks at: 1 is the plain case, 2 has no number, 3 has a
    // lower-case number, status R and ready delivery, and 4 belongs to representative 8 with a
    // null ready-delivery flag.
    f.Inserir(QStringLiteral("pedido"), colunas,
              {1, "PV-100", "2026-01-05", "C1", "N", 7, 0, 1, 1, 304, 12, 100, "A", 0});
    f.Inserir(QStringLiteral("pedido"), colunas,
              {2, "", "2026-02-10", "C2", "N", 7, 0, 2, 1, 1, 12, 100, "A", 0});
    f.Inserir(QStringLiteral("pedido"), colunas,
              {3, "pv-300", "2026-03-01", "", "N", 7, 0, 1, 1, 2, 12, 100, "R", 1});
    f.Inserir(QStringLiteral("pedido"), colunas,
              {4, "PV-400", "2026-03-05", "", "N", 8, 0, 1, 1, 306, 12, 100, "A", QVariant()});
}
} // namespace

// Runs one picker through its filters one after another. Fields keep their values between
// searches, so each step clears what the next one must not inherit.
TEST_F(Pesquisas, OrderPickerFiltersAndItsRows) {
    preencherPedidos(fabrica);
    TPesquisaPedido pedidos(&area, conexao(), QString(), 0, 7);
    pedidos.Popup();
    EXPECT_EQ(titulos(pedidos).size(), 2) << "representative 7, ready-delivery orders left out";
    EXPECT_EQ(titulos(pedidos).last(),
              QStringLiteral(
                  "Cliente:               Calçados D'Ávila\nNúm. Pedido:     PV-100\nN. Ped. Cliente:   C1\n"
                  "Código:               1"));
    // Order 2 comes first, being from February against January for order 1. Its number is empty,
    // so the title shows this text in its place.
    EXPECT_TRUE(titulos(pedidos).first().contains(QStringLiteral("Não sincronizado")));

    struct Caso {
        QString campo, valor;
        QList<QString> codigos;
    };
    // Reads the rows at the time of the call, so it must be called after each search. It does not
    // skip hidden rows, as these searches load a new list.
    auto codigos = [&] {
        QStringList c;
        for (int i = 0; i < pedidos.ListItens->Count(); ++i)
            c.append(pedidos.ListItens->Row(i)->Valor);
        return c;
    };
    pedidos.edtDataDe->setText(QStringLiteral("01/02/2026"));
    pedidos.Pesquisar();
    EXPECT_EQ(codigos(), (QStringList{"2", "1"})) << "only the start date: the dates are ignored";
    // With both dates set the range applies: order 2 of 10 February is inside, order 1 of 5
    // January is not.
    pedidos.edtDataAte->setText(QStringLiteral("28/02/2026"));
    pedidos.Pesquisar();
    EXPECT_EQ(codigos(), QStringList{"2"});
    pedidos.edtDataDe->clear();
    pedidos.edtDataAte->clear();
    pedidos.edtCliente->setText(QStringLiteral("d'ávila"));
    pedidos.Pesquisar();
    EXPECT_EQ(codigos(), QStringList{"1"});
    pedidos.edtCliente->clear();
    // Lets ready-delivery orders in, so order 3 is now missing only because of its number: the
    // typed "pv-300" becomes "PV-300" and the stored one is lower case. "pv-100" finds order 1,
    // which is stored in capitals.
    pedidos.ExibirProntaEntrega = true;
    pedidos.edtNumero->setText(QStringLiteral("pv-300"));
    pedidos.Pesquisar();
    EXPECT_TRUE(codigos().isEmpty()) << "the number is compared in upper case";
    pedidos.edtNumero->setText(QStringLiteral("pv-100"));
    pedidos.Pesquisar();
    EXPECT_EQ(codigos(), QStringList{"1"});
    pedidos.edtNumero->clear();
    // Order 3 is the only one with status R. It is found because ready delivery is still switched
    // on from the step above.
    pedidos.Situacao = QStringLiteral("R");
    pedidos.Pesquisar();
    EXPECT_EQ(codigos(), QStringList{"3"});
}

// With several choices nothing is checked on opening, and OK without a choice shows the message
// here, where the customer picker would return an empty string.
TEST_F(Pesquisas, OrderPickerWithSeveralChoicesQuotesTheCodes) {
    preencherPedidos(fabrica);
    TPesquisaPedido pedidos(&area, conexao(), QString(), 0, 7);
    pedidos.FMultSelect = true;
    pedidos.Popup();
    QStringList recebido;
    pedidos.onOKClick = [&](const QString& c, const QString& t) { recebido = {c, t}; };
    QTest::mouseClick(pedidos.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(msgs->UltimoTexto(), QStringLiteral("É necessário selecionar um pedido para continuar."));
    tocarLinha(pedidos, 0);
    tocarLinha(pedidos, 1);
    QTest::mouseClick(pedidos.ButtonOK, Qt::LeftButton);
    ASSERT_EQ(recebido.size(), 2);
    // Each code stands in single quotes, separated by a comma and a blank, in the order of the
    // rows. The titles are joined the same way but without quotes.
    EXPECT_EQ(recebido[0], QStringLiteral("'2', '1'"));
    EXPECT_EQ(recebido[1],
              pedidos.ListItens->Row(0)->Titulo + QStringLiteral(", ") + pedidos.ListItens->Row(1)->Titulo);
}

namespace {
// Price tables valid in March 2026 for representative 7: 1 "Especial" (customers 1304), 2 "Geral" (no
// customer list), 3 "Vencida" (expired), 4 "Pronta Entrega" (ready delivery), 5 "Bloqueada".
void preencherTabelas(FabricaDeTeste& f) {
    const QString colunas = QStringLiteral(
        "id, descricao, bloqueada, vigenciainicio, vigenciafim, todosrepres, todosclientes, prontaentrega");
    f.Inserir(QStringLiteral("tabelapreco"), colunas,
              {1, "Especial", 0, "2026-01-01", "2026-12-31", 0, 0, 0});
    f.Inserir(QStringLiteral("tabelapreco"), colunas, {2, "Geral", 0, "2026-01-01", "2026-12-31", -1, 0, 0});
    f.Inserir(QStringLiteral("tabelapreco"), colunas,
              {3, "Vencida", 0, "2025-01-01", "2025-12-31", -1, 0, 0});
    f.Inserir(QStringLiteral("tabelapreco"), colunas,
              {4, "Pronta Entrega", 0, "2026-01-01", "2026-12-31", -1, 0, 1});
    f.Inserir(QStringLiteral("tabelapreco"), colunas,
              {5, "Bloqueada", 1, "2026-01-01", "2026-12-31", -1, 0, 0});
    f.Inserir(QStringLiteral("tabelaprecorepres"), QStringLiteral("codigo, codtabelapreco, codrepres"),
              {1, 1, 7});
    f.Inserir(QStringLiteral("tabelaprecoclientes"), QStringLiteral("codigo, codtabelapreco, codcliente"),
              {1, 1, 1304});
}
} // namespace

// Starts without a customer, then sets one that a table lists, one that no table lists, and
// finally ready delivery. The picker is closed before each change so that Popup loads the list
// again.
TEST_F(Pesquisas, PriceTablePickerListsWhatTheOrderMayUse) {
    preencherClientes(fabrica);
    preencherTabelas(fabrica);
    TPesquisaTabelaPreco tabelas(&area, conexao(), 7, QStringLiteral("0"));
    EXPECT_EQ(tabelas.Title->text(), QStringLiteral("Pesquisar Tabela de Preços"));
    tabelas.Popup();
    EXPECT_EQ(titulos(tabelas), (QStringList{"Especial", "Geral"}))
        << "catalogue: valid, not blocked, not ready delivery";
    EXPECT_EQ(marcado(tabelas), QStringLiteral("1")) << "a preselected 0 counts as nothing";
    tabelas.setIsOpen(false);

    // The tables store factory codes, so customer 304 is matched as 1304. That is why the
    // customers must be in the database too.
    tabelas.Cliente = 304; // listed by table 1: only that one
    tabelas.Popup();
    EXPECT_EQ(titulos(tabelas), QStringList{"Especial"});
    tabelas.setIsOpen(false);
    tabelas.Cliente = 1; // listed by no table: only tables listing nobody
    tabelas.setSelecionado(QStringLiteral("2"));
    tabelas.Popup();
    EXPECT_EQ(titulos(tabelas), QStringList{"Geral"});
    QString recebido;
    tabelas.onOKClick = [&](const QString& c, const QString&) { recebido = c; };
    QTest::mouseClick(tabelas.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(recebido, QStringLiteral("2"));
    tabelas.setIsOpen(false);
    // Ready delivery adds table 4 to the usual tables and does not replace them. Customer 1 is
    // still set, so Especial stays out.
    tabelas.ProntaEntrega = true;
    tabelas.Popup();
    EXPECT_EQ(titulos(tabelas), (QStringList{"Geral", "Pronta Entrega"}));
}

// A table with state rows is offered only to customers of those states, and one without them, like
// table 1, is offered regardless of the state.
TEST_F(Pesquisas, PriceTableStateRowsDecide) {
    preencherClientes(fabrica);
    preencherTabelas(fabrica);
    // Table 2 only for São Paulo state; customer 304's first address is in SP, customer 1 has none.
    fabrica.Inserir(QStringLiteral("tabelaprecoufreg"),
                    QStringLiteral("codigo, tipo, codregiao, codtabelapreco"), {1, "U", "SP", 2});
    // Without the customer lists, table 1 no longer claims customer 304 for itself, so only the
    // state can decide about table 2.
    fabrica.Executar(QStringLiteral("delete from tabelaprecoclientes"));
    TPesquisaTabelaPreco tabelas(&area, conexao(), 7);
    tabelas.Cliente = 304;
    tabelas.Popup();
    EXPECT_EQ(titulos(tabelas), (QStringList{"Especial", "Geral"}));
    tabelas.setIsOpen(false);
    // Moving the address from SP to MG must remove Geral at the next Popup, which shows that the
    // state is read from the database each time.
    fabrica.Executar(QStringLiteral("update clienteendereco set uf = 'MG' where cliente = 304"));
    tabelas.Popup();
    EXPECT_EQ(titulos(tabelas), QStringList{"Especial"});
}

// Representative 7 has orders 1 and 2 that are not ready delivery. Order 1 uses table 1, which
// lists only 1304, so customer 1 (factory code 1001) may not use it and only order 2, on table 2,
// can be copied.
TEST_F(Pesquisas, OrderPickerForACopyKeepsOrdersWithTablesTheCustomerMayUse) {
    preencherPedidos(fabrica);
    preencherTabelas(fabrica);
    TPesquisaPedido pedidos(&area, conexao(), QString(), 0, 7);
    pedidos.RepresLogado = 7;
    pedidos.ClienteCopiar = 1; // may use table 2 only
    pedidos.Popup();
    QStringList c;
    for (int i = 0; i < pedidos.ListItens->Count(); ++i)
        c.append(pedidos.ListItens->Row(i)->Valor);
    EXPECT_EQ(c, QStringList{"2"});
}

// Table 1 is linked to terms 2 and 3 by their id, not by codigo. Term 3 has status "B", so only
// term 2 remains, while table 9 has no links and falls back to all terms with status "L".
TEST_F(Pesquisas, PaymentTermsOfTheTableOrEveryReleasedTerm) {
    const QString prazos = QStringLiteral("id, codigo, descricao, status");
    fabrica.Inserir(QStringLiteral("prazopagamento"), prazos, {1, "30", "30 dias", "L"});
    fabrica.Inserir(QStringLiteral("prazopagamento"), prazos, {2, "60", "30/60 dias", "L"});
    fabrica.Inserir(QStringLiteral("prazopagamento"), prazos, {3, "90", "À vista", "B"});
    fabrica.Inserir(QStringLiteral("tabelaprazo"),
                    QStringLiteral("codigo, tabelapreco, prazopagamento, percacrescimo"), {1, 1, 2, 0});
    fabrica.Inserir(QStringLiteral("tabelaprazo"),
                    QStringLiteral("codigo, tabelapreco, prazopagamento, percacrescimo"), {2, 1, 3, 0});
    TPesquisaTabelaPrazo termos(&area, conexao(), 1);
    EXPECT_EQ(termos.Title->text(), QStringLiteral("Pesquisar Prazos"));
    termos.Popup();
    EXPECT_EQ(titulos(termos), QStringList{"30/60 dias"}) << "only released terms of the table";
    termos.setIsOpen(false);
    termos.TabPreco = 9;
    termos.Popup();
    EXPECT_EQ(titulos(termos), (QStringList{"30 dias", "30/60 dias"}))
        << "a table without terms: every released one";
}

// The current surcharge is 5 on table 1, whose terms carry 0, 3 and 5. Only terms strictly below 5
// are offered, so the third is left out.
TEST_F(Pesquisas, CheaperTermsWithTheirDiscount) {
    const QString prazos = QStringLiteral("id, codigo, descricao, status");
    fabrica.Inserir(QStringLiteral("prazopagamento"), prazos, {1, "A", "À vista", "L"});
    fabrica.Inserir(QStringLiteral("prazopagamento"), prazos, {2, "B", "30 dias", "L"});
    fabrica.Inserir(QStringLiteral("prazopagamento"), prazos, {3, "C", "30/60/90", "L"});
    const QString colunas = QStringLiteral("codigo, tabelapreco, prazopagamento, percacrescimo");
    fabrica.Inserir(QStringLiteral("tabelaprazo"), colunas, {1, 1, 1, 0});
    fabrica.Inserir(QStringLiteral("tabelaprazo"), colunas, {2, 1, 2, 3});
    fabrica.Inserir(QStringLiteral("tabelaprazo"), colunas, {3, 1, 3, 5});
    TPesquisaOutroPrazo outros(&area, conexao(), 5, 1);
    outros.Popup();
    // The discount is not the plain difference of the surcharges: going from 5 to 3 gives 2,06,
    // which is 2 / 0.97, and going from 5 to 0 gives 5,00.
    EXPECT_EQ(titulos(outros),
              (QStringList{"30 dias\nPerc. Desconto: 2,06 %", "À vista\nPerc. Desconto: 5,00 %"}));
    tocarLinha(outros, 1);
    QString prazo, descricao;
    double desconto = 0;
    // The callback gets the term's id ("1", not its codigo "A"), the discount as a number, and the
    // description without the discount line shown in the row.
    outros.onOKPrazo = [&](const QString& p, double d, const QString& t) {
        prazo = p;
        desconto = d;
        descricao = t;
    };
    QTest::mouseClick(outros.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(prazo, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(desconto, 5.0);
    EXPECT_EQ(descricao, QStringLiteral("À vista"));
    outros.setIsOpen(false);

    // With a surcharge of 0 even the term at 0 does not qualify, as it is equal and not lower.
    // Popup then shows the message and the dialog stays closed.
    outros.Acresc = 0; // every term costs more than the current one
    outros.Popup();
    EXPECT_FALSE(outros.isOpen());
    EXPECT_EQ(msgs->UltimoTexto(), QStringLiteral("Não foram encontrados outros prazos disponíveis."));
}

// Uses a QPointer because it becomes null when the dialog is deleted, which a plain pointer would
// not reveal.
TEST_F(Pesquisas, SharedPickerIsRecreatedAfterBeingFreedAndForgetsItsLastUser) {
    fabrica.Inserir(QStringLiteral("marca"), QStringLiteral("codigo, descricao"), {"B1", "Uma"});
    QPointer<TPesquisaMarca> primeira = PesquisaCompartilhada<TPesquisaMarca>(&area, conexao());
    // Sets a selection and a callback only so that the second request has something to reset. It
    // must return the same object with both of them empty.
    primeira->setSelecionado(QStringLiteral("B1"));
    primeira->onOKClick = [](const QString&, const QString&) {};
    EXPECT_EQ(PesquisaCompartilhada<TPesquisaMarca>(&area, conexao()), primeira.data());
    EXPECT_TRUE(primeira->Selecionado().isEmpty()) << "each user starts from the defaults";
    EXPECT_FALSE(primeira->onOKClick);

    // The release call must skip the picker while it is open and delete it once it is closed. The
    // pointer is checked right afterwards, so the deletion may not wait for the event loop.
    primeira->Popup();
    LiberarDialogosCompartilhados();
    EXPECT_TRUE(primeira) << "an open picker is not freed under its user";
    primeira->setIsOpen(false);
    LiberarDialogosCompartilhados();
    EXPECT_FALSE(primeira);
    // After the release a new request must build a new picker and not return the deleted one.
    // Opening it and counting the row shows that it works with the database.
    TPesquisaMarca* nova = PesquisaCompartilhada<TPesquisaMarca>(&area, conexao());
    ASSERT_NE(nova, nullptr);
    nova->Popup();
    EXPECT_EQ(nova->ListItens->Count(), 1);
    nova->setIsOpen(false);
}
