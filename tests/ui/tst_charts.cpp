// The contour chart shows its last frame again until something the frame shows changes, and that
// frame is the picture the drawing function makes, at the device pixel ratio it is shown at.
#include "Charts.h"
#include "GraphDrawing.h"
#include "GraphFixtures.h"
#include "MainWindowHarness.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The 1.0 given to SetLevels is the smallest value in the grid, and the peak is its largest as
// long as it is above 3. Equal peaks therefore give equal points and equal levels.
void feedPeak(ContourSeries& series, double peak)
{
    feedWalkOrder(series, {{1, 2, 3, 2}, {2, peak, 2, 3}, {3, 2, 1, 2}}, 1.0, 1.0);
    SetLevels(series, peak, 1.0);
}

// The frame the chart shows once it has painted itself now.
qint64 paintedFrame(ContourChart& chart)
{
    // repaint() paints before it returns, where update() would only queue the painting and leave
    // the old frame to be read. The cache key tells a kept frame from one drawn again with the
    // same pixels.
    chart.repaint();
    return chart.frame().cacheKey();
}

}  // namespace

// Two kinds of check work together here: cache keys show whether a frame was kept or made anew,
// and pixel comparison shows that it holds the right picture. The last test follows the same keys
// through the main window's button.
class TestCharts : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The locale row changes the default of the whole process, and a failed check leaves its test
    // early, so the default is put back here and not in the test.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void contourRedrawnOnlyWhenItsPictureChanges_data();
    void contourRedrawnOnlyWhenItsPictureChanges();
    void contourFrameIsTheDrawing_data();
    void contourFrameIsTheDrawing();
    void calculateAllRedrawsTheContourForNewRatesOnly();
};

void TestCharts::contourRedrawnOnlyWhenItsPictureChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("redrawn");
    QTest::newRow("nothing") << "nothing" << false;
    // Feeding runs in full here, so the chart has to judge by the values and not by the fact of
    // being fed.
    QTest::newRow("the same rates fed again") << "same rates" << false;
    QTest::newRow("new rates") << "new rates" << true;
    QTest::newRow("one level moved") << "level" << true;
    QTest::newRow("size") << "size" << true;
    QTest::newRow("font") << "font" << true;
    QTest::newRow("regional settings") << "locale" << true;
}

void TestCharts::contourRedrawnOnlyWhenItsPictureChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, redrawn);
    ContourChart chart;
    chart.resize(420, 330);
    feedPeak(chart.series(), 9.0);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const qint64 first = paintedFrame(chart);
    // A null frame has the key 0 every time, so without this check a chart that never drew would
    // pass as unchanged.
    QVERIFY(!chart.frame().isNull());

    if (change == QLatin1String("same rates")) {
        feedPeak(chart.series(), 9.0);
    } else if (change == QLatin1String("new rates")) {
        feedPeak(chart.series(), 9.5);
    } else if (change == QLatin1String("level")) {
        // Only a level moves and the points stay, so comparing the points alone would miss this
        // change.
        chart.series().levels()[3].UpToValue += 0.25;
    } else if (change == QLatin1String("size")) {
        chart.resize(500, 330);
        QTRY_COMPARE(chart.size(), QSize(500, 330));
    } else if (change == QLatin1String("font")) {
        QFont font = chart.font();
        font.setFamily(QStringLiteral("DejaVu Serif"));
        chart.setFont(font);
    } else if (change == QLatin1String("locale")) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // 1,5 instead of 1.5 in the legend
    }
    // Every row calls refresh(), even the one that changes nothing, so the call by itself must not
    // force a new frame.
    chart.refresh();
    QCOMPARE(paintedFrame(chart) != first, redrawn);
    QCOMPARE(chart.frame().deviceIndependentSize(), QSizeF(chart.size()));
    // Once drawn again, it is kept again.
    const qint64 second = chart.frame().cacheKey();
    QCOMPARE(paintedFrame(chart), second);
}

void TestCharts::contourFrameIsTheDrawing_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
    QTest::newRow("ratio 1.5") << 1.5;
}

void TestCharts::contourFrameIsTheDrawing()
{
    QFETCH(qreal, ratio);
    ContourChart chart;
    chart.resize(420, 330);
    feedPeak(chart.series(), 9.0);

    // Drawn at 1 first, so a ratio of 2 must replace the frame rather than scale it up.
    QImage once(chart.size(), QImage::Format_RGB32);
    chart.render(&once);
    // At 1.5 the 420 by 330 chart becomes 630 by 495, whole pixels on both sides, so no rounding
    // enters the comparison.
    QImage shown(chart.size() * ratio, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    chart.render(&shown);
    QCOMPARE(chart.frame().devicePixelRatio(), ratio);
    QCOMPARE(chart.frame().size(), chart.size() * ratio);

    QImage drawn(shown.size(), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(ratio);
    {
        // The block ends the painter before the image is compared. The painter needs the chart's
        // font set by hand, and the rectangle stays in logical units because the image carries the
        // ratio.
        QPainter painter(&drawn);
        painter.setFont(chart.font());
        drawContourGraph(painter, QRectF(chart.rect()), chart.series());
    }
    QCOMPARE(shown, drawn);
}

void TestCharts::calculateAllRedrawsTheContourForNewRatesOnly()
{
    MainWindowHarness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    control<QRadioButton>(h.w, "ContourGraphItem")->click();
    h.setCounts(6, 6);
    h.fillBlock(6, 6, [](int row, int column) { return 200.0 + 30 * row + 10 * column; });
    auto* chart = control<ContourChart>(h.w, "Chart1");
    auto* calculate = control<QPushButton>(h.w, "ApplyBtn");
    calculate->click();
    QTRY_VERIFY(chart->isVisible());
    const qint64 first = paintedFrame(*chart);
    // Without points the unchanged frame below would prove nothing about calculated rates.
    QVERIFY(!chart->series().points().empty());

    calculate->click();
    QCOMPARE(paintedFrame(*chart), first);

    // 480 is above every volume the formula gives for six rows and columns, so the rates cannot
    // come out as before.
    h.setVolume(core::fieldNumber(2, 3), 480.0);
    calculate->click();
    QVERIFY(paintedFrame(*chart) != first);
}

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
