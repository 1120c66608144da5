/*
 * Checks the PDF writer from the canvas calls down to the bytes on disk. Canvas calls take
 * coordinates measured from the top left and leave objects in the page's Childs; TPDFParser then
 * turns the document into bytes, and SaveToFile writes the file. Golden files and offset checks
 * pin the exact bytes, while qpdf, text extraction and page rendering read the saved file back
 * independently. Pictures live in the document's Images list and are drawn by index, so the
 * resource has to be there by the time the document is saved.
 */
#include "PdfTestTools.h"
#include "app/AppError.h"
#include "printing/PdfSyntax.h"
#include "printing/TPDFParser.h"
#include "printing/uPDFCanvas.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A4 in points of 1/72 inch, rounded from 595.28 x 841.89.
constexpr TSizeF A4{595, 842};

// Pages owns each page through a unique_ptr, so a returned reference, and the canvas taken from
// it, stays valid when the list grows. The page is built on the document, which must outlive it.
TPDFPage& NovaPagina(TPDF& pdf) {
    pdf.Pages.push_back(std::make_unique<TPDFPage>(pdf));
    return *pdf.Pages.back();
}

// A stored JPEG file as a resource, so golden files do not depend on the machine's JPEG encoder.
int RecursoDoArquivo(TPDF& pdf, const QString& fixture) {
    // The bytes go in as stored and the pixel size is set by hand, so 16 x 12 has to match the
    // fixture. This path skips the encoding and the duplicate check of AddImage; the index
    // returned is what DrawImage takes.
    TPDFImageResource r;
    r.Data = LerArquivo(FixturePath(fixture));
    r.Width = 16;
    r.Height = 12;
    pdf.Images.push_back(r);
    return int(pdf.Images.size()) - 1;
}

QByteArray Bytes(TPDF& pdf) {
    return TPDFParser(pdf).Data();
}

class PDFWriter : public ::testing::Test {
protected:
    // Writes the document, checks it with qpdf and returns the file's path.
    QString GravarEConferir(TPDF& pdf, const QString& nome) {
        // GoogleTest builds a new fixture for each test, so each one has its own folder, removed
        // with the fixture.
        const QString path = dir.filePath(nome);
        pdf.SaveToFile(path);
        // The checks below are EXPECTs, so a document qpdf rejects is reported and the caller
        // still gets its path.
        const ToolResult check = QpdfCheck(path);
        EXPECT_EQ(check.exitCode, 0) << nome.toStdString() << ": " << check.output.toStdString();
        EXPECT_TRUE(check.output.contains("No syntax or stream encoding errors found"))
            << check.output.toStdString();
        return path;
    }
    // No test uses this by name; as a member it lives for the whole test, and the widths expected
    // below (6 per character at size 12) rest on it rather than on installed fonts.
    FixedMetrics metrics;
    QTemporaryDir dir;
};

// ---- golden files: the exact bytes, each also opened by qpdf ----

struct CasoGolden {
    // The name serves twice, for the golden file and for the copy saved for qpdf. The document is
    // created by the loop with tamanho, and montar only fills it.
    const char* arquivo;
    std::function<void(TPDF&)> montar;
    TSizeF tamanho = A4;
};

TEST_F(PDFWriter, BytesExatosDosDocumentosDeReferencia) {
    const CasoGolden casos[] = {
        {"vazio.pdf", [](TPDF&) {}},
        {"pagina_vazia.pdf", [](TPDF& pdf) { NovaPagina(pdf); }},
        {"texto_e_linha.pdf",
         [](TPDF& pdf) {
             TPDFCanvas& c = NovaPagina(pdf).Canvas();
             c.TextOut(QPointF(10, 20), QStringLiteral("Pedido de venda"));
             c.Line(10, 40, 585, 40);
             c.Rectangle(QRectF(QPointF(10, 50), QPointF(110, 80)));
         }},
        {"imagens_repetidas.pdf",
         [](TPDF& pdf) {
             // One resource is drawn three times, in three sizes and on two pages.
             const int bandeira = RecursoDoArquivo(pdf, "printing/bandeira.jpg");
             TPDFCanvas& c1 = NovaPagina(pdf).Canvas();
             c1.TextOut(QPointF(10, 10), QStringLiteral("Fotos"));
             c1.DrawImage(bandeira, 10, 30, 160, 120);
             c1.DrawImage(bandeira, 200, 30, 80, 60);
             NovaPagina(pdf).Canvas().DrawImage(bandeira, 10, 10, 32, 24);
         }},
        {"fontes_entre_paginas.pdf",
         [](TPDF& pdf) {
             // The fonts met grow page by page: Helvetica-Bold here, then Courier and Courier-Bold
             // make three, and the last page still has three.
             TPDFCanvas& c1 = NovaPagina(pdf).Canvas();
             c1.TextOut(QPointF(10, 10), QStringLiteral("negrito"), fsBold);
             TPDFCanvas& c2 = NovaPagina(pdf).Canvas();
             c2.Font = QStringLiteral("Courier");
             c2.FontSize = 9;
             c2.TextOut(QPointF(10, 10), QStringLiteral("courier"));
             c2.TextOut(QPointF(10, 30), QStringLiteral("de novo"), fsBold);
             NovaPagina(pdf); // no text: still every font met so far
         }},
        {"escape.pdf",
         [](TPDF& pdf) {
             // Parentheses delimit a PDF string and the backslash escapes, so all of them need
             // escaping. The text has one "(" too many: written raw, it would leave the string
             // open and swallow what follows.
             NovaPagina(pdf).Canvas().TextOut(QPointF(10, 10), QStringLiteral("a (b) \\ c ((d)"));
         }},
        {"tamanho_fracionario.pdf",
         [](TPDF& pdf) {
             TPDFCanvas& c = NovaPagina(pdf).Canvas();
             c.TextOut(QPointF(10.25, 20.5), QStringLiteral("x"));
             // In binary 0.1 + 0.2 is slightly above 0.3, so this pins the rounding of written
             // numbers. The line's end at 841.89 equals the page height, which puts it at 0 in PDF
             // coordinates.
             c.Line(0.1, 0.2, 0.1 + 0.2, 841.89);
             const int bandeira = RecursoDoArquivo(pdf, "printing/bandeira.jpg");
             c.DrawImage(bandeira, 12.5, 30.75, 60.125, 45.5);
         },
         TSizeF{595.5, 841.89}},
    };
    // The Brazilian locale writes numbers with a comma: none of that may reach the file.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const CasoGolden& caso : casos) {
        TPDF pdf(caso.tamanho);
        caso.montar(pdf);
        const QByteArray bytes = Bytes(pdf);
        const QString diferenca = CompareWithGolden(bytes, QString::fromLatin1(caso.arquivo));
        EXPECT_TRUE(diferenca.isEmpty()) << diferenca.toStdString();
        GravarEConferir(pdf, QString::fromLatin1(caso.arquivo));
    }
    // The default locale belongs to the whole process. A return or ASSERT inside the loop would
    // skip this line and leave the Brazilian locale to the tests that follow.
    QLocale::setDefault(anterior);
}

// ---- what the serialiser writes ----

TEST_F(PDFWriter, OffsetsDaTabelaApontamParaCadaObjeto) {
    TPDF pdf(A4);
    const int bandeira = RecursoDoArquivo(pdf, "printing/bandeira.jpg");
    for (int i = 0; i < 3; ++i) {
        TPDFCanvas& c = NovaPagina(pdf).Canvas();
        // Only page 2 uses italic, which gives the font counts 1, 2 and 2 used below: page 3 still
        // carries the italic font met on page 2.
        c.TextOut(QPointF(10, 10), QStringLiteral("página %1").arg(i + 1), i == 1 ? fsItalic : TFontStyles());
        c.DrawImage(bandeira, 10, 30, 16, 12);
    }
    const QByteArray bytes = Bytes(pdf);
    const qsizetype startxref = bytes.lastIndexOf("startxref\r");
    // "startxref" and its CR take 10 bytes; the number after them, up to the next CR, is the
    // table's position.
    const qsizetype xref = bytes.mid(startxref + 10).split('\r').at(0).toLongLong();
    ASSERT_TRUE(bytes.mid(xref).startsWith("xref\r0 "));
    const QList<QByteArray> linhas = bytes.mid(xref).split('\r');
    const int n = linhas.at(1).mid(2).toInt();
    // catalog, tree, picture, 3 x (page, resources, content) and fonts 1 + 2 + 2, plus the free entry
    ASSERT_EQ(n, 3 + 3 * 3 + 5 + 1);
    EXPECT_EQ(linhas.at(2), "0000000000 65535 f ");
    // Entry 0 sits at index 2 of the split lines, so object obj is at 2 + obj. The first 10 digits
    // are a byte offset that must land exactly on that object's "obj 0 obj" header.
    for (int obj = 1; obj < n; ++obj) {
        const QByteArray entrada = linhas.at(2 + obj);
        ASSERT_EQ(entrada.size(), 19) << obj; // 20 with the CR
        const qsizetype offset = entrada.left(10).toLongLong();
        EXPECT_TRUE(bytes.mid(offset).startsWith(QByteArray(QByteArray::number(obj) + " 0 obj"))) << obj;
    }
    EXPECT_TRUE(bytes.contains(QByteArray("trailer <</Size " + QByteArray::number(n) + "/Root 1 0 R>>\r")));
    EXPECT_TRUE(bytes.endsWith("%%EOF\r"));
}

TEST_F(PDFWriter, TextoForaDoAsciiSaiEmWindows1252ELidoDeVolta) {
    // Mixes Latin-1 letters, characters that Windows-1252 keeps in 0x80 to 0x9F (the euro sign and
    // curly quotes), and two characters it lacks.
    const QString texto = QStringLiteral("Ação ñandu nº 5 1ª vez è € “aspas” 😀 Ω");
    TPDF pdf(A4);
    TPDFCanvas& c = NovaPagina(pdf).Canvas();
    c.TextOut(QPointF(20, 20), texto);
    c.Font = QStringLiteral("Times-Roman");
    c.TextOut(QPointF(20, 60), texto, fsBold);

    QByteArray esperado;
    PdfSyntax::appendStringBytes(esperado, texto);
    // The emoji takes two UTF-16 units in the QString but yields a single "?". The literal is
    // split after \xf1 and \x93 because the "a" that follows would be read as another hex digit.
    EXPECT_EQ(esperado, QByteArray("A\xe7\xe3o \xf1"
                                   "andu n\xba 5 1\xaa vez \xe8 \x80 \x93"
                                   "aspas\x94 ? ?"));

    const QByteArray bytes = Bytes(pdf);
    EXPECT_TRUE(bytes.contains("/BaseFont /Helvetica /Encoding /WinAnsiEncoding>>"));
    EXPECT_TRUE(bytes.contains("/BaseFont /Times-Bold /Encoding /WinAnsiEncoding>>"));
    // /Length is the byte count of the content as written.
    const qsizetype l = bytes.indexOf("<< /Length ");
    // "<< /Length " is 11 characters and "stream" with CR LF is 8. The CR before "endstream" is
    // not part of the counted content.
    const qsizetype comprimento = bytes.mid(l + 11, bytes.indexOf(">>", l) - l - 11).toLongLong();
    const qsizetype inicio = bytes.indexOf("stream\r\n", l) + 8;
    EXPECT_EQ(bytes.indexOf("\rendstream", inicio) - inicio, comprimento);

    const QString lido = PdfToText(GravarEConferir(pdf, "latin.pdf"), false);
    const QString semOForaDaTabela = QStringLiteral("Ação ñandu nº 5 1ª vez è € “aspas” ? ?");
    // Two matches, one for each font: both Helvetica and Times-Bold must map the bytes back to the
    // same characters.
    EXPECT_EQ(lido.count(semOForaDaTabela), 2) << lido.toStdString();
}

// PDF numbers have no exponent form, so tiny and huge values are spelled out in full. Fractions
// keep 15 significant digits: 123456789.123456789 becomes 123456789.123457, nine digits before the
// point and six after. Negative zero loses its sign, and NaN is written as 0 so the file stays
// readable.
TEST(PdfSyntax, NumerosEmDecimalSimples) {
    struct Caso {
        double valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {0, "0"},
        {-0.0, "0"},
        {842, "842"},
        {-15, "-15"},
        {0.1 + 0.2, "0.3"},
        {841.89, "841.89"},
        {-2.5, "-2.5"},
        {1e-7, "0.0000001"},
        {123456789.123456789, "123456789.123457"},
        {1e16, "10000000000000000"},
        {-1e-20, "-0.00000000000000000001"},
        {double(0.1f), "0.100000001490116"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Caso& c : casos) {
        QByteArray out;
        PdfSyntax::appendNumber(out, c.valor);
        EXPECT_EQ(out, c.esperado) << c.valor;
    }
}

// ---- canvas ----

TEST_F(PDFWriter, CanvasConverteParaCoordenadasDoPdf) {
    TPDF pdf(TSizeF{200, 300});
    TPDFPage& page = NovaPagina(pdf);
    TPDFCanvas& c = page.Canvas();
    c.FontSize = 10;
    c.TextOut(QPointF(5, 20), QStringLiteral("t"));
    c.Line(1, 2, 3, 4);
    c.Rectangle(QRectF(QPointF(10, 20), QPointF(50, 80)));
    // Resource 7 does not exist in this document. DrawImage accepts it all the same, because a
    // missing resource is refused only when the document is saved.
    c.DrawImage(7, 10, 20, 60, 45);
    ASSERT_EQ(page.Childs.size(), 4u);

    const auto* t = dynamic_cast<TPDFText*>(page.Childs[0].get());
    // PDF measures y from the bottom, so the text's top at 20 and its size of 10 give 300 - 20 -
    // 10 = 270.
    EXPECT_EQ(t->Position, QPointF(5, 300 - 20 - 10));
    EXPECT_EQ(t->FontSize, 10);
    const auto* l = dynamic_cast<TPDFGraphic*>(page.Childs[1].get());
    EXPECT_EQ(l->Kind, TPDFGraphicKind::pdfLine);
    EXPECT_EQ(l->Position, QPointF(1, 298));
    // For a line, Size holds the end point rather than an extent: x 3 and y 300 - 4 = 296. A
    // rectangle keeps a real width and height there, with Position at its lower left corner.
    EXPECT_EQ(l->Size.cx, 3);
    EXPECT_EQ(l->Size.cy, 296);
    const auto* r = dynamic_cast<TPDFGraphic*>(page.Childs[2].get());
    EXPECT_EQ(r->Kind, TPDFGraphicKind::pdfRectangle);
    EXPECT_EQ(r->Position, QPointF(10, 300 - 20 - 60));
    EXPECT_EQ(r->Size.cx, 40);
    EXPECT_EQ(r->Size.cy, 60);
    const auto* i = dynamic_cast<TPDFImage*>(page.Childs[3].get());
    EXPECT_EQ(i->Resource, 7);
    EXPECT_EQ(i->Left, 10);
    // Top holds the picture's lower edge in PDF coordinates, 300 - 20 - 45 = 235.
    EXPECT_EQ(i->Top, 300 - 20 - 45);
    EXPECT_EQ(i->Width, 60);
    EXPECT_EQ(i->Height, 45);
}

// Helvetica and Courier name the slanted style "Oblique", Times "Italic". An unlisted family, or a
// style with underline, falls back to plain Helvetica and loses the bold too.
TEST(BaseFont, FamiliaEEstilo) {
    struct Caso {
        const char* fonte;
        TFontStyles estilo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Helvetica", {}, "Helvetica"},
        {"Helvetica", fsBold | fsItalic, "Helvetica-BoldOblique"},
        {"Times-Roman", fsItalic, "Times-Italic"},
        {"Times-Roman", fsBold, "Times-Bold"},
        {"Courier", fsBold | fsItalic, "Courier-BoldOblique"},
        {"Courier", {}, "Courier"},
        {"Courier", fsBold | fsUnderline, "Helvetica"},
        {"Arial", fsBold, "Helvetica"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BaseFont(QString::fromLatin1(c.fonte), c.estilo), QLatin1String(c.esperado)) << c.fonte;
}

TEST_F(PDFWriter, CampoAlinhadoPelaLarguraDoZ) {
    // Fixed metrics at size 12: "Z" is 6 wide, a line 12 high; the box is 100 x 30 at (50, 40).
    struct Caso {
        TTextAlign horz, vert;
        double x, yTopo;
    };
    const Caso casos[] = {
        {TTextAlign::Leading, TTextAlign::Leading, 50, 40},
        {TTextAlign::Center, TTextAlign::Center, 50 + (100 - 18) / 2.0, 40 + (30 - 12) / 2.0},
        {TTextAlign::Trailing, TTextAlign::Trailing, 50 + 100 - 18, 40 + 30 - 12},
    };
    for (const Caso& caso : casos) {
        TPDF pdf(A4);
        TPDFPage& page = NovaPagina(pdf);
        page.Canvas().DrawField(QStringLiteral("abc"), QPointF(50, 40), TSizeF{100, 30}, caso.horz, caso.vert,
                                fsBold);
        const auto* t = dynamic_cast<TPDFText*>(page.Childs.at(0).get());
        // Three characters of width 6 make 18. Centred, x is 50 + 41 = 91 and the top is 40 + 9 =
        // 49, so the stored y is 842 - 49 - 12 = 781.
        EXPECT_EQ(t->Position, QPointF(caso.x, 842 - caso.yTopo - 12)) << int(caso.horz);
        EXPECT_EQ(t->Font, "Helvetica-Bold");
    }
    TPDF pdf(A4);
    EXPECT_EQ(NovaPagina(pdf).Canvas().TextWidth(QStringLiteral("abcde")), 30);
}

TEST_F(PDFWriter, ColunasFlexiveisDividemOQueSobra) {
    TPDF pdf(A4);
    TPDFPage& page = NovaPagina(pdf);
    TPDFColumns cols;
    cols.setCount(4);
    cols.Size = TSizeF{500, 20};
    cols.Col(0).Value = QStringLiteral("A");
    cols.Col(0).Width = 100;
    cols.Col(1).Flex = true;
    cols.Col(1).Value = QStringLiteral("B");
    cols.Col(2).Width = 60;
    cols.Col(2).HorzAlign = TTextAlign::Trailing;
    cols.Col(2).Value = QStringLiteral("CC");
    cols.Col(3).Flex = true;
    cols.Col(3).HorzAlign = TTextAlign::Center;
    cols.Col(3).Value = QStringLiteral("D");
    page.Canvas().DrawCols(QPointF(20, 100), cols);

    EXPECT_EQ(cols.Col(1).Width, 170); // (500 - 160) / 2, kept by the cell
    EXPECT_EQ(cols.Col(3).Width, 170);
    ASSERT_EQ(page.Childs.size(), 4u);
    // The columns start at 20, 120, 290 and 350. Each text begins 4 inside its cell and is aligned
    // in the width less 4: "CC", 12 wide, ends at 290 + 4 + 56 = 350, and "D" is centred in 166.
    const double esperadoX[] = {20 + 4, 120 + 4, 290 + 4 + (56 - 12), 350 + 4 + (166 - 6) / 2.0};
    for (int i = 0; i < 4; ++i) {
        const auto* t = dynamic_cast<TPDFText*>(page.Childs[size_t(i)].get());
        EXPECT_EQ(t->Position, QPointF(esperadoX[i], 842 - (100 + 4) - 12)) << i;
        EXPECT_EQ(t->Font, "Helvetica") << i;
    }

    // Cells that remain are reset as well. The width of 100 is the default and also the value set
    // above, so it is the empty Value that shows the reset.
    cols.setCount(2); // every cell back to the defaults
    EXPECT_EQ(cols.Col(0).Width, 100);
    EXPECT_EQ(cols.Col(0).Value, "");
    EXPECT_FALSE(cols.Col(1).Flex);
    EXPECT_EQ(cols.Col(1).HorzAlign, TTextAlign::Leading);
    EXPECT_EQ(cols.Col(1).VertAlign, TTextAlign::Center);
}

// ---- pictures ----

QImage Solida(QColor cor, int w = 8, int h = 6) {
    // The format has an alpha channel, which the transparent picture below needs.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(cor);
    return img;
}

TEST_F(PDFWriter, ImagemIgualGuardadaUmaVez) {
    TPDF pdf(A4);
    EXPECT_EQ(pdf.AddImage(Solida(Qt::red)), 0);
    EXPECT_EQ(pdf.AddImage(Solida(Qt::blue)), 1);
    EXPECT_EQ(pdf.AddImage(Solida(Qt::red)), 0);
    ASSERT_EQ(pdf.Images.size(), 2u);
    EXPECT_EQ(pdf.Images[0].Width, 8);
    EXPECT_EQ(pdf.Images[0].Height, 6);
    EXPECT_TRUE(pdf.Images[0].Data.startsWith("\xFF\xD8"));

    // Transparent parts become white.
    const int transparente = pdf.AddImage(Solida(Qt::transparent, 4, 4));
    // JPEG has no alpha and is lossy. Qt's transparent colour is black with zero alpha, so without
    // a white background the pixel would come out dark; 250 instead of 255 leaves room for the
    // compression.
    const QImage lida = QImage::fromData(pdf.Images[size_t(transparente)].Data, "JPEG");
    EXPECT_GE(qRed(lida.pixel(1, 1)), 250);
    EXPECT_GE(qBlue(lida.pixel(1, 1)), 250);

    TPDFCanvas& c = NovaPagina(pdf).Canvas();
    c.DrawImage(1, 10, 10, 80, 60);
    c.DrawImage(1, 100, 10, 80, 60);
    c.DrawImage(0, 200, 10, 80, 60);
    const QByteArray bytes = Bytes(pdf);
    // All three stored pictures are written, including the transparent one that no page draws.
    EXPECT_EQ(bytes.count("/Subtype /Image"), 3);
    // The page lists a picture once, in the order of first use, so Image1 comes first. Objects 1
    // and 2 are the catalog and page tree, hence picture i is object 3 + i.
    EXPECT_TRUE(bytes.contains(" /XObject <</Image1 4 0 R /Image0 3 0 R >>>>"));
    EXPECT_EQ(pdf.Images[2].ObjectIndex, 5);
    GravarEConferir(pdf, "fotos.pdf");
}

TEST_F(PDFWriter, ImagemQueNaoCodificaNaoEntra) {
    TPDF pdf(A4);
    try {
        pdf.AddImage(QImage());
        FAIL() << "no exception";
    } catch (const AppError& e) {
        EXPECT_EQ(e.mensagem(), "Error saving Bitmap to png");
    }
    // The failure comes before the list is touched, so the indexes already handed out keep their
    // meaning.
    EXPECT_TRUE(pdf.Images.empty());
}

// ---- writing the file ----

TEST_F(PDFWriter, FalhaNuncaDeixaArquivoPela) {
    const QString path = dir.filePath("pedido.pdf");
    {
        // The inner block closes the file, which flushes "antigo" to disk before SaveToFile meets
        // it.
        QFile antigo(path);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    // A picture without its resource: nothing is written, the old file stays.
    TPDF semRecurso(A4);
    NovaPagina(semRecurso).Canvas().DrawImage(3, 0, 0, 10, 10);
    EXPECT_THROW(semRecurso.SaveToFile(path), AppError);
    EXPECT_EQ(LerArquivo(path), "antigo");

    // A folder that does not exist: a clear error, no file.
    TPDF pdf(A4);
    NovaPagina(pdf);
    const QString semPasta = dir.filePath("nao/existe/pedido.pdf");
    try {
        pdf.SaveToFile(semPasta);
        FAIL() << "no exception";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.mensagem().contains(semPasta)) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(semPasta));

    pdf.SaveToFile(path); // replaces the old file
    EXPECT_TRUE(LerArquivo(path).startsWith("%PDF-1.6\r"));
}

TEST_F(PDFWriter, PaginaDesenhadaApareceNaImagem) {
    TPDF pdf(A4);
    const int foto = pdf.AddImage(Solida(QColor(20, 120, 40), 60, 45));
    TPDFCanvas& c = NovaPagina(pdf).Canvas();
    c.Font = QStringLiteral("Times-Roman");
    c.FontSize = 20;
    c.TextOut(QPointF(40, 40), QStringLiteral("Relatório de visita — São João, nº 12"), fsBold);
    c.Font = QStringLiteral("Courier");
    c.FontSize = 10;
    c.TextOut(QPointF(40, 80), QStringLiteral("Courier (10) \\ escape"));
    c.Rectangle(QRectF(QPointF(40, 100), QPointF(300, 200)));
    c.Line(40, 220, 555, 220);
    c.DrawImage(foto, 320, 100, 120, 90);
    const QString path = GravarEConferir(pdf, "visual.pdf");
    const QString png = dir.filePath("visual.png");
    ASSERT_TRUE(PdfToPng(path, 1, 60, png));
    const QImage pagina(png);
    ASSERT_FALSE(pagina.isNull());
    // 595 x 60 / 72 = 495.8, rounded to 496 pixels.
    EXPECT_EQ(pagina.width(), 496); // 595 pt at 60 dpi
    // The green picture is painted where it was drawn (centre of 320..440 x 100..190 pt).
    const QColor centro = pagina.pixelColor(int(380 * 60 / 72.0), int(145 * 60 / 72.0));
    // The limits are loose around the drawn colour (20, 120, 40), since JPEG encoding and
    // rendering both shift it a little; a white page would fail the red limit.
    EXPECT_LT(centro.red(), 60);
    EXPECT_GT(centro.green(), 90);
    if (qEnvironmentVariableIsSet("TRELVANOMIST_KEEP_PNG"))
        QFile::copy(png, qEnvironmentVariable("TRELVANOMIST_KEEP_PNG") + "/visual.png");
    // Checks that accents, the dash and the ordinal sign come back as text, which the picture
    // alone cannot show.
    EXPECT_TRUE(PdfToText(path).contains(QStringLiteral("Relatório de visita — São João, nº 12")));
}

} // namespace
