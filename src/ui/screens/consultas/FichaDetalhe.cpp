/*
 * Lays out and paints a card of captions and values without child widgets. The method celulas
 * turns a width into one rectangle per field, in the order of FCampos, and both Altura and
 * paintEvent use it, so the measured height fits what is painted at the same width. The setters
 * only ask for a repaint, so the owner has to call Altura again after changing the title, the
 * fields or Rodape.
 */
#include "FichaDetalhe.h"

#include "toolkit/Theme.h"

#include <QPainter>

namespace {
constexpr int kMargem = 12;
constexpr int kTitulo = 30;
constexpr int kCampo = 46;
constexpr int kLarguraCampo = 210;
} // namespace

TFichaDetalhe::TFichaDetalhe(QWidget* parent)
    : QWidget(parent) {}

void TFichaDetalhe::setTitulo(const QString& titulo) {
    FTitulo = titulo;
    update();
}

void TFichaDetalhe::setCampos(const QList<QPair<QString, QString>>& campos) {
    FCampos = campos;
    update();
}

QString TFichaDetalhe::Valor(const QString& rotulo) const {
    // The first matching caption wins; an unknown one gives an empty string, just as an empty
    // value does.
    for (const auto& [r, v] : FCampos)
        if (r == rotulo) return v;
    return {};
}

int TFichaDetalhe::topoDosCampos() const {
    return kMargem + (FTitulo.isEmpty() ? 0 : kTitulo);
}

QList<QRectF> TFichaDetalhe::celulas(int largura) const {
    const qreal util = largura - 2 * kMargem;
    // A width of 500 leaves 476 between the margins, which makes two columns of 238. There is at
    // least one column, however narrow the card.
    const int n = std::max(1, int(util) / kLarguraCampo);
    const qreal coluna = util / n;
    const QFontMetricsF fm(Theme::font(16, true));
    QList<QRectF> lista;
    int linha = 0, pos = 0;
    for (const auto& campo : FCampos) {
        // Measured in the same bold font that paintEvent uses for values. In columns of 238 a
        // value wider than 230 takes the whole line; with a single column there is no wider place,
        // and painting shortens it.
        const bool largo = n > 1 && fm.horizontalAdvance(campo.second) > coluna - 8;
        // A wide value cannot share a line, so the remaining cells of a started line stay empty.
        if (largo && pos > 0) {
            ++linha;
            pos = 0;
        }
        const qreal y = topoDosCampos() + linha * kCampo;
        lista.append(QRectF(kMargem + pos * coluna, y, largo ? util : coluna - 8, kCampo));
        // Setting pos to n marks the line as full, so the next field starts on a new one.
        pos = largo ? n : pos + 1;
        if (pos >= n) {
            ++linha;
            pos = 0;
        }
    }
    return lista;
}

int TFichaDetalhe::Altura(int largura) const {
    const QList<QRectF> lista = celulas(largura);
    // Cells run downwards, so the last one ends lowest. One line without a title ends at 12 + 46 =
    // 58, which gives a height of 70 when Rodape is 0.
    const qreal fim = lista.isEmpty() ? topoDosCampos() : lista.last().bottom();
    return int(fim) + kMargem + Rodape;
}

void TFichaDetalhe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Fundo);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    if (!FTitulo.isEmpty()) {
        p.setPen(Theme::text);
        p.setFont(Theme::font(18, true));
        const QFontMetricsF fm(p.font());
        p.drawText(QRectF(kMargem, kMargem, width() - 2 * kMargem, kTitulo), Qt::AlignLeft | Qt::AlignVCenter,
                   Theme::elide(fm, FTitulo, width() - 2 * kMargem));
    }
    const QList<QRectF> lista = celulas(width());
    const QFont rotulo = Theme::font(13), valor = Theme::font(16, true);
    for (int i = 0; i < FCampos.size(); ++i) {
        const QRectF& celula = lista.at(i);
        p.setFont(rotulo);
        p.setPen(Theme::dimText);
        // In a cell 46 high the caption takes 2 to 23 and the value 19 to 44; both are centred
        // vertically in their bands.
        p.drawText(celula.adjusted(0, 2, 0, -kCampo / 2.0), Qt::AlignLeft | Qt::AlignVCenter,
                   FCampos[i].first);
        p.setFont(valor);
        p.setPen(Theme::text);
        const QFontMetricsF fm(valor);
        p.drawText(celula.adjusted(0, kCampo / 2.0 - 4, 0, -2), Qt::AlignLeft | Qt::AlignVCenter,
                   Theme::elide(fm, FCampos[i].second, celula.width()));
    }
}
