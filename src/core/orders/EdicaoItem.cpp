/*
 * Keeps a working copy of one order item while it is edited, so that leaving without Gravar
 * changes nothing in the item. The setters alter only the copy and keep the pair count in step
 * with the grid. Conferencia hands the edited values over for checking, and Gravar writes them
 * back. The functions that take the module decide which parts of the item are open to editing.
 */
#include "EdicaoItem.h"

#include "Caixas.h"
#include "ListaCompraItem.h"
#include "OrderModule.h"
#include "app/uFuncoes.h"

namespace {

bool ligado(const OrderModule& dm, const QString& parametro) {
    return dm.getConfiguracao(QStringLiteral("PEDVENDA"), parametro, QStringLiteral("N")) ==
           QLatin1String("S");
}

} // namespace

TEdicaoItem::TEdicaoItem(const TListaCompraItem& item)
    : Mult(item.Mult)
    , FGrade(item.Grade)
    , FUnitarioBruto(item.UnitarioBruto())
    , FPDesconto(item.PDesconto())
    , FVrDesconto(item.VrDesconto())
    , FEstoque(item.Situacao == QLatin1String("R"))
    , FCodigoMarca(item.CodigoMarca)
    , FMarca(item.Marca)
    , FConfirmada(item.PersonalizacaoConfirmada) {
    // Copied in the item's order, because Gravar matches the slots by index.
    for (const TPersonalizacao& slot : item.Personalizacoes)
        FPersonalizacoes.emplace_back(slot);
    // Stock items keep the units they were taken with; the others count every size, shown or not.
    FPares = FEstoque ? item.Pares() : SomarPares(FGrade);
}

void TEdicaoItem::AlterarQuantidade(int coluna, int quantidade) {
    if (coluna < 0 || coluna >= Colunas()) return;
    quantidade = std::max(quantidade, 0);
    // Adds only the difference, so a stock item's count, which need not equal the sum of its grid,
    // stays meaningful. With 10 pairs, raising a size from 2 to 5 gives 13.
    FPares += quantidade - FGrade[coluna].Quantidade;
    FGrade[coluna].Quantidade = quantidade;
}

void TEdicaoItem::AplicarCaixa(const TGradeItem& sortimento) {
    FPares = AplicarSortimento(FGrade, sortimento);
}

void TEdicaoItem::setPDesconto(double percentual) {
    FPDesconto = std::clamp(percentual, 0.0, 100.0);
    // The percentage and the value are alternatives: UnitarioLiquido subtracts both, so setting
    // one must clear the other.
    FVrDesconto = 0;
}

void TEdicaoItem::setUnitarioLiquido(double preco) {
    // Keeps the wanted price as a discount in value: gross 80 and wanted 70 store 10. A price
    // above the gross stores 0. The gross price must not be negative, as clamp needs ordered
    // bounds.
    FVrDesconto = FUnitarioBruto - std::clamp(preco, 0.0, FUnitarioBruto);
    FPDesconto = 0;
}

double TEdicaoItem::UnitarioLiquido() const {
    return Arredondar(2, FUnitarioBruto - FVrDesconto - FUnitarioBruto * FPDesconto / 100);
}

double TEdicaoItem::TotalLiquido(double descontoPedido, double descontoTabela) const {
    const double p = UnitarioLiquido();
    const double c = ComporDesconto(descontoPedido, descontoTabela);
    // The nested subtractions reduce to p - p * c / 100. With a quantity of 24, p 50 and c 10, the
    // total is 24 * 45 = 1080.
    return Arredondar(4, QuantidadeTotal() * (p - (p - (p - p * c / 100))));
}

void TEdicaoItem::setMarca(const QString& codigo, const QString& descricao) {
    FCodigoMarca = codigo;
    FMarca = codigo.isEmpty() ? QString() : descricao;
}

QString TEdicaoItem::setPersonalizacaoConfirmada(bool confirmada) {
    // A refused confirmation also withdraws an earlier one; removing the confirmation is accepted
    // without any check.
    if (confirmada && !PersonalizacoesPreenchidas(FPersonalizacoes)) {
        FConfirmada = false;
        return QStringLiteral("É necessário preencher todas as personalizações.");
    }
    FConfirmada = confirmada;
    return {};
}

bool TEdicaoItem::ColunasBloqueadas(const OrderModule& dm, const TListaCompraItem& item) {
    return ligado(dm, QStringLiteral("TRAVAR_GRADE_ITENS")) || item.TravarGrade ||
           item.Situacao == QLatin1String("R");
}

bool TEdicaoItem::MultBloqueado(const OrderModule& dm) {
    return ligado(dm, QStringLiteral("BLOQUEAR_MULTIPLICADOR"));
}

bool TEdicaoItem::UnitarioEditavel(const OrderModule& dm, double descontoPedido) {
    return ligado(dm, QStringLiteral("EDITAR_UNITARIO_LIQUIDO")) && descontoPedido == 0;
}

bool TEdicaoItem::MarcaEditavel(const OrderModule& dm, const TListaCompraItem& item) {
    // Looks at the brand stored in the item, not the one being edited, and comes before the stock
    // rule, so even a stock item without a brand can be given one.
    if (ligado(dm, QStringLiteral("PREENCHER_MARCA")) && item.CodigoMarca.isEmpty()) return true;
    return ligado(dm, QStringLiteral("ALTERAR_MARCA")) && item.Situacao != QLatin1String("R");
}

TConferenciaItem TEdicaoItem::Conferencia(const TListaCompraItem& item) const {
    // Starts from the stored item to keep what the editor does not change, such as the price
    // limits and the stock maximum.
    TConferenciaItem c = ConferenciaDoItem(item);
    c.Pares = FPares;
    c.Mult = Mult;
    c.CodigoMarca = FCodigoMarca;
    c.Unitario = UnitarioLiquido();
    c.PersonalizacaoConfirmada = FConfirmada;
    return c;
}

void TEdicaoItem::Gravar(TListaCompraItem& item) const {
    // A stock item keeps its stored grid, although its pair count is still written below.
    if (!FEstoque) item.Grade = FGrade;
    item.Mult = Mult;
    item.CodigoMarca = FCodigoMarca;
    item.Marca = FMarca;
    item.setPDesconto(FPDesconto);
    item.setVrDesconto(FVrDesconto);
    item.setPares(FPares);
    for (size_t i = 0; i < FPersonalizacoes.size() && i < item.Personalizacoes.size(); ++i)
        FPersonalizacoes[i].Gravar(item.Personalizacoes[i]);
    item.PersonalizacaoConfirmada = FConfirmada;
}
