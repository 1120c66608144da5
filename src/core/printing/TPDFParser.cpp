/*
 * Builds the whole file in FData as the constructor runs: catalog, pictures, pages, page tree,
 * then the cross-reference table. Objects 1 and 2 have fixed numbers and Seq hands out the others
 * from 3 on. Starting an object records its byte offset in FOffsets, from which the table is
 * written at the end. Pictures come before pages because a page's resources name the object
 * numbers given to them, and the tree follows the pages because it lists theirs.
 */
#include "TPDFParser.h"

#include "PdfSyntax.h"
#include "app/AppError.h"
#include "uPDFCanvas.h"

#include <QSaveFile>
#include <algorithm>

using PdfSyntax::appendInteger;
using PdfSyntax::appendNumber;

namespace {
constexpr char CR = '\r';
// The "stream" keyword has to be followed by a line feed, with or without a carriage return before
// it, so a lone CR cannot be used there.
constexpr const char* CRLF = "\r\n";

// Valid indexes run from 0 to the number of pictures less one: with 2 pictures, 0 and 1 pass while
// -1 and 2 throw.
const TPDFImageResource& recursoDa(const TPDF& pdf, const TPDFImage& image) {
    if (image.Resource < 0 || size_t(image.Resource) >= pdf.Images.size())
        throw AppError(QStringLiteral("Imagem %1 inexistente no documento PDF (há %2 imagens).")
                           .arg(image.Resource)
                           .arg(pdf.Images.size()));
    return pdf.Images[size_t(image.Resource)];
}

// Blanks and control characters at both ends go, as the readers never need them.
QByteArray aparar(const QByteArray& s) {
    // The casts matter where char is signed: an accented letter such as 0xE7 would compare as
    // negative and be trimmed as if it were a blank.
    qsizetype inicio = 0, fim = s.size();
    while (inicio < fim && quint8(s[inicio]) <= ' ')
        ++inicio;
    while (fim > inicio && quint8(s[fim - 1]) <= ' ')
        --fim;
    return s.mid(inicio, fim - inicio);
}
} // namespace

TPDFParser::TPDFParser(TPDF& pdf)
    : FPDF(pdf)
    , FOffsets(3, 0) {
    FData.reserve(64 * 1024);
    escreverCabecalho();
    escreverImagens();
    for (const auto& page : FPDF.Pages)
        escreverPagina(*page);
    escreverArvoreDePaginas();
    escreverXref();
}

// The offset is taken before anything is appended, so it points at the first digit of the object's
// number, which is where the cross-reference entry must lead. Objects may be started in any order,
// since the table of offsets grows to fit the number.
int TPDFParser::iniciarObjeto(int numero) {
    if (size_t(numero) >= FOffsets.size()) FOffsets.resize(size_t(numero) + 1, 0);
    FOffsets[size_t(numero)] = FData.size();
    appendInteger(FData, numero);
    FData.append(" 0 obj");
    return numero;
}

void TPDFParser::escreverCabecalho() {
    FData.append("%PDF-").append(FPDF.Version.toLatin1()).append(CR);
    iniciarObjeto(1);
    // Object 2 is referred to here but written only after the last page.
    FData.append("<</Type /Catalog /Pages 2 0 R>>").append(CR).append("endobj").append(CR);
}

void TPDFParser::escreverImagens() {
    for (TPDFImageResource& image : FPDF.Images) {
        // The number is stored in the document's own picture, where escreverPagina reads it back.
        // This is why the parser needs a TPDF it can change.
        image.ObjectIndex = iniciarObjeto(Seq++);
        FData.append("<<").append(CRLF);
        FData.append("/Type /XObject").append(CRLF);
        FData.append("/Subtype /Image").append(CRLF);
        FData.append("/Width ");
        appendInteger(FData, image.Width);
        FData.append(CRLF).append("/Height ");
        appendInteger(FData, image.Height);
        FData.append(CRLF).append("/BitsPerComponent 8").append(CRLF);
        FData.append("/ColorSpace /DeviceRGB").append(CRLF);
        // The bytes are copied as they are, so Data must already hold a JPEG with three 8-bit
        // colour components.
        FData.append("/Filter /DCTDecode").append(CRLF);
        FData.append("/Length ");
        appendInteger(FData, image.Data.size());
        FData.append(CRLF).append(">>").append(CR);
        FData.append("stream").append(CRLF).append(image.Data).append(CR).append("endstream").append(CR);
        FData.append("endobj").append(CR);
    }
}

// Fonts are only ever appended, so a font keeps its /F number from one page to the next. Helvetica
// is added only while the list is still empty, so that a document starting with a page without
// text still has a font to declare.
void TPDFParser::acrescentarFontesDa(const TPDFPage& page) {
    for (const auto& child : page.Childs)
        if (const auto* text = dynamic_cast<const TPDFText*>(child.get());
            text && !FFontes.contains(text->Font))
            FFontes.append(text->Font);
    if (FFontes.isEmpty()) FFontes.append(QStringLiteral("Helvetica"));
}

// Numbers start at 1. A font that is not in the list would give 0, a name no page declares, so
// acrescentarFontesDa must have seen the page first.
int TPDFParser::numeroDaFonte(const QString& baseFont) const {
    return int(FFontes.indexOf(baseFont)) + 1;
}

void TPDFParser::escreverPagina(const TPDFPage& page) {
    // Built first: a picture without its resource stops the document before anything of the page.
    acrescentarFontesDa(page);
    const QByteArray conteudo = conteudoDa(page);

    // The page's objects take consecutive numbers: page, resources, one per font, content. With
    // Seq at 5 and 2 fonts, the page is 5, the resources 6, the fonts 7 and 8 and the content 9,
    // and Seq ends at 10. References are written ahead of their objects, so this layout and the
    // order of writing below must change together.
    const int p = Seq;
    const int nFontes = int(FFontes.size());
    const int c = p + 2 + nFontes;
    FPaginas.push_back(p);

    iniciarObjeto(p);
    FData.append("<</Type /Page /Parent 2 0 R /Contents ");
    appendInteger(FData, c);
    FData.append(" 0 R /Resources ");
    appendInteger(FData, p + 1);
    FData.append(" 0 R >>").append(CR).append("endobj").append(CR);

    iniciarObjeto(p + 1);
    FData.append("<</ProcSet [/PDF /Text /ImageB] /Font <<");
    for (int k = 1; k <= nFontes; ++k) {
        FData.append("/F");
        appendInteger(FData, k);
        FData.append(' ');
        // Here k starts at 1 and in the loop that writes the fonts at 0, so both give p + 2 for
        // the first font.
        appendInteger(FData, p + 1 + k);
        FData.append(" 0 R ");
    }
    FData.append(">>");
    std::vector<int> imagens; // resource indexes, each once, in drawing order
    for (const auto& child : page.Childs)
        if (const auto* image = dynamic_cast<const TPDFImage*>(child.get()))
            if (std::find(imagens.begin(), imagens.end(), image->Resource) == imagens.end())
                imagens.push_back(image->Resource);
    if (!imagens.empty()) {
        FData.append(" /XObject <<");
        for (int r : imagens) {
            FData.append("/Image");
            appendInteger(FData, r);
            FData.append(' ');
            // The index is known to be in range because conteudoDa has already checked each
            // picture of this page. The name before it, "/Image" and the resource index, must
            // match the one drawn in the content.
            appendInteger(FData, FPDF.Images[size_t(r)].ObjectIndex);
            FData.append(" 0 R ");
        }
        FData.append(">>");
    }
    FData.append(">>").append(CR).append("endobj").append(CR);

    // Each page writes its own font objects, for the whole list gathered so far and not just for
    // the fonts it uses.
    for (int k = 0; k < nFontes; ++k) {
        iniciarObjeto(p + 2 + k);
        FData.append("<</Type /Font /Subtype /Type1 /BaseFont /")
            .append(FFontes.at(k).toLatin1())
            .append(" /Encoding /WinAnsiEncoding>>")
            .append(CR)
            .append("endobj")
            .append(CR);
    }

    iniciarObjeto(c);
    FData.append(CR).append("<< /Length ");
    // The length counts the content alone, without the line break after "stream" or the CR before
    // "endstream".
    appendInteger(FData, conteudo.size());
    FData.append(">>").append(CR).append("stream").append(CRLF).append(conteudo).append(CR);
    FData.append("endstream").append(CR).append("endobj").append(CR);
    Seq = c + 1;
}

// Texts and strokes are collected apart from pictures and joined with the pictures last. Later
// operators paint over earlier ones, so a picture covers text and lines it overlaps, whatever
// their order in Childs.
QByteArray TPDFParser::conteudoDa(const TPDFPage& page) const {
    QByteArray tracos, figuras;
    tracos.reserve(qsizetype(page.Childs.size()) * 48);
    for (const auto& child : page.Childs) {
        if (const auto* text = dynamic_cast<const TPDFText*>(child.get())) {
            tracos.append("BT /F");
            appendInteger(tracos, numeroDaFonte(text->Font));
            tracos.append(' ');
            appendInteger(tracos, text->FontSize);
            tracos.append(" Tf ");
            appendNumber(tracos, text->Position.x());
            tracos.append(' ');
            appendNumber(tracos, text->Position.y());
            tracos.append(" Td (");
            PdfSyntax::appendStringBytes(tracos, text->Text);
            tracos.append(")  Tj ET ");
        } else if (const auto* g = dynamic_cast<const TPDFGraphic*>(child.get())) {
            // For a line, Size holds the end point, while for the other kind it holds width and
            // height. Position (10, 20) with Size (110, 20) gives a line from (10, 20) to (110,
            // 20), or a rectangle 110 wide and 20 high.
            const bool linha = g->Kind == TPDFGraphicKind::pdfLine;
            tracos.append("0.5 w ");
            appendNumber(tracos, g->Position.x());
            tracos.append(' ');
            appendNumber(tracos, g->Position.y());
            tracos.append(linha ? " m " : " ");
            appendNumber(tracos, g->Size.cx);
            tracos.append(' ');
            appendNumber(tracos, g->Size.cy);
            tracos.append(linha ? " l h S " : " re h S ");
        } else if (const auto* image = dynamic_cast<const TPDFImage*>(child.get())) {
            // Called only for its check: it throws when the picture has no resource.
            recursoDa(FPDF, *image);
            if (!figuras.isEmpty()) figuras.append(CR);
            // A picture is drawn in a unit square, which the second matrix scales to its size and
            // the first moves into place. Swapping them would multiply the position by the size.
            // The q and Q pair keeps both from affecting the next picture.
            figuras.append("q").append(CR).append("1 0 0 1 ");
            appendNumber(figuras, image->Left);
            figuras.append(' ');
            appendNumber(figuras, image->Top);
            figuras.append(" cm").append(CR);
            appendNumber(figuras, image->Width);
            figuras.append(" 0 0 ");
            appendNumber(figuras, image->Height);
            figuras.append(" 0 0 cm").append(CR).append("/Image");
            appendInteger(figuras, image->Resource);
            figuras.append(" Do").append(CR).append("Q");
        }
    }
    QByteArray conteudo = aparar(tracos);
    const QByteArray parteFiguras = aparar(figuras);
    if (!conteudo.isEmpty() && !parteFiguras.isEmpty()) conteudo.append(CR);
    return conteudo.append(parteFiguras);
}

void TPDFParser::escreverArvoreDePaginas() {
    iniciarObjeto(2);
    FData.append("<</Type /Pages /Kids [");
    for (int p : FPaginas) {
        appendInteger(FData, p);
        FData.append(" 0 R  ");
    }
    FData.append("] /Count ");
    appendInteger(FData, qint64(FPaginas.size()));
    // The page size is set once on the tree and inherited, as the pages write none of their own.
    FData.append(" /MediaBox [0 0 ");
    appendNumber(FData, FPDF.PageSize.cx);
    FData.append(' ');
    appendNumber(FData, FPDF.PageSize.cy);
    FData.append("]>>").append(CR).append("endobj").append(CR);
}

void TPDFParser::escreverXref() {
    const qsizetype inicioXref = FData.size();
    // Seq is one past the last object used, which is also the entry count including entry 0:
    // objects 1 to 9 give 10.
    const int n = Seq;
    FData.append("xref").append(CR).append("0 ");
    appendInteger(FData, n);
    FData.append(CR).append("0000000000 65535 f ").append(CR);
    // Each entry must be exactly 20 bytes: 10 digits of offset, 9 characters and the CR. The blank
    // before the CR is part of that count. Every number below n must have been started, or its
    // entry would hold offset 0.
    for (int i = 1; i < n; ++i)
        FData.append(QByteArray::number(FOffsets[size_t(i)]).rightJustified(10, '0'))
            .append(" 00000 n ")
            .append(CR);
    FData.append("trailer <</Size ");
    appendInteger(FData, n);
    FData.append("/Root 1 0 R>>").append(CR).append("startxref").append(CR);
    appendInteger(FData, inicioXref);
    FData.append(CR).append("%%EOF").append(CR);
}

void TPDFParser::SaveToFile(const QString& fileName) const {
    QSaveFile arquivo(fileName);
    // The checks run in order and stop at the first failure. Without a commit, QSaveFile discards
    // what it wrote and leaves an existing file as it was.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(FData) != FData.size() || !arquivo.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                           .arg(fileName, arquivo.errorString()));
}
