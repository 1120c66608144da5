#pragma once

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

struct TLoteEstoque;

// Whether a variant may not be sold: no price table sells it (a row for the whole product or for the
// variant) without having blocked that very variant.
bool PadronizBloqueada(const QSqlDatabase& db, const QString& Prod, const QString& Pad);

// The variant's thumbnail; empty when the variant is unknown or has none.
QByteArray LoadThumbPad(const QSqlDatabase& db, const QString& Ref, const QString& Pad);

// The products the representative `RepLogado` sells on `hoje`, in any line, without grouping.
QSet<QString> ProdutosDoRepresentante(const QSqlDatabase& db, int RepLogado, const QDate& hoje);

// The checks a stock lot passes before it is shown, in this order: its product is one the representative
// sells, its variant is not blocked, and the device holds the variant's thumbnail.
class TAceiteLote {
public:
    TAceiteLote(QSqlDatabase db, QSet<QString> produtos);
    bool operator()(const TLoteEstoque& lote) const;

private:
    QSqlDatabase FDb;
    QSet<QString> FProdutos;
};
