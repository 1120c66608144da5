#pragma once

#include "orders/uPedido.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

class OrderModule;

// The selling company (`filial`) as the order's header shows it.
struct TFilialImpressa {
    QString Nome, Endereco, Numero, Bairro, Cep, Cidade, Uf, Cnpj, Inscricao, Fone;
};

// The customer block; without a main address ("00") the address fields stay empty.
struct TClienteImpresso {
    QString Nome, Cnpj, Fone, Email, Grupo;
    bool TemEndereco = false;
    QString Rua, Numero, Bairro, Cep, Cidade, Uf;
};

// A variant as the item line shows it. `Foto` is null when the variant has no picture the platform can
// decode: the document leaves its frame empty instead of failing.
struct TVarianteImpressa {
    int Codigo = 0;
    QString NomeProduto;
    QString Descricao;
    QImage Foto;
};

// Reads from the factory database what the printed order shows besides the order itself. Products and
// variants repeat across items and orders, so each is read and decoded once.
class OrderPrintSource {
public:
    explicit OrderPrintSource(OrderModule& dm);

    const TFilialImpressa& Filial() const { return FFilial; }
    TClienteImpresso Cliente(int codigo) const;
    // The logged-in sub-agent's name for a sub-agent login, else the order's representative's.
    QString NomeRepresentante(const TPedido& pedido) const;
    const TVarianteImpressa& Variante(const QString& referencia, const QString& padronizacao);

private:
    QString nomeProduto(const QString& referencia) const;

    OrderModule& FDm;
    TFilialImpressa FFilial;
    QHash<QString, TVarianteImpressa> FVariantes; // by reference + "\t" + variant code
};

// A stored picture as a bitmap; null when the bytes are missing or not a picture.
QImage DecodificarImagem(const QByteArray& dados);
