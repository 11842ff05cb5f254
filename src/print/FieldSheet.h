// The field sheet: a page to take to the bed, with a box for every tray as the screen's grid names
// it, the bed's layout, blank lines for the test's details and the order to read the trays in.
#pragma once

#include "Expected.h"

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
};

// The order to read the trays in, as the grid takes them: "a1, a2, ... a8, then b1, ..." .
QString readingOrderText(int traysAcross, int traysAlong);

// Draws the sheet into `page` (printer pixels) in the given face.
void drawFieldSheet(QPainter& painter, const QRect& page, const QFont& face,
                    const FieldSheetContent& content);

// Prints the sheet on one page; the error (PrintFailed) says why the printer failed.
core::Expected<void> printFieldSheet(QPrinter& printer, const QFont& face, const FieldSheetContent& content);
