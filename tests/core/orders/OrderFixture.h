#pragma once

#include "TempDataRoot.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"

#include <QSqlDatabase>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}
inline void PrintTo(const QStringList& textos, std::ostream* saida) {
    *saida << textos.join(QStringLiteral("\n")).toStdString();
}

// A factory database with the full schema and a small catalogue, on a manual clock (2026-01-02 10:00),
// and the order module of the logged-in representative 7 (standard commissions 4 and 3).
//
// Catalogue:
// - product "REF1": sizes 33 … 40, offered 34 … 39, grid code "01", collective boxes "12 24";
//   variant 15 ("001", "Preto") without size 36; variant 16 ("002", "Branco"), personalisable with one
//   slot "FR" offering material 1 ("Couro") in colours "01" ("Preto") and "02" ("Branco").
// - price table 1 "Tabela Geral" (discounts change commissions, valid 2025–2026, every representative
//   and customer): REF1 for every variant at 97.00, REF1 variant 15 at 48.50 ("CLI-15").
// - payment terms 1 "A vista" (average 0, surcharge 0), 2 "30/60/90" (average 60, surcharge 3) and
//   3 "120 dias" (average 120, surcharge 5), all released and in table 1.
// - customers 1 "Cliente Um" (factory code 501, brand "M1" "Marca Um", region "SUL"), 2 "Cliente Dois"
//   (502) and 3 "Cliente Tres" (503); carrier 9 "Transportes"; sub-agent 3 (commissions 1.8 and 1.2).
class OrderFixture : public ::testing::Test {
protected:
    OrderFixture();
    ~OrderFixture() override;

    // Runs statements on the factory database (test data only).
    void sql(const QString& comandos);
    void setConfiguracao(const QString& grupo, const QString& parametro, const QString& valor);
    // The first value of a query's first row (-1 without rows): for "select count(*) ...".
    int contar(const QString& consulta);

    // A new order for customer 1, representative 7, table 1 and the given term.
    std::unique_ptr<TPedido> novoPedido(int prazo = 2);
    // Appends an item of REF1 in the given variant, priced from the order's table and term, with the
    // quantities set on the first sizes of its grid.
    TListaCompraItem& adicionarItem(TPedido& pedido, const QString& padronizacao,
                                    const QList<int>& quantidades, int mult);
    // The order every document test reads (see kDocumento in DocumentoTest.cpp): term 2, sub-agent 3,
    // carrier 9, triangular recipient 2, discount 5 %, one item of variant "002" (6 per set, 2 sets,
    // personalisation "FR" in material 1 colour "02") and installments 30, 60 and 90.
    std::unique_ptr<TPedido> pedidoCompleto();

    TempDataRoot FRaiz;
    QString FArquivo;
    QSqlDatabase FDb;
    std::shared_ptr<ManualClock> FRelogio;
    std::unique_ptr<OrderModule> FDm;
};

// Records waiting to be queued for upload, for the queue and the synchronisation screen: customer 3
// "Loja D'Ávila" registered on the device (customers 1 and 2 came from the factory), orders 10 (customer
// order number "OC-77") and 11, ready-delivery order 12 (never listed) and visit 20 of customer 2.
extern const char* const kRegistrosParaEnviar;

// The order module of another identity on the same database.
std::unique_ptr<OrderModule> ModuloPara(const QSqlDatabase& db, Clock* relogio, LoggedInPerson usuario);
// Representative 7 (standard commissions 4 and 3) and sub-agent 3, who works for representative 7.
LoggedInPerson RepresentantePadrao();
LoggedInPerson PrepostoPadrao();
