// Drawing the graphs on any painter: screen widgets, printer pages and test images alike.
#pragma once

#include "ChangeMap.h"
#include "GraphView.h"
#include "Series.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

class QPainter;

// Sizes below are pixels at 96 dpi: they grow with the device's logical DPI, so a printer page
// gets the proportions of the screen. Draw into the page rectangle without an extra scale.

// Flat contour graph with axes "m across" / "m along", silver grid and a legend of the 20 levels
// headed "mm/hr" at the right. Isolines by linear interpolation on the tray grid.
// The mark where a missing tray stood: a small white ring with a cross, drawn over whatever
// colour the bed has there. `unit` is a pixel at 96 dpi on the device.
void drawMissingTrayMark(QPainter& painter, QPointF centre, double unit);

void drawContourGraph(QPainter& painter, const QRectF& rect, const ContourSeries& series);

// The isolines of each level as segments in bed coordinates (x across, z along, in m).
// A corner at or above a level counts as inside; a saddle cell follows the mean of its corners.
std::array<std::vector<QLineF>, ContourLevelCount> contourSegments(const ContourSeries& series);

// A level value as the legend shows it: "#,##0.###" with the regional separators (1,234.5; 0).
QString levelText(double value);

// 3-D surface coloured by the mean of each cell's corner rates, seen under the view.
void drawSurfaceGraph(QPainter& painter, const QRectF& rect, const SurfaceSeries& series, const View3D& view);

// Colour of a rate on the surface range (f = (value - low) / (high - low), two linear halves).
QColor surfaceColor(const SurfaceSeries& series, double value, double low, double high);

// The change map of two tests (right minus left rate) on the contour graph's frame, bands filled
// on the diverging scale with their edges drawn, the trays marked and the key in mm/hr; when
// there is no map, the reason in its place.
void drawChangeGraph(QPainter& painter, const QRectF& rect, const ChangeMap& map);

// The rates where one band of the change map meets the next, from the driest edge up.
std::vector<double> changeBandEdges(double step);
