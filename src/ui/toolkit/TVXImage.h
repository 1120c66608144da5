#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <functional>

class TVXImageList;
class QIODevice;

enum class TVXImageAlignment {
    iaLeft,
    iaCenter,
    iaRight,
    iaBottomLeft,
    iaBottomRight,
    iaTopLeft,
    iaTopRight
};
enum class TVXImageFilter { ifNone, ifSelection };

// The selection filter: everything outside the paths is covered, the paths stay clear.
struct TVXFilterConfigSelection {
    QColor FillColor = QColor(0xFF000000);
    qreal FillOpacity = 0.5;
    QList<QPainterPath> Paths;
    bool Outline = false;
    QColor OutlineColor = QColor(0xFFFFFFFF);
};

// A picture fitted into the control (shrunk, never enlarged), optionally tinted, zoomed and panned with
// the fingers, and covered by a selection filter.
class TVXImage : public QWidget {
    Q_OBJECT
public:
    explicit TVXImage(QWidget* parent = nullptr);

    QImage Bitmap() const { return FBitmap; }
    // Copies the picture.
    void SetBitmap(const QImage& imagem);
    bool LoadFromFile(const QString& arquivo);
    bool LoadFromStream(QIODevice& origem);
    bool LoadFromResorce(const QString& ResName);
    // The picture becomes 1 x 1 white.
    void Clear();

    void setImageList(TVXImageList* lista, const QString& valor);
    TVXImageAlignment Alignment = TVXImageAlignment::iaCenter;
    void setAlignment(TVXImageAlignment a);
    void setColorFill(bool ativo, QColor cor = QColor(0xFFFFFFFF));

    // The picture actually shown: the image-list entry when one is set (none when missing), else Bitmap,
    // tinted when ColorFill is on.
    QImage PictureShown() const;
    // Where the picture is drawn, in the control's coordinates.
    QRectF DrawRect() const;

    // Zoom.
    void SetZoom(bool CanZoom);
    bool CanZoom() const { return FCanZoom; }
    qreal MaxZoom = 0; // 0 = no limit
    qreal Zoom() const { return FZoom; }
    void IncreaseZoom(qreal Value);
    void ResetZoom();
    void MoveZoom(QPointF Delta);
    QPointF Pan() const { return FPan; }
    // (width + zoom) / width.
    qreal getZoom() const;

    void ApplyFilter(TVXImageFilter Filter, const TVXFilterConfigSelection& Config = {});

    std::function<void(TVXImage* Sender)> OnChange;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void alterado();
    QRectF retanguloSemPan() const;
    void limitarPan();
    // Double tap: between no zoom and MaxZoom, the pan reset.
    void alternarZoom();

    QImage FBitmap;
    QPointer<TVXImageList> FImageList;
    QString FImageValue;
    bool FColorFill = false;
    QColor FColorFillValue = QColor(0xFFFFFFFF);
    bool FCanZoom = false;
    qreal FZoom = 0;
    QPointF FPan;
    QPointF FUltimoPonto;
    bool FArrastando = false;
    bool FPinca = false;
    qreal FDistanciaPinca = 0;
    QElapsedTimer FUltimoToque;
    TVXImageFilter FFilter = TVXImageFilter::ifNone;
    TVXFilterConfigSelection FFilterConfig;
};
