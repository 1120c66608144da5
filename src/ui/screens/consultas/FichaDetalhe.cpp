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
    for (const auto& [r, v] : FCampos)
        if (r == rotulo) return v;
    return {};
}

int TFichaDetalhe::colunas(int largura) const {
    return std::max(1, (largura - 2 * kMargem) / kLarguraCampo);
}

int TFichaDetalhe::Altura(int largura) const {
    const int linhas = (int(FCampos.size()) + colunas(largura) - 1) / colunas(largura);
    return kMargem * 2 + (FTitulo.isEmpty() ? 0 : kTitulo) + linhas * kCampo + Rodape;
}

void TFichaDetalhe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Fundo);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    int y = kMargem;
    if (!FTitulo.isEmpty()) {
        p.setPen(Theme::text);
        p.setFont(Theme::font(18, true));
        const QFontMetricsF fm(p.font());
        p.drawText(QRectF(kMargem, y, width() - 2 * kMargem, kTitulo), Qt::AlignLeft | Qt::AlignVCenter,
                   Theme::elide(fm, FTitulo, width() - 2 * kMargem));
        y += kTitulo;
    }
    const int n = colunas(width());
    const qreal largura = qreal(width() - 2 * kMargem) / n;
    const QFont rotulo = Theme::font(13), valor = Theme::font(16, true);
    for (int i = 0; i < FCampos.size(); ++i) {
        const QRectF celula(kMargem + (i % n) * largura, y + (i / n) * kCampo, largura - 8, kCampo);
        p.setFont(rotulo);
        p.setPen(Theme::dimText);
        p.drawText(celula.adjusted(0, 2, 0, -kCampo / 2.0), Qt::AlignLeft | Qt::AlignVCenter,
                   FCampos[i].first);
        p.setFont(valor);
        p.setPen(Theme::text);
        const QFontMetricsF fm(valor);
        p.drawText(celula.adjusted(0, kCampo / 2.0 - 4, 0, -2), Qt::AlignLeft | Qt::AlignVCenter,
                   Theme::elide(fm, FCampos[i].second, celula.width()));
    }
}
