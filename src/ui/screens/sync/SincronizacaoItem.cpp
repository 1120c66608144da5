/*
 * Makes a synchronisation row from a named layout template and binds its controls by object name.
 * The constructor registers the template if needed, creates a copy, and ligarControles() stores
 * pointers to the parts it finds. The accessors work through those pointers and tolerate a missing
 * control. Taps on the background arrive through an event filter that flips the tick.
 */
#include "SincronizacaoItem.h"

#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXCheckImage.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"
#include "toolkit/uLayout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// Serves both as the key in the layout registry and as the object name of the template's root.
const QString kModelo = QStringLiteral("laySincronizacaoItem");

// Sizes above 16 come out bold, so the title at 18 is bold and the message at 14 is regular.
TVXLabel* rotulo(QWidget* pai, const QString& nome, int tamanho, int altura) {
    auto* l = new TVXLabel(pai);
    l->setObjectName(nome);
    l->setFont(Theme::font(tamanho, tamanho > 16));
    l->setFixedHeight(altura);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(Theme::text.name()));
    l->Elide = true;
    return l;
}

// The row: a white band with a silver line under it, the tick on the left, the title over the message.
QWidget* laySincronizacaoItem(QWidget* pai) {
    auto* raiz = new QWidget(pai);
    raiz->setObjectName(kModelo);
    raiz->resize(803, 62);
    auto* coluna = new QVBoxLayout(raiz);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* fundo = new RectangleWidget(raiz, Qt::white);
    fundo->setObjectName(QStringLiteral("background"));
    fundo->Stroke = QColor(0xFFC0C0C0);
    fundo->BottomSideOnly = true;
    // The band takes 60 of the row's 62 pixels and the stretch below it takes the other 2. Inside,
    // the 5 pixel margins leave 50, which is the height of the tick's panel and of the two labels
    // together (26 + 24).
    fundo->setFixedHeight(60);
    coluna->addWidget(fundo);
    coluna->addStretch();
    auto* linha = new QHBoxLayout(fundo);
    linha->setContentsMargins(10, 5, 5, 5);
    linha->setSpacing(0);
    auto* painel = new RectangleWidget(fundo, Qt::white);
    painel->setObjectName(QStringLiteral("pnCheck"));
    painel->setFixedSize(50, 50);
    auto* caixa = new TVXCheckImage(painel);
    caixa->setObjectName(QStringLiteral("chkSincronizar"));
    caixa->setGeometry(13, 11, 27, 27);
    linha->addWidget(painel);
    auto* textos = new QWidget(fundo);
    // Taps on the texts must reach the background, since that is the widget whose events are
    // filtered.
    textos->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* pilha = new QVBoxLayout(textos);
    pilha->setContentsMargins(10, 0, 0, 0);
    pilha->setSpacing(0);
    pilha->addWidget(rotulo(textos, QStringLiteral("lblTitulo"), 18, 26));
    pilha->addWidget(rotulo(textos, QStringLiteral("lblMensagem"), 14, 24));
    linha->addWidget(textos, 1);
    return raiz;
}
} // namespace

TSincronizacaoItem::TSincronizacaoItem(QWidget* aOwner)
    : QWidget(aOwner) {
    // The registry is shared by the rows, so a layout already registered under this name is kept
    // and used instead of the built-in one.
    if (!frmLayout().Existe(kModelo)) frmLayout().Registrar(kModelo, laySincronizacaoItem);
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent() finds
    // FLayout already set.
    resize(width(), 62);
    FLayout = frmLayout().Criar(kModelo, this);
    ligarControles(FLayout);
    if (FBackground) FBackground->installEventFilter(this);
}

// Walks the whole tree below `pai`, comparing names without regard to case. A control with the
// right name but another type gives null, and if a name occurs twice the one visited last wins.
void TSincronizacaoItem::ligarControles(QObject* pai) {
    for (QObject* filho : pai->children()) {
        const QString nome = filho->objectName();
        const auto igual = [&nome](const char* alvo) {
            return nome.compare(QLatin1String(alvo), Qt::CaseInsensitive) == 0;
        };
        if (igual("lblTitulo"))
            FTitulo = qobject_cast<TVXLabel*>(filho);
        else if (igual("lblMensagem"))
            FMensagem = qobject_cast<TVXLabel*>(filho);
        else if (igual("chkSincronizar"))
            FSincronizar = qobject_cast<TVXCheckImage*>(filho);
        else if (igual("background"))
            FBackground = qobject_cast<RectangleWidget*>(filho);
        if (!filho->children().isEmpty()) ligarControles(filho);
    }
}

// Without a title label this reads as an empty string and setTitulo() does nothing; the message
// and the tick follow the same rule, with a missing tick reading as false.
QString TSincronizacaoItem::Titulo() const {
    return FTitulo ? FTitulo->text() : QString();
}
void TSincronizacaoItem::setTitulo(const QString& valor) {
    if (FTitulo) FTitulo->setText(valor);
}
QString TSincronizacaoItem::Mensagem() const {
    return FMensagem ? FMensagem->text() : QString();
}
void TSincronizacaoItem::setMensagem(const QString& valor) {
    if (FMensagem) FMensagem->setText(valor);
}
bool TSincronizacaoItem::Sincronizar() const {
    return FSincronizar && FSincronizar->Checked();
}
void TSincronizacaoItem::setSincronizar(bool valor) {
    if (FSincronizar) FSincronizar->setChecked(valor);
}

// The template copy sits in no layout of this widget, so it has to be stretched by hand.
void TSincronizacaoItem::resizeEvent(QResizeEvent*) {
    FLayout->setGeometry(rect());
}

bool TSincronizacaoItem::eventFilter(QObject* alvo, QEvent* evento) {
    // The title and the message let taps through to the background.
    if (alvo == FBackground && evento->type() == QEvent::MouseButtonRelease) {
        const auto* toque = static_cast<QMouseEvent*>(evento);
        // A finger that slides off the band before lifting doesn't toggle the tick, though the
        // release is consumed all the same.
        if (FBackground->rect().contains(toque->position().toPoint())) setSincronizar(!Sincronizar());
        return true;
    }
    return QWidget::eventFilter(alvo, evento);
}
