/*
 * Assembles a minimal PDF as bytes: the text becomes drawing operators inside a stream object, and
 * the objects are followed by a table of their byte offsets. Objects refer to each other by
 * number, which is their place in the list plus one, so reordering the list means renumbering the
 * references.
 */
#include "media/SimplePdf.h"

#include <QList>

namespace servers {

namespace {

QByteArray textoPdf(const QString& texto) {
    QByteArray bytes;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Characters up to 255 pass as one byte, so é becomes E9; a character beyond that, such as
        // the euro sign, prints as a question mark.
        const char byte = u < 0x100 ? char(u) : '?';
        // Parentheses delimit a PDF string and the backslash escapes, so all three need a
        // backslash inside the text.
        if (byte == '(' || byte == ')' || byte == '\\') bytes.append('\\');
        bytes.append(byte);
    }
    return '(' + bytes + ')';
}

} // namespace

QByteArray SimplePdf(const QString& titulo, const QStringList& linhas) {
    QByteArray conteudo = "BT /F1 16 Tf 50 790 Td " + textoPdf(titulo) + " Tj ET\n";
    int y = 760;
    for (const QString& linha : linhas) {
        conteudo += "BT /F1 10 Tf 50 " + QByteArray::number(y) + " Td " + textoPdf(linha) + " Tj ET\n";
        // PDF heights grow upwards from the bottom of the page: the first line sits at 760, the
        // second at 746.
        y -= 14;
    }
    const QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posicoes;
    for (int i = 0; i < objetos.size(); ++i) {
        posicoes.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry has to be exactly 20 bytes, because readers compute its place in the table; the
    // space before the line break belongs to that count.
    for (qsizetype p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace servers
