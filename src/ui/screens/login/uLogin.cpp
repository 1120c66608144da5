/*
 * Runs the login, from the typed user and password to an open factory with its main screen.
 * btnOKClick asks the session to log in, and the result leads to the factory list, a refresh of
 * the user, a choice of databases or a message. ExibirFabricas leads to abrirFabrica, which opens
 * the database, shows the menu and lets PreencherPessoa decide whether a first load or a
 * representative is needed. FOcupado blocks a second login or refresh while one runs. The dialogs
 * are created on first use and kept for later openings.
 */
#include "uLogin.h"

#include "DataModules.h"
#include "LoginTemplates.h"
#include "UsuarioValidator.h"
#include "app/AppError.h"
#include "login/LoginSession.h"
#include "screens/common/MaintenancePrompt.h"
#include "screens/common/OperationProgress.h"
#include "sync/CatalogRun.h"
#include "sync/RepresentativesLoad.h"
#include "toolkit/Aguarde.h"
#include "toolkit/CheckListView.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchComboBox.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/uDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The factory's logo as the list shows it; a factory without a readable logo shows its name.
QImage imagemFabrica(const TFabricaInfo& f) {
    // Empty or undecodable data gives a null image, which is what leads to the drawn name.
    QImage logo = QImage::fromData(f.Logo);
    if (!logo.isNull()) return logo;
    QImage nome(600, 160, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the text is painted.
    nome.fill(Qt::transparent);
    QPainter p(&nome);
    p.setPen(Theme::text);
    p.setFont(Theme::font(44, true));
    p.drawText(nome.rect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, f.Fabrica);
    return nome;
}

TVXSpeedButton* botao(QWidget* pai, const QString& texto, const QString& nome,
                      TVXSpeedButton::TEstilo estilo) {
    auto* b = new TVXSpeedButton(texto, estilo, pai);
    b->setObjectName(nome);
    b->setMinimumHeight(48);
    // Only the primary style is bold. The three smaller buttons get their own font after this.
    b->setFont(Theme::font(17, estilo == TVXSpeedButton::TEstilo::Primario));
    return b;
}

TVXLabel* rotulo(QWidget* pai, const QString& texto) {
    auto* l = new TVXLabel(texto, pai);
    l->setFont(Theme::font(15));
    l->setStyleSheet(QStringLiteral("color: #696969; background: transparent"));
    return l;
}
} // namespace

TfrmLogin::TfrmLogin(LoginSession& sessao, QWidget* parent)
    : TfrmPadrao(parent)
    , FSessao(sessao) {
    setObjectName(QStringLiteral("frmLogin"));
    // The application's colours, not those of the window that hosts the screen.
    setPalette(QApplication::palette());
    setAutoFillBackground(true);
    // Has to run before btnProxyClick loads layProxy by name.
    RegistrarModelosLogin();
    rectTit->hide();

    layLogin = new RectangleWidget(MainLayout, Qt::white);
    layLogin->setObjectName(QStringLiteral("layLogin"));
    layLogin->Radius = 16;
    layLogin->Stroke = QColor(0xFFDADFE3);
    auto* caixa = new QVBoxLayout(layLogin);
    caixa->setContentsMargins(36, 28, 36, 24);
    caixa->setSpacing(8);
    auto* logo = new TVXImage(layLogin);
    logo->setObjectName(QStringLiteral("imgLogoTitulo"));
    logo->SetBitmap(BitmapRecurso(QStringLiteral("logo")));
    logo->setFixedHeight(80);
    caixa->addWidget(logo);
    caixa->addSpacing(10);

    caixa->addWidget(rotulo(layLogin, QStringLiteral("Usuário (CNPJ)")));
    cbUsuario = new TouchComboBox(layLogin);
    cbUsuario->setObjectName(QStringLiteral("cbUsuario"));
    cbUsuario->lineEdit()->setObjectName(QStringLiteral("edtUsuario"));
    // The combo box owns the validator, which cleans the CNPJ as it is typed or pasted.
    cbUsuario->setValidator(new UsuarioValidator(cbUsuario));
    cbUsuario->setMinimumHeight(48);
    cbUsuario->setFont(Theme::font(18));
    caixa->addWidget(cbUsuario);

    caixa->addWidget(rotulo(layLogin, QStringLiteral("Senha")));
    edtSenha = new TouchLineEdit(layLogin);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setMinimumHeight(48);
    edtSenha->setFont(Theme::font(18));
    caixa->addWidget(edtSenha);
    caixa->addSpacing(12);

    btnOK =
        botao(layLogin, QStringLiteral("Entrar"), QStringLiteral("btnOK"), TVXSpeedButton::TEstilo::Primario);
    caixa->addWidget(btnOK);
    auto* linha = new QHBoxLayout;
    btnAtualizar = botao(layLogin, QStringLiteral("Atualizar"), QStringLiteral("btnAtualizar"),
                         TVXSpeedButton::TEstilo::Plano);
    btnProxy = botao(layLogin, QStringLiteral("Configurações"), QStringLiteral("btnProxy"),
                     TVXSpeedButton::TEstilo::Plano);
    btnLimpar = botao(layLogin, QStringLiteral("Limpar dados"), QStringLiteral("btnLimpar"),
                      TVXSpeedButton::TEstilo::Plano);
    btnLimpar->setToolTip(QStringLiteral("Limpar dados"));
    for (auto* b : {btnAtualizar, btnProxy, btnLimpar}) {
        b->setFont(Theme::font(15));
        linha->addWidget(b);
    }
    caixa->addLayout(linha);

    lblVersao = new TVXLabel(MainLayout);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setFont(Theme::font(13));
    lblVersao->setAlignment(Qt::AlignCenter);
    lblVersao->setStyleSheet(QStringLiteral("color: #696969; background: transparent"));

    setTabOrder(cbUsuario, edtSenha);
    setTabOrder(edtSenha, btnOK);
    connect(btnOK, &QAbstractButton::clicked, this, &TfrmLogin::btnOKClick);
    // The busy check sits here and not in btnAtualizarClick, which btnOKClick also calls directly
    // after clearing FOcupado.
    connect(btnAtualizar, &QAbstractButton::clicked, this, [this] {
        if (!FOcupado) btnAtualizarClick();
    });
    connect(btnProxy, &QAbstractButton::clicked, this, &TfrmLogin::btnProxyClick);
    connect(btnLimpar, &QAbstractButton::clicked, this, &TfrmLogin::btnLimparClick);
    connect(cbUsuario, &QComboBox::currentIndexChanged, this, &TfrmLogin::usuarioEscolhido);
    // The combo box and its inner edit are separate objects and either may receive the key, so
    // both are filtered. The casts give the list a single element type.
    for (QObject* campo : {static_cast<QObject*>(cbUsuario), static_cast<QObject*>(cbUsuario->lineEdit()),
                           static_cast<QObject*>(edtSenha)})
        campo->installEventFilter(this);

    // Earlier versions kept remembered passwords in clear: seal them now.
    try {
        FSessao.Instalacao().ProtegerSenhasAntigas();
    } catch (const AppError& e) {
        // A failure is only logged; the passwords stay as they were and the screen still opens.
        qWarning().noquote() << "Senhas lembradas não protegidas:" << e.mensagem();
    }
    // Comes before the remembered login is filled in, because with false it empties the user
    // field.
    recarregarHistorico(false);
    const TConfigInstalacao config = FSessao.Instalacao().Ler();
    cbUsuario->setEditText(config.LoginUsuario);
    edtSenha->setText(config.LoginSenha);
    // The text is set in showEvent, each time the screen appears.
    lblVersao->clear();
    ExibirTela(this);
}

TfrmLogin::~TfrmLogin() = default;

// This and the three accessors below return null until their dialog has been opened once.
TImageItemListDialog* TfrmLogin::ListaFabricas() const {
    return FListaFabricas;
}
TPopDialog* TfrmLogin::DialogoConfiguracoes() const {
    return FConfiguracoes;
}
TItemListDialog* TfrmLogin::DialogoBancos() const {
    return FBancos;
}
TItemListDialog* TfrmLogin::DialogoRepresentantes() const {
    return FRepresentantes;
}

void TfrmLogin::showEvent(QShowEvent* e) {
    TfrmPadrao::showEvent(e);
    lblVersao->setText(QStringLiteral("versão ") + FSessao.Versao());
}

void TfrmLogin::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    const QRect area = AreaCliente();
    // At most 460 wide with 16 pixels free on each side: an area of 1024 gives 460, one of 400
    // gives 368.
    const int largura = qMin(460, area.width() - 32);
    // The height follows the contents but leaves 60 pixels of the area free, which keeps room for
    // the version line at the bottom.
    const int altura = qMin(layLogin->sizeHint().height() + 20, area.height() - 60);
    // The box sits 10 pixels above the middle, but at least 16 from the top: height 500 in an area
    // of 700 gives an offset of 90.
    layLogin->setGeometry(area.center().x() - largura / 2,
                          area.top() + qMax(16, (area.height() - altura) / 2 - 10), largura, altura);
    lblVersao->setGeometry(area.left(), area.bottom() - 34, area.width(), 24);
}

void TfrmLogin::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // While the factory list has replaced the login box, Enter is swallowed and starts no
        // login.
        if (layLogin->isVisible()) btnOKClick();
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}

bool TfrmLogin::eventFilter(QObject* alvo, QEvent* evento) {
    // Enter in a field is the screen's Enter, taken here before the field or the drop-down act on it, so the
    // login runs once.
    if (evento->type() == QEvent::KeyPress &&
        (alvo == cbUsuario || alvo == cbUsuario->lineEdit() || alvo == edtSenha)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            keyPressEvent(tecla);
            return true;
        }
    }
    return TfrmPadrao::eventFilter(alvo, evento);
}

// Refills the drop-down with the remembered CNPJs. With true the text in the field survives; with
// false the field ends up empty.
void TfrmLogin::recarregarHistorico(bool selecionarUltimo) {
    // Read first, because clear() also empties the edit field.
    const QString texto = cbUsuario->currentText();
    // Refilling changes the current index. Without this flag usuarioEscolhido would take that for
    // a choice and could overwrite the typed password.
    FRecarregando = true;
    cbUsuario->clear();
    try {
        cbUsuario->addItems(FSessao.Instalacao().CNPJsLembrados());
    } catch (const AppError&) {
        // An unreadable history only leaves the drop-down empty.
    }
    // Adding items to an empty combo box selects the first one; this undoes it, so no CNPJ is
    // picked on the user's behalf.
    cbUsuario->setCurrentIndex(-1);
    cbUsuario->setEditText(selecionarUltimo ? texto : QString());
    FRecarregando = false;
}

void TfrmLogin::usuarioEscolhido(int indice) {
    if (FRecarregando || indice < 0) return;
    const QString senha = FSessao.Instalacao().SenhaLembrada(cbUsuario->itemText(indice));
    // A CNPJ without a remembered password leaves the password field as it is.
    if (!senha.isEmpty()) edtSenha->setText(senha);
}

void TfrmLogin::lembrarLogin() {
    FSessao.LembrarLogin(cbUsuario->currentText(), edtSenha->text());
    // Reloaded so that the drop-down matches what the session has just stored; the user stays in
    // the field.
    recarregarHistorico(true);
}

void TfrmLogin::btnOKClick() {
    if (FOcupado) return;
    try {
        // Comes before the field checks, so a failure here is reported even when the fields are
        // empty.
        FSessao.SincronizarProxy();
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    if (cbUsuario->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o usuário"));
        return;
    }
    if (edtSenha->text().isEmpty()) {
        Mensagem(QStringLiteral("Informe a senha"));
        return;
    }
    // Set before the call, so another Enter or click meanwhile returns at the top.
    FOcupado = true;
    ExibirAguarde(MainLayout, QStringLiteral("Aguarde. Validando o usuário."));
    // Stays Rejeitado when Login throws. Even an exception with an empty message then reaches the
    // default branch and is reported.
    int resultado = LoginSession::Rejeitado;
    QString erro;
    try {
        resultado = FSessao.Login(cbUsuario->currentText().trimmed(), edtSenha->text());
    } catch (const AppError& e) {
        // The text is kept and shown later, so the indicator closes and FOcupado is cleared on
        // both paths.
        erro = e.mensagem();
    }
    FecharAguarde();
    FOcupado = false;
    if (!erro.isEmpty()) {
        Mensagem(erro, TMsgDlgType::mtError);
        return;
    }
    switch (resultado) {
    case LoginSession::ListarFabricas:
        ExibirFabricas(MainLayout);
        break;
    case LoginSession::Atualizar:
        // FOcupado is already false again; the refresh sets it anew for its own run.
        btnAtualizarClick();
        break;
    case LoginSession::BancosOferecidos:
        escolherBancos(FBancosOferecidos);
        break;
    default:
        // The message also depends on whether the proxy is active, which is read from the stored
        // configuration.
        Mensagem(LoginSession::MensagemLogin(resultado, FSessao.Instalacao().Ler().ProxyAtivo),
                 TMsgDlgType::mtError);
    }
}

void TfrmLogin::btnAtualizarClick() {
    const QString usuario = cbUsuario->currentText().trimmed();
    const QString senha = edtSenha->text();
    if (usuario.isEmpty() || senha.isEmpty()) {
        // With both fields empty only the user is asked for.
        Mensagem(usuario.isEmpty() ? QStringLiteral("Informe o usuário") : QStringLiteral("Informe a senha"));
        return;
    }
    FOcupado = true;
    ExibirAguarde(MainLayout, QStringLiteral("Atualizando as configurações do usuário"));
    // The result arrives through a callback, which may outlive the screen. The QPointer turns null
    // when the screen is destroyed, and the callback then does nothing.
    QPointer<TfrmLogin> self(this);
    FSessao.AtualizarUsuario(usuario, senha, [self](bool concluido) {
        if (!self) return;
        FecharAguarde();
        self->FOcupado = false;
        // The login is remembered whether the refresh succeeded or not.
        self->lembrarLogin();
        if (concluido)
            self->ExibirFabricas(self->MainLayout);
        else
            Mensagem(QStringLiteral("Erro ao executar"), TMsgDlgType::mtError);
    });
}

void TfrmLogin::ExibirFabricas(QWidget* DialogParent) {
    // The login box gives way to the list. The failure paths and the cancel button below have to
    // show it again, or the user is left without it.
    layLogin->hide();
    if (!FListaFabricas) {
        FListaFabricas = new TImageItemListDialog(DialogParent);
        FListaFabricas->setObjectName(QStringLiteral("dlgFabricas"));
        FListaFabricas->setWindowSize(476, 280);
        FListaFabricas->setTitle(QStringLiteral("Selecione a representada"));
        FListaFabricas->setShadow(false);
        FListaFabricas->setImagemTitulo(BitmapRecurso(QStringLiteral("logo")), 120, 20);
        // ValorMarcado returns the text given to AddItem, here the factory's code, which
        // abrirFabrica expects.
        FListaFabricas->setOnOKClick([this] { abrirFabrica(FListaFabricas->ValorMarcado()); });
        FListaFabricas->setOnCancelClick([this] {
            MostrarLogin();
            FListaFabricas->setIsOpen(false);
        });
    } else {
        // The same dialog serves later calls: it moves to the given parent and drops its old rows,
        // which would otherwise appear twice.
        FListaFabricas->SetLayout(DialogParent);
        FListaFabricas->RemoveItems();
    }
    try {
        // The list is loaded again at each showing, before Fabricas and IndiceInicial are read.
        FSessao.RecarregarFabricas();
    } catch (const AppError& e) {
        MostrarLogin();
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    const QList<TFabricaInfo>& fabricas = FSessao.Fabricas();
    for (const TFabricaInfo& f : fabricas)
        FListaFabricas->AddItem(imagemFabrica(f), QString::number(f.Codigo));
    // An empty list has no row to check, so the initial mark is skipped.
    if (!fabricas.isEmpty()) FListaFabricas->List->setChecked(FSessao.IndiceInicial(), true);
    // Reached once the factories were read without an error, even when there are none.
    lembrarLogin();
    if (fabricas.isEmpty()) {
        MostrarLogin();
        try {
            FSessao.ForcarAtualizacao();
        } catch (const AppError&) {
            // The refresh is forced only for convenience; the message below is what matters.
        }
        Mensagem(QStringLiteral("Erro ao listar as empresas representadas."), TMsgDlgType::mtError);
        return;
    }
    // With a single factory there is nothing to choose: it opens directly and the list does not
    // pop up.
    if (fabricas.size() == 1) {
        abrirFabrica(QString::number(fabricas.first().Codigo));
        return;
    }
    FListaFabricas->Popup();
}

void TfrmLogin::abrirFabrica(const QString& codigo) {
    // The menu is created with the first factory and reused for later ones; PrepararMenu adapts it
    // each time.
    if (!FPrincipal) FPrincipal = CriarMenu();
    ExibirAguarde(MainLayout, QStringLiteral("Aguarde. Abrindo a base de dados."));
    bool aberta = false;
    QString erro;
    try {
        aberta = FSessao.SelecionarFabrica(codigo);
    } catch (const AppError& e) {
        // Kept until the indicator is closed, so the message does not appear together with it.
        erro = e.mensagem();
    }
    FecharAguarde();
    if (!erro.isEmpty()) {
        // Back to the login, where repair and clearing the data are.
        if (FListaFabricas) FListaFabricas->setIsOpen(false);
        MostrarLogin();
        Mensagem(erro, TMsgDlgType::mtError);
        return;
    }
    if (!aberta) return;
    // Needs the selection above to have succeeded, since it reads the session's current factory.
    PrepararMenu(FSessao.FabricaAtual());
    if (FListaFabricas) FListaFabricas->setIsOpen(false);
    ExibirTela(FPrincipal);
    // Comes last because the dialogs it may open are placed on the main screen, FPrincipal.
    PreencherPessoa();
}

void TfrmLogin::PreencherPessoa() {
    const TFabricaInfo& f = FSessao.FabricaAtual();
    LoginSession::TPreenchimento r;
    try {
        // The answer says whether the person's data is complete, has to be loaded first, or needs
        // a representative to be picked.
        r = FSessao.PreencherRepres(f.CodRepresFabrica, f.Tipo);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    switch (r) {
    case LoginSession::TPreenchimento::Preenchido:
        return;
    case LoginSession::TPreenchimento::ImportarCatalogo:
        // The load starts from the message's callback, so only once the user has answered it.
        Mensagem(MensagemImportacao, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK},
                 [this](TMsgDlgBtn) { CarregarPessoa(); });
        return;
    case LoginSession::TPreenchimento::EscolherRepresentante:
        ExibirRepresentantes();
        return;
    }
}

// The person's first load: its records from the gateway, then the catalogue, in one progress dialog over
// the main screen. A manager whose factory has representatives picks one at the end.
void TfrmLogin::CarregarPessoa() {
    // A copy, because the lambdas below run later, after this function has returned, and must keep
    // working for the same factory.
    const TFabricaInfo f = FSessao.FabricaAtual();
    // The second stage, started only after the person's records have arrived. It reuses the
    // progress dialog of the first.
    const auto catalogo = [this, f](TProgressDialog* dialogo) {
        LoginSession::TPreenchimento r;
        try {
            // Asked again now that the records are loaded; the new answer decides whether a
            // representative is picked at the end.
            r = FSessao.PreencherRepres(f.CodRepresFabrica, f.Tipo);
        } catch (const AppError& e) {
            // The dialog is closed here because no import follows that could go on using it.
            dialogo->Fechar();
            Mensagem(e.mensagem(), TMsgDlgType::mtError);
            return;
        }
        // The result of the import is ignored: the choice of representative is offered after a
        // failed catalogue too.
        ImportarCatalogo(*dmGlobal, *dmServices, dialogo, [this, r](bool) {
            if (r == LoginSession::TPreenchimento::EscolherRepresentante) ExibirRepresentantes();
        });
    };
    AbrirProgresso(FPrincipal->MainLayout, QStringLiteral("Buscando informações no servidor"),
                   [f, catalogo](TProgressDialog* dialogo) {
                       ImportarRepres(*dmGlobal, *dmServices, f.CodRepresFabrica, f.Tipo, dialogo,
                                      [dialogo, catalogo](bool carregado) {
                                          // Without the person's records the catalogue import does
                                          // not start.
                                          if (carregado) catalogo(dialogo);
                                      });
                   });
}

// Needs FPrincipal, which abrirFabrica creates, as the dialog lies over the main screen.
void TfrmLogin::ExibirRepresentantes() {
    if (!FRepresentantes) {
        FRepresentantes = new TItemListDialog(FPrincipal->MainLayout);
        FRepresentantes->setObjectName(QStringLiteral("dlgRepresentantes"));
        FRepresentantes->setTitle(QStringLiteral("Selecione o representante"));
        FRepresentantes->setWindowSize(476, 400);
        FRepresentantes->setOnOKClick([this] {
            // The rows carry the representative's code as text, so it is turned back into a number
            // here.
            FSessao.EscolherRepresentante(FRepresentantes->ValorMarcado().toInt());
            FRepresentantes->setIsOpen(false);
        });
        // Without a representative the factory is not used: the menu closes and the choice of
        // factory starts again.
        FRepresentantes->setOnCancelClick([this] {
            FRepresentantes->setIsOpen(false);
            FPrincipal->Close(true);
            ExibirFabricas(MainLayout);
        });
    }
    // Filled anew at each opening, since the representatives depend on the current factory.
    FRepresentantes->RemoveItems();
    for (const auto& r : FSessao.Representantes())
        FRepresentantes->AddItem(r.Nome, QString::number(r.Codigo));
    FRepresentantes->Popup();
}

void TfrmLogin::MostrarLogin() {
    layLogin->show();
}

void TfrmLogin::TrocarFabrica() {
    if (!FSessao.PodeTrocarFabrica()) {
        Mensagem(QStringLiteral("Não existem outras fábricas para alternar."));
        return;
    }
    // The list is put up on this screen before the menu closes, so it is there when the screen
    // comes back into view.
    ExibirFabricas(MainLayout);
    if (FPrincipal) FPrincipal->Close(true);
}

void TfrmLogin::Logout() {
    MostrarLogin();
    // There is no menu until a factory has been opened, hence the check.
    if (FPrincipal) FPrincipal->Close(true);
}

void TfrmLogin::escolherBancos(const QList<TBancoOferecido>& bancos) {
    if (!FBancos) {
        FBancos = new TItemListDialog(MainLayout);
        FBancos->setObjectName(QStringLiteral("dlgBancos"));
        FBancos->setTitle(QStringLiteral("Pesquisar Banco de dados"));
        FBancos->setWindowSize(476, 400);
        // Several databases can be ticked and are downloaded in one run.
        FBancos->MultSelect = true;
        FBancos->setOnCancelClick([this] { FBancos->setIsOpen(false); });
        FBancos->setOnOKClick([this] {
            // The codes are collected before the dialog closes and copied into the progress
            // callback, which then no longer depends on the rows.
            QStringList codigos;
            for (int i : FBancos->List->CheckedIndexes())
                codigos.append(FBancos->List->Row(i)->Valor);
            FBancos->setIsOpen(false);
            // OK with nothing ticked only closes the dialog.
            if (codigos.isEmpty()) return;
            AbrirProgresso(MainLayout, QString(), [this, codigos](TProgressDialog* dialogo) {
                // Only success is announced here.
                if (FSessao.BaixarBancos(codigos, dialogo))
                    Mensagem(QStringLiteral("Banco de dados baixado."), TMsgDlgType::mtInformation);
            });
        });
    }
    FBancos->RemoveItems();
    // A database without a name is listed by its code; the row's value is the code in both cases,
    // as the download needs it.
    for (const TBancoOferecido& b : bancos)
        FBancos->AddItem(b.Nome.isEmpty() ? b.Codigo : b.Nome, b.Codigo);
    FBancos->Popup();
}

// Builds the settings dialog once, then fills it from the stored configuration at every opening,
// so edits that were cancelled do not come back.
void TfrmLogin::btnProxyClick() {
    if (!FConfiguracoes) {
        FConfiguracoes = new TPopDialog(MainLayout);
        FConfiguracoes->setObjectName(QStringLiteral("dlgConfiguracoes"));
        FConfiguracoes->setTitle(QStringLiteral("Configurações"));
        FConfiguracoes->setWindowSize(350, 520);
        QWidget* conteudo = FConfiguracoes->CarregarModelo(QStringLiteral("layProxy"));
        auto* historico = BuscarControle<QCheckBox>(conteudo, QStringLiteral("chkHistorico"));
        auto* salvarSenha = BuscarControle<QCheckBox>(conteudo, QStringLiteral("chkSalvarSenha"));
        // A password can be remembered only along with the user history: switching the history off
        // also unticks and disables the password box.
        connect(historico, &QCheckBox::toggled, salvarSenha, [salvarSenha](bool ligado) {
            if (!ligado) salvarSenha->setChecked(false);
            salvarSenha->setEnabled(ligado);
        });
        // No validator on the port: any text can be typed, and PortaDoTexto converts it on OK.
        BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtPorta"))->setValidator(nullptr);
        connect(BuscarControle<TVXSpeedButton>(conteudo, QStringLiteral("btnReparar")),
                &QAbstractButton::clicked, this, &TfrmLogin::reparar);
        connect(BuscarControle<TVXSpeedButton>(conteudo, QStringLiteral("btnScripts")),
                &QAbstractButton::clicked, this, &TfrmLogin::abrirScripts);
        FConfiguracoes->setOnCancelClick([this] {
            EsconderTeclado();
            FConfiguracoes->setIsOpen(false);
        });
        FConfiguracoes->setOnOKClick([this, conteudo] {
            // Starts from defaults and sets only what the dialog shows; the proxy's user and
            // password go to GravarConfiguracoes separately.
            TConfigInstalacao c;
            c.ProxyServidor =
                BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtServidor"))->text().trimmed();
            c.ProxyPorta =
                PortaDoTexto(BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtPorta"))->text());
            c.ProxyAtivo = BuscarControle<QCheckBox>(conteudo, QStringLiteral("chkAtivo"))->isChecked();
            c.LoginHistorico =
                BuscarControle<QCheckBox>(conteudo, QStringLiteral("chkHistorico"))->isChecked();
            c.LoginHistoricoSenha =
                BuscarControle<QCheckBox>(conteudo, QStringLiteral("chkSalvarSenha"))->isChecked();
            try {
                FSessao.GravarConfiguracoes(
                    c, BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtUsuarioProxy"))->text(),
                    BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtSenhaProxy"))->text());
            } catch (const AppError& e) {
                Mensagem(e.mensagem(), TMsgDlgType::mtError);
                // The dialog stays open with what was typed, so the user can correct it and try
                // again.
                return;
            }
            // With the history switched off the user field is emptied as well; otherwise the
            // reload keeps its text.
            if (!c.LoginHistorico) {
                cbUsuario->setEditText(QString());
                recarregarHistorico(false);
            } else {
                recarregarHistorico(true);
            }
            EsconderTeclado();
            FConfiguracoes->setIsOpen(false);
        });
    }
    // Finds the template's root by the name raiz gave it, since the pointer from the first opening
    // was local to that block.
    QWidget* conteudo = FConfiguracoes->findChild<QWidget*>(QStringLiteral("layProxy"));
    TConfigInstalacao c;
    try {
        c = FSessao.Instalacao().Ler();
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        // With an unreadable configuration the dialog does not open, so defaults cannot be saved
        // over the stored values by mistake.
        return;
    }
    BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtServidor"))->setText(c.ProxyServidor);
    BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtPorta"))->setText(QString::number(c.ProxyPorta));
    // The proxy's user and password are not shown again; both fields start empty at each opening.
    BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtUsuarioProxy"))->clear();
    BuscarControle<QLineEdit>(conteudo, QStringLiteral("edtSenhaProxy"))->clear();
    BuscarControle<QCheckBox>(conteudo, QStringLiteral("chkAtivo"))->setChecked(c.ProxyAtivo);
    auto* historico = BuscarControle<QCheckBox>(conteudo, QStringLiteral("chkHistorico"));
    auto* salvarSenha = BuscarControle<QCheckBox>(conteudo, QStringLiteral("chkSalvarSenha"));
    historico->setChecked(c.LoginHistorico);
    // A stored password option counts only with the history on: history off and password on shows
    // an unticked box.
    salvarSenha->setChecked(c.LoginHistorico && c.LoginHistoricoSenha);
    // Set explicitly because toggled fires only on a change; if the history box already had this
    // state, the handler above did not run.
    salvarSenha->setEnabled(c.LoginHistorico);
    FConfiguracoes->Popup();
}

void TfrmLogin::reparar() {
    FConfiguracoes->setIsOpen(false);
    ExibirAguarde(MainLayout, QStringLiteral("Aguarde. Efetuando a manutenção."));
    // The callback captures nothing from the screen, so it does not depend on the screen still
    // existing. An empty text means there was no error to show.
    FSessao.Reparar([](const QString& erro) {
        FecharAguarde();
        if (!erro.isEmpty()) Mensagem(erro, TMsgDlgType::mtError);
    });
}

void TfrmLogin::abrirScripts() {
    // The prompt is created once and opened again on later presses.
    if (!FScripts) {
        FScripts = CriarPromptManutencao(MainLayout, QStringLiteral("Scripts"));
        FScripts->setObjectName(QStringLiteral("dlgScripts"));
    }
    FScripts->Popup();
}

void TfrmLogin::btnLimparClick() {
    Mensagem(
        QStringLiteral(
            "Esta operação irá excluir todas as bases de dados e o banco gerenciador. Deseja continuar?"),
        TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn botao) {
            // Any answer other than Yes leaves the data untouched.
            if (botao != TMsgDlgBtn::mbYes) return;
            try {
                FSessao.LimparDados();
            } catch (const AppError& e) {
                Mensagem(e.mensagem(), TMsgDlgType::mtError);
            }
            // Runs after a failure too, so the drop-down shows whatever history is left. The typed
            // user stays in the field.
            recarregarHistorico(true);
        });
}
