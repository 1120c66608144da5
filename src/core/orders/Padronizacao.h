#pragma once

#include "PedidoTipos.h"

#include <QString>
#include <optional>

class OrderModule;

// A product variant (`padronizacao`) as the order needs it.
struct TPadronizacaoInfo {
    int Codigo = 0;
    QString Produto;
    QString Padroniz;
    QString Descricao;
    QString CxColet; // of the product
    bool Personalizavel = false;
    QString Personalizacoes; // the slots as the catalogue stored them (JSON text)
};

// By the variant's numeric key (`sqlPadronizacaoDescricao`) or by product and variant code
// (`sqlPadronDescricao`); nothing when the variant no longer exists.
std::optional<TPadronizacaoInfo> PadronizacaoPorCodigo(const OrderModule& dm, int codigo);
std::optional<TPadronizacaoInfo> PadronizacaoPorProduto(const OrderModule& dm, const QString& produto,
                                                        const QString& padroniz);

// The personalisation slots of a variant, read from the catalogue's JSON text: an array of objects
// "TIPO", "IDENTIF", "DESCRICAO" and "MATERIAIS" (each "CODIGO", "DESCRICAO" and "CORES", each colour
// "CODIGO" and "DESCRICAO"). Empty or unreadable text gives no slots.
std::vector<TPersonalizacao> LerPersonalizacoes(const QString& json);

// The description of a brand; empty when there is none.
QString Marca(const OrderModule& dm, const QString& codigo);

// The variant's size grid (size range of the product, blocked sizes left out, default quantities when
// wanted and `ignorarGPadrao` is false).
TNumeracao GradePadronizacao(const OrderModule& dm, const QString& produto, const QString& padroniz,
                             bool ignorarGPadrao, bool numeracaoCompleta);
// `buscargrpadraopedido` / `travargradepedido` of the product; false without a row.
bool BuscarGPadrao(const OrderModule& dm, const QString& produto);
bool TravarGrade(const OrderModule& dm, const QString& produto);
