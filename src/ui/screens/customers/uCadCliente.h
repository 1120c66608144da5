#pragma once

#include "customers/CustomerRules.h"
#include "customers/Geocodificacao.h"
#include "customers/uCliente.h"
#include "orders/OrderContext.h"
#include "toolkit/uPadrao.h"

#include <QSqlDatabase>
#include <functional>

class CheckListView;
class QComboBox;
class QPlainTextEdit;
class QStackedWidget;
class TFormularioPedido;
class TPopContato;
class TVXMapa;
class TVXLabel;
class TVXSpeedButton;
class TouchLineEdit;

enum class TTipoCadCliente { tccCliente, tccAlterarCliente };

// "Clientes": registers a new customer or edits a stored one — general data, the four addresses (one
// shown at a time), the contacts and the representative's remarks. Every field writes its property at
// once; Concluir checks and saves, Excluir deletes a stored customer, Voltar leaves after asking.
class TfrmCadCliente : public TfrmPadrao {
    Q_OBJECT
public:
    // `podeTrocarPreposto`: the logged-in person is a representative (a sub-agent keeps itself).
    TfrmCadCliente(const QSqlDatabase& db, SettingsReader configuracao, bool podeTrocarPreposto,
                   QWidget* parent = nullptr);
    ~TfrmCadCliente() override;

    // Fills the screen with the customer (which it takes over) and shows it.
    void Exibir(TCliente cliente, TTipoCadCliente tipo);
    const TCliente& Cliente() const { return FCliente; }

    // The postal-code service: asks for a code and hands the answer's text to `aoResponder`.
    std::function<void(const QString& cep, std::function<void(const QString& resposta)> aoResponder)>
        PesquisarCEP;
    // The geocoding service for one address, run on a worker thread: its coordinates, nothing when the
    // service does not know it; throws AppError on a failed request.
    std::function<std::optional<TCoordenada>(const TEndereco& endereco)> Geocodificar;
    // Map tiles (optional) for the location tab.
    void setTiles(const QString& modelo, const QString& pasta);
    // After the screen closed (saved, deleted or left).
    std::function<void()> AoFechar;
    // After the location tab placed its markers (or failed to).
    std::function<void()> AoCarregarMarcadores;

    enum TAba { abDadosGerais, abEnderecos, abContatos, abObservacoes, abLocalizacao };
    void SelecionarAba(int aba);
    int Aba() const;
    void SelecionarEndereco(TIndiceEndereco endereco);
    TIndiceEndereco Endereco() const { return FEndereco; }

    void acConcluirExecute();
    void acExcluirExecute();
    void acVoltarExecute();
    void PesquisarCEPExecute();
    void AdicionarContato();
    void AlterarContato();
    void RemoverContato();

    TVXLabel* lblTitulo;
    QList<TVXSpeedButton*> BotoesAbas;
    QList<TVXSpeedButton*> BotoesEnderecos;
    TouchLineEdit *edtNome, *edtFantasia, *edtCNPJ, *edtIE, *edtDataFundacao, *edtFone, *edtFax, *edtGrupo,
        *edtRegiao, *edtPreposto, *edtSuframa, *edtSuframaValidade, *edtHomepage, *edtEmail;
    QComboBox *cbRegime, *cbTipo;
    TouchLineEdit *edtCEP, *edtRua, *edtNumero, *edtComplemento, *edtBairro, *edtCidade, *edtUF, *edtPais;
    TVXSpeedButton* btnPesquisarCEP;
    CheckListView* lstContatos;
    TVXSpeedButton *btnAdicionarContato, *btnRemoverContato, *btnAlterarContato;
    QPlainTextEdit* memoObs;
    QComboBox* cbTipoMapa;
    TVXMapa* mapLocalizacao;
    QAction *acConcluir, *acExcluir, *acVoltar;
    TPopContato* PopContato() const { return FPopContato; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void AfterOrientation() override { dispor(); }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void criarDadosGerais();
    void criarEnderecos();
    void criarContatos();
    void criarLocalizacao();
    void carregarMarcadores();
    void marcadoresCarregados(const QList<TIndiceEndereco>& indices,
                              const QList<std::optional<TCoordenada>>& achados, bool falhou);
    TouchLineEdit* texto(const char* nome, std::function<void(const QString&)> gravar);
    TouchLineEdit* data(const char* nome, std::function<void(const QDate&)> gravar);
    TouchLineEdit* escolha(const char* nome);
    TEndereco& endereco() { return FCliente.Enderecos[FEndereco]; }
    void mostrarCliente();
    void mostrarEndereco();
    void mostrarContatos();
    void focar(const TRecusaCliente& recusa);
    void escolher(QWidget* campo);
    void fechar();
    void dispor();

    QSqlDatabase FDb;
    SettingsReader FConfiguracao;
    bool FPodeTrocarPreposto;
    TCliente FCliente;
    TTipoCadCliente FTipo = TTipoCadCliente::tccCliente;
    TIndiceEndereco FEndereco = ePrincipal;
    QWidget* FAbas;
    QStackedWidget* FPaginas;
    TFormularioPedido* FGerais;
    QWidget* FPaginaEnderecos;
    QWidget* FSeletorEnderecos;
    TFormularioPedido* FFormEndereco;
    QWidget* FPaginaContatos;
    QWidget* FPaginaLocalizacao;
    bool FCarregandoMarcadores = false;
    TPopContato* FPopContato;
};
