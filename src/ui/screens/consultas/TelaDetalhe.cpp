/*
 * Builds the scrolling column of cards and section headings that the detail screens derive from. A
 * subclass calls Limpar, appends blocks in display order and then calls Dispor, because adding a
 * block gives it no position. FBlocos is the shared state: it holds the display order, and Limpar
 * deletes exactly what is in it. Dispor ends in AposDispor, where a subclass can fit content to
 * the final card sizes, and it runs again on every resize.
 */
#include "TelaDetalhe.h"

#include "FichaDetalhe.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/Theme.h"

#include <QAction>
#include <QKeyEvent>

namespace {
constexpr int kEspaco = 10;
constexpr int kSecao = 36;
} // namespace

TTelaDetalhe::TTelaDetalhe(const QString& titulo, QWidget* parent)
    : TfrmPadrao(parent)
    , acVoltar(new QAction(QStringLiteral("Voltar"), this))
    , FRolagem(new TVXScrollBox(MainLayout))
    , FConteudo(new QWidget) {
    setWindowTitle(titulo);
    acVoltar->setObjectName(QStringLiteral("acVoltar"));
    connect(acVoltar, &QAction::triggered, this, &TTelaDetalhe::acVoltarExecute);
    AdicionarBotaoMenu(acVoltar);
    FRolagem->setScrollBars(TVXScrollBox::bsVertical);
    FRolagem->setFrameShape(QFrame::NoFrame);
    FRolagem->setWidget(FConteudo);
    FRolagem->setStyleSheet(QStringLiteral("background: #F2F4F5"));
}

void TTelaDetalhe::acVoltarExecute() {
    Close(true);
}

void TTelaDetalhe::Limpar() {
    // A deleted widget leaves FConteudo's children by itself, so nothing is freed twice; the list
    // has to be emptied at once, since Dispor would walk the dead pointers.
    qDeleteAll(FBlocos);
    FBlocos.clear();
}

TFichaDetalhe* TTelaDetalhe::AdicionarFicha(const QString& titulo,
                                            const QList<QPair<QString, QString>>& campos) {
    auto* ficha = new TFichaDetalhe(FConteudo);
    ficha->setTitulo(titulo);
    ficha->setCampos(campos);
    // A widget added to a parent that is already on screen stays hidden until it is shown
    // explicitly.
    ficha->show();
    FBlocos.append(ficha);
    return ficha;
}

TFichaDetalhe* TTelaDetalhe::AdicionarLinha(int indice, const QString& titulo,
                                            const QList<QPair<QString, QString>>& campos) {
    TFichaDetalhe* ficha = AdicionarFicha(titulo, campos);
    // Rows alternate by index: 0 and 2 get F6F6F6, 1 and 3 the darker EEEEEE.
    ficha->Fundo = QColor(indice % 2 ? 0xFFEEEEEE : 0xFFF6F6F6);
    return ficha;
}

void TTelaDetalhe::AdicionarSecao(const QString& titulo) {
    auto* rotulo = new TVXLabel(titulo, FConteudo);
    rotulo->setFont(Theme::font(18, true));
    rotulo->setStyleSheet(QStringLiteral("color: #696969; background: transparent"));
    rotulo->show();
    FBlocos.append(rotulo);
}

void TTelaDetalhe::Dispor() {
    const QRect area = AreaCliente();
    FRolagem->setGeometry(area);
    // The area's width, not the viewport's: the viewport follows only once the scroll box is laid out.
    const int largura = area.width() - 2 * kEspaco;
    // For an area 400 wide the blocks are 380 wide; a heading at y 10 takes 36, so the next block
    // starts at 56.
    int y = kEspaco;
    for (QWidget* b : FBlocos) {
        auto* ficha = qobject_cast<TFichaDetalhe*>(b);
        // Only cards work out their height from the width; a heading fails the cast and takes the
        // fixed height.
        const int altura = ficha ? ficha->Altura(largura) : kSecao;
        b->setGeometry(kEspaco, y, largura, altura);
        y += altura + kEspaco;
    }
    // The last step already added a gap, so the content ends with a margin of 10 below the last
    // block.
    FConteudo->resize(area.width(), y);
    AposDispor();
}

void TTelaDetalhe::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    Dispor();
}

void TTelaDetalhe::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        acVoltarExecute();
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}
