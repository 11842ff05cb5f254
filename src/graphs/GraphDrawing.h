// Drawing the graphs on any painter: screen widgets, printer pages and test images alike.
#pragma once

#include "GraphView.h"
#include "Series.h"

#include <QRectF>

class QPainter;

// Flat contour graph with axes "m across" / "m along", silver grid and a legend of the 20 levels
// headed "mm/hr" at the right. Isolines by linear interpolation on the tray grid.
void drawContourGraph(QPainter& painter, const QRectF& rect, const ContourSeries& series);

// 3-D surface coloured by the mean of each cell's corner rates, seen under the view.
void drawSurfaceGraph(QPainter& painter, const QRectF& rect, const SurfaceSeries& series, const View3D& view);

// Colour of a rate on the surface range (f = (value - low) / (high - low), two linear halves).
QColor surfaceColor(const SurfaceSeries& series, double value, double low, double high);
