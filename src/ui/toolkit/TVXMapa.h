#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>

class MapTiles;
class QGestureEvent;

// A place on the map.
struct TMarcadorMapa {
    enum class TEstilo { Pino, Posicao }; // a pin, or the device's position (a dot)
    double Latitude = 0;
    double Longitude = 0;
    QString Titulo;
    QString Texto; // shown under the title when the marker is tapped; lines end in CR LF or LF
    QColor Cor{0xFF3399FF};
    TEstilo Estilo = TEstilo::Pino;
};

// A map drawn by ourselves on the web's tile projection: markers, a tap shows a marker's title and text,
// pan by dragging, zoom with the wheel or a pinch, a scale in the corner. Tiles are optional (a URL
// template): without them the map is a plain background with the tile grid, so it works offline. A notice
// line (e.g. that the position is unknown) can be shown over it.
class TVXMapa : public QWidget {
public:
    explicit TVXMapa(QWidget* parent = nullptr);

    static constexpr double ZoomMinimo = 2;
    static constexpr double ZoomMaximo = 19;

    void setCentro(double latitude, double longitude);
    // x() longitude, y() latitude.
    QPointF centro() const;
    void setZoom(double zoom);
    double zoom() const { return FZoom; }

    void AdicionarMarcador(const TMarcadorMapa& marcador);
    void LimparMarcadores();
    const QList<TMarcadorMapa>& Marcadores() const { return FMarcadores; }
    // The marker whose title and text are shown, -1 for none.
    int Selecionado() const { return FSelecionado; }
    void Selecionar(int indice);
    // Centres on the markers and picks the largest zoom (up to `zoomMaximo`) that shows them all.
    void Enquadrar(double zoomMaximo = 16);

    void setAviso(const QString& texto);
    QString aviso() const { return FAviso; }

    // Tiles from `modelo` (empty: none), cached under `pasta`; `tipo` fills {tipo} ("normal", "satelite",
    // "hibrido").
    void setTiles(const QString& modelo, const QString& pasta);
    void setTipo(const QString& tipo);
    QString tipo() const { return FTipo; }

    // Where a place is drawn, in widget coordinates.
    QPointF paraTela(double latitude, double longitude) const;
    // The marker drawn at `ponto`, -1 for none (the topmost when they overlap).
    int MarcadorEm(const QPointF& ponto) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool event(QEvent* e) override;

private:
    void pintarFundo(QPainter& p);
    void pintarMarcador(QPainter& p, const TMarcadorMapa& m, bool selecionado);
    void pintarBalao(QPainter& p, const TMarcadorMapa& m);
    void pintarEscala(QPainter& p);
    void pintarAviso(QPainter& p);
    void zoomEm(double zoom, const QPointF& ancora);
    void pinca(QGestureEvent* e);

    QPointF FCentroMundo; // the centre on the world square at FZoom
    double FZoom = 4;
    QList<TMarcadorMapa> FMarcadores;
    int FSelecionado = -1;
    QString FAviso;
    QString FTipo = QStringLiteral("normal");
    MapTiles* FTiles = nullptr;
    std::optional<QPointF> FArrasto; // last pointer position while dragging
    QPointF FInicioToque;
    bool FMoveu = false;
};
