// The grid of tray boxes on paper.
#include "BedGrid.h"

#include "TrayTable.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

QString columnText(int column)
{
    return QString::number(column + 1);
}

QString rowText(int row)
{
    return QString::fromStdString(core::rowLetter(row));
}

}  // namespace

// The sizes come from the stored area, so a grid returned without rows or columns gives boxes of
// no size instead of dividing by zero.
QRectF BedGrid::box(int row, int column) const
{
    return QRectF(boxes.left() + column * boxWidth(), boxes.top() + row * boxHeight(), boxWidth(),
                  boxHeight());
}

// An inch is 25.4 mm, so at 600 dots per inch 1.5 mm is 1.5 * 600 / 25.4, about 35.4 pixels. The
// vertical resolution serves both directions.
double millimetres(const QPainter& painter, double mm)
{
    const QPaintDevice* device = painter.device();
    return mm * (device ? device->logicalDpiY() : 96) / 25.4;
}

BedGrid layBedGrid(const QRectF& area, int rows, int columns, const QFont& headingFont,
                   const QPainter& painter, double maxBoxWidth, double heightRatio)
{
    BedGrid grid;
    grid.rows = rows;
    grid.columns = columns;
    if (rows < 1 || columns < 1)
        return grid;
    const QFontMetricsF metrics(headingFont, painter.device());
    const double gap = millimetres(painter, 1.5);
    const double headingWidth = metrics.horizontalAdvance(QStringLiteral("m")) + gap;
    const double headingHeight = metrics.height() + gap;
    // The tightest of three limits wins. With an area of 1000 by 600, headings of 40 each way, 4
    // rows, 8 columns, ratio 0.75 and a maximum of 200, these are 200, 120 and 186.7, so a box is
    // 120 by 90.
    const double width = std::min({maxBoxWidth, (area.width() - headingWidth) / columns,
                                   (area.height() - headingHeight) / (rows * heightRatio)});
    const double height = width * heightRatio;
    const double gridWidth = headingWidth + columns * width;
    // The row letters count in the centred width, so the boxes alone sit half the heading width
    // right of the middle.
    const double left = area.left() + (area.width() - gridWidth) / 2 + headingWidth;
    grid.boxes = QRectF(left, area.top() + headingHeight, columns * width, rows * height);
    return grid;
}

void drawBedHeadings(QPainter& painter, const BedGrid& grid, const QFont& headingFont)
{
    painter.save();
    painter.setFont(headingFont);
    const QFontMetricsF metrics(headingFont, painter.device());
    // The gap and the width of "m" must match those in layBedGrid, which reserved the room; a
    // larger value here would push the headings out of the area.
    const double gap = millimetres(painter, 1.5);
    for (int column = 0; column < grid.columns; ++column) {
        const QRectF box = grid.box(0, column);
        painter.drawText(
            QRectF(box.left(), box.top() - gap - metrics.height(), box.width(), metrics.height()),
            Qt::AlignHCenter | Qt::AlignBottom, columnText(column));
    }
    for (int row = 0; row < grid.rows; ++row) {
        const QRectF box = grid.box(row, 0);
        const double width = metrics.horizontalAdvance(QStringLiteral("m"));
        painter.drawText(QRectF(box.left() - gap - width, box.top(), width, box.height()),
                         Qt::AlignRight | Qt::AlignVCenter, rowText(row));
    }
    painter.restore();
}
