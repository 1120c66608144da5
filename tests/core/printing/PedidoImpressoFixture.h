#pragma once

#include "OrderFixture.h"

#include <QTemporaryDir>

// The order fixture's factory database with what the printed order shows besides the order: the selling
// company, the customer's main address, group and e-mail, and variants "003" … "020" of REF1 with
// pictures ("019" has none, "020" holds bytes that are not a picture).
class PedidoImpressoFixture : public OrderFixture {
protected:
    PedidoImpressoFixture();

    // Saves a new order for customer 1 with `itens` items (variants "001", "002", "003", … in turn, sizes
    // 1 2 2 1 in sets of 2) under term 2 (installments 30, 60 and 90), 5 % order discount; returns its code.
    int gravarPedido(int itens, int cliente = 1);
    int gravarPedido(const QStringList& variantes, int cliente = 1);

    // Prints the orders into `nome` inside the test's folder; returns the file's path.
    QString imprimir(const QList<int>& pedidos, const QString& nome = QStringLiteral("pedido.pdf"),
                     const QByteArray& logo = Logo());
    // The text of a printed file, page by page, as `pdftotext -layout` places it.
    QStringList paginas(const QString& arquivo);
    // Keeps a rendering of every page under <build>/printing-renders/<nome>-<page>.png for a human look.
    void guardarImagens(const QString& arquivo, const QString& nome);

    static QByteArray Logo();

    QTemporaryDir FPasta;
};

// How many times `trecho` occurs in `texto`.
int Ocorrencias(const QString& texto, const QString& trecho);
