/*
 * Shows an order's JSON answer as a header card and one card per item, each item with a picture of
 * its size grid at the bottom. The work is split in two: Atualizar creates the cards and keeps
 * each item's sizes in FGrades, and AposDispor draws the pictures once Dispor has given the cards
 * their width. Since every layout runs AposDispor, the grids are redrawn for the new width after a
 * resize. FGrades points into cards owned by the base class, so the two lists must be emptied
 * together.
 */
#include "uConsultaPedidosDetalhe.h"

#include "FichaDetalhe.h"
#include "app/Formatos.h"
#include "consultas/ConsultaColunas.h"
#include "consultas/ConsultaPosicao.h"
#include "consultas/ConsultaSituacoes.h"
#include "consultas/GraficoPontos.h"
#include "toolkit/uGridBitmap.h"

#include <QLabel>
#include <QPixmap>
#include <QWindow>

#include <QJsonArray>

namespace {

// Reads the value as a number and formats it with the given mask, so amounts, percentages and pair
// counts share one path.
QString numero(const QJsonObject& o, const char* chave, const QString& formato) {
    return FormatFloat(formato, NumeroDaResposta(o.value(QString::fromLatin1(chave))));
}

QString texto(const QJsonObject& o, const char* chave) {
    return TextoDaResposta(o.value(QString::fromLatin1(chave)));
}

constexpr int kAlturaGrade = 80;

// "GRADE": the sizes ("TAM_IT") with their quantities ("QTPED_IT").
TNumeracao numeracao(const QJsonArray& grade) {
    // Keeps the order of the JSON array. The quantity is cut to an integer, so 2.7 would become 2,
    // and an empty array gives an empty grid.
    TNumeracao n;
    for (const QJsonValue& v : grade)
        n.push_back({TextoDaResposta(v[QStringLiteral("TAM_IT")]),
                     int(NumeroDaResposta(v[QStringLiteral("QTPED_IT")]))});
    return n;
}

} // namespace

TfrmConsultaPedidoDetalhes::TfrmConsultaPedidoDetalhes(QWidget* parent)
    : TTelaDetalhe(QStringLiteral("Detalhes do pedido"), parent) {
    setObjectName(QStringLiteral("frmConsultaPedidoDetalhes"));
}

void TfrmConsultaPedidoDetalhes::Atualizar(const QJsonObject& p) {
    Limpar();
    // Limpar has just deleted the cards these entries point to; a layout before they are dropped
    // would reach freed widgets through AposDispor.
    FGrades.clear();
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
    // The count comes from the array, so an order without items reads "Itens (0)" and has no rows.
    AdicionarSecao(QStringLiteral("Itens (%1)").arg(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const QJsonObject item = itens.at(i).toObject();
        TFichaDetalhe* linha = AdicionarLinha(
            i,
            texto(item, "ITEM_IT") + QStringLiteral(" · ") + texto(item, "PROD_IT") + QStringLiteral(" / ") +
                texto(item, "PADRON_IT") + QStringLiteral(" · ") + texto(item, "DESC_PA"),
            {{QStringLiteral("Pares"), numero(item, "PARES", QStringLiteral("#0"))},
             {QStringLiteral("Preço"), numero(item, "PRECO_IT", FormatoMoeda)},
             {QStringLiteral("Total"), numero(item, "TOTAL", FormatoMoeda)},
             {QStringLiteral("Situação"), NomeSituacaoPedido(texto(item, "SIT_IT")).toUpper()},
             {QStringLiteral("Detalhes"), texto(item, "DETALHES")}});
        // Reserves 90 pixels at the foot of the card, 80 for the grid and 10 below it. It is set
        // before Dispor measures the cards, and AposDispor counts on the same sum.
        linha->Rodape = kAlturaGrade + 10;
        // The picture is a child of its card, so Limpar deletes it along with the card.
        auto* figura = new QLabel(linha);
        figura->setObjectName(QStringLiteral("grade"));
        figura->setStyleSheet(QStringLiteral("background: transparent"));
        figura->show();
        // The sizes are kept because the picture is drawn later, and again after each resize, when
        // the JSON is no longer at hand.
        FGrades.append({linha, figura, numeracao(item.value(QStringLiteral("GRADE")).toArray())});
    }
    Dispor();
}

// The labels belong to the cards, so the pointers hold only until the next Atualizar.
QList<QLabel*> TfrmConsultaPedidoDetalhes::Grades() const {
    QList<QLabel*> lista;
    for (const TGradeItem& g : FGrades)
        lista.append(g.Figura);
    return lista;
}

void TfrmConsultaPedidoDetalhes::AposDispor() {
    // Drawn in device pixels and shown scaled down, so the grid stays sharp on dense screens.
    const QWindow* janela = window()->windowHandle();
    // There may be no native window yet when the screen is filled before its first showing; a
    // ratio of 2 is assumed then.
    const double escala = janela ? janela->devicePixelRatio() : 2;
    for (TGradeItem& g : FGrades) {
        // The 24 are margins of 12 on both sides: a card 380 wide gets a picture area of 356.
        const int largura = g.Linha->width() - 24;
        TGridBitmap grade;
        grade.Numeracao = g.Numeracao;
        grade.Scale = escala;
        grade.Update(TGridBitmap::CelulaLinha(largura, escala));
        QPixmap figura = QPixmap::fromImage(grade.Bitmap());
        // Without the ratio the label would show the bitmap at its full pixel size, twice too
        // large at a scale of 2.
        figura.setDevicePixelRatio(escala);
        g.Figura->setPixmap(figura);
        // Measured from the card's bottom: in a card 300 high the picture starts at 300 - 80 - 10
        // = 210.
        g.Figura->setGeometry(12, g.Linha->height() - kAlturaGrade - 10, largura, kAlturaGrade);
        g.Figura->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}
