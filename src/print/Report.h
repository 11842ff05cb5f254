// The test report (its lines and graph, then a page of the trays) and the print of the window's
// image, on any QPrinter.
#pragma once

#include "Expected.h"
#include "RunTime.h"
#include "TrayTable.h"

#include <QDate>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QPrinter;
class QRect;

// What the report shows, as the Normal page displays it.
struct ReportContent {
    QString nursery;
    QString block;
    QDate date;
    QString mar, cu, scMin, sc5;   // indicator texts as shown
    QString duLq;                  // low-quarter distribution uniformity, in the same text form
    QString duLh, cv;              // low-half uniformity and coefficient of variation, "–" for none
    int diameter = 0, runTime = 0;
    int traysAcross = 0, spacingAcross = 0, traysAlong = 0, spacingAlong = 0;
    QStringList noteLines;         // as the notes box shows them, wrapped
    core::RunTimes runTimes;  // at the report's target depth, from the last calculation
    std::vector<core::TrayRow> trays;  // the active bed in the grid's order, from the last calculation
    // The results no longer follow the inputs and are printed as they are shown: each page says so.
    bool outOfDate = false;
    // The graph told in words, printed under it for readers of the page and of the PDF; none: the
    // graph keeps its whole rectangle.
    QString graphCaption;
    // The units the rates and lengths are printed in; the values above stay metric.
    core::Units units = core::Units::Metric;
};

// A unit symbol of core/Units.h ("in/hr") in the words the windows use for it.
QString unitText(const char* symbol);
// A whole mm or cm as printed in the units: "170" or "6.69".
QString millimetreText(int mm, core::Units units);
QString centimetreText(int cm, core::Units units);

// The heading line of a page whose results were printed out of date.
QString outOfDateNotice();

// The lines and graph, then the trays.
constexpr int ReportPageCount = 2;

// Draws the selected graph into the given rectangle of the page.
using GraphPainter = std::function<void(QPainter&, const QRect&)>;

// The first page's text lines, in order, before the graph (exactly ten note lines); the heading's
// second empty line carries the out-of-date notice when there is one.
QStringList reportLines(const ReportContent& content);

// Where the graph goes on a page of the given size in printer pixels.
QRect reportGraphRect(int pageWidth, int pageHeight);

// Prints the report: the text lines, the graph in its rectangle, a final empty line; then the page
// of trays. Only the pages in the printer's page range, when it has one.
// The error (PrintFailed) says why the printer failed.
core::Expected<void> printReport(QPrinter& printer, const QFont& notesFont, const ReportContent& content,
                                 const GraphPainter& drawGraph);

// Prints a captured window image on one page at its screen size (shrunk only if the paper is smaller),
// below a heading line when one is given.
core::Expected<void> printWindowImage(QPrinter& printer, const QImage& image, double screenDpiX,
                                      double screenDpiY, const QString& heading = QString());
