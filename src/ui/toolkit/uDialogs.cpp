/*
 * Lays dialogs over a screen area and keeps each window centred there while the area changes size.
 * The base class finds its parts by name in ready-made chrome; Popup and setIsOpen(false) keep the
 * shared list of open dialogs and the event filter on the area in step with the open state.
 * Resizing, setting the window size and adding a button all end in disporJanela, which places the
 * parts and then calls AoDisporJanela. The derived classes fill the content area with a progress
 * bar or a check list and prepare it in AoAbrir.
 */
#include "uDialogs.h"

#include "CheckListView.h"
#include "FuncoesTela.h"
#include "RectangleWidget.h"
#include "TVXImage.h"
#include "TVXLabel.h"
#include "TVXSpeedButton.h"
#include "Theme.h"
#include "uLayout.h"
#include "uPadrao.h"
#include "uPopup.h"

#include <QEvent>
#include <QProgressBar>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {
// Shared by all dialogs; an entry turns null when its dialog is destroyed, so it cannot dangle.
QList<QPointer<TPopDialog>>& listaAbertos() {
    static QList<QPointer<TPopDialog>> lista;
    return lista;
}

constexpr int kAlturaTitulo = 50;
constexpr int kLarguraBotaoTitulo = 97;
constexpr int kLarguraBotaoExtra = 100;
constexpr int kMargemJanela = 8;
} // namespace

TPopDialog::TPopDialog(QWidget* AOwner)
    : QWidget(AOwner)
    , FArea(AOwner) {
    hide();
    // The other methods use these pointers directly, so they must be set before anything is laid
    // out. The lookup goes by object name: a part renamed in the chrome must be renamed here too.
    PopUp = CriarCromoPopup(this);
    Background = BuscarControle<TVXImage>(PopUp, QStringLiteral("background"));
    RectShadow = BuscarControle<RectangleWidget>(PopUp, QStringLiteral("PopUpRect"));
    RectJanela = BuscarControle(PopUp, QStringLiteral("rectJanela"));
    RectTitle = BuscarControle<RectangleWidget>(PopUp, QStringLiteral("rectTitle"));
    Title = BuscarControle<TVXLabel>(PopUp, QStringLiteral("lblTitulo"));
    ButtonOK = BuscarControle<TVXSpeedButton>(PopUp, QStringLiteral("btnOK"));
    ButtonCancel = BuscarControle<TVXSpeedButton>(PopUp, QStringLiteral("btnCancel"));
    RectContents = BuscarControle<RectangleWidget>(PopUp, QStringLiteral("rectContents"));
    RectButtons = BuscarControle<RectangleWidget>(PopUp, QStringLiteral("rectButtons"));
    // Empty handlers install the default: the click only records ModalResult and the dialog stays
    // open.
    setOnOKClick({});
    setOnCancelClick({});
}

TPopDialog::~TPopDialog() {
    listaAbertos().removeAll(this);
    if (FArea) FArea->removeEventFilter(this);
}

// The result is a separate list, so a caller can close dialogs while walking it.
QList<TPopDialog*> TPopDialog::PopupList() {
    QList<TPopDialog*> lista;
    for (const QPointer<TPopDialog>& d : listaAbertos())
        if (d) lista.append(d);
    return lista;
}

// On a closed dialog this only stores the area, and Popup changes the parent later. An open one
// moves at once; setParent hides a widget, hence the show() after it.
void TPopDialog::SetLayout(QWidget* area) {
    if (FArea == area) return;
    if (FArea && FOpen) FArea->removeEventFilter(this);
    FArea = area;
    if (FOpen && area) {
        setParent(area);
        area->installEventFilter(this);
        show();
        ajustar();
    }
}

// Reserves a title button's width on both sides, because the title is centred, plus 24 spare
// pixels: a 200-pixel text gives 194 + 200 + 24 = 418. Buttons from AddButton are not counted.
int TPopDialog::LarguraParaTitulo() const {
    return 2 * kLarguraBotaoTitulo + Title->fontMetrics().horizontalAdvance(Title->text()) + 24;
}

void TPopDialog::setTitle(const QString& titulo) {
    Title->setText(titulo);
    Title->setVisible(true);
}

void TPopDialog::setShadow(bool visivel) {
    RectShadow->setVisible(visivel);
}

void TPopDialog::setCacheBitmap(bool visivel) {
    Background->setVisible(visivel);
}

void TPopDialog::setWindowSize(int largura, int altura) {
    FTamanhoJanela = QSize(largura, altura);
    disporJanela();
}

void TPopDialog::ButtonClick(QObject* Sender) {
    ModalResult = Sender == ButtonOK ? 1 : 2;
}

// The old connection is dropped first, so one click runs one handler. A handler given here
// replaces ButtonClick, so it must set ModalResult itself if that matters.
void TPopDialog::setOnOKClick(std::function<void()> evento) {
    disconnect(ButtonOK, &QAbstractButton::clicked, this, nullptr);
    connect(ButtonOK, &QAbstractButton::clicked, this, [this, evento] {
        if (evento)
            evento();
        else
            ButtonClick(ButtonOK);
    });
}

void TPopDialog::setOnCancelClick(std::function<void()> evento) {
    disconnect(ButtonCancel, &QAbstractButton::clicked, this, nullptr);
    connect(ButtonCancel, &QAbstractButton::clicked, this, [this, evento] {
        if (evento)
            evento();
        else
            ButtonClick(ButtonCancel);
    });
}

TVXSpeedButton* TPopDialog::AddButton(const QString& Text, TButtonSide Side) {
    auto* botao = new TVXSpeedButton(Text, TVXSpeedButton::TEstilo::Texto, RectTitle);
    (Side == TButtonSide::bsRight ? FBotoesDireita : FBotoesEsquerda).append(botao);
    // A child created under a parent that is already visible stays hidden until it is shown.
    botao->show();
    disporJanela();
    return botao;
}

// The previous content is deleted at once, so pointers to its parts must be looked up again after
// a second call.
QWidget* TPopDialog::CarregarModelo(const QString& nome) {
    delete FConteudo;
    FConteudo = frmLayout().Criar(nome, RectContents);
    FConteudo->setGeometry(RectContents->rect());
    FConteudo->show();
    return FConteudo;
}

// The dialog is placed before it counts as open, and AoAbrir prepares the content before OnPopup,
// so a handler can overwrite what AoAbrir has reset. The screen's CenterLayer comes last, when the
// final geometry is known.
void TPopDialog::Popup() {
    if (FOpen || !FArea) return;
    if (parentWidget() != FArea) setParent(FArea);
    FArea->installEventFilter(this);
    show();
    raise();
    ajustar();
    FOpen = true;
    if (!listaAbertos().contains(this)) listaAbertos().append(this);
    AoAbrir();
    if (OnPopup) OnPopup(this);
    if (auto* tela = qobject_cast<TfrmPadrao*>(FormularioDe(FArea))) tela->CenterLayer(false);
}

void TPopDialog::setIsOpen(bool aberto) {
    if (aberto) {
        Popup();
        return;
    }
    // A second close does nothing, so the callbacks run once per opening.
    if (!FOpen) return;
    // The state, the list and the visibility change before the callbacks, which therefore already
    // see a closed dialog. OnPopupClose runs before AfterClose.
    FOpen = false;
    listaAbertos().removeAll(this);
    hide();
    if (FArea) FArea->removeEventFilter(this);
    if (OnPopupClose) OnPopupClose(this);
    if (AfterClose) AfterClose(this);
}

bool TPopDialog::eventFilter(QObject* alvo, QEvent* evento) {
    // While open, the dialog follows the size of its area.
    if (alvo == FArea && evento->type() == QEvent::Resize && FOpen) ajustar();
    // The event is only observed; returning false lets the area handle it too.
    return false;
}

void TPopDialog::ajustar() {
    if (FArea && size() != FArea->size()) setGeometry(FArea->rect());
    // Needed even when the size is unchanged, since no resize event comes then.
    disporJanela();
}

void TPopDialog::resizeEvent(QResizeEvent*) {
    disporJanela();
}

// Places all parts from the current size, the wanted window size and the visible buttons. It can
// run repeatedly, as it derives positions afresh instead of adjusting old ones.
void TPopDialog::disporJanela() {
    PopUp->setGeometry(rect());
    Background->setGeometry(rect());
    RectShadow->setGeometry(rect());
    // An area 400 wide leaves 400 - 16 = 384, so a window of 420 shrinks to 384 and starts at x =
    // 8. The wanted size is kept, and the window grows back with the area.
    const int largura = qMin(FTamanhoJanela.width(), qMax(0, width() - 2 * kMargemJanela));
    const int altura = qMin(FTamanhoJanela.height(), qMax(0, height() - 2 * kMargemJanela));
    RectJanela->setGeometry((width() - largura) / 2, (height() - altura) / 2, largura, altura);
    RectTitle->setGeometry(0, 0, largura, kAlturaTitulo);
    ButtonCancel->setGeometry(0, 0, kLarguraBotaoTitulo, kAlturaTitulo);
    ButtonOK->setGeometry(largura - kLarguraBotaoTitulo, 0, kLarguraBotaoTitulo, kAlturaTitulo);
    // isVisibleTo tells whether the button would show once its parent does, so the layout is also
    // right before the dialog appears.
    int direita = ButtonOK->isVisible() || ButtonOK->isVisibleTo(RectTitle) ? ButtonOK->x() : largura;
    for (TVXSpeedButton* b : FBotoesDireita) {
        direita -= kLarguraBotaoExtra;
        b->setGeometry(direita, 0, kLarguraBotaoExtra, kAlturaTitulo);
    }
    int esquerda = ButtonCancel->isVisibleTo(RectTitle) ? kLarguraBotaoTitulo : 0;
    for (TVXSpeedButton* b : FBotoesEsquerda) {
        b->setGeometry(esquerda + 5, 0, kLarguraBotaoExtra, kAlturaTitulo);
        esquerda += 5 + kLarguraBotaoExtra;
    }
    // The wider side's reserve is used on both sides to keep the title centred. In a 420 window
    // with one extra right button, the left takes 97 and the right 97 + 100 = 197, leaving the
    // title 420 - 394 = 26.
    const int folga = qMax(esquerda, largura - direita);
    Title->setGeometry(folga, 0, qMax(0, largura - 2 * folga), kAlturaTitulo);
    // A hidden button row takes no height, and the content grows into its place.
    const int alturaBotoes = RectButtons->isVisibleTo(RectJanela) ? RectButtons->height() : 0;
    RectContents->setGeometry(0, kAlturaTitulo, largura, altura - kAlturaTitulo - alturaBotoes);
    RectButtons->setGeometry(0, altura - alturaBotoes, largura, alturaBotoes);
    if (FConteudo) FConteudo->setGeometry(RectContents->rect());
    AoDisporJanela();
}

// The labels and the bar can take RectContents as parent because the base constructor has already
// set it.
TProgressDialog::TProgressDialog(QWidget* AOwner)
    : TPopDialog(AOwner)
    , Description(new TVXLabel(RectContents))
    , Bar(new QProgressBar(RectContents))
    , Percent(new TVXLabel(RectContents))
    , Progress(new TVXLabel(RectContents)) {
    // The parts have fixed positions for this width: 16 + 465 + 16 = 497. The progress text ends
    // at 181 + 300 = 481, level with the bar's right end.
    setWindowSize(497, 200);
    Description->setGeometry(16, 24, 465, 23);
    Description->setFont(Theme::font(16));
    Bar->setGeometry(16, 80, 465, 10);
    Bar->setTextVisible(false);
    Bar->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: #E6E9EC; border-radius: 5px; }"
                       "QProgressBar::chunk { background: #3399FF; border-radius: 5px; }"));
    Percent->setGeometry(16, 96, 49, 23);
    Percent->setFont(Theme::font(15, true));
    Progress->setGeometry(181, 96, 300, 23);
    Progress->setFont(Theme::font(15));
    Progress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Progress->setStyleSheet(QStringLiteral("color: #696969;"));
    Clear();
}

void TProgressDialog::Clear() {
    FMaximo = 100;
    FValor = 0;
    Bar->setRange(0, 100);
    Bar->setValue(0);
    Percent->setText(QStringLiteral("0%"));
    Progress->clear();
}

void TProgressDialog::setDescricao(const QString& texto) {
    Description->setText(texto);
}
void TProgressDialog::setContador(const QString& texto) {
    Progress->setText(texto);
}
void TProgressDialog::setPercentual(const QString& texto) {
    Percent->setText(texto);
}

void TProgressDialog::setMaximo(double valor) {
    FMaximo = valor;
    mostrarBarra();
}

void TProgressDialog::setValor(double valor) {
    FValor = valor;
    mostrarBarra();
}

// Value 50 of 200 shows 25; a share above 1 stops at 100, and a maximum of zero or less shows 0
// instead of dividing. The percentage text is set separately.
void TProgressDialog::mostrarBarra() {
    const double parte = FMaximo > 0 ? FValor / FMaximo : 0;
    Bar->setValue(int(std::lround(100 * std::clamp(parte, 0.0, 1.0))));
}

// Closing first lets the close callbacks run while the object still exists.
void TProgressDialog::Fechar() {
    setIsOpen(false);
    deleteLater();
}

TItemListDialog::TItemListDialog(QWidget* AOwner)
    : TPopDialog(AOwner) {
    List =
        BuscarControle<CheckListView>(CarregarModelo(QStringLiteral("layItemList")), QStringLiteral("List"));
}

// MultSelect reaches the list only here, so a change made while the dialog is open waits for the
// next opening.
void TItemListDialog::AoAbrir() {
    List->MultiSelect = MultSelect;
}

int TItemListDialog::CheckedIndex() const {
    return List->CheckedIndex();
}

QString TItemListDialog::ValorMarcado() const {
    const int i = List->CheckedIndex();
    return i < 0 ? QString() : List->Row(i)->Valor;
}

void TItemListDialog::AddItem(const QString& Desc, const QString& Valor) {
    List->Add(Desc, QString(), Valor, AlturaItem);
}

// Reading goes on from the query's current position, and items are appended to those already
// listed. The check goes to index 0 of the whole list, which may be an older item.
void TItemListDialog::AddItems(QSqlQuery& Query, const QString& DescField, const QString& IdField) {
    while (Query.next())
        AddItem(Query.value(DescField).toString(), Query.value(IdField).toString());
    if (List->Count() > 0) List->setChecked(0, true);
}

void TItemListDialog::RemoveItems() {
    List->Clear();
}

// The picture belongs to PopUp rather than to the window because it lies outside the window's
// rectangle. Mouse events pass through it.
TImageItemListDialog::TImageItemListDialog(QWidget* AOwner)
    : TItemListDialog(AOwner)
    , ImagemTitulo(new TVXImage(PopUp)) {
    ImagemTitulo->setObjectName(QStringLiteral("imgTitulo"));
    ImagemTitulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImagemTitulo->hide();
}

void TImageItemListDialog::setImagemTitulo(const QImage& imagem, int altura, int distancia) {
    ImagemTitulo->SetBitmap(imagem);
    FAlturaImagem = altura;
    FDistanciaImagem = distancia;
    ImagemTitulo->show();
    AoDisporJanela();
}

void TImageItemListDialog::AoDisporJanela() {
    const QRect janela = RectJanela->geometry();
    // With the window at y = 100 and a distance of 10, there is room for 100 - 10 - 8 = 82: a
    // height of 120 becomes 82, and 50 stays 50. Without room the height is 0.
    const int altura = qBound(0, janela.top() - FDistanciaImagem - kMargemJanela, FAlturaImagem);
    ImagemTitulo->setGeometry(janela.left(), janela.top() - FDistanciaImagem - altura, janela.width(),
                              altura);
}

// This overload hides the base class's text version for callers that use this type.
void TImageItemListDialog::AddItem(const QImage& Imagem, const QString& Valor) {
    List->Add(QString(), QString(), Valor, AlturaItem, Imagem, true);
}

void TImageItemListDialog::AddItems(QSqlQuery& Query, const QString& Selected) {
    int marcar = -1;
    while (Query.next()) {
        const QString codigo = Query.value(QStringLiteral("codigo")).toString();
        AddItem(QImage::fromData(Query.value(QStringLiteral("logo")).toByteArray()), codigo);
        // The first match wins when codes repeat. The index counts the whole list, including items
        // added earlier.
        if (marcar < 0 && codigo == Selected) marcar = List->Count() - 1;
    }
    // Without a match marcar is still -1, and qMax turns it into the first item.
    if (List->Count() > 0) List->setChecked(qMax(0, marcar), true);
}
