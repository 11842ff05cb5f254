// The chart widgets draw their series with the same functions the printer and the tests use.
#include "Charts.h"

#include "GraphDrawing.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Device pixels per logical pixel where the painter draws: the window's ratio on the screen, the
// image's when the widget is rendered into an image of another ratio. A turned painter gets the
// window's.
qreal pixelRatio(const QPainter& painter, qreal windowRatio)
{
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::max(std::abs(toDevice.m11()), std::abs(toDevice.m22()));
    return toDevice.type() <= QTransform::TxScale && scale > 0 ? scale : windowRatio;
}

}  // namespace

ContourChart::ContourChart(ContourSeries::Palette palette, QWidget* parent)
    : QWidget(parent)
    , m_series(palette)
{
    // The drawing covers every pixel, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ContourChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn anew only when something it shows has changed; the copy costs next to nothing.
    FrameSource source {m_series, size(), pixelRatio(painter, devicePixelRatioF()), font(), QLocale()};
    if (m_frame.isNull() || !(source == m_drawnFrom)) {
        m_frame = QPixmap(size() * source.pixelRatio);
        m_frame.setDevicePixelRatio(source.pixelRatio);
        QPainter framePainter(&m_frame);
        framePainter.setFont(font());
        drawContourGraph(framePainter, QRectF(rect()), m_series);
        m_drawnFrom = std::move(source);
    }
    painter.drawPixmap(QPointF(0, 0), m_frame);
}

SurfaceChart::SurfaceChart(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawSurfaceGraph(painter, QRectF(rect()), m_series, m_view);
}
