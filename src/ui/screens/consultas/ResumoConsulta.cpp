/*
 * Places caption and value pairs in equal columns, as many per row as the width allows. Altura and
 * Dispor repeat the same column calculation and must change together, or the reserved height will
 * not fit the rows.
 */
#include "ResumoConsulta.h"

#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"

namespace {
constexpr int kLinha = 30;
constexpr int kLarguraMinima = 230;
} // namespace

TResumoConsulta::TResumoConsulta(const QStringList& rotulos, QWidget* parent)
    : QWidget(parent) {
    for (const QString& r : rotulos) {
        auto* rotulo = new TVXLabel(r, this);
        rotulo->setFont(Theme::font(15));
        rotulo->setStyleSheet(QStringLiteral("color: #696969"));
        auto* valor = new TVXLabel(this);
        valor->setFont(Theme::font(17, true));
        valor->setObjectName(QStringLiteral("valor%1").arg(FValores.size()));
        FRotulos.append(rotulo);
        FValores.append(valor);
    }
}

// `indice` follows the order of the captions given to the constructor and must be within that
// list.
void TResumoConsulta::setValor(int indice, const QString& valor) {
    FValores.at(indice)->setText(valor);
}

QString TResumoConsulta::Valor(int indice) const {
    return FValores.at(indice)->text();
}

int TResumoConsulta::Altura(int largura) const {
    // At least one column, which avoids a division by zero when narrow or without captions.
    const int porLinha = std::max(1, std::min(int(FValores.size()), largura / kLarguraMinima));
    // Rows are rounded up: five values at width 500 make two columns, three rows and 98 pixels.
    return (int(FValores.size()) + porLinha - 1) / porLinha * kLinha + 8;
}

void TResumoConsulta::Dispor() {
    const int porLinha = std::max(1, std::min(int(FValores.size()), width() / kLarguraMinima));
    const int largura = width() / porLinha;
    for (int i = 0; i < FValores.size(); ++i) {
        const int x = (i % porLinha) * largura + 10, y = (i / porLinha) * kLinha + 4;
        const int larguraRotulo = FRotulos[i]->sizeHint().width();
        FRotulos[i]->setGeometry(x, y, larguraRotulo, kLinha);
        FValores[i]->setGeometry(x + larguraRotulo + 6, y, largura - larguraRotulo - 16, kLinha);
    }
}

void TResumoConsulta::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Dispor();
}
