/*
 * Builds the widget trees of the login area's dialogs and registers each builder under its
 * template name. Every builder starts from raiz, which supplies a named root with a vertical
 * layout, and fills it with rows from CampoComRotulo, check boxes and buttons. The object names
 * are the contract with the screens: they look controls up by these strings, so renaming one here
 * breaks the lookup there without a compile error. Registration has to come before a dialog asks
 * for a template.
 */
#include "LoginTemplates.h"

#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/uLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QCheckBox* caixa(QWidget* pai, const QString& texto, const QString& nome) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setFont(Theme::font(15));
    c->setMinimumHeight(32);
    return c;
}

// The vertical layout is installed here, so callers can add to g->layout() straight away.
QGroupBox* grupo(QWidget* pai, const QString& titulo) {
    auto* g = new QGroupBox(titulo, pai);
    g->setFont(Theme::font(15, true));
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(10, 6, 10, 8);
    l->setSpacing(6);
    return g;
}

// The root carries the template's own name, which lets a screen find it again inside its dialog,
// as TfrmLogin does with layProxy.
QWidget* raiz(QWidget* pai, const QString& nome) {
    auto* w = new QWidget(pai);
    w->setObjectName(nome);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(14, 10, 14, 10);
    l->setSpacing(8);
    return w;
}

QWidget* layProxy(QWidget* pai) {
    QWidget* w = raiz(pai, QStringLiteral("layProxy"));
    // Tighter than the margins and spacing raiz sets, because this template holds the most
    // controls.
    w->layout()->setContentsMargins(12, 6, 12, 6);
    w->layout()->setSpacing(4);
    auto* proxy = grupo(w, QStringLiteral("Proxy"));
    proxy->layout()->addWidget(
        CampoComRotulo(proxy, QStringLiteral("Servidor"), QStringLiteral("edtServidor")));
    proxy->layout()->addWidget(CampoComRotulo(proxy, QStringLiteral("Porta"), QStringLiteral("edtPorta")));
    proxy->layout()->addWidget(
        CampoComRotulo(proxy, QStringLiteral("Usuário"), QStringLiteral("edtUsuarioProxy")));
    proxy->layout()->addWidget(
        CampoComRotulo(proxy, QStringLiteral("Senha"), QStringLiteral("edtSenhaProxy"), true));
    proxy->layout()->addWidget(caixa(proxy, QStringLiteral("Ativo"), QStringLiteral("chkAtivo")));
    w->layout()->addWidget(proxy);

    auto* login = grupo(w, QStringLiteral("Login"));
    login->layout()->addWidget(
        caixa(login, QStringLiteral("Salvar histórico de usuário"), QStringLiteral("chkHistorico")));
    login->layout()->addWidget(
        caixa(login, QStringLiteral("Salvar senha de usuário"), QStringLiteral("chkSalvarSenha")));
    w->layout()->addWidget(login);

    auto* manutencao = grupo(w, QStringLiteral("Manutenção"));
    auto* texto = new TVXLabel(
        QStringLiteral("Efetue a manutenção caso tenha dificuldades em acessar o sistema."), manutencao);
    texto->setWordWrap(true);
    texto->setFont(Theme::font(14));
    manutencao->layout()->addWidget(texto);
    auto* botoes = new QHBoxLayout;
    // Each pair is the visible text and the object name; TfrmLogin connects the two buttons by
    // those names.
    for (const auto& [rotulo, nome] : {std::pair{QStringLiteral("Reparar"), QStringLiteral("btnReparar")},
                                       std::pair{QStringLiteral("Scripts"), QStringLiteral("btnScripts")}}) {
        auto* b = new TVXSpeedButton(rotulo, TVXSpeedButton::TEstilo::Plano, manutencao);
        b->setObjectName(nome);
        b->setMinimumHeight(40);
        botoes->addWidget(b);
    }
    // addLayout belongs to the box layouts, not to QLayout. The cast holds because grupo installs
    // a QVBoxLayout.
    static_cast<QVBoxLayout*>(manutencao->layout())->addLayout(botoes);
    w->layout()->addWidget(manutencao);
    // The stretch takes the spare height, so the groups stay together at the top.
    static_cast<QVBoxLayout*>(w->layout())->addStretch();
    // Eleven controls share the dialog's fixed height: compact fields and boxes.
    for (auto* campo : w->findChildren<QLineEdit*>())
        campo->setFixedHeight(32);
    // Lowers the 32 pixels given by caixa to 26. These passes run last because findChildren sees
    // only controls that already exist. Inside the loop the variable hides the function of the
    // same name.
    for (auto* caixa : w->findChildren<QCheckBox*>())
        caixa->setMinimumHeight(26);
    // Replaces the margins and spacing from grupo, saving 4 pixels of margin per group.
    for (auto* g : w->findChildren<QGroupBox*>()) {
        g->layout()->setContentsMargins(10, 4, 10, 6);
        g->layout()->setSpacing(4);
    }
    return w;
}

QWidget* layScripts(QWidget* pai) {
    QWidget* w = raiz(pai, QStringLiteral("layScripts"));
    w->layout()->addWidget(
        CampoComRotulo(w, QStringLiteral("Informe o código de Manutenção"), QStringLiteral("edtCodigo")));
    return w;
}

QWidget* layCPF(QWidget* pai) {
    QWidget* w = raiz(pai, QStringLiteral("layCPF"));
    w->layout()->addWidget(CampoComRotulo(w, QStringLiteral("CPF/CNPJ"), QStringLiteral("edtCnpj")));
    return w;
}

QWidget* layAlterarSenha(QWidget* pai) {
    QWidget* w = raiz(pai, QStringLiteral("layAlterarSenha"));
    w->layout()->setSpacing(2);
    w->layout()->addWidget(
        CampoComRotulo(w, QStringLiteral("Senha Atual:"), QStringLiteral("edtSenhaAtual"), true));
    w->layout()->addWidget(
        CampoComRotulo(w, QStringLiteral("Nova Senha:"), QStringLiteral("edtNovaSenha"), true));
    w->layout()->addWidget(
        CampoComRotulo(w, QStringLiteral("Confirmar Senha:"), QStringLiteral("edtConfirmarSenha"), true));
    return w;
}
} // namespace

// Returns the whole row, not the field; the field is reached through its object name. The row owns
// the label and the field.
QWidget* CampoComRotulo(QWidget* pai, const QString& rotulo, const QString& nome, bool senha) {
    auto* linha = new QWidget(pai);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    auto* r = new TVXLabel(rotulo, linha);
    r->setFont(Theme::font(14));
    // Labels up to 120 pixels wide get the same width, so the fields below one another start at
    // the same place.
    r->setMinimumWidth(120);
    auto* campo = new TouchLineEdit(linha);
    campo->setObjectName(nome);
    if (senha) campo->setEchoMode(QLineEdit::Password);
    l->addWidget(r);
    // Only the field has a stretch factor, so it takes the extra width.
    l->addWidget(campo, 1);
    return linha;
}

// The TfrmLogin constructor calls this before it can open its settings dialog, which loads
// layProxy by name.
void RegistrarModelosLogin() {
    frmLayout().Registrar(QStringLiteral("layProxy"), layProxy);
    frmLayout().Registrar(QStringLiteral("layScripts"), layScripts);
    frmLayout().Registrar(QStringLiteral("layAlterarSenha"), layAlterarSenha);
    frmLayout().Registrar(QStringLiteral("layCPF"), layCPF);
}
