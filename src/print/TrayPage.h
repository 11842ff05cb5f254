// The report's second page: the active bed as a table of trays with their volumes and rates,
// the driest quarter marked as Tray Results marks it.
#pragma once

#include "Report.h"

#include <QColor>

class QPainter;
class QRect;

// The shading of a tray of the driest quarter, light enough to keep black digits readable.
QColor lowQuarterTint();

// Draws the page into `page` (printer pixels) in the report's face.
void drawTrayPage(QPainter& painter, const QRect& page, const QFont& face, const ReportContent& content);
