#include "uConsultaPedidosDetalhe.h"

#include "FichaDetalhe.h"
#include "app/uFormatos.h"
#include "consultas/ConsultaColunas.h"
#include "consultas/ConsultaPosicao.h"
#include "consultas/ConsultaSituacoes.h"
#include "consultas/GraficoPontos.h"

#include <QJsonArray>

namespace {

QString numero(const QJsonObject& o, const char* chave, const QString& formato) {
    return FormatFloat(formato, NumeroDaResposta(o.value(QString::fromLatin1(chave))));
}

QString texto(const QJsonObject& o, const char* chave) {
    return TextoDaResposta(o.value(QString::fromLatin1(chave)));
}

} // namespace

TfrmConsultaPedidoDetalhes::TfrmConsultaPedidoDetalhes(QWidget* parent)
    : TTelaDetalhe(QStringLiteral("Detalhes do pedido"), parent) {
    setObjectName(QStringLiteral("frmConsultaPedidoDetalhes"));
}

void TfrmConsultaPedidoDetalhes::Atualizar(const QJsonObject& p) {
    Limpar();
    const QString percentual = QStringLiteral("0.00 %");
    AdicionarFicha(QStringLiteral("Pedido ") + texto(p, "NUM_PV"),
                   {{QStringLiteral("Pedido do cliente"), texto(p, "NUMPEDCLI_PV")},
                    {QStringLiteral("Digitação"), texto(p, "DTDIGIT_PV")},
                    {QStringLiteral("Emissão"), texto(p, "EMISSAO_PV")},
                    {QStringLiteral("Cliente"), texto(p, "NOME_CL")},
                    {QStringLiteral("Preposto"), texto(p, "PREPOSTO")},
                    {QStringLiteral("Transportadora"), texto(p, "TRANSPORTADORA")},
                    {QStringLiteral("Pares"), numero(p, "PARES", QStringLiteral("#0"))},
                    {QStringLiteral("Desconto"), numero(p, "DESCTO_PV", percentual)},
                    {QStringLiteral("Acréscimo"), numero(p, "ACRESC_PV", percentual)},
                    {QStringLiteral("Valor do desconto"), numero(p, "VRDESCTO_PV", FormatoMoeda)},
                    {QStringLiteral("Valor do acréscimo"), numero(p, "VRACRES_PV", FormatoMoeda)},
                    {QStringLiteral("Total"), numero(p, "TOTAL", FormatoMoeda)},
                    {QStringLiteral("Tabela de preço"), texto(p, "TABELA_PRECO")},
                    {QStringLiteral("Prazo"), texto(p, "TABELA_PRAZO")}});
    const QJsonArray itens = p.value(QStringLiteral("ITENS")).toArray();
    AdicionarSecao(QStringLiteral("Itens (%1)").arg(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const QJsonObject item = itens.at(i).toObject();
        AdicionarLinha(i,
                       texto(item, "ITEM_IT") + QStringLiteral(" · ") + texto(item, "PROD_IT") +
                           QStringLiteral(" / ") + texto(item, "PADRON_IT") + QStringLiteral(" · ") +
                           texto(item, "DESC_PA"),
                       {{QStringLiteral("Pares"), numero(item, "PARES", QStringLiteral("#0"))},
                        {QStringLiteral("Preço"), numero(item, "PRECO_IT", FormatoMoeda)},
                        {QStringLiteral("Total"), numero(item, "TOTAL", FormatoMoeda)},
                        {QStringLiteral("Situação"), NomeSituacaoPedido(texto(item, "SIT_IT")).toUpper()},
                        {QStringLiteral("Detalhes"), texto(item, "DETALHES")}});
    }
    Dispor();
}
