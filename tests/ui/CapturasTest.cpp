// Renders the main controls and dialogs on the device window in both orientations at two resolutions,
// into <build>/capturas, for a person to look at.
#include "FabricaDeTeste.h"
#include "UiTestSupport.h"

#include "LoginScreenFixture.h"
#include "host/Simulador.h"
#include "host/uLoading.h"
#include "screens/login/uLogin.h"
#include "screens/menu/uPrincipal.h"
#include "store/Configuracoes.h"
#include "store/Database.h"
#include "toolkit/Aguarde.h"
#include "toolkit/CheckListView.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXDotz.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXNumberEdit.h"
#include "toolkit/TVXPageGrid.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/TVXVirtualNumPad.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "toolkit/Toast.h"
#include "toolkit/pesquisa/PesquisaCliente.h"
#include "toolkit/pesquisa/PesquisaPedido.h"
#include "toolkit/pesquisa/PesquisaSimples.h"
#include "toolkit/uDialogs.h"
#include "toolkit/uPadrao.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProgressBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A screen with the everyday controls: a paged grid with its dots, number fields and check marks.
class TfrmVitrine : public TfrmPadrao {
public:
    // Creates and fills the controls without placing them; dispor() gives them their positions
    // whenever the size or orientation changes.
    TfrmVitrine() {
        auto* acao = new QAction(QStringLiteral("Sincronizar"), this);
        AdicionarBotaoMenu(acao);
        grade = new TVXPageGrid(MainLayout);
        grade->Columns().Add(QStringLiteral("Código"), QStringLiteral("codigo"), 90);
        grade->Columns().Add(QStringLiteral("Cliente"), QStringLiteral("nome"), 200);
        grade->Columns().Add(QStringLiteral("Cidade"), QStringLiteral("cidade"), 160);
        auto& valor = grade->Columns().Add(QStringLiteral("Valor"), QStringLiteral("valor"), 120);
        valor.DisplayFormat = QStringLiteral("#,##0.00");
        valor.HorzAlign = TTextAlign::Trailing;
        grade->Config().ExpandCol = 1;
        grade->Config().setRowSize(34);
        grade->setFont(Theme::font(15));
        dots = new TVXDotz(MainLayout);
        grade->setDots(dots);
        QJsonArray linhas;
        const QStringList nomes = {QStringLiteral("Calçados Ipiranga Ltda"),
                                   QStringLiteral("Sapataria Boa Passada"),
                                   QStringLiteral("Pé de Ouro Comércio de Calçados e Acessórios"),
                                   QStringLiteral("Loja da Esquina")};
        const QStringList cidades = {QStringLiteral("Franca / SP"), QStringLiteral("Novo Hamburgo / RS"),
                                     QStringLiteral("Birigui / SP"), QStringLiteral("Nova Serrana / MG")};
        // The four names and cities repeat over 40 rows. Row i = 3 gets code 1003, "Loja da
        // Esquina" and the value 1234.5 * 4, stored as "4938.00" and left to the column's format
        // for display.
        for (int i = 0; i < 40; ++i)
            linhas.append(QJsonObject{{QStringLiteral("codigo"), QString::number(1000 + i)},
                                      {QStringLiteral("nome"), nomes[i % 4]},
                                      {QStringLiteral("cidade"), cidades[i % 4]},
                                      {QStringLiteral("valor"), QString::number(1234.5 * (i + 1), 'f', 2)}});
        grade->SetData(linhas);
        rotulo = new TVXLabel(QStringLiteral("Quantidade"), MainLayout);
        rotulo->setFont(Theme::font(14, true));
        quantidade = new TVXNumberEdit(MainLayout);
        // The quantity shows whole numbers; the discount below keeps the control's own setting, so
        // the two fields show both cases.
        quantidade->DecimalPlaces = 0;
        quantidade->setValue(12);
        rotuloDesconto = new TVXLabel(QStringLiteral("Desconto (%)"), MainLayout);
        rotuloDesconto->setFont(Theme::font(14, true));
        desconto = new TVXNumberEdit(MainLayout);
        desconto->setValue(7.5);
        check = new TVXCheckImage(MainLayout);
        check->setChecked(true);
        rotuloCheck = new TVXLabel(QStringLiteral("Pronta entrega"), MainLayout);
        rotuloCheck->setFont(Theme::font(15));
        salvar = new TVXSpeedButton(QStringLiteral("Salvar"), TVXSpeedButton::TEstilo::Primario, MainLayout);
        cancelar = new TVXSpeedButton(QStringLiteral("Cancelar"), TVXSpeedButton::TEstilo::Plano, MainLayout);
    }
    void AfterOrientation() override { dispor(); }
    void resizeEvent(QResizeEvent* e) override {
        // The base class handles the resize first, because dispor() measures AreaCliente().
        TfrmPadrao::resizeEvent(e);
        dispor();
    }
    // Lays out a form of fixed height at the bottom and gives the grid what is left. Below 800
    // pixels of inner width, that is 832 with the two 16 pixel margins, the buttons and the check
    // mark move to a second row.
    void dispor() {
        const QRect a = AreaCliente().adjusted(16, 16, -16, -16);
        const bool estreito = a.width() < 800;
        const int alturaFormulario = estreito ? 170 : 120;
        // With an inner area 600 high starting at 0 and the wide layout, the grid takes 600 - 120
        // - 30 = 450, the dots run from 453 to 472, the labels start at 503 and the fields at 527.
        // In the narrow layout the form takes 170, so the grid shrinks to 400 and the labels start
        // at 453.
        grade->setGeometry(a.left(), a.top(), a.width(), a.height() - alturaFormulario - 30);
        dots->setGeometry(a.left(), grade->geometry().bottom() + 4, a.width(), 20);
        const int y = a.bottom() - alturaFormulario + 24;
        rotulo->setGeometry(a.left(), y, 160, 20);
        quantidade->setGeometry(a.left(), y + 24, 160, 44);
        rotuloDesconto->setGeometry(a.left() + 176, y, 160, 20);
        desconto->setGeometry(a.left() + 176, y + 24, 160, 44);
        const int yBotoes = estreito ? y + 80 : y + 24;
        // In the narrow layout the 30 pixel mark sits 7 below the top of the 44 pixel button row,
        // which centres it. In the wide one it takes the third column: each column is 160 wide
        // plus a gap of 16, so it starts at 2 * 176 = 352.
        const QPoint marca = estreito ? QPoint(a.left(), yBotoes + 7) : QPoint(a.left() + 352, y + 30);
        check->setGeometry(QRect(marca, QSize(30, 30)));
        rotuloCheck->setGeometry(QRect(marca + QPoint(38, 0), QSize(150, 30)));
        salvar->setGeometry(a.right() - 130, yBotoes, 130, 44);
        // 270 is two button widths of 130 and a gap of 10, measured from the right edge.
        cancelar->setGeometry(a.right() - 270, yBotoes, 130, 44);
    }
    TVXPageGrid* grade;
    TVXDotz* dots;
    TVXLabel *rotulo, *rotuloDesconto, *rotuloCheck;
    TVXNumberEdit *quantidade, *desconto;
    TVXCheckImage* check;
    TVXSpeedButton *salvar, *cancelar;
};

// One picture: its file name and the function that builds what it shows. That function must set
// the screen pointer to a new screen but not show it; the loop that calls it shows the screen and
// deletes it.
struct Captura {
    QString nome;
    std::function<void(TfrmSimulador&, TfrmPadrao*&)> montar;
};

// Saves the device area as it stands now. The resolution is part of the name, so a 1024 by 768
// device writes "login-1024x768.png" and the same picture on another size gets its own file; a
// later run overwrites both.
void salvar(TfrmSimulador& host, const QString& nome) {
    const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/capturas");
    QDir().mkpath(pasta);
    const QSize r = host.ResolucaoDispositivo();
    const QString arquivo = QStringLiteral("%1/%2-%3x%4.png").arg(pasta, nome).arg(r.width()).arg(r.height());
    // Pending layout and paint work has to run first, or the picture could show the state before
    // the last change.
    QCoreApplication::processEvents();
    ASSERT_TRUE(host.AreaDispositivo()->grab().save(arquivo)) << arquivo.toStdString();
}
// A factory with a few rows for the search dialogs.
void preencher(FabricaDeTeste& f) {
    // Code 7 is the representative the customer and order searches are opened with below.
    f.Inserir(QStringLiteral("representante"), QStringLiteral("codigo, nome, cnpj"), {7, "Ana Lima", "1"});
    const QStringList nomes = {"Calçados Ipiranga Ltda",
                               "Sapataria Boa Passada",
                               "Pé de Ouro Comércio de Calçados",
                               "Loja da Esquina",
                               "Bota & Cia",
                               "Casa dos Sapatos",
                               "Passo Firme Calçados"};
    // The customer at i = 3, "Loja da Esquina", gets code 4 and factory code 103 but
    // representative 0, while the others belong to 7, so the rows do not all share one owner.
    for (int i = 0; i < nomes.size(); ++i)
        f.Inserir(QStringLiteral("cliente"),
                  QStringLiteral("codigo, codigofabrica, nome, lcred, datacadastro, cnpj, representante"),
                  {i + 1, 100 + i, nomes[i], 0, "2020-01-01", QStringLiteral("1144477700%1").arg(161 + i),
                   i == 3 ? 0 : 7});
    const QStringList marcas = {"Azaleia", "Beira Rio",  "Bottero", "Dakota",
                                "Moleca",  "Piccadilly", "Usaflex", "Vizzano"};
    for (int i = 0; i < marcas.size(); ++i)
        f.Inserir(QStringLiteral("marca"), QStringLiteral("codigo, descricao"),
                  {QStringLiteral("M%1").arg(i), marcas[i]});
    const QString colunas =
        QStringLiteral("codigo, numero, emissao, numerocliente, tipo, representante, tabelapreco, "
                       "prazopagamento, cliente, quantidadetotal, valortotal");
    // Odd orders carry a number, PV-2001 and PV-2003, and even ones have none, so the search shows
    // both kinds. Order i belongs to customer i, which must therefore exist already.
    for (int i = 1; i <= 4; ++i)
        f.Inserir(QStringLiteral("pedido"), colunas,
                  {i, i % 2 ? QStringLiteral("PV-%1").arg(2000 + i) : QString(), "2026-03-01",
                   QStringLiteral("OC-%1").arg(i), "N", 7, 1, 1, i, 12, 100});
}
} // namespace

// Each of the ten pictures is taken on four device settings, with a new host and a new screen for
// each of the 40 rounds, so no round starts from the controls of the one before.
TEST(Capturas, MainControlsAndDialogs) {
    MensagensInstaladas semMensagens;
    DefinirApresentadorMensagens(nullptr); // the real message dialog is pictured
    FabricaDeTeste fabrica;
    preencher(fabrica);
    const QList<Captura> capturas = {
        {QStringLiteral("abertura"), [](TfrmSimulador&, TfrmPadrao*& tela) { tela = new TfrmLoading; }},
        {QStringLiteral("controles"), [](TfrmSimulador&, TfrmPadrao*& tela) { tela = new TfrmVitrine; }},
        {QStringLiteral("teclado-numerico"),
         [](TfrmSimulador&, TfrmPadrao*& tela) {
             auto* v = new TfrmVitrine;
             tela = v;
             // The screen is not shown yet while this function runs. The zero timer waits for the
             // event loop, which turns after ExibirTela(), and naming v as its context drops the
             // call if the screen is gone by then.
             QTimer::singleShot(0, v, [v] { v->desconto->ShowKeyboard(); });
         }},
        {QStringLiteral("mensagem"),
         [](TfrmSimulador&, TfrmPadrao*& tela) {
             tela = new TfrmVitrine;
             // Also put off until the screen is shown. The question stays open for the picture and
             // is answered with no in the loop's clean-up.
             QTimer::singleShot(0, [] {
                 Mensagem(QStringLiteral("Existe um pedido que não foi concluído, deseja restaurá-lo?"),
                          TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo});
             });
         }},
        {QStringLiteral("progresso"),
         [](TfrmSimulador&, TfrmPadrao*& tela) {
             tela = new TfrmVitrine;
             auto* d = new TProgressDialog(tela->MainLayout);
             d->setTitle(QStringLiteral("Aguarde"));
             d->ButtonOK->hide();
             d->ButtonCancel->hide();
             d->Popup();
             // Nothing is being imported: the bar and texts are set by hand to a state halfway,
             // and they agree, since 1240 of 2000 is 62%.
             d->Description->setText(QStringLiteral("Importando produtos"));
             d->Bar->setValue(62);
             d->Percent->setText(QStringLiteral("62%"));
             d->Progress->setText(QStringLiteral("1.240 de 2.000"));
         }},
        {QStringLiteral("lista"),
         [](TfrmSimulador&, TfrmPadrao*& tela) {
             tela = new TfrmVitrine;
             auto* d = new TItemListDialog(tela->MainLayout);
             d->setTitle(QStringLiteral("Tipo de frete"));
             d->setWindowSize(420, 400);
             for (const char* t : {"CIF - Por conta do emitente", "FOB - Por conta do destinatário",
                                   "Terceiros", "Sem frete"})
                 d->AddItem(QString::fromUtf8(t), QString());
             // Rows count from 0, so this marks the FOB entry.
             d->List->setChecked(1, true);
             d->Popup();
         }},
        {QStringLiteral("pesquisa-clientes"),
         [](TfrmSimulador&, TfrmPadrao*& tela) {
             tela = new TfrmVitrine;
             auto* p =
                 new TPesquisaCliente(tela->MainLayout, TdmGlobal::ConexaoFabrica, false, false, 0, 0, 7);
             p->Popup();
         }},
        {QStringLiteral("pesquisa-marcas"),
         [](TfrmSimulador&, TfrmPadrao*& tela) {
             tela = new TfrmVitrine;
             auto* p = new TPesquisaMarca(tela->MainLayout, TdmGlobal::ConexaoFabrica);
             // "M2" is the third brand that preencher() inserts, Bottero, so the list opens with a
             // choice already made.
             p->setSelecionado(QStringLiteral("M2"));
             p->Popup();
         }},
        {QStringLiteral("pesquisa-pedidos"),
         [](TfrmSimulador&, TfrmPadrao*& tela) {
             tela = new TfrmVitrine;
             auto* p = new TPesquisaPedido(tela->MainLayout, TdmGlobal::ConexaoFabrica, QString(), 0, 7);
             // Set before Popup(), so the list opens with multiple selection on.
             p->FMultSelect = true;
             p->Popup();
         }},
        {QStringLiteral("aguarde-e-toast"),
         [](TfrmSimulador&, TfrmPadrao*& tela) {
             tela = new TfrmVitrine;
             QTimer::singleShot(0, tela, [tela] {
                 // The duration is far longer than the short wait before the picture, so the toast
                 // cannot vanish first; the loop removes it afterwards.
                 ExibirToast(tela->MainLayout,
                             QStringLiteral("Legenda: verde = faturado, vermelho = cancelado"), 60000);
                 ExibirAguarde(tela->MainLayout, QStringLiteral("Aguarde. Enviando pedidos..."));
             });
         }},
    };
    struct Dispositivo {
        int perfil;
        bool paisagem;
    };
    // Two device profiles, each in landscape and in portrait.
    for (const Dispositivo& d : QList<Dispositivo>{{0, true}, {0, false}, {3, true}, {3, false}}) {
        for (const Captura& c : capturas) {
            auto host = CriarHost();
            // Profile and orientation are set before the screen is built, so the screen is created
            // for its final size.
            host->setPerfil(d.perfil);
            host->setPaisagem(d.paisagem);
            TfrmPadrao* tela = nullptr;
            c.montar(*host, tela);
            ExibirTela(tela);
            // Lets the zero timers set up by the picture functions fire and the pop-ups get drawn;
            // without it those pictures would show the bare screen.
            QTest::qWait(20);
            salvar(*host, c.nome);
            // Whatever lies over the screen is closed before the screen is deleted. The message
            // dialogs are found through their list of open ones, since the functions that raise
            // them keep no pointer.
            FecharAguarde();
            DesanexarToast();
            for (MessageDialog* m : MessageDialog::Abertos())
                m->Responder(TMsgDlgBtn::mbNo);
            // The number pad is one shared instance, so left open it would carry over into the
            // next round.
            TVXVirtualNumPad::Instancia()->ClosePopup();
            delete tela;
        }
    }
}

// Pictures the whole simulator window, where the other tests save only the device area inside it.
// The file name has no resolution, as there is a single picture.
TEST(Capturas, DeviceWindow) {
    TfrmSimulador host(true);
    host.show();
    // The window must really be on the platform's screen before it is grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::qWait(20);
    const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/capturas");
    QDir().mkpath(pasta);
    EXPECT_TRUE(host.grab().save(pasta + QStringLiteral("/janela-dispositivo.png")));
    // The screens go while the host, a local object, is still alive.
    qDeleteAll(host.TelasExibidas());
}

namespace {
// The screens a person meets first, as they are: the login, the factory list and the menu with each group
// open, in both orientations of the largest and the smallest device.
class CapturasDoInicio : public TelaLogin {
protected:
    // `nome` on every device; `preparar` runs after each change of device (a resize closes pop-ups).
    void Fotografar(const QString& nome, const std::function<void()>& preparar = {}) {
        // Four pictures for each name. The device is left on profile 3 in portrait, and the steps
        // that follow a call continue from there.
        for (int perfil : {0, 3})
            for (bool paisagem : {true, false}) {
                Host->setPerfil(perfil);
                Host->setPaisagem(paisagem);
                if (preparar) preparar();
                salvar(*Host, nome);
            }
    }
};
} // namespace

// A single session walks from the login to the menu, so each picture depends on the steps before
// it: the fields are typed, the factories listed, one accepted, and then the menu is filled and
// its groups opened.
TEST_F(CapturasDoInicio, LoginFabricasEMenu) {
    const servers::DemoCredential rep = Demo("R");
    // Only types the credentials, so the first picture shows the login filled in but not yet sent.
    Digitar(rep.cnpj, rep.senha);
    Fotografar(QStringLiteral("login"));
    EntrarAteFabricas(rep.cnpj, rep.senha);
    ASSERT_TRUE(Login->ListaFabricas()->isOpen());
    Fotografar(QStringLiteral("fabricas"));

    Tocar(Login->ListaFabricas()->ButtonOK);
    // The menu comes up through the event loop after the touch, so it has to be waited for.
    ASSERT_TRUE(Esperar([&] { return MenuNaFrente(); }));
    (*Msgs)->Pendentes.clear(); // the first catalogue load is offered; not taken here
    const QSqlDatabase fabrica = Global->sqlConn();
    // The representative is stored under the code the session holds for this factory, the same
    // code PreencherRepres() is given next.
    SqlQuery(fabrica, "insert into representante (codigo, nome, cnpj) values (:c, 'Rep', '1')")
        .bind("c", Sessao->FabricaAtual().CodRepresFabrica)
        .exec();
    Sessao->PreencherRepres(Sessao->FabricaAtual().CodRepresFabrica, "R");
    setConfiguracao(fabrica, "DATABASE", "ATUALIZADO", "S");
    // Every notice bar, with its longest text.
    ExecutarSQL(fabrica, "insert into protocolo (tipo, data, situacao, lido) values "
                         "('P', '2024-03-05 10:00:00', 'F', 0), ('C', '2024-03-07 10:00:00', 'F', 0), "
                         "('V', '2024-03-08 10:00:00', 'R', 0), ('P', '2024-03-09 10:00:00', 'R', 0)");
    ExecutarSQL(fabrica,
                "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
                "valortotal, situacao, prontaentrega) values (1, 'V', 1, 1, 1, 1, 1, 'A', 0), "
                "(2, 'V', 1, 1, 1, 1, 1, 'A', 0)");
    TfrmPrincipal* menu = Navegador->Principal();
    // The rows above went straight into the database, so the menu has to be told to count its
    // notifications and notices again before the picture.
    menu->TotalizaNotificacoes();
    menu->TotalizaAvisos();
    Fotografar(QStringLiteral("menu"));
    using G = TfrmPrincipal::TGrupo;
    const QList<QPair<G, QString>> grupos{{G::Pedidos, QStringLiteral("pedidos")},
                                          {G::Clientes, QStringLiteral("clientes")},
                                          {G::Atualizacoes, QStringLiteral("atualizacoes")},
                                          {G::Sistema, QStringLiteral("sistema")}};
    // The group is opened anew for each device setting, since the resize closes it. The copy grupo
    // = grupo is needed because C++17 does not let a lambda capture a structured binding directly.
    for (const auto& [grupo, nome] : grupos)
        Fotografar(QStringLiteral("menu-") + nome, [&, grupo = grupo] {
            Tocar(menu->BotaoGrupo(grupo));
            // A failed assertion leaves only this lambda, so the picture is still saved and the
            // remaining groups still run.
            ASSERT_TRUE(menu->PopupGrupo(grupo)->isOpen());
        });
}
