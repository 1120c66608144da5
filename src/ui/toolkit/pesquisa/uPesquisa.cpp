/*
 * Runs the life of a search dialog: Popup opens it and has the derived class fill the list, typing
 * hides rows, OK goes to Confirmar, and closing clears fields and list. TPesquisaFiltro supplies
 * the usual steps, with Registros producing rows, PreencherLista adding them and Confirmar passing
 * the checked ones to onOKClick. FSelecao links the two classes, as it decides which rows are
 * checked while they are added and again after each filtering. Arguments have to be set before
 * Popup, which reads them.
 */
#include "uPesquisa.h"

#include "toolkit/CheckListView.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"

#include <QLineEdit>

using namespace PesquisaSQL;

TPesquisa::TPesquisa(QWidget* AOwner, const QString& Conexao, const QString& titulo,
                     const QString& mensagemSemSelecao, const QString& modelo)
    : TPopDialog(AOwner)
    , FConexao(Conexao)
    , FMensagemSemSelecao(mensagemSemSelecao) {
    if (!titulo.isEmpty()) setTitle(titulo);
    setWindowSize(560, 620);
    QWidget* conteudo = CarregarModelo(modelo);
    ListItens = BuscarControle<CheckListView>(conteudo, QStringLiteral("ListItens"));
    edtPesquisa = BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtPesquisa"));
    setOnOKClick([this] { Confirmar(); });
    setOnCancelClick([this] { cancelar(); });
    // The field is optional, as a layout may lack it. textEdited fires for typing only, so the
    // clear() in Limpar does not start a filtering.
    if (edtPesquisa) connect(edtPesquisa, &QLineEdit::textEdited, this, &TPesquisa::FiltrarLocalmente);
}

// For example, "'12', '15'" leaves FSelecao with 12 and 15, while Selecionado() still returns the
// text as given. An empty value preselects nothing.
void TPesquisa::setSelecionado(const QString& valor) {
    FSelecionado = valor;
    FSelecao.clear();
    for (const QString& parte : valor.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString codigo = parte.trimmed();
        // The size check keeps a lone quote, which both starts and ends with one, from being cut
        // to a negative length.
        if (codigo.size() >= 2 && codigo.startsWith(QLatin1Char('\'')) && codigo.endsWith(QLatin1Char('\'')))
            codigo = codigo.mid(1, codigo.size() - 2);
        FSelecao.append(codigo);
    }
}

int TPesquisa::FCheckedIndex() const {
    return ListItens->CheckedIndex();
}

QSqlDatabase TPesquisa::Banco() const {
    // Looked up by name at each call, so a reopened connection is picked up; false keeps Qt from
    // opening a closed one here.
    return QSqlDatabase::database(FConexao, false);
}

void TPesquisa::Popup() {
    if (isOpen()) return;
    TPopDialog::Popup();
    // The mode is set before the rows are added, because AdicionarLinha already checks the
    // preselected ones.
    ListItens->MultiSelect = MultSelect;
    ListItens->Clear();
    PreencherLista();
    if (QWidget* campo = CampoInicial()) campo->setFocus();
}

QWidget* TPesquisa::CampoInicial() const {
    return edtPesquisa;
}

void TPesquisa::Limpar() {
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        campo->clear();
    ListItens->Clear();
}

void TPesquisa::setIsOpen(bool aberto) {
    // Read before the base call changes the state, so that only a real closing clears the dialog.
    const bool fechando = !aberto && isOpen();
    TPopDialog::setIsOpen(aberto);
    if (fechando) Limpar();
}

void TPesquisa::cancelar() {
    // Closing comes first, so the handler finds the dialog closed and its list already empty.
    setIsOpen(false);
    if (onCancelClick) onCancelClick();
}

void TPesquisa::AdicionarLinha(const TLinhaPesquisa& linha) {
    const int i = ListItens->Add(linha.Titulo, linha.Detalhe, linha.Codigo, linha.Altura, linha.Miniatura);
    if (FSelecao.contains(linha.Codigo)) ListItens->setChecked(i, true);
}

void TPesquisa::MarcarPrimeira() {
    if (ListItens->Count() > 0 && ListItens->CheckedIndex() < 0) ListItens->setChecked(0, true);
}

// Hides rows without removing them, so a shorter filter can bring them back with no new query.
// Checks made by hand are dropped at each edit, and the preselected codes get theirs back.
void TPesquisa::FiltrarLocalmente(const QString& filtro) {
    const QString procurado = Normalizar(filtro.trimmed());
    ListItens->UncheckAll();
    for (int i = 0; i < ListItens->Count(); ++i) {
        CheckListRow* linha = ListItens->Row(i);
        ListItens->setRowVisible(i, procurado.isEmpty() || Normalizar(linha->Titulo).contains(procurado));
        if (FSelecao.contains(linha->Valor)) ListItens->setChecked(i, true);
    }
}

// Rows handed to porLinha before an error stay with the caller; false tells it that the result may
// be incomplete.
bool TPesquisa::Consultar(const TConsultaMontada& consulta, const std::function<void(SqlQuery&)>& porLinha) {
    try {
        SqlQuery q = Executar(Banco(), consulta);
        while (q.next())
            porLinha(q);
        return true;
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return false;
    }
}

void TPesquisaFiltro::DefinirConsulta(const TConsultaPesquisa& consulta) {
    FConsultaPadrao = consulta;
    // This copy may be replaced by a user of the dialog; the other one lets ReiniciarArgumentos
    // restore it.
    SQLPesquisa = consulta;
}

void TPesquisaFiltro::ReiniciarArgumentos() {
    SQLPesquisa = FConsultaPadrao;
    setSelecionado(QString());
    onOKClick = nullptr;
    onCancelClick = nullptr;
    MultSelect = false;
}

QList<TLinhaPesquisa> TPesquisaFiltro::Registros(const QString& filtro) {
    TConsultaMontada consulta{SQLPesquisa.Sql, ParametrosExtras()};
    // Set after the extra values, so the search text wins if both use the same name.
    consulta.Valores[SQLPesquisa.Parametro] = Contendo(filtro);
    QList<TLinhaPesquisa> linhas;
    Consultar(consulta, [&](SqlQuery& q) {
        TLinhaPesquisa l;
        l.Titulo = q.value(FColunaTitulo).toString();
        l.Codigo = q.value(FColunaCodigo).toString();
        l.Detalhe = l.Codigo;
        if (!FColunaMiniatura.isEmpty())
            l.Miniatura = QImage::fromData(q.value(FColunaMiniatura).toByteArray());
        linhas.append(l);
    });
    return linhas;
}

void TPesquisaFiltro::PreencherLista() {
    for (const TLinhaPesquisa& linha : Registros(edtPesquisa ? edtPesquisa->text() : QString()))
        AdicionarLinha(linha);
    // If codes were preselected but none is in the list, no row is checked and OK shows the
    // message until the user picks one.
    const bool nadaPreselecionado =
        FSelecao.isEmpty() || (FZeroSemSelecao && FSelecao == QStringList{QStringLiteral("0")});
    if (nadaPreselecionado) MarcarPrimeira();
}

void TPesquisaFiltro::Confirmar() {
    const QList<int> marcados = ListItens->CheckedIndexes();
    if (marcados.isEmpty()) {
        Mensagem(MensagemSemSelecao());
        return;
    }
    QStringList codigos, titulos;
    for (int i : marcados) {
        codigos.append(ListItens->Row(i)->Valor);
        titulos.append(ListItens->Row(i)->Titulo);
    }
    // Rows 3 and 7 titled A and B arrive as "3,7" and "A, B", in list order; the codes can go back
    // into setSelecionado as they are.
    if (onOKClick) onOKClick(codigos.join(QLatin1Char(',')), titulos.join(QStringLiteral(", ")));
}
