#pragma once

#include "consultas/GraficoPontos.h"

#include <QJsonArray>
#include <QtCharts/QChartView>
#include <functional>

class QBarCategoryAxis;
class QBarSeries;
class QPieSeries;

// The chart of a query page: one bar series or one pie series, filled from the answer's rows (at most
// MaxRec points, the rest folded into "OUTROS").
class TGrafico : public QChartView {
    Q_OBJECT
public:
    enum class TTipoGrafico { tgBar, tgPie };
    explicit TGrafico(QWidget* parent = nullptr);

    void PreencheDados(const QJsonArray& Data, TTipoGrafico Tipo, const QString& CampoCor,
                       const QString& CampoValor, const QString& CampoLabel, const QString& Titulo);
    void Clear();
    const QList<TPontoGrafico>& Pontos() const { return FPontos; }
    TTipoGrafico Tipo() const { return FTipo; }
    // Where bar `indice` tops out, in the chart's coordinates, and the width of one step of the axis.
    QPointF TopoDaBarra(int indice) const;
    qreal LarguraUnidade() const;

    // A tap on a bar: its label and the tapped point in the chart's coordinates.
    std::function<void(const QString& rotulo, QPointF ponto)> OnBarra;

    static constexpr int MaxRec = 10;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void preencherPizza();
    void preencherBarras();
    // Labels the room allows: a legend line per slice, bar labels upright when the bars are narrow.
    void ajustarLegenda();

    QList<TPontoGrafico> FPontos;
    TTipoGrafico FTipo = TTipoGrafico::tgPie;
    QPieSeries* FPizza = nullptr;
    QBarSeries* FBarras = nullptr;
    QBarCategoryAxis* FCategorias = nullptr;
    QPointF FUltimoToque;
};
