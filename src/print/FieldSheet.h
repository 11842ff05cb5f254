// The field sheet: a page to take to the bed, with a box for every tray as the screen's grid names
// it, the bed's layout, blank lines for the test's details and the order to read the trays in.
#pragma once

#include "Expected.h"
#include "Units.h"

#include <QFont>
#include <QString>

class QPainter;
class QPrinter;
class QRect;

// The layout now set on the Normal page.
struct FieldSheetContent {
    int traysAcross = 0, traysAlong = 0;
    int spacingAcross = 0, spacingAlong = 0;  // cm
    int diameter = 0;  // mm
    bool alongRows = true;
    core::Units units = core::Units::Metric;  // the units the layout is printed in  // the order Enter takes through the grid: along the rows, else down the columns
};

// The order to read the trays in, as the grid takes them with Enter: "a1, a2 ... a8, then b1 ..."
// along the rows, "a1, b1 ... f1, then a2 ..." down the columns.
QString readingOrderText(int traysAcross, int traysAlong, bool alongRows = true);

// Draws the sheet into `page` (printer pixels) in the given face.
void drawFieldSheet(QPainter& painter, const QRect& page, const QFont& face,
                    const FieldSheetContent& content);

// Prints the sheet on one page; the error (PrintFailed) says why the printer failed.
core::Expected<void> printFieldSheet(QPrinter& printer, const QFont& face, const FieldSheetContent& content);
