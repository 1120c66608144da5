#pragma once

#include "net/ParamList.h"
#include "orders/PedidoTipos.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class TConfig;

// One lot of the factory's ready-delivery stock: a variant in boxes of a fixed size grid.
struct TLoteEstoque {
    int CodEstoque = 0;
    QString EstoqueAvulso;
    QString Referencia;
    QString CodPad;
    QString Padroniz; // the description shown: the product's or the variant's, by the factory's setting
    QString Marca;
    QString CodigoMarca;
    int Caixas = 0;
    TNumeracao Numeracao; // the sizes of one box with the units per size
    // Units in one box.
    int Pares() const;
};

// The filters of a stock query: the reference as typed or picked, and the codes of the chosen variant,
// brand and line. Empty: no filter.
struct TFiltroEstoque {
    QString Referencia;
    QString Padronizacao;
    QString Marca;
    QString Linha;
};

// The form of the stock query; an empty filter travels as "null".
ParamList CamposConsultaEstoque(const TFiltroEstoque& filtro);

// The grid of one box: the sizes of `numeracao` in order, each with the quantity at the same position of
// `grade` (0 when `grade` is shorter or the quantity is not a whole number). Both are split at blanks;
// runs of blanks separate nothing.
TNumeracao GradeDoLote(const QString& numeracao, const QString& grade);

struct TRespostaEstoque {
    int Elementos = 0; // elements of the answer, skipped ones included
    std::vector<TLoteEstoque> Lotes;
};

// Reads the stock answer (an empty text is an empty array). An element becomes a lot when it has every
// member, a product, a variant and sizes, and `aceitar` takes it; any other element is skipped. A text
// that is not a JSON array raises AppError. `descricaoProduto`: the lot shows the product's description
// instead of the variant's.
TRespostaEstoque LerLotesEstoque(const QByteArray& texto, bool descricaoProduto,
                                 const std::function<bool(const TLoteEstoque&)>& aceitar);

struct TConsultaEstoque {
    enum class TResultado { SemSessao, Falha, Ok };
    TResultado Resultado = TResultado::Falha;
    QByteArray Texto; // the answer (Ok only)
};

inline const QString MensagemFalhaConsultaEstoque =
    QStringLiteral("Falha ao realizar a consulta. Verifique sua conexão com a internet.");

// A session on the factory gateway, then the stock query with the filters (10 s time-out, a failed
// request tried again up to three times in all). Runs on a worker with a copy of the configuration.
TConsultaEstoque ConsultarEstoque(const TConfig& config, const TFiltroEstoque& filtro);
