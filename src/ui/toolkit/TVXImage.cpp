/*
 * Shows a picture, either its own bitmap or an image list entry, with optional recolouring, zoom,
 * pan and a selection overlay. retanguloSemPan works out the fitted, aligned and zoomed rectangle;
 * DrawRect shifts it by FPan, and paintEvent draws PictureShown into it. Touch, mouse and wheel
 * input all end in the same FZoom and FPan, which limitarPan keeps within bounds. Changing the
 * picture goes through alterado and raises OnChange, whereas alignment, colour, zoom and filter
 * changes just repaint.
 */
#include "TVXImage.h"

#include "FuncoesTela.h"
#include "TVXImageList.h"
#include "app/uFuncoes.h"

#include <QApplication>
#include <QIODevice>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWheelEvent>
#include <limits>

TVXImage::TVXImage(QWidget* parent)
    : QWidget(parent) {}

void TVXImage::alterado() {
    update();
    if (OnChange) OnChange(this);
}

void TVXImage::SetBitmap(const QImage& imagem) {
    // A deep copy, so the control does not depend on a pixel buffer the caller may own.
    FBitmap = imagem.copy();
    FBitmap.setDevicePixelRatio(imagem.devicePixelRatio());
    alterado();
}

bool TVXImage::LoadFromFile(const QString& arquivo) {
    QImage imagem(arquivo);
    // A failed load keeps the previous picture and raises no OnChange.
    if (imagem.isNull()) return false;
    SetBitmap(imagem);
    return true;
}

bool TVXImage::LoadFromStream(QIODevice& origem) {
    QImageReader leitor(&origem);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) return false;
    SetBitmap(imagem);
    return true;
}

bool TVXImage::LoadFromResorce(const QString& ResName) {
    const QImage imagem = BitmapRecurso(ResName);
    if (imagem.isNull()) return false;
    SetBitmap(imagem);
    return true;
}

void TVXImage::Clear() {
    // Leaves one white pixel instead of a null image. An image list entry, if set, still takes
    // precedence over it.
    QImage branca(1, 1, QImage::Format_ARGB32);
    branca.fill(Qt::white);
    SetBitmap(branca);
}

void TVXImage::setImageList(TVXImageList* lista, const QString& valor) {
    // The bitmap is kept, and shows again once the list or the value is empty.
    FImageList = lista;
    FImageValue = valor;
    alterado();
}

void TVXImage::setAlignment(TVXImageAlignment a) {
    Alignment = a;
    update();
}

void TVXImage::setColorFill(bool ativo, QColor cor) {
    FColorFill = ativo;
    FColorFillValue = cor;
    update();
}

QImage TVXImage::PictureShown() const {
    QImage imagem = FImageList && !FImageValue.isEmpty() ? FImageList->SourceImage(FImageValue) : FBitmap;
    if (FColorFill && !imagem.isNull()) {
        const qreal escala = imagem.devicePixelRatio();
        imagem = imagem.convertToFormat(QImage::Format_ARGB32);
        RecolorirBitmap(imagem, FColorFillValue.rgba());
        // Puts the ratio back so the result has the same logical size as the uncoloured source
        // that retanguloSemPan measures.
        imagem.setDevicePixelRatio(escala);
    }
    return imagem;
}

// Fits the picture, aligns it, then grows it by the zoom. A 400x400 picture in a 200x100 control
// is scaled to 100x100 and, centred, lies at (50, 0); a zoom of 50 makes it 200x200 at (0, -50).
QRectF TVXImage::retanguloSemPan() const {
    const QImage imagem =
        FImageList && !FImageValue.isEmpty() ? FImageList->SourceImage(FImageValue) : FBitmap;
    if (imagem.isNull()) return QRectF();
    // Logical size, so a picture with device pixel ratio 2 counts half its pixels on each side.
    const QSizeF foto = imagem.deviceIndependentSize();
    const QSizeF controle = size();
    QSizeF tamanho = foto;
    // At zoom 0, a picture that already fits keeps its natural size and is not enlarged.
    if (controle.width() + FZoom < foto.width() || controle.height() + FZoom < foto.height())
        tamanho = foto.scaled(controle, Qt::KeepAspectRatio);
    tamanho = tamanho.boundedTo(controle);

    qreal x = (controle.width() - tamanho.width()) / 2;
    switch (Alignment) {
    case TVXImageAlignment::iaLeft:
    case TVXImageAlignment::iaBottomLeft:
    case TVXImageAlignment::iaTopLeft:
        x = 0;
        break;
    case TVXImageAlignment::iaCenter:
        break;
    // Alignments not named above go to the right edge.
    default:
        x = controle.width() - tamanho.width();
    }
    qreal y = (controle.height() - tamanho.height()) / 2;
    // iaLeft and the others not named here keep the vertical centre computed above.
    if (Alignment == TVXImageAlignment::iaTopLeft || Alignment == TVXImageAlignment::iaTopRight)
        y = 0;
    else if (Alignment == TVXImageAlignment::iaBottomLeft || Alignment == TVXImageAlignment::iaBottomRight)
        y = controle.height() - tamanho.height();
    // FZoom is in pixels added on each of the four sides, not a factor, so width and height both
    // grow by twice its value.
    return QRectF(QPointF(x, y), tamanho).adjusted(-FZoom, -FZoom, FZoom, FZoom);
}

QRectF TVXImage::DrawRect() const {
    return retanguloSemPan().translated(FPan);
}

void TVXImage::SetZoom(bool CanZoom) {
    FCanZoom = CanZoom;
    // Without this attribute Qt does not send touch events to the widget, and the pinch code in
    // event() would not run.
    setAttribute(Qt::WA_AcceptTouchEvents, CanZoom);
    if (!CanZoom) ResetZoom();
}

void TVXImage::IncreaseZoom(qreal Value) {
    // A MaxZoom of 0 or less means no upper limit here.
    const qreal limite = MaxZoom > 0 ? MaxZoom : std::numeric_limits<qreal>::max();
    FZoom = qBound<qreal>(0, FZoom + Value, limite);
    // A smaller zoom narrows the allowed pan, so the offset has to be clamped again.
    limitarPan();
    update();
}

void TVXImage::ResetZoom() {
    FZoom = 0;
    FPan = QPointF();
    update();
}

void TVXImage::MoveZoom(QPointF Delta) {
    FPan += Delta;
    limitarPan();
    update();
}

void TVXImage::limitarPan() {
    // The zoomed picture moves only along a side where it is larger than the control, never past its edges.
    const QRectF r = retanguloSemPan();
    // In a 200-wide control, a picture from -50 to 250 may shift between 200 - 250 = -50 and 50,
    // so no gap opens at either edge. A side that fits gets offset 0.
    FPan.setX(r.width() > width() ? qBound(width() - r.right(), FPan.x(), -r.left()) : 0);
    FPan.setY(r.height() > height() ? qBound(height() - r.bottom(), FPan.y(), -r.top()) : 0);
}

qreal TVXImage::getZoom() const {
    // Gives the zoom relative to the control's width: 200 wide with FZoom 50 is 1.25. A control
    // without width reports 1.
    return width() > 0 ? (width() + FZoom) / width() : 1;
}

void TVXImage::ApplyFilter(TVXImageFilter Filter, const TVXFilterConfigSelection& Config) {
    FFilter = Filter;
    FFilterConfig = Config;
    update();
}

void TVXImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QImage imagem = PictureShown();
    if (!imagem.isNull()) p.drawImage(DrawRect(), imagem);
    if (FFilter != TVXImageFilter::ifSelection) return;
    QPainterPath cobertura;
    // Under the odd-even rule a point inside one path is enclosed twice, by the control's
    // rectangle and by the path, and stays unfilled. The overlay therefore covers what lies
    // outside the selection.
    cobertura.setFillRule(Qt::OddEvenFill);
    cobertura.addRect(rect());
    for (const QPainterPath& caminho : FFilterConfig.Paths)
        cobertura.addPath(caminho);
    QColor cor = FFilterConfig.FillColor;
    cor.setAlphaF(FFilterConfig.FillOpacity);
    p.fillPath(cobertura, cor);
    if (FFilterConfig.Outline) {
        p.setPen(QPen(FFilterConfig.OutlineColor, 2));
        for (const QPainterPath& caminho : FFilterConfig.Paths)
            p.drawPath(caminho);
    }
}

bool TVXImage::event(QEvent* e) {
    if (!FCanZoom || (e->type() != QEvent::TouchBegin && e->type() != QEvent::TouchUpdate &&
                      e->type() != QEvent::TouchEnd))
        return QWidget::event(e);
    auto* te = static_cast<QTouchEvent*>(e);
    const QList<QEventPoint>& pontos = te->points();
    if (pontos.size() >= 2) {
        // Pinch: the change of the distance between the fingers goes into the zoom; no pan follows it.
        const qreal distancia = QLineF(pontos[0].position(), pontos[1].position()).length();
        // The first two-finger event just records the distance. After that, going from 120 to 150
        // adds 30 to the zoom.
        if (FPinca) IncreaseZoom(distancia - FDistanciaPinca);
        FPinca = true;
        FArrastando = false;
        FDistanciaPinca = distancia;
    } else if (pontos.size() == 1 && !FPinca) {
        // Reached only while no pinch has happened in this touch, so the finger left down after a
        // pinch does not drag the picture.
        const QPointF ponto = pontos[0].position();
        if (e->type() == QEvent::TouchBegin) {
            FArrastando = true;
        } else if (FArrastando) {
            // Moves by the step since the last event, which is why FUltimoPonto is updated below
            // each time.
            MoveZoom(ponto - FUltimoPonto);
        }
        FUltimoPonto = ponto;
    }
    if (e->type() == QEvent::TouchEnd) {
        // A tap is one finger lifted close to where it was pressed, with no pinch in between.
        const bool toque = !FPinca && pontos.size() == 1 &&
                           (pontos[0].position() - pontos[0].pressPosition()).manhattanLength() <
                               QApplication::startDragDistance();
        if (toque && FUltimoToque.isValid() && FUltimoToque.elapsed() < QApplication::doubleClickInterval()) {
            alternarZoom();
            // The pair is used up, so a third quick tap starts a new count instead of toggling
            // again.
            FUltimoToque.invalidate();
        } else if (toque) {
            FUltimoToque.start();
        }
        FPinca = false;
        FArrastando = false;
    }
    // An accepted touch is not turned into mouse events, which would pan a second time through the
    // mouse handlers. The first touch must also be accepted for its updates to arrive.
    e->accept();
    return true;
}

void TVXImage::alternarZoom() {
    FPan = QPointF();
    // Any zoom above 0 goes back to the fitted view. The pan was cleared first, so it needs no
    // clamping.
    FZoom = FZoom > 0 ? 0 : MaxZoom;
    update();
}

void TVXImage::mousePressEvent(QMouseEvent* e) {
    // Without zoom the press takes the default handling, which lets it travel on to the parent.
    if (!FCanZoom) return QWidget::mousePressEvent(e);
    FArrastando = true;
    FUltimoPonto = e->position();
}

void TVXImage::mouseMoveEvent(QMouseEvent* e) {
    if (!FCanZoom || !FArrastando) return QWidget::mouseMoveEvent(e);
    MoveZoom(e->position() - FUltimoPonto);
    FUltimoPonto = e->position();
}

void TVXImage::mouseReleaseEvent(QMouseEvent* e) {
    // Cleared before the zoom setting matters, so a drag ends even if zoom was switched off while
    // the button was down.
    FArrastando = false;
    QWidget::mouseReleaseEvent(e);
}

void TVXImage::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!FCanZoom) return QWidget::mouseDoubleClickEvent(e);
    alternarZoom();
}

void TVXImage::wheelEvent(QWheelEvent* e) {
    if (!FCanZoom) return QWidget::wheelEvent(e);
    // A usual wheel notch reports 120, which adds 30 pixels on each side; turning the other way
    // takes them off, down to 0.
    IncreaseZoom(e->angleDelta().y() / 4.0);
}
