/*
 * Edits one customer over five tabs: general data, addresses, contacts, notes and a map. FCliente
 * is the working copy: Exibir takes it in, the fields write into it as the user edits, and
 * acConcluirExecute validates and stores it in one go, so leaving by "Voltar" discards the
 * changes. Writing goes one way at a time: handlers react to the user's edits only, while the
 * mostrar methods fill the fields without triggering them. Postal codes and map positions come
 * through functions set from outside, and their answers may arrive after the screen is gone, so
 * those callbacks hold it by QPointer.
 */
#include "uCadCliente.h"

#include "PopContato.h"
#include "app/AppError.h"
#include "customers/CustomerStore.h"
#include "net/MainThread.h"
#include "screens/common/EscolhaPesquisa.h"
#include "screens/orders/TFormularioPedido.h"
#include "store/Database.h"
#include "store/Exclusoes.h"
#include "toolkit/Aguarde.h"
#include "toolkit/CheckListView.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXMapa.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>

namespace {

// The positions must match the order in which the constructor adds the pages, since SelecionarAba
// uses one index for both.
const QStringList kAbas = {QStringLiteral("Dados Gerais"), QStringLiteral("Endereços"),
                           QStringLiteral("Contatos"), QStringLiteral("Obs. Repres."),
                           QStringLiteral("Localização")};
// The position is cast straight to TIndiceEndereco, so these names must follow the order of that
// enumeration.
const QStringList kEnderecos = {QStringLiteral("Principal"), QStringLiteral("Comercial"),
                                QStringLiteral("Cobrança"), QStringLiteral("Entrega")};
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QAction* acao(TfrmPadrao* tela, const QString& texto, void (TfrmCadCliente::*executar)()) {
    auto* a = new QAction(texto, tela);
    // The cast is valid only because the actions are created by TfrmCadCliente for itself. With
    // the screen as context, the connection ends when the screen does.
    QObject::connect(a, &QAction::triggered, tela,
                     [tela, executar] { (static_cast<TfrmCadCliente*>(tela)->*executar)(); });
    tela->AdicionarBotaoMenu(a);
    return a;
}

// A row of buttons that behave as tabs: the chosen one is filled.
QWidget* barraDeAbas(QWidget* pai, const QStringList& nomes, QList<TVXSpeedButton*>& botoes,
                     std::function<void(int)> escolher) {
    auto* barra = new QWidget(pai);
    for (int i = 0; i < nomes.size(); ++i) {
        auto* b = new TVXSpeedButton(nomes[i], TVXSpeedButton::TEstilo::Plano, barra);
        b->setFont(Theme::font(14, true));
        // Each button keeps its own copy of the callback and of its index, since both parameters
        // are gone by the time of a tap.
        b->OnMouseUp = [escolher, i](TVXSpeedButton*) { escolher(i); };
        botoes << b;
    }
    return barra;
}

// Restyles all the buttons, so the one chosen before loses its fill without having to be
// remembered.
void marcarAba(const QList<TVXSpeedButton*>& botoes, int escolhida) {
    for (int i = 0; i < botoes.size(); ++i)
        botoes[i]->setEstilo(i == escolhida ? TVXSpeedButton::TEstilo::Primario
                                            : TVXSpeedButton::TEstilo::Plano);
}

void disporAbas(QWidget* barra, const QList<TVXSpeedButton*>& botoes) {
    // Five tabs on a bar 375 wide get 75 each; the button is 71 wide and, less 16 of padding,
    // leaves 55 pixels for the name. The lower bound of 1 keeps an empty list from dividing by
    // zero.
    const int largura = barra->width() / std::max<int>(1, int(botoes.size()));
    // The largest type, down to 11, at which every name fits whole on a narrow screen.
    int tamanho = 14;
    const auto cabe = [&](int t) {
        const QFontMetrics fm(Theme::font(t, true));
        return std::all_of(botoes.begin(), botoes.end(), [&](TVXSpeedButton* b) {
            return fm.horizontalAdvance(b->text()) + 16 <= largura - 4;
        });
    };
    // Stops at 11 even if a name still does not fit, as this bar does not scroll. All the buttons
    // share the size found, so one long name shrinks them all.
    while (tamanho > 11 && !cabe(tamanho))
        --tamanho;
    for (int i = 0; i < botoes.size(); ++i) {
        botoes[i]->setFont(Theme::font(tamanho, true));
        botoes[i]->setGeometry(i * largura + 2, 2, largura - 4, barra->height() - 4);
    }
}

TVXScrollBox* rolagem(QWidget* conteudo, QWidget* pai) {
    auto* r = new TVXScrollBox(pai);
    r->setScrollBars(TVXScrollBox::bsVertical);
    // Lets the content follow the width of the box instead of keeping its own size, so only the
    // vertical direction scrolls.
    r->setWidgetResizable(true);
    r->setFrameShape(QFrame::NoFrame);
    r->setWidget(conteudo);
    return r;
}

// A magnifying glass for the postal-code search button, which is as narrow as the form's other buttons.
QImage lupa() {
    // Drawn on a transparent ground, so the button's own colour shows through around the glass.
    QImage imagem(48, 48, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QRectF(8, 8, 22, 22));
    p.drawLine(QPointF(27, 27), QPointF(39, 39));
    return imagem;
}

// An invalid QDate stands for a date that was not given and shows as a blank field.
QString textoData(const QDate& data) {
    return data.isValid() ? data.toString(kFormatoData) : QString();
}

} // namespace

TfrmCadCliente::TfrmCadCliente(const QSqlDatabase& db, SettingsReader configuracao, bool podeTrocarPreposto,
                               QWidget* parent)
    : TfrmPadrao(parent)
    , lblTitulo(new TVXLabel(MainLayout))
    , FDb(db)
    , FConfiguracao(std::move(configuracao))
    , FPodeTrocarPreposto(podeTrocarPreposto)
    , FPaginas(new QStackedWidget(MainLayout))
    , FGerais(new TFormularioPedido)
    , FPaginaEnderecos(new QWidget)
    , FFormEndereco(new TFormularioPedido)
    , FPaginaContatos(new QWidget)
    , FPaginaLocalizacao(new QWidget)
    , FPopContato(new TPopContato(MainLayout)) {
    setObjectName(QStringLiteral("frmCadCliente"));
    setWindowTitle(QStringLiteral("Clientes"));
    acConcluir = acao(this, QStringLiteral("Concluir"), &TfrmCadCliente::acConcluirExecute);
    acExcluir = acao(this, QStringLiteral("Excluir"), &TfrmCadCliente::acExcluirExecute);
    acVoltar = acao(this, QStringLiteral("Voltar"), &TfrmCadCliente::acVoltarExecute);
    lblTitulo->setFont(Theme::font(18, true));
    // Fills BotoesAbas, which SelecionarAba and dispor need, so it comes before either can be
    // called.
    FAbas = barraDeAbas(MainLayout, kAbas, BotoesAbas, [this](int i) { SelecionarAba(i); });
    criarDadosGerais();
    criarEnderecos();
    criarContatos();
    criarLocalizacao();
    memoObs = new QPlainTextEdit;
    memoObs->setObjectName(QStringLiteral("memoObs"));
    memoObs->setFont(Theme::font(15));
    // QPlainTextEdit has no signal for typed text only. The focus check tells typing from the
    // filling done by mostrarCliente, which also fires textChanged.
    connect(memoObs, &QPlainTextEdit::textChanged, this, [this] {
        if (memoObs->hasFocus()) FCliente.ObsRepres = memoObs->toPlainText();
    });
    // Added in the order of kAbas; moving a page without its name would open the wrong one.
    FPaginas->addWidget(rolagem(FGerais, FPaginas));
    FPaginas->addWidget(FPaginaEnderecos);
    FPaginas->addWidget(FPaginaContatos);
    FPaginas->addWidget(memoObs);
    FPaginas->addWidget(FPaginaLocalizacao);
    // Only the connection's name is passed on, and the department picker is opened with it.
    FPopContato->Conexao = FDb.connectionName();
    // Comes last because it needs the pages and the tab buttons to exist.
    SelecionarAba(abDadosGerais);
}

TfrmCadCliente::~TfrmCadCliente() = default;

// Makes a text field whose edits go straight to gravar. Code that changes such a field with
// setText must therefore update FCliente itself.
TouchLineEdit* TfrmCadCliente::texto(const char* nome, std::function<void(const QString&)> gravar) {
    auto* campo = new TouchLineEdit;
    campo->setObjectName(QString::fromLatin1(nome));
    // Only what the representative types is written (textEdited), never the screen's own filling.
    connect(campo, &QLineEdit::textEdited, this, std::move(gravar));
    return campo;
}

TouchLineEdit* TfrmCadCliente::data(const char* nome, std::function<void(const QDate&)> gravar) {
    // A half-typed date such as 12/03/ does not parse and is not handed on, so the customer keeps
    // the previous date until a whole valid one is in.
    auto* campo = texto(nome, [gravar](const QString& valor) {
        const QDate data = QDate::fromString(valor.trimmed(), kFormatoData);
        if (data.isValid() || valor.trimmed().isEmpty()) gravar(data);
    });
    campo->setInputMask(QStringLiteral("99/99/9999;_"));
    return campo;
}

// Makes a field that is filled from a picker. The event filter leads a tap to escolher, so each
// field made here also needs a branch there; without one the tap is consumed with no effect.
TouchLineEdit* TfrmCadCliente::escolha(const char* nome) {
    auto* campo = new TouchLineEdit;
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setReadOnly(true);
    campo->installEventFilter(this);
    return campo;
}

void TfrmCadCliente::criarDadosGerais() {
    edtNome = texto("edtNome", [this](const QString& v) {
        FCliente.Nome = v;
        lblTitulo->setText(v);
    });
    // On leaving the name, an empty trade name takes the same text. One already filled is not
    // overwritten, even if the name changes later. FCliente is set by hand, since setText does not
    // run the field's handler.
    connect(edtNome, &QLineEdit::editingFinished, this, [this] {
        if (FCliente.Fantasia.isEmpty() && !FCliente.Nome.isEmpty()) {
            FCliente.Fantasia = FCliente.Nome;
            edtFantasia->setText(FCliente.Fantasia);
        }
    });
    edtFantasia = texto("edtFantasia", [this](const QString& v) { FCliente.Fantasia = v; });
    // The handler is empty because the number cannot be edited here. No event filter is installed
    // either, so unlike the picker fields a tap on it opens nothing.
    edtCNPJ = texto("edtCNPJ", [](const QString&) {});
    edtCNPJ->setReadOnly(true);
    edtIE = texto("edtIE", [this](const QString& v) { FCliente.IE = v; });
    edtDataFundacao = data("edtDataFundacao", [this](const QDate& d) { FCliente.DataFundacao = d; });
    cbRegime = new QComboBox;
    cbRegime->setObjectName(QStringLiteral("cbRegime"));
    // The description is what the user sees, the code is the item's data and what gets stored. The
    // blank first item allows no choice, and mostrarCliente falls back to it.
    for (auto [descricao, valor] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", ""},
             {"LUCRO REAL", "LR"},
             {"LUCRO PRESUMIDO", "LP"},
             {"SIMPLES", "SI"},
             {"MEI - MICRO EMPREENDEDOR INDIVIDUAL", "ME"}})
        cbRegime->addItem(QString::fromUtf8(descricao), QString::fromLatin1(valor));
    // The activated signal fires for the user's choices only, so selecting the stored value in
    // mostrarCliente writes nothing back.
    connect(cbRegime, &QComboBox::activated, this,
            [this] { FCliente.RegimeTributario = cbRegime->currentData().toString(); });
    cbTipo = new QComboBox;
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    connect(cbTipo, &QComboBox::activated, this,
            [this] { FCliente.Tipo = cbTipo->currentData().toString(); });
    edtFone = texto("edtFone", [this](const QString& v) { FCliente.Fone = v; });
    edtFax = texto("edtFax", [this](const QString& v) { FCliente.Fax = v; });
    edtGrupo = escolha("edtGrupo");
    edtRegiao = escolha("edtRegiao");
    edtPreposto = escolha("edtPreposto");
    edtSuframa = texto("edtSuframa", [this](const QString& v) { FCliente.SuframaInscricao = v; });
    edtSuframaValidade = data("edtSuframaValidade", [this](const QDate& d) { FCliente.SuframaValidade = d; });
    edtHomepage = texto("edtHomepage", [this](const QString& v) { FCliente.Homepage = v; });
    edtEmail = texto("edtEmail", [this](const QString& v) { FCliente.Email = v; });
    for (auto [rotulo, campo] :
         std::initializer_list<std::pair<const char*, QWidget*>>{{"Nome:", edtNome},
                                                                 {"Fantasia:", edtFantasia},
                                                                 {"CPF/CNPJ:", edtCNPJ},
                                                                 {"IE/RG:", edtIE},
                                                                 {"Fundação:", edtDataFundacao},
                                                                 {"Regime:", cbRegime},
                                                                 {"Tipo:", cbTipo},
                                                                 {"Telefone:", edtFone},
                                                                 {"Fax:", edtFax},
                                                                 {"Grupo:", edtGrupo},
                                                                 {"Região:", edtRegiao},
                                                                 {"Preposto:", edtPreposto},
                                                                 {"Inscr. Suframa:", edtSuframa},
                                                                 {"Validade Suframa:", edtSuframaValidade},
                                                                 {"Homepage:", edtHomepage},
                                                                 {"E-mail:", edtEmail}})
        FGerais->AdicionarLinha(QString::fromUtf8(rotulo), campo);
}

void TfrmCadCliente::criarEnderecos() {
    FSeletorEnderecos = barraDeAbas(FPaginaEnderecos, kEnderecos, BotoesEnderecos,
                                    [this](int i) { SelecionarEndereco(TIndiceEndereco(i)); });
    // Makes a field bound to one text member of the address. The address is looked up when the
    // user types, not when the field is made, so the same fields serve all four addresses.
    const auto campoEndereco = [this](const char* nome, QString TEndereco::*membro) {
        return texto(nome, [this, membro](const QString& v) {
            endereco().*membro = v;
            // A typed address is checked, stored and sent, and must be located again.
            endereco().Alterado = true;
            endereco().Latitude = endereco().Longitude = 0;
        });
    };
    edtCEP = campoEndereco("edtCEP", &TEndereco::CEP);
    btnPesquisarCEP = new TVXSpeedButton(QString(), TVXSpeedButton::TEstilo::Plano);
    btnPesquisarCEP->setImage(lupa());
    btnPesquisarCEP->setToolTip(QStringLiteral("Pesquisar o CEP"));
    btnPesquisarCEP->setObjectName(QStringLiteral("btnPesquisarCEP"));
    btnPesquisarCEP->OnMouseUp = [this](TVXSpeedButton*) { PesquisarCEPExecute(); };
    edtRua = campoEndereco("edtRua", &TEndereco::Rua);
    edtNumero = campoEndereco("edtNumero", &TEndereco::Numero);
    edtComplemento = campoEndereco("edtComplemento", &TEndereco::Complemento);
    edtBairro = campoEndereco("edtBairro", &TEndereco::Bairro);
    edtCidade = escolha("edtCidade");
    edtUF = campoEndereco("edtUF", &TEndereco::UF);
    edtPais = escolha("edtPais");
    FFormEndereco->AdicionarLinha(QStringLiteral("CEP:"), edtCEP, {btnPesquisarCEP});
    for (auto [rotulo, campo] :
         std::initializer_list<std::pair<const char*, QWidget*>>{{"Rua:", edtRua},
                                                                 {"Número:", edtNumero},
                                                                 {"Complemento:", edtComplemento},
                                                                 {"Bairro:", edtBairro},
                                                                 {"Cidade:", edtCidade},
                                                                 {"UF:", edtUF},
                                                                 {"País:", edtPais}})
        FFormEndereco->AdicionarLinha(QString::fromUtf8(rotulo), campo);
    // No member keeps this scroll box; dispor finds it by this object name, so the two must stay
    // the same.
    rolagem(FFormEndereco, FPaginaEnderecos)->setObjectName(QStringLiteral("rolagemEndereco"));
}

void TfrmCadCliente::criarContatos() {
    lstContatos = new CheckListView(FPaginaContatos);
    lstContatos->setObjectName(QStringLiteral("lstContatos"));
    // The buttons are children of the contacts page, so dispor places them in that page's
    // coordinates.
    const auto botao = [this](const QString& texto, void (TfrmCadCliente::*executar)()) {
        auto* b = new TVXSpeedButton(texto, TVXSpeedButton::TEstilo::Plano, FPaginaContatos);
        b->OnMouseUp = [this, executar](TVXSpeedButton*) { (this->*executar)(); };
        return b;
    };
    btnAdicionarContato = botao(QStringLiteral("Adicionar"), &TfrmCadCliente::AdicionarContato);
    btnRemoverContato = botao(QStringLiteral("Remover"), &TfrmCadCliente::RemoverContato);
    btnAlterarContato = botao(QStringLiteral("Alterar"), &TfrmCadCliente::AlterarContato);
}

// Starts an editing session on the given customer. The type list must be loaded before
// mostrarCliente, which looks the customer's type up in it, and the first tab and the main address
// are selected again because the screen may still stand where it was last left.
void TfrmCadCliente::Exibir(TCliente cliente, TTipoCadCliente tipo) {
    FCliente = std::move(cliente);
    FTipo = tipo;
    cbTipo->clear();
    // Index 0 is the blank entry, chosen when the customer has no type or one that is not in the
    // list.
    cbTipo->addItem(QString(), QString());
    try {
        // Read again at each showing, so types changed in the database since the last one appear.
        // The description becomes the text and the code the data.
        SqlQuery q(FDb, QStringLiteral("select codigo, descricao from tipocliente order by descricao"));
        q.exec();
        while (q.next())
            cbTipo->addItem(q.value(1).toString(), q.value(0).toString());
    } catch (const AppError& e) {
        // The screen opens all the same, with only the types read so far. The customer's own type
        // is not lost: the combo may show blank, but FCliente changes only when the user picks an
        // entry.
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    // Deleting is offered only for an existing customer being altered.
    acExcluir->setVisible(tipo == TTipoCadCliente::tccAlterarCliente);
    // The title-bar button is hidden explicitly along with its action; it is found by the action
    // it carries.
    for (TVXSpeedButton* b : findChildren<TVXSpeedButton*>())
        if (b->Action() == acExcluir) b->setVisible(acExcluir->isVisible());
    mostrarCliente();
    SelecionarAba(abDadosGerais);
    // Needed after mostrarCliente, which filled the address fields from whichever address was last
    // selected.
    SelecionarEndereco(ePrincipal);
    dispor();
    ExibirTela(this);
}

void TfrmCadCliente::mostrarCliente() {
    const TCliente& c = FCliente;
    lblTitulo->setText(c.Nome);
    edtNome->setText(c.Nome);
    edtFantasia->setText(c.Fantasia);
    edtCNPJ->setText(c.CNPJ);
    edtIE->setText(c.IE);
    edtDataFundacao->setText(textoData(c.DataFundacao));
    // findData gives -1 for an unknown code, which is raised to 0, the blank entry. The code
    // itself stays in FCliente.
    cbRegime->setCurrentIndex(std::max(0, cbRegime->findData(c.RegimeTributario)));
    cbTipo->setCurrentIndex(std::max(0, cbTipo->findData(c.Tipo)));
    edtFone->setText(c.Fone);
    edtFax->setText(c.Fax);
    edtGrupo->setText(c.Grupo);
    edtRegiao->setText(c.Regiao);
    // Zero or less is shown as blank rather than as a number.
    edtPreposto->setText(c.Preposto > 0 ? QString::number(c.Preposto) : QString());
    // A disabled field also opens no picker, since eventFilter checks for it.
    edtPreposto->setEnabled(FPodeTrocarPreposto);
    edtSuframa->setText(c.SuframaInscricao);
    edtSuframaValidade->setText(textoData(c.SuframaValidade));
    edtHomepage->setText(c.Homepage);
    edtEmail->setText(c.Email);
    memoObs->setPlainText(c.ObsRepres);
    mostrarEndereco();
    mostrarContatos();
}

// Uses setText only, which does not emit textEdited. Showing an address therefore neither marks it
// as changed nor clears its coordinates.
void TfrmCadCliente::mostrarEndereco() {
    const TEndereco& e = endereco();
    edtCEP->setText(e.CEP);
    edtRua->setText(e.Rua);
    edtNumero->setText(e.Numero);
    edtComplemento->setText(e.Complemento);
    edtBairro->setText(e.Bairro);
    edtCidade->setText(e.Cidade);
    edtUF->setText(e.UF);
    edtPais->setText(e.Pais.Nome);
}

void TfrmCadCliente::mostrarContatos() {
    lstContatos->Clear();
    // Rows are added in the order of the customer's list, so the checked row's index is also the
    // contact's index. The filter drops empty parts before joining: a contact with a department
    // and an e-mail but no phone shows two parts and one separator.
    for (const TContato& c : FCliente.Contatos)
        lstContatos->Add(
            c.Contato,
            QStringList({c.Departamento.Nome, c.Fone, c.Email}).filter(QRegularExpression(".")).join(" · "),
            QString(), 60);
}

void TfrmCadCliente::SelecionarAba(int aba) {
    FPaginas->setCurrentIndex(aba);
    marcarAba(BotoesAbas, aba);
    // The positions are looked up on each visit to the map, so address changes made on the other
    // tab are taken into account.
    if (aba == abLocalizacao) carregarMarcadores();
}

void TfrmCadCliente::criarLocalizacao() {
    cbTipoMapa = new QComboBox(FPaginaLocalizacao);
    cbTipoMapa->setObjectName(QStringLiteral("cbTipoMapa"));
    cbTipoMapa->addItem(QStringLiteral("Normal"), QStringLiteral("normal"));
    cbTipoMapa->addItem(QStringLiteral("Satélite"), QStringLiteral("satelite"));
    cbTipoMapa->addItem(QStringLiteral("Híbrido"), QStringLiteral("hibrido"));
    mapLocalizacao = new TVXMapa(FPaginaLocalizacao);
    mapLocalizacao->setObjectName(QStringLiteral("mapLocalizacao"));
    // Connected after the items are added and the map exists; adding the first item changes the
    // index and would otherwise call the handler too early.
    connect(cbTipoMapa, &QComboBox::currentIndexChanged, this,
            [this] { mapLocalizacao->setTipo(cbTipoMapa->currentData().toString()); });
}

void TfrmCadCliente::setTiles(const QString& modelo, const QString& pasta) {
    mapLocalizacao->setTiles(modelo, pasta);
}

// The addresses are looked up on a worker; the screen takes the answers back on its own thread.
void TfrmCadCliente::carregarMarcadores() {
    // One lookup at a time: going to another tab and back while it runs starts no second one.
    // Without a Geocodificar function the map simply gets no markers.
    if (FCarregandoMarcadores || !Geocodificar) return;
    FCarregandoMarcadores = true;
    ExibirAguarde(this, QStringLiteral("Aguarde. Carregando marcadores."));
    mapLocalizacao->LimparMarcadores();
    const QList<TIndiceEndereco> indices = EnderecosNoMapa(FCliente);
    // The worker gets copies, so it never reads FCliente while the user may be editing it.
    QList<TEndereco> enderecos;
    for (TIndiceEndereco i : indices)
        enderecos.append(FCliente.Enderecos[i]);
    QPointer<TfrmCadCliente> viva(this);
    // The function itself is copied too, so the worker does not go through the screen, which may
    // be destroyed meanwhile. The QPointer is only passed along and is tested on the main thread.
    RunInBackground([viva, geocodificar = Geocodificar, indices, enderecos] {
        QList<std::optional<TCoordenada>> achados;
        // An exception must not leave the worker. It ends the loop, and the positions found before
        // it are still delivered together with the flag.
        bool falhou = false;
        try {
            for (const TEndereco& e : enderecos)
                achados.append(geocodificar(e));
        } catch (...) {
            falhou = true;
        }
        RunOnMainThread([viva, indices, achados, falhou] {
            // The screen may have been destroyed during the lookup, in which case the answer is
            // dropped.
            if (viva) viva->marcadoresCarregados(indices, achados, falhou);
        });
    });
}

void TfrmCadCliente::marcadoresCarregados(const QList<TIndiceEndereco>& indices,
                                          const QList<std::optional<TCoordenada>>& achados, bool falhou) {
    // Cleared first and on failure too; otherwise the map could not be loaded again.
    FCarregandoMarcadores = false;
    FecharAguarde();
    // Runs over the answers, not the indices, because there are fewer after a failure: with three
    // addresses and an error on the second, only one answer arrives, and it belongs to indices[0].
    for (int k = 0; k < achados.size(); ++k) {
        // An address without a position is left off the map, and its stored coordinates are not
        // touched.
        if (!achados[k]) continue;
        TEndereco& e = FCliente.Enderecos[indices[k]];
        // Written into the customer as well as onto the map, so GravarCliente receives the
        // position.
        e.Latitude = achados[k]->Latitude;
        e.Longitude = achados[k]->Longitude;
        mapLocalizacao->AdicionarMarcador(
            {e.Latitude, e.Longitude, TituloEndereco(indices[k]),
             QStringLiteral("%1, %2\n%3 - %4").arg(e.Rua, e.Numero, e.Cidade, e.UF)});
    }
    // Centres on the first marker found, which need not be the first address; with none the map
    // stays where it was.
    if (!mapLocalizacao->Marcadores().isEmpty()) {
        const TMarcadorMapa& primeiro = mapLocalizacao->Marcadores().first();
        mapLocalizacao->setZoom(10);
        mapLocalizacao->setCentro(primeiro.Latitude, primeiro.Longitude);
    }
    // Reported after the markers are placed, so a partial result is still visible behind the
    // message.
    if (falhou) Mensagem(MensagemErroGeocodificacao, TMsgDlgType::mtError);
    if (AoCarregarMarcadores) AoCarregarMarcadores();
}

int TfrmCadCliente::Aba() const {
    return FPaginas->currentIndex();
}

void TfrmCadCliente::SelecionarEndereco(TIndiceEndereco indice) {
    // Set before mostrarEndereco, which shows the address selected at that moment.
    FEndereco = indice;
    marcarAba(BotoesEnderecos, indice);
    mostrarEndereco();
}

bool TfrmCadCliente::eventFilter(QObject* alvo, QEvent* evento) {
    // A tap opens a picker only from a read-only, enabled text field. The first cast fails for
    // other objects and stops the test there, so the plain casts that follow are valid.
    if (evento->type() == QEvent::MouseButtonRelease && qobject_cast<TouchLineEdit*>(alvo) &&
        static_cast<TouchLineEdit*>(alvo)->isReadOnly() && static_cast<QWidget*>(alvo)->isEnabled()) {
        escolher(static_cast<QWidget*>(alvo));
        // The tap is consumed even if escolher has no branch for the field.
        return true;
    }
    return TfrmPadrao::eventFilter(alvo, evento);
}

// Opens the picker that belongs to the tapped field. The branches differ only in the dialog, the
// current choice, the refusal text and the function that writes the result; abrir does what is
// common to them.
void TfrmCadCliente::escolher(QWidget* campo) {
    // Each picker: its dialog, the refusal without a choice and what the choice writes.
    const auto abrir = [this](TPesquisaFiltro* pesquisa, const QString& selecionado, const QString& recusa,
                              std::function<void(const QString& codigo, const QString& descricao)> aplicar) {
        pesquisa->setSelecionado(selecionado);
        pesquisa->onOKClick = [pesquisa, recusa, aplicar](const QString& codigo, const QString& descricao) {
            // The inner lambda captures by reference, which holds because the callable returned by
            // AoEscolher is run on the spot with the code.
            AoEscolher(pesquisa, recusa,
                       [&](const QString& escolhido) { aplicar(escolhido, descricao); })(codigo);
        };
        pesquisa->Popup();
    };
    // The group and the region show their code, while the representative's agent and the country
    // show the description. Assigning inside setText writes the customer and the field in one
    // step.
    if (campo == edtGrupo)
        abrir(PesquisaCompartilhada<TPesquisaGrupo>(MainLayout, FDb.connectionName()), FCliente.Grupo,
              QStringLiteral("É necessário selecionar um grupo para continuar."),
              [this](const QString& codigo, const QString&) { edtGrupo->setText(FCliente.Grupo = codigo); });
    else if (campo == edtRegiao)
        abrir(
            PesquisaCompartilhada<TPesquisaRegiao>(MainLayout, FDb.connectionName()), FCliente.Regiao,
            QStringLiteral("É necessário selecionar uma região para continuar."),
            [this](const QString& codigo, const QString&) { edtRegiao->setText(FCliente.Regiao = codigo); });
    else if (campo == edtPreposto) {
        auto* prepostos = PesquisaCompartilhada<TPesquisaPreposto>(MainLayout, FDb.connectionName());
        // Set before the dialog opens, as the picker works from the customer's representative.
        prepostos->Repres = FCliente.Representante;
        abrir(prepostos, QString::number(FCliente.Preposto),
              QStringLiteral("É necessário selecionar um preposto para continuar."),
              [this](const QString& codigo, const QString& descricao) {
                  FCliente.Preposto = codigo.toInt();
                  edtPreposto->setText(descricao);
              });
    } else if (campo == edtPais)
        abrir(PesquisaCompartilhada<TPesquisaPais>(MainLayout, FDb.connectionName()), endereco().Pais.Codigo,
              QStringLiteral("É necessário selecionar um país para continuar."),
              [this](const QString& codigo, const QString& descricao) {
                  // setText runs no handler, so the address has to be marked as changed here.
                  endereco().Pais = {codigo, descricao};
                  endereco().Alterado = true;
                  edtPais->setText(descricao);
              });
    else if (campo == edtCidade) {
        auto* cidades = PesquisaCompartilhada<TPesquisaCidade>(MainLayout, FDb.connectionName());
        // Nothing is preselected, because the address keeps the city by name and not by code.
        abrir(cidades, QString(), QStringLiteral("É necessário selecionar uma cidade para continuar."),
              [this, cidades](const QString&, const QString&) {
                  // Name and state are read from the picker itself, as its callback does not carry
                  // the state. The two change together, and the old coordinates are dropped
                  // because they belong to the former city.
                  endereco().Cidade = cidades->Nome;
                  endereco().UF = cidades->UF;
                  endereco().Alterado = true;
                  endereco().Latitude = endereco().Longitude = 0;
                  mostrarEndereco();
              });
    }
}

void TfrmCadCliente::PesquisarCEPExecute() {
    // The setting counts as "S" when it is absent; any other value turns the search off without a
    // message.
    if (FConfiguracao(QStringLiteral("CADASTRO_CLIENTE"), QStringLiteral("PESQUISAR_CEP"),
                      QStringLiteral("S")) != QLatin1String("S"))
        return;
    if (endereco().CEP.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe um CEP para pesquisar."));
        return;
    }
    if (!PesquisarCEP) return;
    // The address is remembered because the user may select another one before the answer comes. A
    // search started on "Cobrança" fills that address even if "Entrega" is then on screen, and the
    // fields are refreshed only if the same address is still selected.
    const TIndiceEndereco indice = FEndereco;
    QPointer<TfrmCadCliente> viva(this);
    PesquisarCEP(endereco().CEP.trimmed(), [viva, indice](const QString& resposta) {
        if (!viva) return;
        // AplicarCEP changes the address in place and returns a refusal text, empty when there is
        // nothing to report.
        const QString recusa = AplicarCEP(viva->FCliente.Enderecos[indice], resposta);
        if (!recusa.isEmpty()) Mensagem(recusa);
        if (viva->FEndereco == indice) viva->mostrarEndereco();
    });
}

void TfrmCadCliente::AdicionarContato() {
    // The index -1 says that the new contact replaces none, so it is checked against the whole
    // list.
    FPopContato->Editar(TContato(), FCliente.Contatos, -1, [this](const TContato& c) {
        FCliente.Contatos.append(c);
        mostrarContatos();
    });
}

void TfrmCadCliente::AlterarContato() {
    const int indice = lstContatos->CheckedIndex();
    // Covers the case of no checked row as well as an index outside the list; the button then does
    // nothing.
    if (indice < 0 || indice >= FCliente.Contatos.size()) return;
    // The full list goes along with the contact's own index, so keeping its name unchanged does
    // not clash with itself. The list changes only when the dialog confirms.
    FPopContato->Editar(FCliente.Contatos[indice], FCliente.Contatos, indice,
                        [this, indice](const TContato& c) {
                            FCliente.Contatos[indice] = c;
                            mostrarContatos();
                        });
}

void TfrmCadCliente::RemoverContato() {
    const int indice = lstContatos->CheckedIndex();
    if (indice < 0 || indice >= FCliente.Contatos.size()) return;
    // Removes it from the working copy only; the database is not touched until "Concluir".
    FCliente.Contatos.removeAt(indice);
    mostrarContatos();
}

// Brings the user to the field that caused a refusal, changing tab and address if needed.
void TfrmCadCliente::focar(const TRecusaCliente& recusa) {
    QWidget* alvo = nullptr;
    switch (recusa.Campo) {
    case TCampoCliente::Nome:
        alvo = edtNome;
        break;
    case TCampoCliente::IE:
        alvo = edtIE;
        break;
    case TCampoCliente::Fone:
        alvo = edtFone;
        break;
    case TCampoCliente::Tipo:
        alvo = cbTipo;
        break;
    case TCampoCliente::Email:
        alvo = edtEmail;
        break;
    case TCampoCliente::CEP:
        alvo = edtCEP;
        break;
    case TCampoCliente::Rua:
        alvo = edtRua;
        break;
    case TCampoCliente::Numero:
        alvo = edtNumero;
        break;
    case TCampoCliente::Bairro:
        alvo = edtBairro;
        break;
    case TCampoCliente::Cidade:
        alvo = edtCidade;
        break;
    case TCampoCliente::Pais:
        alvo = edtPais;
        break;
    case TCampoCliente::Nenhum:
        // Returning here keeps the null target from reaching setFocus; a new enumerator needs a
        // case above for the same reason.
        return;
    }
    // Relies on the order of TCampoCliente: every address field must come at or after CEP and
    // every general field before it.
    const bool deEndereco = recusa.Campo >= TCampoCliente::CEP;
    // The tab and the address are selected first, so the field is on the visible page and shows
    // the refused address when it takes the focus.
    SelecionarAba(deEndereco ? abEnderecos : abDadosGerais);
    if (deEndereco) SelecionarEndereco(recusa.Endereco);
    alvo->setFocus();
}

// Validates, stores and closes, in that order; a refusal or an error returns early with the screen
// and the typed data untouched, so the user can correct and try again.
void TfrmCadCliente::acConcluirExecute() {
    const TRecusaCliente recusa = ValidarCliente(FCliente, FConfiguracao);
    if (!recusa.Mensagem.isEmpty()) {
        Mensagem(recusa.Mensagem);
        focar(recusa);
        return;
    }
    // A default for a value that has no field on this screen. It is filled in only when empty, so
    // an existing customer's freight type stays, and "1" serves when the setting is absent.
    if (FCliente.TipoFrete.isEmpty())
        FCliente.TipoFrete = FConfiguracao(QStringLiteral("CADASTRO_CLIENTE"),
                                           QStringLiteral("TIPO_FRETE_PADRAO"), QStringLiteral("1"));
    try {
        GravarCliente(FDb, FCliente);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    // Done only after the customer was stored. The working copy is empty from here on, although
    // the fields keep their text until the screen closes.
    FCliente.Limpar();
    QPointer<TfrmCadCliente> viva(this);
    // The screen closes when the user answers the message, by which time it may already be gone,
    // hence the QPointer.
    Mensagem(QStringLiteral("Cliente gravado."), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK},
             [viva](TMsgDlgBtn) {
                 if (viva) viva->fechar();
             });
}

void TfrmCadCliente::acExcluirExecute() {
    QPointer<TfrmCadCliente> viva(this);
    Mensagem(QStringLiteral("Esta operação irá excluir o cliente atual. Deseja continuar?"),
             TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [viva](TMsgDlgBtn botao) {
                 // Anything but an explicit yes, or a screen destroyed in the meantime, leaves the
                 // customer as it is.
                 if (!viva || botao != TMsgDlgBtn::mbYes) return;
                 try {
                     // Asked before anything is deleted; a non-empty text is the reason why the
                     // customer must stay. An AppError from either call is shown, and the screen
                     // stays open.
                     const QString recusa = RecusaExcluirCliente(viva->FDb, viva->FCliente.Codigo);
                     if (!recusa.isEmpty()) {
                         Mensagem(recusa);
                         return;
                     }
                     ExcluirCliente(viva->FDb, viva->FCliente.Codigo);
                 } catch (const AppError& e) {
                     Mensagem(e.mensagem(), TMsgDlgType::mtError);
                     return;
                 }
                 viva->FCliente.Limpar();
                 viva->fechar();
             });
}

void TfrmCadCliente::acVoltarExecute() {
    QPointer<TfrmCadCliente> viva(this);
    // Asked on every exit by this way, whether or not something was changed, since the screen
    // keeps no record of that.
    Mensagem(QStringLiteral("As alterações não salvas serão perdidas, deseja continuar?"),
             TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [viva](TMsgDlgBtn botao) {
                 if (viva && botao == TMsgDlgBtn::mbYes) viva->fechar();
             });
}

void TfrmCadCliente::fechar() {
    // Copied to a local before closing, so it can still be called if Close destroys the screen and
    // its members.
    const std::function<void()> aoFechar = AoFechar;
    Close(false);
    if (aoFechar) aoFechar();
}

void TfrmCadCliente::keyPressEvent(QKeyEvent* e) {
    // The back key takes the same path as "Voltar" and so asks before discarding changes.
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape)
        acVoltarExecute();
    else
        TfrmPadrao::keyPressEvent(e);
}

void TfrmCadCliente::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    dispor();
}

void TfrmCadCliente::dispor() {
    const QRect a = AreaCliente().adjusted(12, 8, -12, -8);
    // The margins take 24, so a client area 724 wide leaves 700 and gives two columns, while 723
    // leaves 699 and gives one.
    const bool largo = a.width() >= 700;
    lblTitulo->setGeometry(a.left(), a.top(), a.width(), 28);
    // The title ends at 28, the tabs run from 32 to 76 and the pages start at 84, which leaves 8
    // pixels between tabs and page.
    FAbas->setGeometry(a.left(), a.top() + 32, a.width(), 44);
    disporAbas(FAbas, BotoesAbas);
    FPaginas->setGeometry(a.left(), a.top() + 84, a.width(), a.height() - 84);
    FGerais->Dispor(largo ? 2 : 1);
    FFormEndereco->Dispor(largo ? 2 : 1);
    // Read after the stack was resized. What follows is placed in page coordinates that start at
    // 0, not in those of the screen.
    const QRect pagina = FPaginas->rect();
    FSeletorEnderecos->setGeometry(0, 0, pagina.width(), 40);
    disporAbas(FSeletorEnderecos, BotoesEnderecos);
    if (auto* r = FPaginaEnderecos->findChild<TVXScrollBox*>(QStringLiteral("rolagemEndereco")))
        r->setGeometry(0, 48, pagina.width(), pagina.height() - 48);
    // At most 160 each, and less where three would not fit: a page 376 wide gives (376 - 16) / 3 =
    // 120.
    const int larguraBotao = std::min(160, (pagina.width() - 16) / 3);
    int x = pagina.width();
    // Placed from the right edge leftwards, so on screen they read "Adicionar", "Remover",
    // "Alterar". At 376 wide they start at 256, 136 and 16, each 8 pixels narrower than its share
    // to leave a gap.
    for (TVXSpeedButton* b : {btnAlterarContato, btnRemoverContato, btnAdicionarContato}) {
        x -= larguraBotao;
        b->setGeometry(x, 0, larguraBotao - 8, 40);
    }
    lstContatos->setGeometry(0, 48, pagina.width(), pagina.height() - 48);
    cbTipoMapa->setGeometry(pagina.width() - 220, 0, 220, 40);
    mapLocalizacao->setGeometry(0, 48, pagina.width(), pagina.height() - 48);
}
