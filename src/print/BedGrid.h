// A bed drawn on paper as a grid of boxes, one per tray, with the column numbers above and the
// row letters to the left as the screen's grid has them; shared by the report's tray page and
// the field sheet.
#pragma once

#include <QRectF>

class QFont;
class QPainter;

struct BedGrid {
    int rows = 0;
    int columns = 0;
    QRectF boxes;  // the area of the boxes alone, without the headings

    double boxWidth() const { return columns > 0 ? boxes.width() / columns : 0.0; }
    double boxHeight() const { return rows > 0 ? boxes.height() / rows : 0.0; }
    QRectF box(int row, int column) const;  // row 0 is "a", column 0 is "1"
};

// The largest boxes that fit in `area` together with their headings, at most `maxBoxWidth` wide
// and `heightRatio` times as high as wide; centred across the area, at its top.
BedGrid layBedGrid(const QRectF& area, int rows, int columns, const QFont& headingFont,
                   const QPainter& painter, double maxBoxWidth, double heightRatio);

// The column numbers above the boxes and the row letters to their left.
void drawBedHeadings(QPainter& painter, const BedGrid& grid, const QFont& headingFont);

// Printer pixels in `mm` millimetres on the painter's device.
double millimetres(const QPainter& painter, double mm);
