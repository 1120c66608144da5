#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class OrderModule;
class TPedido;

struct TTabelaPrecoDisponivel {
    int Id = 0;
    QString Codigo;
    QString Descricao;
};

// The price tables an order of this customer (local key) may use on that date, by description. A table
// matching through more than one state/region row is listed once per matching row.
QList<TTabelaPrecoDisponivel> ListarTabelasPrecoData(const OrderModule& dm, int cliente, int repLogado,
                                                     bool prontaEntrega, const QDate& data);

// A released payment term of the order's table that is cheaper than the order's own, with the discount
// that choosing it gives.
struct TOutroPrazo {
    int Prazo = 0;
    QString Descricao;
    double Desconto = 0;
    QString Texto; // description, line break, "Perc. Desconto: " and the discount
};
QList<TOutroPrazo> OutrosPrazos(const TPedido& pedido);
// The same list for a price table, given the surcharge of the order's current term (the picker's arguments).
QList<TOutroPrazo> OutrosPrazos(const QSqlDatabase& db, double acrescimo, int tabelaPreco);
// Gives the order the discount of a cheaper term, capped at the maximum of the order's own table and
// term; returns the message telling the cap, or an empty text. The order keeps its own term.
QString AplicarOutroPrazo(TPedido& pedido, double desconto);
