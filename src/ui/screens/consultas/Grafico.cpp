/*
 * Draws query rows as one pie or one bar series and reports taps on the bars. PreencheDados clears
 * the chart, turns the rows into FPontos and then builds the series; the points afterwards serve
 * taps, bar positions and the fitting of labels by index or count. FBarras and FCategorias are set
 * only while bars are shown, and the methods that depend on them test for that.
 */
#include "Grafico.h"

#include "toolkit/Theme.h"

#include <QMouseEvent>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>

namespace {

// A point without a colour of its own takes one of these.
const QList<QColor> kPaleta{QColor(0xFF3399FF), QColor(0xFF7B9959), QColor(0xFFFB8C00), QColor(0xFF8E24AA),
                            QColor(0xFF00897B), QColor(0xFFE53935), QColor(0xFF5E35B1), QColor(0xFFFFB74D),
                            QColor(0xFF1E88E5), QColor(0xFF757575), QColor(0xFFB0BEC5)};

QColor corDoPonto(const TPontoGrafico& p, int indice) {
    // The value 0xFFFFFF marks a point without its own colour, so a point cannot ask for pure
    // white. Other values are made opaque. The palette has 11 entries and repeats, so index 11
    // takes the first one again.
    return p.Cor == 0xFFFFFF ? kPaleta.at(indice % kPaleta.size()) : QColor(QRgb(0xFF000000 | p.Cor));
}

} // namespace

TGrafico::TGrafico(QWidget* parent)
    : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(6, 6, 6, 6));
    chart()->setTitleFont(Theme::font(18, true));
    chart()->setTitleBrush(Theme::text);
    chart()->legend()->setFont(Theme::font(14));
    chart()->setAnimationOptions(QChart::NoAnimation);
}

void TGrafico::Clear() {
    // Removing the series also deletes them, which is why the member pointers are reset below.
    chart()->removeAllSeries();
    for (QAbstractAxis* eixo : chart()->axes()) {
        chart()->removeAxis(eixo); // the chart lets go of it: it is ours to free
        delete eixo;
    }
    FPizza = nullptr;
    FBarras = nullptr;
    FCategorias = nullptr;
    FPontos.clear();
    chart()->setTitle({});
}

void TGrafico::PreencheDados(const QJsonArray& Data, TTipoGrafico Tipo, const QString& CampoCor,
                             const QString& CampoValor, const QString& CampoLabel, const QString& Titulo) {
    Clear();
    FTipo = Tipo;
    FPontos = PontosGrafico(Data, MaxRec, CampoCor, CampoValor, CampoLabel);
    // The title must be set before the bars are built, because preencherBarras reads it back as
    // the name of the bar set.
    chart()->setTitle(Titulo);
    if (Tipo == TTipoGrafico::tgPie)
        preencherPizza();
    else
        preencherBarras();
}

void TGrafico::preencherPizza() {
    FPizza = new QPieSeries;
    for (int i = 0; i < FPontos.size(); ++i) {
        const TPontoGrafico& p = FPontos.at(i);
        // The value is part of the slice label, so the legend shows it too: a point "Norte" with
        // 12 reads "Norte (12)".
        QPieSlice* fatia = FPizza->append(QStringLiteral("%1 (%2)").arg(p.Rotulo).arg(p.Valor), p.Valor);
        fatia->setColor(corDoPonto(p, i));
        fatia->setBorderColor(Qt::white);
    }
    FPizza->setPieSize(0.8);
    chart()->addSeries(FPizza);
    chart()->legend()->setVisible(true);
    chart()->legend()->setAlignment(Qt::AlignRight);
    ajustarLegenda();
}

void TGrafico::preencherBarras() {
    auto* conjunto = new QBarSet(chart()->title());
    QStringList rotulos;
    qreal maior = 0;
    for (const TPontoGrafico& p : FPontos) {
        *conjunto << p.Valor;
        rotulos << p.Rotulo;
        maior = std::max(maior, p.Valor);
    }
    conjunto->setColor(Theme::accent);
    conjunto->setBorderColor(Theme::accentDark);
    conjunto->setLabelColor(Theme::text);
    FBarras = new QBarSeries;
    FBarras->append(conjunto);
    FBarras->setBarWidth(0.7);
    FBarras->setLabelsVisible(true);
    FBarras->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // The series has to be in the chart before an axis can be attached to it.
    chart()->addSeries(FBarras);
    FCategorias = new QBarCategoryAxis;
    FCategorias->append(rotulos);
    FCategorias->setLabelsFont(Theme::font(12));
    chart()->addAxis(FCategorias, Qt::AlignBottom);
    FBarras->attachAxis(FCategorias);
    auto* valores = new QValueAxis;
    // The extra 15% leaves room for the labels above the bars: a largest value of 200 gives an
    // axis up to 230. Without any positive value the range is 0 to 1, so it is never empty.
    valores->setRange(0, maior > 0 ? maior * 1.15 : 1);
    valores->setLabelFormat(QStringLiteral("%.0f"));
    valores->setLabelsFont(Theme::font(12));
    chart()->addAxis(valores, Qt::AlignLeft);
    FBarras->attachAxis(valores);
    chart()->legend()->setVisible(false);
    ajustarLegenda();
    // The signal carries only the bar index, so the tapped point comes from FUltimoToque. The
    // connection ends with the bar set when the chart is cleared, so refilling does not pile up
    // handlers.
    connect(conjunto, &QBarSet::clicked, this, [this](int indice) {
        if (OnBarra && indice >= 0 && indice < FPontos.size())
            OnBarra(FPontos.at(indice).Rotulo, FUltimoToque);
    });
}

QPointF TGrafico::TopoDaBarra(int indice) const {
    // Without bars, or for an index out of range, the result is the point 0,0, which a caller
    // cannot tell from a real position.
    if (!FBarras || indice < 0 || indice >= FPontos.size()) return {};
    // Goes from axis values to the chart, then to the scene, then to this view. On a category axis
    // bar number i is centred at x = i.
    return mapFromScene(
        chart()->mapToScene(chart()->mapToPosition(QPointF(indice, FPontos.at(indice).Valor), FBarras)));
}

qreal TGrafico::LarguraUnidade() const {
    if (!FBarras) return 0;
    return chart()->mapToPosition(QPointF(1, 0), FBarras).x() -
           chart()->mapToPosition(QPointF(0, 0), FBarras).x();
}

void TGrafico::mousePressEvent(QMouseEvent* e) {
    // Stored before the base class handles the press, so the point is already there when a bar
    // reports its click.
    FUltimoToque = e->position();
    QChartView::mousePressEvent(e);
}

void TGrafico::resizeEvent(QResizeEvent* e) {
    QChartView::resizeEvent(e);
    ajustarLegenda();
}

void TGrafico::ajustarLegenda() {
    // Counting at least one point avoids a division by zero on an empty chart.
    const int pontos = std::max<int>(1, int(FPontos.size()));
    // Shares the height among the points: 10 points in a view 300 high give 230 / 19, so size 12.
    // The result stays between 9 and 14.
    chart()->legend()->setFont(Theme::font(std::clamp(int((height() - 70) / (pontos * 1.9)), 9, 14)));
    if (FCategorias) {
        const int porBarra = (width() - 80) / pontos;
        // Labels lie flat from 90 per bar, slant from 60 and stand upright below that. A view 680
        // wide leaves 600, so 6 bars get 100 each and stay flat, while 10 bars get 60 and slant.
        FCategorias->setLabelsAngle(porBarra >= 90 ? 0 : porBarra >= 60 ? -35 : -90);
    }
}
