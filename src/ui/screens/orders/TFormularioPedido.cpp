/*
 * Builds caption-and-field rows and places them in a grid. Rows are created once and kept in
 * insertion order; Dispor must be called after adding, showing or hiding rows, since nothing else
 * puts them in the grid.
 */
#include "TFormularioPedido.h"

#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>

TFormularioPedido::TFormularioPedido(QWidget* parent)
    : QWidget(parent)
    , FGrade(new QGridLayout(this)) {
    FGrade->setContentsMargins(16, 12, 16, 12);
    FGrade->setHorizontalSpacing(24);
    FGrade->setVerticalSpacing(8);
}

QWidget* TFormularioPedido::AdicionarLinha(const QString& rotulo, QWidget* campo,
                                           const QList<QWidget*>& botoes) {
    auto* linha = new QWidget(this);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(6);
    // Created before the field joins the row: Rotulo returns the first direct TVXLabel child, and
    // the field may be one too.
    auto* legenda = new TVXLabel(rotulo, linha);
    legenda->setFont(Theme::font(14, true));
    legenda->setFixedWidth(LarguraRotulo);
    caixa->addWidget(legenda);
    campo->setParent(linha);
    campo->setMinimumHeight(AlturaLinha - 4);
    campo->setFont(Theme::font(15));
    caixa->addWidget(campo, 1);
    for (QWidget* botao : botoes) {
        botao->setParent(linha);
        botao->setFixedSize(AlturaLinha, AlturaLinha - 4);
        caixa->addWidget(botao);
    }
    linha->setMinimumHeight(AlturaLinha);
    FLinhas.append(linha);
    return linha;
}

TVXLabel* TFormularioPedido::Rotulo(QWidget* linha) const {
    return linha->findChild<TVXLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

void TFormularioPedido::Dispor(int colunas) {
    for (QWidget* linha : FLinhas)
        FGrade->removeWidget(linha);
    QList<QWidget*> visiveis;
    for (QWidget* linha : FLinhas)
        if (!linha->isHidden()) visiveis.append(linha);
    // Rounded up: 7 visible rows in 2 columns give 4 per column, so rows 0 to 3 go left and 4 to 6
    // right.
    const int porColuna = (visiveis.size() + colunas - 1) / qMax(1, colunas);
    for (int i = 0; i < visiveis.size(); ++i)
        FGrade->addWidget(visiveis[i], i % qMax(1, porColuna), i / qMax(1, porColuna));
    for (int c = 0; c < 2; ++c)
        FGrade->setColumnStretch(c, c < colunas ? 1 : 0);
    // The rows keep their height; the space left goes under the last one.
    for (int r = 0; r < FGrade->rowCount(); ++r)
        FGrade->setRowStretch(r, 0);
    // The loop above clears old stretches because a grid never loses rows, and a former last row
    // would keep taking space.
    FGrade->setRowStretch(porColuna, 1);
}
