/*
 * Draws a map on a web Mercator tile grid and lets the user pan, zoom and tap markers. The view is
 * one centre point in world pixels plus a zoom level; the world doubles in size with each level,
 * so the two must change together. paraTela derives widget coordinates from that pair for both
 * painting and hit testing, which keeps them in agreement. Input handlers and setters change this
 * state and request a repaint, and paintEvent then stacks background, markers, balloon, scale and
 * notice.
 */
#include "TVXMapa.h"

#include "MapTiles.h"
#include "Theme.h"
#include "WebMercator.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QRegularExpression>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kTile = 256;
constexpr double kPinoRaio = 11;
constexpr double kPinoAltura = 30; // from the tip to the top of the head
constexpr double kArrastoMinimo = 8;
const QColor kFundo{0xFFEAEDE4};
const QColor kGrade{0xFFD9DDD2};
const QColor kFundoEscuro{0xFF3E4A3B};
const QColor kGradeEscura{0x30FFFFFF};
const QColor kGradeHibrida{0x90FFFFFF};

QString textoEscala(double metros) {
    return metros >= 1000 ? QStringLiteral("%1 km").arg(metros / 1000) : QStringLiteral("%1 m").arg(metros);
}
} // namespace

TVXMapa::TVXMapa(QWidget* parent)
    : QWidget(parent) {
    // Qt may skip clearing the widget first, because pintarFundo fills the whole rectangle at each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    grabGesture(Qt::PinchGesture);
    setCentro(-15.78, -47.93); // the country's centre until told otherwise
}

void TVXMapa::setCentro(double latitude, double longitude) {
    FCentroMundo = WebMercator::paraMundo(latitude, longitude, FZoom);
    update();
}

QPointF TVXMapa::centro() const {
    return WebMercator::paraGeografico(FCentroMundo, FZoom);
}

void TVXMapa::setZoom(double zoom) {
    zoomEm(zoom, QPointF(width(), height()) / 2);
}

void TVXMapa::zoomEm(double zoom, const QPointF& ancora) {
    zoom = std::clamp(zoom, ZoomMinimo, ZoomMaximo);
    // The place under the anchor stays under it.
    const QPointF meio = QPointF(width(), height()) / 2;
    // Anchor in world pixels at the old zoom. With the centre at x = 1000, an anchor 100 pixels
    // right of the middle is 1100; one level in doubles it to 2200, and taking the 100 off again
    // gives the new centre, 2100.
    const QPointF mundoAncora = FCentroMundo + (ancora - meio);
    const double fator = std::pow(2.0, zoom - FZoom);
    FCentroMundo = mundoAncora * fator - (ancora - meio);
    FZoom = zoom;
    update();
}

void TVXMapa::AdicionarMarcador(const TMarcadorMapa& marcador) {
    FMarcadores.append(marcador);
    update();
}

void TVXMapa::LimparMarcadores() {
    FMarcadores.clear();
    // The selection is an index into the list just emptied, and paintEvent uses it without a range
    // check.
    FSelecionado = -1;
    update();
}

void TVXMapa::Selecionar(int indice) {
    FSelecionado = indice >= 0 && indice < FMarcadores.size() ? indice : -1;
    update();
}

// Tries zooms from the largest downwards, one level at a time, until the box around the markers
// fits. With no markers the view stays as it is.
void TVXMapa::Enquadrar(double zoomMaximo) {
    if (FMarcadores.isEmpty()) return;
    // The limits start inverted, so the first marker replaces all four.
    double latMin = 90, latMax = -90, lonMin = 180, lonMax = -180;
    for (const TMarcadorMapa& m : FMarcadores) {
        latMin = std::min(latMin, m.Latitude), latMax = std::max(latMax, m.Latitude);
        lonMin = std::min(lonMin, m.Longitude), lonMax = std::max(lonMax, m.Longitude);
    }
    // 80 pixels in total over each dimension, leaving room for pins, which rise above their
    // coordinates.
    const double margem = 2 * kPinoAltura + 20;
    double zoom = zoomMaximo;
    for (; zoom > ZoomMinimo; zoom -= 1) {
        // World y grows southwards, so the highest latitude with the lowest longitude is the top
        // left corner.
        const QRectF caixa(WebMercator::paraMundo(latMax, lonMin, zoom),
                           WebMercator::paraMundo(latMin, lonMax, zoom));
        if (caixa.width() + margem <= width() && caixa.height() + margem <= height()) break;
    }
    // The zoom is stored before the centre is computed, since the centre is expressed in world
    // pixels at that zoom. It is the midpoint of the projected box, not the mean of the latitudes.
    FZoom = zoom;
    const QPointF a = WebMercator::paraMundo(latMax, lonMin, zoom),
                  b = WebMercator::paraMundo(latMin, lonMax, zoom);
    FCentroMundo = (a + b) / 2;
    update();
}

void TVXMapa::setAviso(const QString& texto) {
    FAviso = texto;
    update();
}

void TVXMapa::setTiles(const QString& modelo, const QString& pasta) {
    // The old tile source goes first; the new one is a child of this widget and requests a repaint
    // through its callback.
    delete FTiles;
    FTiles = new MapTiles(modelo, pasta, this);
    FTiles->OnChegou = [this] { update(); };
    update();
}

void TVXMapa::setTipo(const QString& tipo) {
    FTipo = tipo;
    update();
}

QPointF TVXMapa::paraTela(double latitude, double longitude) const {
    return WebMercator::paraMundo(latitude, longitude, FZoom) - FCentroMundo + QPointF(width(), height()) / 2;
}

int TVXMapa::MarcadorEm(const QPointF& ponto) const {
    // Walks backwards because later markers are painted over earlier ones.
    for (int i = int(FMarcadores.size()) - 1; i >= 0; --i) {
        const TMarcadorMapa& m = FMarcadores[i];
        const QPointF ponta = paraTela(m.Latitude, m.Longitude);
        // A pin is hit around its head, 19 pixels above the tip. For a tip at (100, 200) the
        // centre is (100, 181), and the radius of 19 reaches from y = 162 down to the tip itself.
        const QPointF cabeca =
            m.Estilo == TMarcadorMapa::TEstilo::Pino ? ponta - QPointF(0, kPinoAltura - kPinoRaio) : ponta;
        if (QLineF(cabeca, ponto).length() <= kPinoRaio + 8) return i;
    }
    return -1;
}

void TVXMapa::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarFundo(p);
    for (int i = 0; i < FMarcadores.size(); ++i)
        if (i != FSelecionado) pintarMarcador(p, FMarcadores[i], false);
    // The selected marker was left out of the loop so that it and its balloon lie above the
    // others.
    if (FSelecionado >= 0) {
        pintarMarcador(p, FMarcadores[FSelecionado], true);
        pintarBalao(p, FMarcadores[FSelecionado]);
    }
    pintarEscala(p);
    pintarAviso(p);
}

void TVXMapa::pintarFundo(QPainter& p) {
    // Without tiles the kinds still look apart: the photographic ones on a dark ground.
    const bool escuro = FTipo != QLatin1String("normal");
    p.fillRect(rect(), escuro ? kFundoEscuro : kFundo);
    // World position of the widget's top left corner; tile rectangles below are placed relative to
    // it.
    const QPointF origem = FCentroMundo - QPointF(width(), height()) / 2;
    const int z = int(std::round(FZoom));
    // At zoom 4.5, z rounds to 5 and the scale is about 0.71, so a tile is drawn some 181 pixels
    // wide. Rounding keeps the scale between about 0.71 and 1.41.
    const double escala = std::pow(2.0, FZoom - z); // tiles of zoom z drawn at the current zoom
    const double lado = kTile * escala;
    const int n = 1 << z;
    const int x0 = int(std::floor(origem.x() / lado)), y0 = int(std::floor(origem.y() / lado));
    const int x1 = int(std::floor((origem.x() + width()) / lado)),
              y1 = int(std::floor((origem.y() + height()) / lado));
    p.setPen(QPen(escuro ? (FTipo == QLatin1String("hibrido") ? kGradeHibrida : kGradeEscura) : kGrade, 1));
    for (int ty = y0; ty <= y1; ++ty) {
        for (int tx = x0; tx <= x1; ++tx) {
            const QRectF area(tx * lado - origem.x(), ty * lado - origem.y(), lado, lado);
            if (ty >= 0 && ty < n && FTiles && FTiles->ativo()) {
                // Columns wrap around the globe: with n = 16, column -1 becomes 15. The double
                // modulo is needed because % keeps the sign in C++. Rows do not wrap; those above
                // or below the world show just the grid.
                const QImage imagem = FTiles->tile(FTipo, z, ((tx % n) + n) % n, ty);
                if (!imagem.isNull()) {
                    p.drawImage(area, imagem);
                    continue;
                }
            }
            p.drawRect(area);
        }
    }
}

void TVXMapa::pintarMarcador(QPainter& p, const TMarcadorMapa& m, bool selecionado) {
    const QPointF ponta = paraTela(m.Latitude, m.Longitude);
    // The 40 pixel allowance keeps a marker whose coordinate is just off the widget but whose pin
    // or halo still reaches into it.
    if (!rect().adjusted(-40, -40, 40, 40).contains(ponta.toPoint())) return;
    if (m.Estilo == TMarcadorMapa::TEstilo::Posicao) {
        p.setPen(Qt::NoPen);
        QColor halo = m.Cor;
        halo.setAlpha(60);
        p.setBrush(halo);
        p.drawEllipse(ponta, kPinoRaio + 8, kPinoRaio + 8);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(m.Cor);
        p.drawEllipse(ponta, kPinoRaio - 3, kPinoRaio - 3);
        return;
    }
    const QPointF cabeca = ponta - QPointF(0, kPinoAltura - kPinoRaio);
    QPainterPath pino;
    pino.moveTo(ponta);
    pino.lineTo(cabeca + QPointF(-kPinoRaio * 0.75, kPinoRaio * 0.65));
    // The arc starts at the lower left (220 degrees) and runs clockwise over the top to the lower
    // right; closing the path draws the other side down to the tip.
    pino.arcTo(QRectF(cabeca - QPointF(kPinoRaio, kPinoRaio), QSizeF(2 * kPinoRaio, 2 * kPinoRaio)), 220,
               -260);
    pino.closeSubpath();
    p.setPen(QPen(selecionado ? Theme::text : m.Cor.darker(140), selecionado ? 2.5 : 1.2));
    p.setBrush(m.Cor);
    p.drawPath(pino);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(cabeca, kPinoRaio * 0.38, kPinoRaio * 0.38);
}

void TVXMapa::pintarBalao(QPainter& p, const TMarcadorMapa& m) {
    const QFont titulo = Theme::font(15, true), corpo = Theme::font(13);
    QStringList linhas = m.Texto.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    const QFontMetricsF fmT(titulo), fmC(corpo);
    const double largura = std::min(360.0, width() - 20.0);
    // 16 is the 8 pixels of padding above and below, matching the inset of the text rectangle.
    const double altura = 16 + fmT.height() + linhas.size() * fmC.height();
    const QPointF ponta = paraTela(m.Latitude, m.Longitude);
    const double topoPino = m.Estilo == TMarcadorMapa::TEstilo::Pino ? kPinoAltura : kPinoRaio;
    QRectF caixa(ponta.x() - largura / 2, ponta.y() - topoPino - 12 - altura, largura, altura);
    // The width limit above keeps these bounds in order: a 300 pixel widget gives a 280 pixel box
    // and both bounds are 10.
    caixa.moveLeft(std::clamp(caixa.left(), 10.0, width() - 10.0 - largura));
    // With too little room above the marker, the balloon moves below its coordinate.
    if (caixa.top() < 10) caixa.moveTop(ponta.y() + 14);
    Theme::paintCardShadow(p, caixa, 8);
    p.setPen(QPen(Theme::line, 1));
    p.setBrush(Theme::surface);
    p.drawRoundedRect(caixa, 8, 8);
    const QRectF dentro = caixa.adjusted(12, 8, -12, -8);
    p.setPen(Theme::text);
    p.setFont(titulo);
    p.drawText(QPointF(dentro.left(), dentro.top() + fmT.ascent()),
               Theme::elide(fmT, m.Titulo, dentro.width()));
    p.setFont(corpo);
    p.setPen(Theme::dimText);
    double y = dentro.top() + fmT.height() + fmC.ascent();
    for (const QString& linha : linhas) {
        p.drawText(QPointF(dentro.left(), y), Theme::elide(fmC, linha, dentro.width()));
        y += fmC.height();
    }
}

void TVXMapa::pintarEscala(QPainter& p) {
    // The longest of 1, 2 or 5 × 10^n metres that fits in 120 pixels.
    const double mpp = WebMercator::metrosPorPixel(centro().y(), FZoom);
    double metros = 1;
    // Candidates rise, so the last that fits wins. At 10 metres per pixel the limit is 1200
    // metres, giving 1000: a 100 pixel bar labelled "1 km". If none fits, 1 metre remains.
    for (double potencia = 1; potencia < 1e7; potencia *= 10)
        for (double passo : {1.0, 2.0, 5.0})
            if (passo * potencia / mpp <= 120) metros = passo * potencia;
    const double comprimento = metros / mpp;
    const QPointF base(14, height() - 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD9FFFFFF));
    p.drawRoundedRect(QRectF(base.x() - 6, base.y() - 26, comprimento + 12, 32), 6, 6);
    p.setPen(QPen(Theme::text, 2));
    p.drawLine(base, base + QPointF(comprimento, 0));
    p.drawLine(base, base - QPointF(0, 6));
    p.drawLine(base + QPointF(comprimento, 0), base + QPointF(comprimento, -6));
    p.setFont(Theme::font(12));
    p.drawText(base + QPointF(4, -8), textoEscala(metros));
}

void TVXMapa::pintarAviso(QPainter& p) {
    if (FAviso.isEmpty()) return;
    const QFont fonte = Theme::font(14);
    const QFontMetricsF fm(fonte);
    // 48 less than the widget: 28 for the box's inner padding and at least 10 free on each side.
    const QString texto = Theme::elide(fm, FAviso, width() - 48.0);
    const QRectF faixa(0, 0, fm.horizontalAdvance(texto) + 28, fm.height() + 14);
    const QRectF caixa = faixa.translated((width() - faixa.width()) / 2, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE6FFFFFF));
    p.drawRoundedRect(caixa, caixa.height() / 2, caixa.height() / 2);
    p.setPen(Theme::text);
    p.setFont(fonte);
    p.drawText(caixa, Qt::AlignCenter, texto);
}

void TVXMapa::mousePressEvent(QMouseEvent* e) {
    FArrasto = e->position();
    FInicioToque = e->position();
    FMoveu = false;
}

void TVXMapa::mouseMoveEvent(QMouseEvent* e) {
    if (!FArrasto) return;
    // Small movements still count as a tap. The last position is not updated here, so once the
    // threshold is passed the map catches up with the whole distance.
    if (!FMoveu && QLineF(FInicioToque, e->position()).length() < kArrastoMinimo) return;
    FMoveu = true;
    // The centre moves against the pointer, so the map follows it.
    FCentroMundo -= e->position() - *FArrasto;
    FArrasto = e->position();
    update();
}

void TVXMapa::mouseReleaseEvent(QMouseEvent* e) {
    // A tap beside the markers yields -1, which closes the open balloon.
    if (FArrasto && !FMoveu) Selecionar(MarcadorEm(e->position()));
    FArrasto.reset();
}

void TVXMapa::wheelEvent(QWheelEvent* e) {
    // A usual wheel notch reports 120, so it changes the zoom by one level around the pointer.
    zoomEm(FZoom + e->angleDelta().y() / 120.0, e->position());
}

bool TVXMapa::event(QEvent* e) {
    if (e->type() == QEvent::Gesture) {
        pinca(static_cast<QGestureEvent*>(e));
        return true;
    }
    return QWidget::event(e);
}

void TVXMapa::pinca(QGestureEvent* e) {
    auto* gesto = static_cast<QPinchGesture*>(e->gesture(Qt::PinchGesture));
    if (!gesto) return;
    // Zoom is logarithmic: a factor of 2 adds one level and 0.5 removes one. The logarithm needs a
    // positive factor.
    if (gesto->changeFlags() & QPinchGesture::ScaleFactorChanged && gesto->scaleFactor() > 0)
        zoomEm(FZoom + std::log2(gesto->scaleFactor()), mapFromGlobal(gesto->centerPoint()));
    e->accept(gesto);
}
