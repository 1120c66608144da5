// The commissions of an order follow the discount brackets of its price table.
#include "DescontosTabela.h"
#include "OrderModule.h"
#include "uPedido.h"

namespace {

// Takes r off the commissions (half from each when both are above 0); a reduced one ends at 0 at least.
void reduzir(double& fat, double& rec, double r) {
    if (r <= 0) return;
    auto tirar = [](double& comissao, double valor) {
        comissao -= valor;
        if (!(comissao > 0)) comissao = 0;
    };
    if (rec > 0 && fat > 0) {
        tirar(rec, r / 2);
        tirar(fat, r / 2);
    } else if (rec > 0) {
        tirar(rec, r);
    } else if (fat > 0) {
        tirar(fat, r);
    }
}

} // namespace

TComissoes TPedido::ComissoesIniciais() const {
    const LoggedInPerson& usuario = FDm->usuario();
    TComissoes c{usuario.ComissFat, usuario.ComissRec};
    if (usuario.EhPreposto() && Preposto.Codigo() > 0) {
        c.FatP = FDm->Preposto().ComissFat;
        c.RecP = FDm->Preposto().ComissRec;
    }
    return c;
}

void TPedido::IniciarComissoes() {
    FComissoes = FComissoesBase = ComissoesIniciais();
}

void TPedido::RestaurarBaseComissoes() {
    FComissoesBase = ComissoesIniciais();
    FComissoesGravadas = true;
}

void TPedido::CalcularDesconto() {
    CalculaTotal();
    const double e = DescontoAvaliado();
    // A load closes the price table so that the stored commissions stay as they were.
    if (!FDm->TabelaPreco().Aberta) return;
    CalcularComissoes(e);
}

// The base commissions come from the brackets (or the standard ones) while the discount is within the
// table's maximum; the reductions always start from the base, so recomputing gives the same result.
void TPedido::CalcularComissoes(double e) {
    const TTabelaPrecoAtual& tabela = FDm->TabelaPreco();
    if (tabela.AlterarComissao) {
        const double maximo = buscaDescMaxTabelaPreco(*FDm, TabelaPreco.Codigo(), PrazoPagamento.Codigo());
        if (maximo >= e) {
            BaseDasFaixas(e);
            FComissoesGravadas = false;
        }
        // Above the maximum of a table with brackets a loaded order keeps what it was saved with: its base
        // is not known, and what was stored is already reduced.
        const bool manterGravadas = FComissoesGravadas && maximo >= 0;
        if (!manterGravadas) AplicarReducoes(e);
    }
    if (FDm->RepresLogado() != Representante.Codigo()) FComissoes = FComissoesBase = TComissoes{};
}

void TPedido::BaseDasFaixas(double e) {
    const TTabelaPrecoAtual& tabela = FDm->TabelaPreco();
    const int t = TabelaPreco.Codigo();
    const int p = PrazoPagamento.Codigo();
    const bool minimoZero = buscaDescMinTabelaPreco(*FDm, t, p) == 0;
    if (tabela.DiminuirComissDesc && !minimoZero) {
        FComissoesBase.Fat = FDm->usuario().ComissFat;
        FComissoesBase.Rec = FDm->usuario().ComissRec;
    } else {
        const TTabelaPrecoDescto f = buscarDescontoTabelaPreco(*FDm, t, p, tabela.DiminuirComissDesc ? 0 : e);
        FComissoesBase.Fat = f.ComissFat;
        FComissoesBase.Rec = f.ComissRec;
    }
    if (Preposto.Codigo() <= 0) return;
    if (tabela.DiminuirComissDescPrep && !minimoZero) {
        FComissoesBase.FatP = FDm->Preposto().ComissFat;
        FComissoesBase.RecP = FDm->Preposto().ComissRec;
    } else {
        const TTabelaPrecoDescto f =
            buscarDescontoTabelaPreco(*FDm, t, p, tabela.DiminuirComissDescPrep ? 0 : e);
        FComissoesBase.FatP = f.ComisFatP;
        FComissoesBase.RecP = f.ComisRecP;
    }
}

void TPedido::AplicarReducoes(double e) {
    const TTabelaPrecoAtual& tabela = FDm->TabelaPreco();
    const double r = tabela.PDescDiminuirComiss / 100 * e;
    FComissoes.Fat = FComissoesBase.Fat;
    FComissoes.Rec = FComissoesBase.Rec;
    if (tabela.DiminuirComissDesc) reduzir(FComissoes.Fat, FComissoes.Rec, r);
    if (Preposto.Codigo() <= 0) return;
    FComissoes.FatP = FComissoesBase.FatP;
    FComissoes.RecP = FComissoesBase.RecP;
    if (tabela.DiminuirComissDescPrep) reduzir(FComissoes.FatP, FComissoes.RecP, r);
}
