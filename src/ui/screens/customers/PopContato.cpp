/*
 * Edits one contact in a dialog and hands the result to a callback, without touching the caller's
 * list. Editar copies the contact into FContato and the fields; the department is written back as
 * soon as it is picked, the other fields only in confirmar. The dialog closes on OK only if
 * VerificarContato accepts the contact against the others. Conexao must be set before the
 * department field is tapped, since the picker is opened with it.
 */
#include "PopContato.h"

#include "customers/CustomerRules.h"
#include "screens/common/EscolhaPesquisa.h"
#include "toolkit/Mensagem.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>

namespace {
TouchLineEdit* campo(QWidget* pai, const char* nome) {
    auto* c = new TouchLineEdit(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumHeight(40);
    c->setFont(Theme::font(15));
    return c;
}
} // namespace

TPopContato::TPopContato(QWidget* AOwner)
    : TPopDialog(AOwner)
    , edtDepartamento(campo(RectContents, "edtDepartamento"))
    , edtNome(campo(RectContents, "edtNome"))
    , edtFone(campo(RectContents, "edtFone"))
    , edtEmail(campo(RectContents, "edtEmail"))
    , chkEnviarNf(new QCheckBox(QStringLiteral("Enviar NF-e por e-mail"), RectContents)) {
    setObjectName(QStringLiteral("popContato"));
    setTitle(QStringLiteral("Cadastro de Contatos"));
    setWindowSize(460, 300);
    // The department cannot be typed, because it needs a code as well as a name; the event filter
    // turns a tap on the field into the picker.
    edtDepartamento->setReadOnly(true);
    edtDepartamento->installEventFilter(this);
    chkEnviarNf->setObjectName(QStringLiteral("chkEnviarNf"));
    chkEnviarNf->setFont(Theme::font(15));
    auto* grade = new QGridLayout(RectContents);
    grade->setContentsMargins(16, 12, 16, 12);
    grade->setVerticalSpacing(8);
    int linha = 0;
    for (auto [rotulo, c] :
         std::initializer_list<std::pair<const char*, QWidget*>>{{"Departamento:", edtDepartamento},
                                                                 {"Nome:", edtNome},
                                                                 {"Telefone:", edtFone},
                                                                 {"E-mail:", edtEmail}}) {
        auto* legenda = new TVXLabel(QString::fromUtf8(rotulo), RectContents);
        legenda->setFont(Theme::font(15, true));
        grade->addWidget(legenda, linha, 0);
        // The row advances only here, after both the caption and the field have used it.
        grade->addWidget(c, linha++, 1);
    }
    // After four fields the row is 4, so the check box comes last, under the fields' column.
    grade->addWidget(chkEnviarNf, linha, 1);
    setOnOKClick([this] { confirmar(); });
    setOnCancelClick([this] { setIsOpen(false); });
}

void TPopContato::Editar(const TContato& contato, QList<TContato> outros, int substituido,
                         std::function<void(const TContato&)> aoConfirmar) {
    // The whole contact is copied, not just what the fields show: the department's code is visible
    // nowhere and would be lost.
    FContato = contato;
    FOutros = std::move(outros);
    // The position of the contact being edited, so that it is not checked against its own old
    // entry; a new contact passes -1.
    FSubstituido = substituido;
    FAoConfirmar = std::move(aoConfirmar);
    edtDepartamento->setText(contato.Departamento.Nome);
    edtNome->setText(contato.Contato);
    edtFone->setText(contato.Fone);
    edtEmail->setText(contato.Email);
    chkEnviarNf->setChecked(contato.EnviarNf);
    Popup();
}

bool TPopContato::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtDepartamento && evento->type() == QEvent::MouseButtonRelease) {
        escolherDepartamento();
        // The release is consumed here and does not reach the read-only field.
        return true;
    }
    return TPopDialog::eventFilter(alvo, evento);
}

void TPopContato::escolherDepartamento() {
    auto* pesquisa = PesquisaCompartilhada<TPesquisaDepartamento>(Layout(), Conexao);
    // The code chosen so far is preselected, including one picked earlier in this same editing.
    pesquisa->setSelecionado(FContato.Departamento.Codigo);
    // Assigned on each opening, so the picker answers to this dialog. AoEscolher returns a
    // callable that is run at once with the code; its inner function sets code and name together,
    // which keeps the visible name in step with the stored code.
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo, const QString& descricao) {
        AoEscolher(pesquisa, QStringLiteral("É necessário selecionar um departamento para continuar."),
                   [this, descricao](const QString& escolhido) {
                       FContato.Departamento = {escolhido, descricao};
                       edtDepartamento->setText(descricao);
                   })(codigo);
    };
    pesquisa->Popup();
}

void TPopContato::confirmar() {
    // Surrounding spaces are dropped before the check, so a name of blanks alone is checked as an
    // empty one.
    FContato.Contato = edtNome->text().trimmed();
    FContato.Fone = edtFone->text().trimmed();
    FContato.Email = edtEmail->text().trimmed();
    FContato.EnviarNf = chkEnviarNf->isChecked();
    const QString recusa = VerificarContato(FOutros, FContato, FSubstituido);
    // An empty text means accepted. On a refusal the dialog stays open with everything typed,
    // ready to be corrected.
    if (!recusa.isEmpty()) {
        Mensagem(recusa);
        return;
    }
    setIsOpen(false);
    // Runs after the dialog is closed; calling an empty std::function would throw, hence the
    // check.
    if (FAoConfirmar) FAoConfirmar(FContato);
}
