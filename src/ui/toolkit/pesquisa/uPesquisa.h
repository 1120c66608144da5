#pragma once

#include "store/PesquisaConsultas.h"
#include "toolkit/SharedDialogs.h"
#include "toolkit/uDialogs.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <functional>

class CheckListView;
class QLineEdit;

// One row of a search list.
struct TLinhaPesquisa {
    QString Titulo;
    QString Detalhe;
    QString Codigo;
    QImage Miniatura;
    int Altura = 70;
};

// The base of every search-and-pick dialog: a list filled at each opening, the preselected codes, and the
// message shown when OK is pressed with nothing chosen.
class TPesquisa : public TPopDialog {
    Q_OBJECT
public:
    // `Conexao` names the database connection the queries run on (empty for pickers over a given list).
    // The name, not a handle: the connection is reopened when the factory changes or its catalogue is
    // replaced, and a kept picker must follow it.
    TPesquisa(QWidget* AOwner, const QString& Conexao, const QString& titulo,
              const QString& mensagemSemSelecao, const QString& modelo = QStringLiteral("layPesquisa"));
    const QString& Conexao() const { return FConexao; }
    void setConexao(const QString& Conexao) { FConexao = Conexao; }

    // The query whose rows fill the list (members that build their own ignore it).
    PesquisaSQL::TConsultaPesquisa SQLPesquisa;
    QString Selecionado() const { return FSelecionado; }
    // Also fills FSelecao: split at ",", each part trimmed and without enclosing single quotes.
    void setSelecionado(const QString& valor);
    QStringList FSelecao;

    // Opens the dialog and fills its list.
    void Popup() override;
    // Empties the filter and search fields and the list.
    virtual void Limpar();
    // false closes the dialog and clears it.
    void setIsOpen(bool aberto) override;

    std::function<void()> onCancelClick;

    CheckListView* ListItens;
    QLineEdit* edtPesquisa;
    int FCheckedIndex() const;
    QString MensagemSemSelecao() const { return FMensagemSemSelecao; }

    // Sets every argument back to its default; a shared dialog does this before each new user sets its own.
    virtual void ReiniciarArgumentos() {}

protected:
    // Fills the list (the member's popup step).
    virtual void PreencherLista() = 0;
    // OK with the list as it stands.
    virtual void Confirmar() = 0;
    // The field that takes the focus when the dialog opens.
    virtual QWidget* CampoInicial() const;

    void AdicionarLinha(const TLinhaPesquisa& linha);
    // Checks the first row when none is checked (and nothing counts as preselected).
    void MarcarPrimeira();
    // Shows only the rows whose title contains the filter (same matching rule as the queries).
    void FiltrarLocalmente(const QString& filtro);
    QSqlDatabase Banco() const;
    // The rows of a query built from fixed pieces; errors become the message shown.
    bool Consultar(const PesquisaSQL::TConsultaMontada& consulta,
                   const std::function<void(SqlQuery&)>& porLinha);

private:
    void cancelar();
    QString FConexao;
    QString FSelecionado;
    QString FMensagemSemSelecao;
};

// The common kind: the list comes from a query (or a given list) with the filter field's text, checked
// rows are the preselected codes, typing filters the rows already listed.
class TPesquisaFiltro : public TPesquisa {
    Q_OBJECT
public:
    using TPesquisa::TPesquisa;
    // Receives the chosen code and title; with several choices, the codes joined by "," and the titles
    // by ", ".
    std::function<void(const QString& Codigo, const QString& Descricao)> onOKClick;
    // Back to the member's own query, nothing preselected, no handlers, one choice.
    void ReiniciarArgumentos() override;

protected:
    // The member's own query, used again whenever the dialog is handed to a new user.
    void DefinirConsulta(const PesquisaSQL::TConsultaPesquisa& consulta);
    void PreencherLista() override;
    void Confirmar() override;
    // The rows for the filter text; by default SQLPesquisa with its parameter set to "%" + filter + "%".
    virtual QList<TLinhaPesquisa> Registros(const QString& filtro);
    // Extra values for SQLPesquisa.
    virtual QVariantMap ParametrosExtras() const { return {}; }
    // The columns of SQLPesquisa's rows.
    QString FColunaTitulo = QStringLiteral("descricao");
    QString FColunaCodigo = QStringLiteral("codigo");
    QString FColunaMiniatura;
    // A preselected "0" counts as nothing preselected (price tables and payment terms).
    bool FZeroSemSelecao = false;

private:
    PesquisaSQL::TConsultaPesquisa FConsultaPadrao;
};

// One instance per kind, kept in a program-wide holder. A screen that closes for good frees it (unless it
// is open); the next user gets a new one. Each user gets it with its arguments reset, on its connection,
// and sets its own.
template <class T> T* PesquisaCompartilhada(QWidget* area, const QString& conexao) {
    static QPointer<T> instancia;
    static const bool registrada = [] {
        RegistrarDialogoCompartilhado([] {
            if (instancia && !instancia->isOpen()) delete instancia.data();
        });
        return true;
    }();
    Q_UNUSED(registrada);
    if (!instancia) instancia = new T(area, conexao);
    instancia->setConexao(conexao);
    instancia->SetLayout(area);
    instancia->ReiniciarArgumentos();
    return instancia;
}
