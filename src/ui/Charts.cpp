// The chart widgets draw their series with the same functions the printer and the tests use.
#include "Charts.h"

#include "GraphDrawing.h"

#include <QPaintEvent>
#include <QPainter>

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
    drawContourGraph(painter, QRectF(rect()), m_series);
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
