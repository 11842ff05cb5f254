// The report with real graphs: a 12 x 12 test as contour and as 3-D surface, inside the graph's rectangle.
#include "Report.h"

#include "GraphDrawing.h"
#include "LayoutFont.h"
#include "PdfTools.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// A bed wetter in the middle and drier towards one corner, 1 m spacing.
double rateAt(int across, int along)
{
    return 8.0 + 6.0 * std::exp(-((across - 5.5) * (across - 5.5) + (along - 4.0) * (along - 4.0)) / 18.0)
           - 0.15 * across;
}

void fill(ContourSeries& contour, SurfaceSeries& surface)
{
    double low = 1e9, high = -1e9;
    contour.clear();
    surface.clear();
    contour.setIrregularGrid(true);
    surface.setIrregularGrid(true);
    for (int along = 11; along >= 0; --along)
        for (int across = 0; across < 12; ++across) {
            const double rate = rateAt(across, along);
            low = std::min(low, rate);
            high = std::max(high, rate);
            surface.addXYZ(across * 1.0, rate, along * 1.0);
        }
    SetLevels(contour, high, low);
    for (int along = 11; along >= 0; --along)
        for (int across = 0; across < 12; ++across)
            contour.addXYZ(across * 1.0, rateAt(across, along), along * 1.0);
}

ReportContent content()
{
    ReportContent c;
    c.nursery = QStringLiteral("Greenhill Nursery");
    c.block = QStringLiteral("Block 7");
    c.date = QDate(2005, 4, 12);
    c.mar = QStringLiteral("10.2");
    c.cu = QStringLiteral("86.1");
    c.scMin = QStringLiteral("1.41");
    c.sc5 = QStringLiteral("1.27");
    c.diameter = 170;
    c.runTime = 16;
    c.traysAcross = 12;
    c.spacingAcross = 100;
    c.traysAlong = 12;
    c.spacingAlong = 100;
    return c;
}

}  // namespace

class TestReportGraphs : public QObject {
    Q_OBJECT
private slots:
    void graphFillsItsRectangleAndStaysInside_data()
    {
        QTest::addColumn<bool>("surface");
        QTest::newRow("contour") << false;
        QTest::newRow("3-D surface") << true;
    }

    void graphFillsItsRectangleAndStaysInside()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        QFETCH(bool, surface);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("graph.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);

        ContourSeries contourSeries;
        SurfaceSeries surfaceSeries;
        fill(contourSeries, surfaceSeries);
        View3D view;
        view.rotation = 300;
        view.elevation = 330;
        QRect given;
        const GraphPainter draw = [&](QPainter& painter, const QRect& rect) {
            given = rect;
            if (surface)
                drawSurfaceGraph(painter, rect, surfaceSeries, view);
            else
                drawContourGraph(painter, rect, contourSeries);
        };
        const core::Expected<void> printed = printReport(printer, layoutFont(11), content(), draw);
        QVERIFY2(printed, printed ? "" : printed.error().message.c_str());
        QCOMPARE(given, reportGraphRect(printer.width(), printer.height()));

        const QImage page = pdf::renderPage(file, 1, 72);
        QVERIFY(!page.isNull());
        const double k = 72.0 / printer.resolution();
        const QPointF origin = printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
        const QRectF expected(origin + QPointF(given.x() * k, given.y() * k),
                              QSizeF(given.width() * k, given.height() * k));
        // The graph's colours: all inside the rectangle, and spread over a good part of it
        // (the 3-D box takes 70 % of the panel, the surface less).
        const QRect colours = pdf::boundingBox(page, pdf::isColoured);
        QVERIFY(!colours.isEmpty());
        QVERIFY2(expected.adjusted(-1.5, -1.5, 1.5, 1.5).contains(QRectF(colours)),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(colours.x()).arg(colours.y())
                                .arg(colours.width()).arg(colours.height())));
        QVERIFY(colours.width() > 0.25 * expected.width());
        QVERIFY(colours.height() > 0.25 * expected.height());
        // The text stays above the graph, on the first page; the page of trays follows.
        const QList<QStringList> pages = pdf::pageLines(file);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.first().join(u' ').contains(QStringLiteral("Cu: 86.1%")));
        QVERIFY(pages.last().join(u' ').contains(QStringLiteral("TRAYS:")));
    }

    // Touching cells filled one by one: a PDF viewer smooths each cell's edge on its own, which
    // leaves a light line between two cells of the same colour unless the cells overlap.
    void surfaceCellsLeaveNoSeamsOnPaper()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("surface.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        SurfaceSeries surface;
        surface.setIrregularGrid(true);
        for (int along = 11; along >= 0; --along)
            for (int across = 0; across < 12; ++across)
                surface.addXYZ(across * 1.0, 10.0 + 0.001 * along, along * 1.0);   // one colour
        View3D view;
        view.rotation = 330;
        view.elevation = 300;
        {
            QPainter painter(&printer);
            drawSurfaceGraph(painter, QRect(0, 0, printer.width(), printer.width() * 3 / 4), surface, view);
        }
        const QImage page = pdf::renderPage(file, 1, 150);
        QVERIFY(!page.isNull());
        const QRect colours = pdf::boundingBox(page, pdf::isColoured);
        QVERIFY(!colours.isEmpty());
        // Rows of pixels through the middle of the surface: no clearly lighter pixel between two
        // pixels of the cells' colour.
        QStringList seams;
        const QColor cell = page.pixelColor(colours.center());
        for (int y = colours.center().y() - 20; y <= colours.center().y() + 20; y += 10) {
            bool inside = false;
            for (int x = colours.left(); x <= colours.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                const bool same = std::abs(c.red() - cell.red()) + std::abs(c.green() - cell.green())
                                      + std::abs(c.blue() - cell.blue()) <= 12;
                if (same) {
                    inside = true;
                } else if (inside && x + 2 <= colours.right()
                           && c.red() + c.green() + c.blue() > cell.red() + cell.green() + cell.blue() + 60) {
                    // A light pixel with the cell colour again right behind it is a seam.
                    const QColor next = page.pixelColor(x + 2, y);
                    if (std::abs(next.red() - cell.red()) + std::abs(next.green() - cell.green())
                            + std::abs(next.blue() - cell.blue()) <= 12)
                        seams << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(c.name());
                }
            }
        }
        QVERIFY2(seams.isEmpty(), qPrintable(seams.join(u' ') + QStringLiteral(" in ") + cell.name()));
    }
};

QTEST_MAIN(TestReportGraphs)
#include "tst_report_graphs.moc"
