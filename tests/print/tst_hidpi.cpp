// The graphs and the printed pages at device pixel ratios above 1: the same pictures as at ratio
// 1, only finer. Every run draws both graphs at ratios 1, 1.25, 1.5 and 2; the runs under
// QT_SCALE_FACTOR 1.5 and 2 also check the graphs as the screen shows them in the main window, and
// the report and the screen print from a window on such a screen.
#include "Controls.h"
#include "GraphDrawing.h"
#include "GraphFixtures.h"
#include "MainWindowHarness.h"
#include "PdfTools.h"
#include "Series.h"

#include "Charts.h"
#include "NormalPage.h"
#include "Report.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <functional>

namespace {

// A bed wetter towards one corner with a dry dip: isolines of many levels and lengths.
std::vector<std::vector<double>> rates()
{
    std::vector<std::vector<double>> r(9, std::vector<double>(11));
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 11; ++column)
            r[row][column] = 6 + 0.7 * row + 0.4 * column
                - 4 * std::exp(-((row - 5) * (row - 5) + (column - 3) * (column - 3)) / 4.0);
    return r;
}

ContourSeries contourSeries()
{
    ContourSeries series;
    feedWalkOrder(series, rates(), 1.5, 1.2);
    double low = 1e9, high = -1e9;
    for (const GraphPoint& p : series.points()) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    SetLevels(series, high, low);
    return series;
}

SurfaceSeries surfaceSeries()
{
    SurfaceSeries series;
    feedWalkOrder(series, rates(), 1.5, 1.2);
    return series;
}

using Drawing = std::function<void(QPainter&, const QRectF&)>;

Drawing graph(const QString& kind)
{
    if (kind == QLatin1String("contour"))
        return [series = contourSeries()](QPainter& p, const QRectF& r) { drawContourGraph(p, r, series); };
    View3D view;
    view.rotation = 300;
    view.elevation = 330;
    return [series = surfaceSeries(), view](QPainter& p, const QRectF& r) {
        drawSurfaceGraph(p, r, series, view);
    };
}

// The drawing on an image of the given logical size at the given ratio.
QImage drawn(const Drawing& draw, QSize logical, qreal ratio)
{
    QImage image(QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(logical)));
    return image;
}

int chroma(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

// How two pictures of the same size differ, both taken down to half their size first: there the
// finer lines and letters of a higher ratio average out, a line a pixel or two out of place does
// not. Means over the pixels, 0 to 255: of the three channels, and of the colourfulness, which
// sees only the coloured isolines, legend and surface, not the letters whose shapes the font
// hinting changes from one size to the next.
struct Difference {
    double channels = 0;
    double colour = 0;

    // Measured with the graphs here: the right picture at 1.25 to 2 stays at or below 2.0 and
    // 0.5; isolines two logical pixels out of place give 6.7 and 4.3, the graph drawn 3 % too
    // small 17 and 11.
    bool sameLook() const { return channels < 3.0 && colour < 1.0; }
    QString text() const { return QStringLiteral("channels %1, colour %2").arg(channels).arg(colour); }
};

Difference difference(const QImage& one, const QImage& other)
{
    const QSize small = one.size() / 2;
    const QImage a = one.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    const QImage b = other.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    double channels = 0, colour = 0;
    for (int y = 0; y < small.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < small.width(); ++x) {
            channels += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x]))
                + std::abs(qBlue(p[x]) - qBlue(q[x]));
            colour += std::abs(chroma(p[x]) - chroma(q[x]));
        }
    }
    const double pixels = double(small.width()) * small.height();
    return {channels / (3 * pixels), colour / pixels};
}

// How a picture drawn at a higher ratio differs from the ratio-1 picture: the fine one taken down
// to the logical size, as the eye sees it from a step back.
Difference fromRatioOne(const QImage& fine, const QImage& ratioOne)
{
    return difference(fine.scaled(ratioOne.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                      ratioOne);
}

void save(const QImage& image, const QString& name)
{
    if (!qEnvironmentVariableIsEmpty("TRAYWISE_SHOT_DIR"))
        image.save(qEnvironmentVariable("TRAYWISE_SHOT_DIR") + QLatin1Char('/') + name
                   + QStringLiteral(".png"));
}

}  // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // Both graphs, isolines included, at ratios 1.5 and 2: the ratio-1 picture, finer.
    void graphAtRatio_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qreal>("ratio");
        for (const char* kind : {"contour", "surface"})
            for (qreal ratio : {1.0, 1.25, 1.5, 2.0})
                QTest::addRow("%s at %g", kind, ratio) << QString::fromLatin1(kind) << ratio;
    }
    void graphAtRatio()
    {
        QFETCH(QString, kind);
        QFETCH(qreal, ratio);
        const QSize logical(460, 440);
        const Drawing draw = graph(kind);
        const QImage ratioOne = drawn(draw, logical, 1.0);
        const QImage fine = drawn(draw, logical, ratio);
        QCOMPARE(fine.size(), QSize(qRound(460 * ratio), qRound(440 * ratio)));
        const Difference seen = fromRatioOne(fine, ratioOne);
        save(fine, QStringLiteral("%1-%2").arg(kind).arg(ratio));
        QVERIFY2(seen.sameLook(), qPrintable(seen.text()));
        if (ratio == 1.0)
            QCOMPARE(fine, ratioOne);
    }

    // The measure tells a misdrawn picture: isolines out of place or a graph out of scale.
    void misdrawnGraphIsTold_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("isolines 2 px right") << QStringLiteral("isolines moved");
        QTest::newRow("graph 3 % small") << QStringLiteral("graph scaled");
    }
    void misdrawnGraphIsTold()
    {
        QFETCH(QString, fault);
        const QSize logical(460, 440);
        const qreal ratio = 2.0;
        const ContourSeries series = contourSeries();
        const QImage ratioOne = drawn(graph(QStringLiteral("contour")), logical, 1.0);
        QImage misdrawn;
        if (fault == QLatin1String("graph scaled")) {
            misdrawn = drawn(
                [&](QPainter& p, const QRectF& r) {
                    drawContourGraph(p, QRectF(r.topLeft(), r.size() * 0.97), series);
                },
                logical, ratio);
        } else {
            // The plot's coloured ink (left of the legend) taken off and put back two logical
            // pixels to the right.
            const QImage right = drawn(graph(QStringLiteral("contour")), logical, ratio);
            misdrawn = right;
            const int shift = qRound(2 * ratio), plotEnd = right.width() * 8 / 10;
            for (int y = 0; y < right.height(); ++y) {
                const auto* from = reinterpret_cast<const QRgb*>(right.constScanLine(y));
                auto* to = reinterpret_cast<QRgb*>(misdrawn.scanLine(y));
                for (int x = 0; x < plotEnd; ++x)
                    if (chroma(from[x]) > 60)
                        to[x] = qRgb(255, 255, 255);
                for (int x = 0; x + shift < plotEnd; ++x)
                    if (chroma(from[x]) > 60)
                        to[x + shift] = from[x];
            }
        }
        const Difference seen = fromRatioOne(misdrawn, ratioOne);
        save(misdrawn, QStringLiteral("misdrawn-%1").arg(fault));
        QVERIFY2(!seen.sameLook(), qPrintable(seen.text()));
    }

    // The graphs as the screen shows them in the main window, drawn through the window's own
    // painting at the screen's ratio: the ratio-1 drawing of the same series, finer.
    void graphsOnScreen_data()
    {
        QTest::addColumn<int>("graphType");
        QTest::newRow("contour") << 0;
        QTest::newRow("3-D") << 1;
    }
    void graphsOnScreen()
    {
        QFETCH(int, graphType);
        MainWindowHarness h;
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        h.fillBlock(12, 12, [](int row, int column) { return 20.0 + 3 * row + (column % 5) * 7; });
        QTest::mouseClick(
            control<QRadioButton>(h.w, graphType == 0 ? "ContourGraphItem" : "SurfaceGraphItem"),
            Qt::LeftButton);
        QVERIFY(h.w->ApplyBtnClick());
        const NormalPage* page = control<NormalPage>(h.w, "normalPage");
        const ContourChart* contour = page->contourChart();
        const SurfaceChart* surface = page->surfaceChart();
        const QWidget* chart = graphType == 0 ? static_cast<const QWidget*>(contour) : surface;
        QTRY_VERIFY(chart->isVisible());
        QVERIFY(chart->mapTo(h.w, QPoint(0, 0)) != QPoint(0, 0));  // painted at an offset in its window
        const Drawing draw = [&](QPainter& p, const QRectF& r) {
            if (graphType == 0)
                drawContourGraph(p, r, contour->series());
            else
                drawSurfaceGraph(p, r, surface->series(), surface->view());
        };
        const qreal ratio = h.w->devicePixelRatioF();
        QCOMPARE(ratio, QGuiApplication::primaryScreen()->devicePixelRatio());
        QImage ratioOne(chart->size(), QImage::Format_ARGB32_Premultiplied);
        ratioOne.fill(chart->palette().color(QPalette::Window));
        {
            QPainter painter(&ratioOne);
            draw(painter, QRectF(chart->rect()));
        }
        // The chart painted for the screen. (Grabbed alone: on a small screen the window's page
        // scrolls, and part of the chart may lie outside its view.)
        const QImage shown = const_cast<QWidget*>(chart)->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), ratio);
        save(shown, QStringLiteral("screen-%1-%2").arg(graphType).arg(ratio));
        // At 1.5 a widget's edges may fall between pixels: a pixel's row or column either way.
        QVERIFY(std::abs(shown.width() - chart->width() * ratio) <= 1);
        QVERIFY(std::abs(shown.height() - chart->height() * ratio) <= 1);
        const Difference seen = fromRatioOne(shown, ratioOne);
        QVERIFY2(seen.sameLook(), qPrintable(seen.text()));
    }

    // The report printed from a window on this screen is the report the drawing functions print,
    // whatever the screen's ratio; the screen print is the window at its size on the screen.
    void printedPagesAtScreenRatio()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm / pdfimages not installed");
        QTemporaryDir dir;
        MainWindowHarness h;
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        h.fillBlock(12, 12, [](int row, int column) { return 20.0 + 3 * row + (column % 5) * 7; });
        QTest::mouseClick(control<QRadioButton>(h.w, "ContourGraphItem"), Qt::LeftButton);
        QVERIFY(h.w->ApplyBtnClick());
        const auto confirmTo = [&](const QString& file) {
            h.dialogs.printAnswers = {true};
            h.dialogs.onPrinterChosen = [file](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(file);
                printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
            };
        };
        const QString report = dir.filePath(QStringLiteral("report.pdf"));
        confirmTo(report);
        h.w->PrintSBClick();
        QVERIFY(h.dialogs.errors.isEmpty());

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
        printer.setOutputFileName(reference);
        printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
        printer.setPageOrientation(QPageLayout::Portrait);
        const NormalPage* page = control<NormalPage>(h.w, "normalPage");
        const ReportContent content = page->reportContent();
        const ContourChart* contour = page->contourChart();
        QVERIFY(printReport(
            printer, control<QPlainTextEdit>(h.w, "CommentsMemo")->font(), content,
            [contour](QPainter& p, const QRect& r) { drawContourGraph(p, r, contour->series()); }));
        const QImage printed = pdf::renderPage(report, 1, 60);
        save(printed, QStringLiteral("report-%1").arg(h.w->devicePixelRatioF()));
        QCOMPARE(printed, pdf::renderPage(reference, 1, 60));

        // The screen print: the window's picture in the screen's pixels, placed at its size on the
        // screen; the ratio-1 picture of the window, finer.
        const QString screen = dir.filePath(QStringLiteral("screen.pdf"));
        QImage ratioOne;
        confirmTo(screen);
        const auto chosen = h.dialogs.onPrinterChosen;
        h.dialogs.onPrinterChosen = [&](QPrinter& printer) {
            chosen(printer);
            const int top = h.w->menuWidget()->geometry().bottom() + 1;
            ratioOne = QImage(h.w->width(), h.w->height() - top, QImage::Format_ARGB32_Premultiplied);
            h.w->render(&ratioOne, QPoint(), QRegion(0, top, h.w->width(), h.w->height() - top));
        };
        h.w->PrintScreenDump1Click();
        QVERIFY(h.dialogs.errors.isEmpty());
        const qreal ratio = h.w->devicePixelRatioF();
        const QList<pdf::Image> images = pdf::images(screen);
        QCOMPARE(images.size(), 1);
        const QSize fine(qRound(ratioOne.width() * ratio), qRound(ratioOne.height() * ratio));
        QCOMPARE(images.first().pixels, fine);
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        QVERIFY2(std::abs(images.first().ppiX - dpi * ratio) < 1.0,
                 qPrintable(QString::number(images.first().ppiX)));
        const QImage picture = pdf::extractImages(screen).value(0);
        save(picture, QStringLiteral("screen-print-%1").arg(ratio));
        if (ratio == 1.0)
            QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                     ratioOne.convertToFormat(QImage::Format_RGB32));
        const Difference seen = fromRatioOne(picture, ratioOne);
        QVERIFY2(seen.sameLook(), qPrintable(seen.text()));
    }
};

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
