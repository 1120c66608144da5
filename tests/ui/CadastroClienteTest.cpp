// The customer registration driven with real input events on the device window, on the orders fixture's
// factory database: a new customer through its refusals to "Cliente gravado.", a refused duplicate
// contact, editing and deleting a stored one; and its pictures in both orientations.
#include "OrderFixture.h"
#include "UiTestSupport.h"

#include "customers/CustomerStore.h"
#include "host/Simulador.h"
#include "orders/GravarPedido.h"
#include "screens/customers/PopContato.h"
#include "screens/customers/uCadCliente.h"
#include "store/Database.h"
#include "toolkit/CheckListView.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTest>

namespace {
// Rows for the lists the form offers. The tests pick by position and expect Brasil and Compras to
// come first, so a row that sorts before them would break those picks.
const char* const kListas = R"(
insert into pais (codigo, nome) values ('030', 'Brasil');
insert into departamento (codigo, nome) values ('1', 'Compras');
insert into departamento (codigo, nome) values ('2', 'Financeiro');
insert into tipocliente (codigo, descricao) values ('1', 'Varejo');
)";
} // namespace

// Holds a registration screen whose postal code lookup gives one fixed answer and whose closings
// are counted in FFechamentos. The messages it raises are read and answered through FMsgs.
class TelaCadastroCliente : public OrderFixture {
protected:
    TelaCadastroCliente() {
        sql(QString::fromUtf8(kListas));
        FHost = CriarHost();
        FTela = new TfrmCadCliente(FDb, ConfiguracoesDoBanco(FDb), true);
        // The reply is given inside the call, so the address fields can be checked right after the
        // button is touched. It holds neither number nor country, which is why the first test is
        // still asked for them.
        FTela->PesquisarCEP = [this](const QString& cep, std::function<void(const QString&)> responder) {
            FCeps << cep;
            responder(QStringLiteral(R"({"cidade":"São Leopoldo","uf":"RS","tipo_logradouro":"Rua",)"
                                     R"("logradouro":"Independência","bairro":"Centro"})"));
        };
        FTela->AoFechar = [this] { ++FFechamentos; };
    }
    // The order matters: open messages are answered first, then the screens go, then their
    // deferred deletions run while FHost still exists. The screens are taken from the host and not
    // from FTela, which may already be deleted.
    ~TelaCadastroCliente() override {
        for (MessageDialog* m : MessageDialog::Abertos())
            m->Responder(TMsgDlgBtn::mbOK);
        qDeleteAll(FHost->TelasExibidas());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A hidden control fails here instead of being pressed. The assertion leaves only this helper,
    // so the test itself goes on.
    void tocar(QWidget* w) {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        Tocar(w, w->rect().center());
    }
    // Messages from earlier presses are dropped unanswered before the finish button is touched, so
    // a refusal left over does not pile up with the new one.
    QString concluir() {
        FMsgs->Pendentes.clear();
        tocar(BotaoDe(FTela, FTela->acConcluir));
        return FMsgs->UltimoTexto();
    }

    MensagensInstaladas FMsgs;
    std::unique_ptr<TfrmSimulador> FHost;
    // Not owned here: closing the screen deletes it, and the pointer must not be used after that.
    TfrmCadCliente* FTela;
    QStringList FCeps;
    int FFechamentos = 0;
};

// Each refusal is cured before the next attempt, so the test also fixes the order of the checks:
// type, main postal code, main number, delivery postal code, delivery country.
TEST_F(TelaCadastroCliente, NovoClienteDasRecusasAoGravado) {
    FTela->Exibir(NovoCliente(FDb, "11222333000181", 7, 0, QDate(2026, 1, 2)), TTipoCadCliente::tccCliente);
    EXPECT_FALSE(BotaoDe(FTela, FTela->acExcluir)->isVisible()) << "nothing to delete yet";
    EXPECT_TRUE(FTela->edtCNPJ->isReadOnly());
    Preencher(FTela->edtNome, "Loja da Ana");
    EXPECT_EQ(FTela->lblTitulo->text(), "Loja da Ana");
    Preencher(FTela->edtIE, "123");
    EXPECT_EQ(FTela->edtFantasia->text(), "Loja da Ana") << "the trade name follows the name when empty";

    EXPECT_EQ(concluir(), "É necessário informar o tipo do cliente.");
    // A refusal must also lead to the missing field: its tab is in front and the focus is on it.
    // The next one has to switch from the general data to the addresses.
    EXPECT_EQ(FTela->Aba(), TfrmCadCliente::abDadosGerais);
    EXPECT_EQ(FTela->focusWidget(), FTela->cbTipo);
    Escolher(FTela->cbTipo, 1);
    EXPECT_EQ(concluir(), "É necessário informar o CEP no endereço principal do cliente.");
    EXPECT_EQ(FTela->Aba(), TfrmCadCliente::abEnderecos);
    EXPECT_EQ(FTela->focusWidget(), FTela->edtCEP);

    Preencher(FTela->edtCEP, "93010-000");
    tocar(FTela->btnPesquisarCEP);
    EXPECT_EQ(FCeps, QStringList{"93010-000"});
    // The reply says "São Leopoldo" but the city loses its accent, while the street keeps the one
    // in "Independência". The street joins the kind and the name from the reply.
    EXPECT_EQ(FTela->edtCidade->text(), "Sao Leopoldo");
    EXPECT_EQ(FTela->edtRua->text(), "Rua Independência");
    EXPECT_EQ(concluir(), "É necessário informar o número no endereço principal do cliente.");
    Preencher(FTela->edtNumero, "100");

    FTela->acVoltar->trigger();
    EXPECT_EQ(FMsgs->UltimoTexto(), "As alterações não salvas serão perdidas, deseja continuar?");
    // Answering no keeps the screen open with what was typed; the record saved further down
    // depends on it.
    FMsgs->Pressionar(TMsgDlgBtn::mbNo);
    EXPECT_TRUE(FTela->isVisible());

    // A delivery address typed in must be complete too, country included.
    tocar(FTela->BotoesEnderecos[eEntrega]);
    // An empty street shows that the fields now stand for the delivery address and not for the
    // main one filled above.
    EXPECT_EQ(FTela->edtRua->text(), "");
    // One letter in one field is enough for the delivery address to be checked.
    Preencher(FTela->edtRua, "R");
    EXPECT_EQ(concluir(), "É necessário informar o CEP no endereço de entrega do cliente.");
    EXPECT_EQ(FTela->Endereco(), eEntrega);
    Preencher(FTela->edtCEP, "93020-000");
    tocar(FTela->btnPesquisarCEP);
    Preencher(FTela->edtNumero, "7");
    EXPECT_EQ(concluir(), "É necessário informar o país no endereço de entrega do cliente.");
    tocar(FTela->edtPais);
    auto* paises = FTela->findChild<TPesquisaPais*>();
    ASSERT_TRUE(paises && paises->isOpen());
    paises->ListItens->setChecked(0, true);
    tocar(paises->ButtonOK);
    EXPECT_EQ(FTela->edtPais->text(), "Brasil");

    EXPECT_EQ(concluir(), "Cliente gravado.");
    EXPECT_EQ(
        contar("select count(*) from cliente where nome = 'Loja da Ana' and fantasia = 'Loja da Ana' and "
               "tipo = '1' and tipofrete = '1' and ie = '123' and situacao = 'A'"),
        1);
    // Both addresses took their city from the same fixed reply, so the main and the delivery rows
    // are both counted.
    EXPECT_EQ(contar("select count(*) from clienteendereco e join cliente c on c.codigo = e.cliente where "
                     "c.nome = 'Loja da Ana' and e.cidade = 'Sao Leopoldo'"),
              2);
    // QPointer turns null when the screen is destroyed. The deletion is deferred, so the posted
    // events must run before the check.
    const QPointer<TfrmCadCliente> viva(FTela);
    FMsgs->Pressionar(TMsgDlgBtn::mbOK);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FFechamentos, 1);
    EXPECT_FALSE(viva);
}

TEST_F(TelaCadastroCliente, ContatoRepetidoRecusadoEdicaoEExclusao) {
    TCliente c = NovoCliente(FDb, "11222333000181", 7, 0, QDate(2026, 1, 2));
    c.Nome = QStringLiteral("Loja da Bia");
    c.Tipo = QStringLiteral("1");
    TEndereco& p = c.Enderecos[ePrincipal];
    p.CEP = "1", p.Rua = "Rua B", p.Numero = "2", p.Bairro = "Centro", p.Cidade = "Canoas";
    TContato ana;
    ana.Contato = QStringLiteral("Ana");
    ana.Departamento = {QStringLiteral("1"), QStringLiteral("Compras")};
    c.Contatos = {ana};
    // Saved and read back, so the screen edits a stored record with its contact.
    GravarCliente(FDb, c);
    FTela->Exibir(CarregarCliente(FDb, c.Codigo), TTipoCadCliente::tccAlterarCliente);
    tocar(FTela->BotoesAbas[TfrmCadCliente::abContatos]);
    ASSERT_EQ(FTela->lstContatos->Count(), 1);

    tocar(FTela->btnAdicionarContato);
    TPopContato* pop = FTela->PopContato();
    ASSERT_TRUE(pop->isOpen());
    tocar(pop->ButtonOK);
    EXPECT_EQ(FMsgs->UltimoTexto(), "Informe o departamento do contato.");
    tocar(pop->edtDepartamento);
    auto* departamentos = FTela->findChild<TPesquisaDepartamento*>();
    ASSERT_TRUE(departamentos && departamentos->isOpen());
    departamentos->ListItens->setChecked(0, true); // "Compras"
    tocar(departamentos->ButtonOK);
    EXPECT_EQ(pop->edtDepartamento->text(), "Compras");
    // Differs from the stored "Ana" only in case and has the same department, which must still
    // count as a repeat.
    Preencher(pop->edtNome, "ana");
    tocar(pop->ButtonOK);
    EXPECT_EQ(FMsgs->UltimoTexto(), "Já existe um contato com estes dados.");
    Preencher(pop->edtNome, "Carla");
    // Ticking this box makes the e-mail required; the contact was not asked for one before.
    tocar(pop->chkEnviarNf);
    tocar(pop->ButtonOK);
    EXPECT_EQ(FMsgs->UltimoTexto(), "Informe o e-mail do contato.");
    Preencher(pop->edtEmail, "carla@loja.com");
    tocar(pop->ButtonOK);
    EXPECT_FALSE(pop->isOpen());
    ASSERT_EQ(FTela->lstContatos->Count(), 2);
    FMsgs->Pendentes.clear();

    // Deleting: refused while the customer has orders, then done.
    GravarPedido(*novoPedido());
    // There is no where clause: each stored order moves to this customer, which is what blocks the
    // deletion.
    sql(QStringLiteral("update pedido set cliente = %1").arg(c.Codigo));
    tocar(BotaoDe(FTela, FTela->acExcluir));
    EXPECT_EQ(FMsgs->UltimoTexto(), "Esta operação irá excluir o cliente atual. Deseja continuar?");
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    // The orders are looked at only after the person confirms, so the refusal follows the
    // question.
    EXPECT_EQ(FMsgs->UltimoTexto(),
              "Este cliente possui pedidos cadastrados. Exclua os pedidos antes de excluir o cliente.");
    FMsgs->Pendentes.clear();
    sql("delete from pedido");
    tocar(BotaoDe(FTela, FTela->acExcluir));
    FMsgs->Pressionar(TMsgDlgBtn::mbYes);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cliente where codigo = %1").arg(c.Codigo)), 0);
    EXPECT_EQ(FFechamentos, 1);
}

TEST_F(TelaCadastroCliente, Capturas) {
    TCliente c = NovoCliente(FDb, "11222333000181", 7, 0, QDate(2026, 1, 2));
    c.Nome = QStringLiteral("Calçados Dona Ana Ltda");
    c.Fantasia = QStringLiteral("Dona Ana");
    c.Fone = QStringLiteral("(51) 3333-4444");
    TContato ana;
    ana.Contato = QStringLiteral("Ana Souza");
    ana.Departamento = {QStringLiteral("1"), QStringLiteral("Compras")};
    ana.Email = QStringLiteral("ana@donaana.com.br");
    c.Contatos = {ana};
    FTela->Exibir(c, TTipoCadCliente::tccCliente);
    // The tab number goes into the picture's name, so the three tabs do not overwrite each other.
    for (int aba : {TfrmCadCliente::abDadosGerais, TfrmCadCliente::abEnderecos, TfrmCadCliente::abContatos})
        CapturarNosDispositivos(*FHost, QStringLiteral("cadastro-cliente-%1").arg(aba),
                                [&] { FTela->SelecionarAba(aba); });
}
