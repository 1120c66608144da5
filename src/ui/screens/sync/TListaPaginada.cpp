/*
 * Combines a paged list, its page dots and an empty-list text in one white area. A caller fills it
 * in three steps: Limpar(), then adding rows straight to Paginas, then Concluir(), which decides
 * between the dots and the text. Resizing reserves a strip at the bottom for the dots.
 */
#include "TListaPaginada.h"

#include "toolkit/TVXDotz.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageItems.h"
#include "toolkit/Theme.h"

namespace {
constexpr int kAlturaPontos = 25;
}

TListaPaginada::TListaPaginada(const QString& nome, QWidget* parent)
    : QWidget(parent)
    , Paginas(new TVXPageItems(this))
    , Pontos(new TVXDotz(this))
    , lblNenhumResultado(new TVXLabel(
          QStringLiteral("Nenhum resultado encontrado. Utilize a pesquisa para refinar sua busca."), this)) {
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Theme::surface);
    setPalette(branco);
    Paginas->setObjectName(QStringLiteral("pg") + nome);
    Paginas->setItemHeight(AlturaLinha);
    Pontos->setObjectName(QStringLiteral("dot") + nome);
    Pontos->setButtonSize(14);
    // Links the dots to the pages; they stay hidden until Concluir() finds rows.
    Paginas->setDots(Pontos);
    Pontos->hide();
    lblNenhumResultado->setObjectName(QStringLiteral("lblNenhumResultado"));
    lblNenhumResultado->setFont(Theme::font(16));
    lblNenhumResultado->setStyleSheet(
        QStringLiteral("color: %1; background: transparent").arg(Theme::dimText.name()));
    lblNenhumResultado->setAlignment(Qt::AlignCenter);
    lblNenhumResultado->setWordWrap(true);
    lblNenhumResultado->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TListaPaginada::Limpar() {
    Paginas->Clear();
    Pontos->hide();
    lblNenhumResultado->show();
}

// Must follow the last row added, as the visibility of the dots and of the text is decided here
// from the final count. Pages that are hidden get no dots even when they hold rows.
void TListaPaginada::Concluir() {
    Paginas->CalculateItems();
    Pontos->setVisible(Paginas->Count() > 0 && !Paginas->isHidden());
    lblNenhumResultado->setVisible(Paginas->Count() == 0);
}

void TListaPaginada::resizeEvent(QResizeEvent*) {
    // Whole rows only: the pages hold as many rows as fit above the dots.
    const int alturaLista = qMax(AlturaLinha, height() - kAlturaPontos);
    // A height of 400 leaves 375 for the pages, room for six rows of 62. Below 87 the pages keep
    // the height of one row and overlap the dots.
    Paginas->setGeometry(0, 0, width(), alturaLista);
    Pontos->setGeometry(0, height() - kAlturaPontos, width(), kAlturaPontos);
    lblNenhumResultado->setGeometry(rect().adjusted(24, 0, -24, 0));
    // Keeps the text above the pages, whose area it covers.
    lblNenhumResultado->raise();
}
