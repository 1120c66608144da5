/*
 * Fills the pickers for price tables, payment terms and cheaper alternative terms. Their Registros
 * methods choose the source from the arguments set before Popup, turn ids and terms into text
 * codes and pass the rows through filtrar, because these sources are not given the filter text.
 * The base class lists the result and checks the preselected row. The alternative terms also keep
 * discount and description per term, since their own handler receives more than a code and a
 * title.
 */
#include "PesquisaTabelaPreco.h"

#include "app/Clock.h"
#include "orders/OrderModule.h"
#include "orders/TabelasPreco.h"
#include "toolkit/CheckListView.h"
#include "toolkit/Mensagem.h"

using namespace PesquisaSQL;

namespace {
// Keeps the rows whose title contains the filter, by the same rule as the queries.
QList<TLinhaPesquisa> filtrar(const QList<TLinhaPesquisa>& linhas, const QString& filtro) {
    // Trimming first means that a filter of blanks only counts as no filter.
    const QString procurado = Normalizar(filtro.trimmed());
    if (procurado.isEmpty()) return linhas;
    QList<TLinhaPesquisa> restantes;
    for (const TLinhaPesquisa& l : linhas)
        if (Normalizar(l.Titulo).contains(procurado)) restantes.append(l);
    return restantes;
}
} // namespace

TPesquisaTabelaPreco::TPesquisaTabelaPreco(QWidget* AOwner, const QString& Conexao, int Repres,
                                           const QString& Selecionado)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Tabela de Preços"),
                      QStringLiteral("É necessário selecionar uma tabela de preços para continuar."))
    , Repres(Repres) {
    // Makes a preselected "0" count as no choice, so the first table is checked instead of none.
    FZeroSemSelecao = true;
    setSelecionado(Selecionado);
}

// Repres and Selecionado given to the constructor are lost here too, so users of the shared
// instance set them after the reset.
void TPesquisaTabelaPreco::ReiniciarArgumentos() {
    TPesquisaFiltro::ReiniciarArgumentos();
    Repres = Cliente = 0;
    ProntaEntrega = false;
}

QList<TLinhaPesquisa> TPesquisaTabelaPreco::Registros(const QString& filtro) {
    // The date comes from the application's clock and is read once, so both branches below apply
    // the same day.
    const QDate hoje = Clock::instance().now().date();
    QList<TLinhaPesquisa> linhas;
    // Zero or a negative code means no customer: the catalogue's tables are listed by query, and
    // Consultar reports its own errors.
    if (Cliente <= 0) {
        Consultar(ConsultaTabelasCatalogo(Repres, ProntaEntrega, hoje), [&](SqlQuery& q) {
            const QString id = q.value(QStringLiteral("id")).toString();
            linhas.append({q.value(QStringLiteral("descricao")).toString(), id, id});
        });
        return filtrar(linhas, filtro);
    }
    // With a customer, the tables the order rules allow.
    try {
        // This path does not go through Consultar, so it needs its own catch to turn an AppError
        // into a message; the list then stays empty and the dialog open.
        const OrderModule pedidos(OrderContext{Banco(), {}, {Repres}, nullptr});
        for (const TTabelaPrecoDisponivel& t :
             ListarTabelasPrecoData(pedidos, Cliente, Repres, ProntaEntrega, hoje))
            linhas.append({t.Descricao, QString::number(t.Id), QString::number(t.Id)});
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    return filtrar(linhas, filtro);
}

TPesquisaTabelaPrazo::TPesquisaTabelaPrazo(QWidget* AOwner, const QString& Conexao, int TabPreco,
                                           const QString& Selecionado)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Pesquisar Prazos"),
                      QStringLiteral("É necessário selecionar um prazo para continuar."))
    , TabPreco(TabPreco) {
    FZeroSemSelecao = true;
    setSelecionado(Selecionado);
}

void TPesquisaTabelaPrazo::ReiniciarArgumentos() {
    TPesquisaFiltro::ReiniciarArgumentos();
    TabPreco = 0;
}

QList<TLinhaPesquisa> TPesquisaTabelaPrazo::Registros(const QString& filtro) {
    QList<TLinhaPesquisa> linhas;
    // Shared by both queries below, which therefore have to return the same two columns. The term
    // itself serves as detail and code.
    auto ler = [&](SqlQuery& q) {
        const QString prazo = q.value(QStringLiteral("prazopagamento")).toString();
        linhas.append({q.value(QStringLiteral("descricao")).toString(), prazo, prazo});
    };
    // A failed query ends here, its message already shown. Only a query that worked and found no
    // rows leads to the general terms, so an error is not mistaken for a table without terms.
    if (!Consultar(ConsultaPrazosDaTabela(TabPreco), ler)) return linhas;
    if (linhas.isEmpty()) Consultar(ConsultaPrazosLiberados(), ler);
    return filtrar(linhas, filtro);
}

TPesquisaOutroPrazo::TPesquisaOutroPrazo(QWidget* AOwner, const QString& Conexao, double Acresc, int TabPreco,
                                         const QString& Selecionado)
    : TPesquisaFiltro(AOwner, Conexao, QStringLiteral("Outros Prazos"),
                      QStringLiteral("É necessário selecionar um prazo para continuar."))
    , Acresc(Acresc)
    , TabPreco(TabPreco) {
    setSelecionado(Selecionado);
}

void TPesquisaOutroPrazo::ReiniciarArgumentos() {
    TPesquisaFiltro::ReiniciarArgumentos();
    Acresc = 0;
    TabPreco = 0;
    // The base class resets onOKClick but does not know this handler; left set, it would call back
    // the previous user's screen.
    onOKPrazo = nullptr;
}

QList<TLinhaPesquisa> TPesquisaOutroPrazo::Registros(const QString& filtro) {
    // FPrazos is rebuilt with the rows, so Confirmar finds no discounts from an earlier opening.
    FPrazos.clear();
    QList<TLinhaPesquisa> linhas;
    try {
        for (const TOutroPrazo& p : OutrosPrazos(Banco(), Acresc, TabPreco)) {
            const QString prazo = QString::number(p.Prazo);
            // The row can carry only text, so the discount stays here as a number under the same
            // text key that the row has as its code: a term of 30 is stored under "30".
            FPrazos.insert(prazo, {p.Desconto, p.Descricao});
            TLinhaPesquisa l;
            l.Titulo = p.Texto;
            l.Codigo = prazo;
            l.Altura = 80;
            linhas.append(l);
        }
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    return filtrar(linhas, filtro);
}

// The check comes after the base has filled the list, so it covers both no terms found and a
// filter that matches none.
void TPesquisaOutroPrazo::PreencherLista() {
    TPesquisaFiltro::PreencherLista();
    if (ListItens->Count() > 0) return;
    // Nothing cheaper: the dialog goes away as it came, with the reason.
    setIsOpen(false);
    Mensagem(SemPrazos);
}

// Calls onOKPrazo in place of the base class's onOKClick, which this picker leaves unused, and
// reports a single row.
void TPesquisaOutroPrazo::Confirmar() {
    const int i = FCheckedIndex();
    if (i < 0) {
        Mensagem(MensagemSemSelecao());
        return;
    }
    const QString prazo = ListItens->Row(i)->Valor;
    if (onOKPrazo) onOKPrazo(prazo, FPrazos.value(prazo).first, FPrazos.value(prazo).second);
}
