// The chart widgets draw their series with the same functions the printer and the tests use.
#include "Charts.h"

#include "GraphDrawing.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// The device transform holds the painter's own scaling together with the device's pixel ratio, so
// one reading covers both the screen and an image. The larger of the two axis scales is taken,
// which keeps an unevenly scaled frame sharp.
qreal paintPixelRatio(const QPainter& painter, qreal windowRatio)
{
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::max(std::abs(toDevice.m11()), std::abs(toDevice.m22()));
    // The types are ordered, so up to TxScale there is no rotation or shear and m11 and m22 are
    // the true scales. A scale of 0 also falls back to the window's ratio.
    return toDevice.type() <= QTransform::TxScale && scale > 0 ? scale : windowRatio;
}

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
    const QRectF area(rect());
    painter.drawPixmap(QPointF(0, 0), m_frame.frame(painter, *this, m_series, [&](QPainter& framePainter) {
        drawContourGraph(framePainter, area, m_series);
    }));
}

void ContourChart::setColours(GraphColours colours)
{
    if (colours == m_series.colours())
        return;
    m_series.setColours(colours);
    update();
}

ChangeChart::ChangeChart(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChangeChart::setMap(ChangeMap map)
{
    m_map = std::move(map);
    // A new map brings colours of its own; the chosen ones replace them.
    m_map.colours = m_colours;
    update();
}

void ChangeChart::setColours(GraphColours colours)
{
    // Stored before the early return, so that a later setMap() finds the choice.
    m_colours = colours;
    if (m_map.colours == colours)
        return;
    m_map.colours = colours;
    update();
}

void ChangeChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area(rect());
    painter.drawPixmap(QPointF(0, 0), m_frame.frame(painter, *this, m_map, [&](QPainter& framePainter) {
        drawChangeGraph(framePainter, area, m_map);
    }));
}

SurfaceChart::SurfaceChart(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceChart::setColours(GraphColours colours)
{
    if (colours == m_series.colours())
        return;
    m_series.setColours(colours);
    update();
}

// Drawn anew on every paint, with no kept frame: after a change to the series or to m_view an
// update() is enough.
void SurfaceChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawSurfaceGraph(painter, QRectF(rect()), m_series, m_view);
}
