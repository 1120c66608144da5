/*
 * Builds a scrolling list of rows above a confirmation box and fills it from the item being
 * edited. Carregar must run before the box is used: its handler works through FEdicao, which is
 * null until then. The item is held by pointer and not copied, so it has to outlive its use here.
 */
#include "AbaPersonalizacoes.h"

#include "PersonalizacaoItem.h"
#include "orders/EdicaoItem.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/Theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TAbaPersonalizacoes::TAbaPersonalizacoes(QWidget* parent)
    : QWidget(parent)
    , chkConfirmada(new TVXCheckImage(this))
    , FLista(new TVXScrollBox(this))
    , lblConfirmada(new TVXLabel(QStringLiteral("Personalização confirmada"), this)) {
    setObjectName(QStringLiteral("abaPersonalizacoes"));
    FLista->setScrollBars(TVXScrollBox::bsVertical);
    auto* linhas = new QVBoxLayout(FLista->Content());
    linhas->setContentsMargins(0, 0, 0, 0);
    linhas->setSpacing(0);
    // This stretch stays last in the layout and takes the spare height, which keeps the rows at
    // the top.
    linhas->addStretch();
    chkConfirmada->setFixedSize(32, 32);
    // The editor decides whether the tick may change: an empty text means accepted, anything else
    // is the reason shown to the user.
    chkConfirmada->OnCheck = [this](TVXCheckImage*, bool, bool marcar, bool& permitir) {
        const QString problema = FEdicao->setPersonalizacaoConfirmada(marcar);
        permitir = problema.isEmpty();
        if (!permitir) Mensagem(problema);
    };
    lblConfirmada->setFont(Theme::font(15, true));
    auto* confirmacao = new QHBoxLayout;
    confirmacao->setContentsMargins(12, 6, 12, 0);
    confirmacao->setSpacing(10);
    confirmacao->addWidget(chkConfirmada);
    confirmacao->addWidget(lblConfirmada, 1);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    coluna->addWidget(FLista, 1);
    coluna->addLayout(confirmacao);
}

void TAbaPersonalizacoes::Carregar(TEdicaoItem& edicao, QWidget* area) {
    FEdicao = &edicao;
    // Each old row holds a reference to a slot of the item loaded before, so none may stay.
    qDeleteAll(FItens);
    FItens.clear();
    auto* linhas = static_cast<QVBoxLayout*>(FLista->Content()->layout());
    for (TEdicaoPersonalizacao& slot : edicao.Personalizacoes()) {
        auto* item = new TPersonalizacaoItem(slot, area, FLista->Content());
        // The row count so far is the index just before the stretch: the first row goes in at 0,
        // the second at 1.
        linhas->insertWidget(int(FItens.size()), item);
        FItens << item;
    }
    // Shown as the editor found it, without asking again.
    chkConfirmada->setChecked(edicao.PersonalizacaoConfirmada());
}
