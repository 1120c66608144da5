// The printed order: stored orders laid out by the order document, read back with the real PDF tools.
#include "CliRun.h"
#include "PdfTestTools.h"
#include "PedidoImpressoFixture.h"

#include "app/AppError.h"
#include "printing/uDMImpressao.h"
#include "store/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The non-empty lines of a page with their runs of blanks made single.
QStringList Linhas(const QString& pagina) {
    QStringList linhas;
    // The split has to come first, since simplified() would turn the line breaks into blanks as
    // well. Single blanks free the tests from the column padding that the layout mode of pdftotext
    // puts in.
    for (const QString& l : pagina.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty()) linhas << l.simplified();
    return linhas;
}

// The first expected line not found after the previous one, or an empty text when all are there in order.
QString FaltaEmOrdem(const QStringList& linhas, const QStringList& esperadas) {
    // The position only moves forward, which is what enforces the order. Lines must match in full,
    // but others may stand between them.
    qsizetype i = 0;
    for (const QString& e : esperadas) {
        while (i < linhas.size() && linhas[i] != e)
            ++i;
        if (i == linhas.size()) return e + QStringLiteral("\n--- in ---\n") + linhas.join(QLatin1Char('\n'));
        // Steps past the match, so a line expected twice must also be there twice.
        ++i;
    }
    return {};
}

int LinhasDeItem(const QString& pagina) {
    // Matches the first line of an item, such as "014 REF1 014 Cor Numero 14 B". The single blanks
    // in the pattern rely on Linhas; against the raw page text it could miss items.
    static const QRegularExpression item(QStringLiteral("^\\d{3} REF1 "));
    int n = 0;
    for (const QString& l : Linhas(pagina))
        if (item.match(l).hasMatch()) ++n;
    return n;
}

int ImagensNoArquivo(const QString& arquivo) {
    // Counts image objects in the raw bytes, not the places where they are drawn: a picture used
    // by two items but stored once counts once. It relies on the dictionaries being written
    // uncompressed and with exactly this spacing.
    return int(LerArquivo(arquivo).count("/Subtype /Image"));
}

} // namespace

// Gives the tests one shared path from order codes to page texts, so each document printed through
// it is also checked by qpdf and rendered for viewing. Tests that expect printing to fail, or that
// go through TdmImpressao or the command line, bypass it.
class PedidoImpresso : public PedidoImpressoFixture {
protected:
    // Prints, checks the file with qpdf and returns its pages as text.
    QStringList imprimirEConferir(const QList<int>& pedidos, const QString& nome,
                                  const QByteArray& logo = Logo()) {
        const QString arquivo = imprimir(pedidos, nome + QStringLiteral(".pdf"), logo);
        const ToolResult qpdf = QpdfCheck(arquivo);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. The pages are still read after a failed check.
        EXPECT_EQ(qpdf.exitCode, 0) << qpdf.output.toStdString();
        guardarImagens(arquivo, nome);
        FUltimo = arquivo;
        return paginas(arquivo);
    }
    // Path of the file last printed by imprimirEConferir, for tests that look at its bytes after
    // getting the text. Calling imprimir directly leaves it unchanged.
    QString FUltimo;
};

TEST_F(PedidoImpresso, UmaPaginaComCabecalhoItensTotaisERodape) {
    // The sums can be followed by hand: 12 * 48.50 = 582.00 and 12 * 100.00 = 1,200.00 make
    // 1,782.00; 5 % of that is 89.10, which leaves 1,692.90. "001" has no size 36, so its four
    // quantities fall on 34, 35, 37 and 38.
    const QStringList p = imprimirEConferir({gravarPedido({"001", "003"})}, "uma-pagina");
    ASSERT_EQ(p.size(), 1);
    // Accents that the document removes are gone; "ñ" and "º" print as themselves.
    EXPECT_EQ(FaltaEmOrdem(Linhas(p[0]),
                           {
                               "Calcados Exemplo Ltda",
                               "Av. das Industrias, 1500, Distrito Sul",
                               "CEP: 93300-000, Novo Hamburgo - RS",
                               "CNPJ: 12.345.678/0001-90 Insc. Estadual: 1234567890",
                               "Fone: (51) 3500-0000",
                               "Pedido: 1 - Aguardando envio Ped. Cliente: PC-77 Emissao: 02/01/2026",
                               "Representante: Representante Sete",
                               "Cliente: Peña Calcados º1 - 11222333000181 Fone: (11) 4000-1000",
                               "Rua Sao Joao,120",
                               "Centro CEP:01010-000",
                               "Sao Paulo - SP Grupo: Lojas de Rua",
                               "compras@pena.com.br",
                               "Cond. Pagto: 30/60/90 (030/060/090 dias) Prev. Entrega: 15/02/2026",
                               "Desconto: 5,00 % Frete: CIF Prioridade: -",
                               "Item Prod. Pad. Cor Sit.",
                               "001 REF1 001 Preto B",
                               "Pares: 12",
                               "34 35 37 38 39 Unit.: R$ 48,50",
                               "2 4 4 2 0 Total: R$ 582,00",
                               "002 REF1 003 Cor Numero 3 B",
                               "Pares: 12",
                               "34 35 36 37 38 39 Unit.: R$ 100,00",
                               "2 4 4 2 0 0 Total: R$ 1.200,00",
                               "Sub Total: R$ 1.782,00",
                               "Descontos: R$ 89,10",
                               "Totais: R$ 1.692,90",
                           }),
              "");
    // Searched for anywhere in the page, as FaltaEmOrdem would need the complete line.
    EXPECT_TRUE(p[0].contains("Pagina 1/1"));
    EXPECT_TRUE(p[0].contains("Trelvanomist - Forca de Vendas"));
    EXPECT_EQ(ImagensNoArquivo(FUltimo), 3); // the logo and two variants
}

TEST_F(PedidoImpresso, PedidoEnviadoMostraONumeroEClienteSemEnderecoMostraCamposVazios) {
    // The fixture adds addresses for customer 1 only, which is why this order is for customer 2.
    const int codigo = gravarPedido({"003"}, 2);
    // Setting the number directly in the database stands for an order already sent: the heading
    // then shows 4455 in place of the code and "Aguardando envio".
    sql(QStringLiteral("update pedido set numero = '4455' where codigo = %1").arg(codigo));
    // A name too long for its cell is cut before the next cell of the line.
    sql(QStringLiteral("update cliente set nome = '%1' where codigo = 2")
            .arg(QString(40, 'N') + QString(40, 'X')));
    const QStringList p = imprimirEConferir({codigo}, "sem-endereco");
    ASSERT_EQ(p.size(), 1);
    const QStringList linhas = Linhas(p[0]);
    // The name has 80 characters, of which 70 are expected: all 40 N and 30 of the 40 X. The
    // change of letter shows that the end is cut and not the start.
    EXPECT_EQ(
        FaltaEmOrdem(linhas, {"Pedido: 4455 Ped. Cliente: PC-77 Emissao: 02/01/2026",
                              "Cliente: " + QString(40, 'N') + QString(30, 'X') + " Fone:", "Grupo: -", "-",
                              "Cond. Pagto: 30/60/90 (030/060/090 dias) Prev. Entrega: 15/02/2026"}),
        "");
    EXPECT_EQ(Ocorrencias(p[0], "CEP:"), 1) << "only the company's address";
    EXPECT_FALSE(p[0].contains("Aguardando envio"));
}

// At most 13 items on a page; after the 13th a new page starts under a repeated header, which also takes
// the totals when no item is left.
TEST_F(PedidoImpresso, PaginacaoTrezeItensPorPagina) {
    // itensPorPagina has one entry for each page, so its length is also the expected page count.
    // An entry of 0 is a page that carries the totals but no item, as in 13 items giving {13, 0}.
    struct Caso {
        int itens;
        QList<int> itensPorPagina;
        // With 16 sizes to a row the six sizes 34 to 39 fit in one row; with 4 they take two, 34
        // to 37 and then 38 and 39.
        const char* tamanhosPorLinha = "16";
    };
    // Grids wrapped over two rows make taller items: fewer fit above the footer.
    for (const Caso& c : {Caso{1, {1}}, Caso{12, {12}}, Caso{13, {13, 0}}, Caso{14, {13, 1}},
                          Caso{27, {13, 13, 1}}, Caso{10, {9, 1}, "4"}}) {
        const QString nome = QStringLiteral("itens-%1-grade-%2").arg(c.itens).arg(c.tamanhosPorLinha);
        SCOPED_TRACE(nome.toStdString());
        // Set in every round, since the value stays in the database and would otherwise carry over
        // from the case before.
        setConfiguracao("PEDVENDA", "QTDE_NUM_GRADE_IMPR", c.tamanhosPorLinha);
        const QStringList p = imprimirEConferir({gravarPedido(c.itens)}, nome);
        // Has to stop the test on a mismatch, because the loop below uses the page index on
        // itensPorPagina as well.
        ASSERT_EQ(p.size(), c.itensPorPagina.size());
        for (qsizetype i = 0; i < p.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(LinhasDeItem(p[i]), c.itensPorPagina[i]);
            EXPECT_EQ(FaltaEmOrdem(Linhas(p[i]), {"Calcados Exemplo Ltda", "Item Prod. Pad. Cor Sit."}), "");
            EXPECT_TRUE(p[i].contains(QStringLiteral("Pagina %1/%2").arg(i + 1).arg(p.size())));
            // True on the last page only, so the totals must be there and on no page before it.
            EXPECT_EQ(p[i].contains("Sub Total:"), i == p.size() - 1);
        }
        // Item numbers run on across the page break instead of starting again. Item 14 is variant
        // "014" because 13 % 18 + 1 = 14.
        if (c.itens == 14) {
            EXPECT_EQ(
                FaltaEmOrdem(Linhas(p[1]), {"Item Prod. Pad. Cor Sit.", "014 REF1 014 Cor Numero 14 B"}), "");
        }
    }
}

TEST_F(PedidoImpresso, VariosPedidosNumArquivoNumeradoDoInicioAoFim) {
    const int um = gravarPedido({"003", "004"});
    const int dois = gravarPedido(14);
    const int tres = gravarPedido({"001"});
    // The codes are passed out of the order in which they were saved, so the pages must follow the
    // request and not the code. One page each for tres and um and two for the 14 items of dois
    // make 4.
    const QStringList p = imprimirEConferir({tres, um, dois}, "varios");
    ASSERT_EQ(p.size(), 4);
    const QList<int> pedidoDaPagina{tres, um, dois, dois};
    for (qsizetype i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(p[i].contains(QStringLiteral("Pagina %1/4").arg(i + 1)));
        EXPECT_EQ(
            FaltaEmOrdem(Linhas(p[i]), {QStringLiteral("Pedido: %1 - Aguardando envio Ped. Cliente: PC-77 "
                                                       "Emissao: 02/01/2026")
                                            .arg(pedidoDaPagina[i])}),
            "");
    }
    // Each order has its own sums: nothing of one carries into the next.
    EXPECT_EQ(FaltaEmOrdem(Linhas(p[0]), {"Sub Total: R$ 582,00"}), "");
    // Two items of 12 pairs at 100.00 each.
    EXPECT_EQ(FaltaEmOrdem(Linhas(p[1]), {"Sub Total: R$ 2.400,00"}), "");
}

TEST_F(PedidoImpresso, FigurasAusentesOuInvalidasDeixamOQuadroVazio) {
    // imagens counts the one picture shared by both "003" items, plus one more when the logo can
    // be decoded.
    struct Caso {
        const char* nome;
        QByteArray logo;
        int imagens;
    };
    for (const Caso& c : {Caso{"sem-figuras", QByteArray(), 1}, Caso{"logo-invalido", "not a picture", 1},
                          Caso{"com-logo", Logo(), 2}}) {
        SCOPED_TRACE(c.nome);
        // "019" has no picture, "020" bytes no decoder reads; "003" twice is stored once.
        const QStringList p = imprimirEConferir({gravarPedido({"019", "020", "003", "003"})},
                                                QString::fromLatin1(c.nome), c.logo);
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(LinhasDeItem(p[0]), 4);
        EXPECT_EQ(ImagensNoArquivo(FUltimo), c.imagens);
    }
}

TEST_F(PedidoImpresso, ConfiguracoesQueMudamODocumento) {
    // One setting with one value, the lines it must bring about and the texts that must not appear
    // anywhere on the page.
    struct Caso {
        const char* parametro;
        const char* valor;
        QStringList presentes; // in this order
        QStringList ausentes;
    };
    // The sums follow from three items of 12 pairs at 48.50, 100.00 and 100.00. Gross they make
    // 2,982.00; with the promotional 10 % off they make 2,683.80, and the 5 % order discount
    // brings that to 2,549.61. "Descrição" is listed as absent beside an expected "Descricao" to
    // show that the accents are removed.
    const QList<Caso> casos{
        {"IMPRIMIR_DESCR_PRODUTO", "N", {"Item Prod. Pad. Cor Sit.", "001 REF1 001 Preto B"}, {"Descricao"}},
        {"IMPRIMIR_DESCR_PRODUTO",
         "S",
         {"Item Prod. Descricao Pad. Sit.", "001 REF1 Sapato Conforto Acao 001 B"},
         {"Preto", "Descrição"}},
        {"IMPRIMIR_MARCA", "S", {"Item Prod. Pad. Cor Marca Sit.", "001 REF1 001 Preto Marca Um B"}, {}},
        {"IMPRIMIR_PRECO_BRUTO", "N", {"34 35 36 37 38 39 Unit.: R$ 90,00", "Sub Total: R$ 2.683,80"}, {}},
        {"IMPRIMIR_PRECO_BRUTO", "S", {"34 35 36 37 38 39 Unit.: R$ 100,00", "Sub Total: R$ 2.982,00"}, {}},
        {"USAR_DTFATURAMENTO_DTENTREGA",
         "S",
         {"Cond. Pagto: 30/60/90 (030/060/090 dias) Prev. Faturam: 15/02/2026"},
         {"Prev. Entrega"}},
        {"VISUALIZAR_PERSONALIZACOES", "N", {"Totais: R$ 2.549,61"}, {"Personalizacoes"}},
        {"VISUALIZAR_PERSONALIZACOES",
         "S",
         {"Totais: R$ 2.549,61", "Personalizacoes", "Item 2:", "Frente Couro Branco"},
         {}},
        {"QTDE_NUM_GRADE_IMPR",
         "4",
         {"34 35 36 37 Unit.: R$ 90,00", "2 4 4 2 Total: R$ 1.080,00", "38 39", "0 0"},
         {}},
    };
    // A promotional discount makes the gross and discounted unit prices differ.
    sql(QStringLiteral("update tabelapreco set descontopromocional = 10 where id = 1"));
    // One saved order serves all cases: the settings take effect when the document is printed, so
    // changing them between prints is enough.
    const int codigo = gravarPedido({"001", "002", "003"});
    for (const Caso& c : casos) {
        const QString nome = QStringLiteral("%1-%2").arg(QLatin1String(c.parametro), QLatin1String(c.valor));
        SCOPED_TRACE(nome.toStdString());
        setConfiguracao("PEDVENDA", c.parametro, c.valor);
        const QStringList p = imprimirEConferir({codigo}, nome.toLower());
        // Puts the setting back before the next case, so that each one differs from the common
        // state in a single value. Comparing with a QLatin1String compares the text; two plain
        // char pointers would compare addresses.
        setConfiguracao("PEDVENDA", c.parametro,
                        c.parametro == QLatin1String("QTDE_NUM_GRADE_IMPR") ? "16" : "N");
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(FaltaEmOrdem(Linhas(p[0]), c.presentes), "");
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(p[0].contains(a)) << a.toStdString();
    }
}

TEST_F(PedidoImpresso, CodigoInvalidoOuPedidoInexistenteNaoGravaNada) {
    const int codigo = gravarPedido(1);
    const QString arquivo = FPasta.filePath(QStringLiteral("anterior.pdf"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // The first code is valid and only the second is unknown, so one missing order must stop the
    // whole print. The old content staying in place shows that the target was not touched.
    EXPECT_THROW(imprimir({codigo, 999}, QStringLiteral("anterior.pdf")), AppError);
    EXPECT_EQ(LerArquivo(arquivo), "anterior");
    // Quotes and blanks around the codes are accepted, and the given order is kept, not sorted.
    // The extra parentheses are needed because the macro would split its arguments at the commas
    // inside the braces.
    EXPECT_EQ(CodigosDosPedidos(QStringLiteral("'3', '1',2")), (QList<int>{3, 1, 2}));
    // A non-number, an empty text, a wrong separator and a fraction must each be refused.
    for (const char* errado : {"1,x", "", "1;2", "1.5"})
        EXPECT_THROW(CodigosDosPedidos(QString::fromLatin1(errado)), AppError) << errado;
}

TEST_F(PedidoImpresso, ImprimirGravaEmReportsEAbreNoVisualizador) {
    const int codigo = gravarPedido(2);
    // Declared before impressao because the callback holds a reference to it. The callback takes
    // the viewer's place, so no program is opened during the test.
    QStringList abertos;
    TdmImpressao impressao([&abertos](const QString& arquivo) {
        abertos << arquivo;
        return true;
    });
    impressao.ImprimirPedidoComFoto(*FDm, Logo(), QStringLiteral("'%1'").arg(codigo));
    const QString esperado = FRaiz.path() + QStringLiteral("/Reports/Pedido.pdf");
    // Comparing the whole list also proves that the viewer was called exactly once.
    EXPECT_EQ(abertos, QStringList{esperado});
    EXPECT_EQ(QpdfCheck(esperado).exitCode, 0);

    // A viewer that cannot start is reported; the file it was given stays.
    TdmImpressao semVisualizador([](const QString&) { return false; });
    // A callback returning false stands for a viewer that fails to start. The code is passed here
    // without quotes, the other form that is accepted.
    EXPECT_THROW(semVisualizador.ImprimirPedidoComFoto(*FDm, {}, QString::number(codigo)), AppError);
    EXPECT_TRUE(QFileInfo::exists(esperado));
}

TEST_F(PedidoImpresso, LinhaDeComando) {
    const int codigo = gravarPedido(3);
    // Reduces a run of the command line to its exit code and its text, the two things checked
    // below.
    const auto cli = [](const QStringList& argumentos) {
        const ExecucaoCli e = ExecutarCli(argumentos);
        return std::pair{e.codigo, e.texto()};
    };
    const QString saida = FPasta.filePath(QStringLiteral("cli.pdf"));
    const auto [ok, texto] =
        cli({"order", "print", "--factory", FArquivo, "--order", QString::number(codigo), "--out", saida});
    EXPECT_EQ(ok, 0) << texto.toStdString();
    EXPECT_EQ(QpdfCheck(saida).exitCode, 0);
    // value(0) gives an empty text when there are no pages, so the count fails as 0 instead of the
    // test indexing an empty list.
    EXPECT_EQ(LinhasDeItem(paginas(saida).value(0)), 3);

    // Uses a path of its own, as the file from the successful run would make the check for a
    // missing file meaningless.
    const QString outra = FPasta.filePath(QStringLiteral("nenhum.pdf"));
    const auto [falha, erro] =
        cli({"order", "print", "--factory", FArquivo, "--order", "999", "--out", outra});
    EXPECT_EQ(falha, 1);
    EXPECT_TRUE(erro.contains("Pedido 999 não encontrado.")) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outra));
}
