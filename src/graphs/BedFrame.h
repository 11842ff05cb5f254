// What the flat graphs of a bed share: the frame with its axes in metres and a key, and the
// marching-squares geometry of isolines and of the regions they bound.
#pragma once

#include "TrayGrid.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// One row of the key: a swatch and its text.
struct KeyRow {
    QColor color;
    QString text;
    bool outlined = false;  // a swatch that could not be told from the white ground otherwise
};

// Where the bed lies on the device once the frame is drawn.
struct BedPlot {
    QRectF area;  // the plot, between the axes
    double unit = 1.0;  // a pixel at 96 dpi on this device
    double xLow = 0.0, xSpan = 1.0, zLow = 0.0, zSpan = 1.0;  // bed extent shown, in m

    QPointF toScreen(QPointF bed) const
    {
        return {area.left() + (bed.x() - xLow) / xSpan * area.width(),
                area.bottom() - (bed.y() - zLow) / zSpan * area.height()};
    }
};

// White ground, an optional title over the plot, axes "m across" and "m along" for the grid's
// extent with a silver grid, and at the right the key headed by its unit, first row at the top.
// Then `content` draws the plot with the painter clipped to it (and a little around it). The rows'
// letters, where given, stand at the right of the plot level with the rows at the ends.
void drawBedFrame(QPainter& painter, const QRectF& rect, const TrayGrid& grid, const QString& title,
                  const QString& keyHeading, const std::vector<KeyRow>& key,
                  const std::function<void(QPainter&, const BedPlot&)>& content,
                  const RowEnds& rowLetters = {});

// The isolines of each level as segments in bed coordinates (x across, z along, in m). A corner at
// or above a level counts as inside; a saddle cell follows the mean of its corners.
std::vector<std::vector<QLineF>> isolines(const TrayGrid& grid, const std::vector<double>& levels);

// The part of each cell at or above the level, in bed coordinates: bounded by the cell's edges and
// by the very segments isolines() gives for the level, so that filled bands and lines agree.
std::vector<QPolygonF> regionsAtOrAbove(const TrayGrid& grid, double level);
