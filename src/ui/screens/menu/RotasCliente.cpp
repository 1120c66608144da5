/*
 * Runs the customer actions of the menu, from the prompt or the picker to the screen that follows.
 * A new customer passes the CPF/CNPJ check and an existing one is loaded and checked for editing;
 * both end in abrirCadastroCliente, which wires the registration to the web services before
 * showing it. The visits map is made anew at each opening. Refusals and AppErrors become messages
 * that leave the prompt or the picker open for another try.
 */
#include "RotasCliente.h"

#include "DataModules.h"
#include "app/AppError.h"
#include "customers/CustomerRules.h"
#include "customers/CustomerStore.h"
#include "customers/VisitQueries.h"
#include "login/LoginSession.h"
#include "menu/MenuRules.h"
#include "net/ServiceSettings.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "orders/OrderModule.h"
#include "screens/customers/uCadCliente.h"
#include "screens/customers/uVisitas2.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/udmGlobal.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"
#include "toolkit/PosicaoDispositivo.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/uDialogs.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

TRotasCliente::TRotasCliente(TMenuCompartilhado& menu)
    : TRotaMenu(menu) {}

void TRotasCliente::acClienteNovo() {
    // The prompt is built once and opened again afterwards; the handlers set here therefore read
    // the session and the database when OK is tapped, not when the prompt was made.
    if (!FPopValidaCNPJ) {
        FPopValidaCNPJ = new TPopDialog(MainLayout);
        FPopValidaCNPJ->setObjectName(QStringLiteral("dlgCPF"));
        FPopValidaCNPJ->setTitle(QStringLiteral("Informe o CPF/CNPJ"));
        FPopValidaCNPJ->setWindowSize(420, 110);
        QWidget* conteudo = FPopValidaCNPJ->CarregarModelo(QStringLiteral("layCPF"));
        FEdtCnpj = BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtCnpj"));
        // The pattern accepts digits or nothing, so dots, slashes and dashes cannot be typed into
        // the field.
        FEdtCnpj->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FEdtCnpj));
        FPopValidaCNPJ->setOnCancelClick([this] { FecharPromptCPF(); });
        FPopValidaCNPJ->setOnOKClick([this] {
            // Two steps can stop here: the validation and then the creation of the customer. Both
            // return before the field is cleared, so the number typed stays for correction.
            const TValidacaoCNPJ v = ValidarNovoCliente(dmGlobal->sqlConn(), FEdtCnpj->text());
            if (!v.Valido()) {
                Mensagem(v.Mensagem, v.Erro ? TMsgDlgType::mtError : TMsgDlgType::mtWarning);
                return;
            }
            const TConfig& config = FSessao.Configuracao();
            TCliente novo;
            try {
                novo = NovoCliente(dmGlobal->sqlConn(), FEdtCnpj->text(), config.Representante.Codigo,
                                   config.PessoaAtual().PrepostoLogado(), Pedidos().hoje());
            } catch (const AppError& e) {
                Mensagem(e.mensagem(), TMsgDlgType::mtError);
                return;
            }
            // Cleared only now, since NovoCliente above still reads the text; the prompt closes
            // before the registration opens.
            FEdtCnpj->clear();
            FPopValidaCNPJ->setIsOpen(false);
            abrirCadastroCliente(std::move(novo), TTipoCadCliente::tccCliente);
        });
    }
    FPopValidaCNPJ->Popup();
    FEdtCnpj->setFocus();
}

void TRotasCliente::acClienteEditar() {
    PrepararPesquisaCliente();
    // The picker is shared with the order actions, so its handler is set at each opening;
    // otherwise OK would run what the last user of the picker left there.
    FPesquisaCliente->onOKClick = [this](const QString& codigo) {
        if (codigo.isEmpty()) {
            Mensagem(QStringLiteral("É necessário selecionar um cliente para continuar."));
            return;
        }
        TCliente cliente;
        try {
            cliente = CarregarCliente(dmGlobal->sqlConn(), codigo.toInt());
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        const TEdicaoCliente edicao = PrepararEdicaoCliente(cliente);
        if (!edicao.Permitida) {
            Mensagem(edicao.Mensagem);
            return;
        }
        FPesquisaCliente->setIsOpen(false);
        abrirCadastroCliente(std::move(cliente), TTipoCadCliente::tccAlterarCliente);
        // The same text has two uses: with Permitida false it is the refusal above, and here, when
        // not empty, it is a notice shown over the registration already open.
        if (!edicao.Mensagem.isEmpty()) Mensagem(edicao.Mensagem, TMsgDlgType::mtInformation);
    };
    FPesquisaCliente->Popup();
}

void TRotasCliente::abrirCadastroCliente(TCliente cliente, TTipoCadCliente tipo) {
    const TConfig& config = FSessao.Configuracao();
    const QSqlDatabase db = dmGlobal->sqlConn();
    auto* cadastro = new TfrmCadCliente(db, ConfiguracoesDoBanco(db), !config.PessoaAtual().EhPreposto());
    // The screen hands over a CEP and a callback for the answer. When the request raises an
    // AppError the user gets a message, and this handler does not call the callback.
    cadastro->PesquisarCEP = [cadastro](const QString& cep, std::function<void(const QString&)> aoResponder) {
        try {
            dmServices->PesquisarCEP(cep, cadastro, [aoResponder](TWebservice*, const QString& resposta) {
                aoResponder(resposta);
            });
        } catch (const AppError& e) {
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
        }
    };
    // Address, key and proxy are captured by value, so the function needs neither the session nor
    // the menu later on; a proxy changed meanwhile counts from the next registration opened.
    cadastro->Geocodificar = [base = ServiceSettings::GeocodificacaoUrl(),
                              chave = ServiceSettings::GeocodificacaoChave(),
                              proxy = config.Proxy()](const TEndereco& endereco) {
        return ::Geocodificar(endereco, base, chave, proxy);
    };
    cadastro->setTiles(ServiceSettings::MapaTilesUrl(), DataRoot::caminho() + QStringLiteral("/mapas"));
    FCadastroCliente = cadastro;
    cadastro->Exibir(std::move(cliente), tipo);
}

void TRotasCliente::acClienteVisitas() {
    const TConfig& config = FSessao.Configuracao();
    const TPessoaAtual pessoa = config.PessoaAtual();
    TConsultaProximos quem;
    quem.Identific = config.TipoRepres;
    quem.Repres = config.Representante.Codigo;
    quem.Preposto = pessoa.PrepostoLogado();
    // The position source is made at the first use and kept, while the visits screen that receives
    // it is replaced each time.
    if (!FPosicao) FPosicao = new PosicaoDispositivo(MainLayout);
    // The queries run on a worker with their own copy of the configuration.
    auto consultar = [config](const QString& caminho, const ParamList& form) {
        return ConsultarMapa(config, caminho, form);
    };
    // Deleting a null pointer does nothing, so the first opening passes too. The screen is rebuilt
    // because its order context belongs to the factory open at that moment.
    delete FVisitas;
    FVisitas = new TfrmVisitas2(contextoPedidos(), quem, config.PessoaAtual().Codigo, FPosicao, consultar);
    FVisitas->setTiles(ServiceSettings::MapaTilesUrl(), DataRoot::caminho() + QStringLiteral("/mapas"));
    FVisitas->Exibir();
}

TfrmVisitas2* TRotasCliente::Visitas() const {
    return FVisitas;
}

TfrmCadCliente* TRotasCliente::CadastroCliente() const {
    return FCadastroCliente;
}

TPopDialog* TRotasCliente::PromptCPF() const {
    return FPopValidaCNPJ;
}

void TRotasCliente::FecharPromptCPF() {
    FEdtCnpj->clear();
    FPopValidaCNPJ->setIsOpen(false);
}
