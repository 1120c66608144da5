#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TPDF;
class TPDFPage;

// Turns a TPDF into the bytes of a PDF file (it reads nothing, despite the name). The file is built
// whole in memory on construction; a document that cannot be written (a picture without its resource)
// throws before any byte reaches a file.
class TPDFParser {
public:
    explicit TPDFParser(TPDF& pdf);
    const QByteArray& Data() const { return FData; }
    // Atomic: the file is replaced only once every byte is written.
    void SaveToFile(const QString& fileName) const;

private:
    void escreverCabecalho();
    void escreverImagens();
    void escreverPagina(const TPDFPage& page);
    void escreverArvoreDePaginas();
    void escreverXref();

    int iniciarObjeto(int numero);
    void acrescentarFontesDa(const TPDFPage& page);
    QByteArray conteudoDa(const TPDFPage& page) const;
    int numeroDaFonte(const QString& baseFont) const;

    TPDF& FPDF;
    QByteArray FData;
    int Seq = 3;                     // 1 is the catalog, 2 the page tree
    std::vector<qsizetype> FOffsets; // by object number; [0] unused
    QStringList FFontes;             // one list for the whole document, kept from page to page
    std::vector<int> FPaginas;       // object numbers of the pages
};
