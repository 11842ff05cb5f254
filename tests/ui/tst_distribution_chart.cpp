// The Distribution graph as drawn: rendered into images at device pixel ratios 1 and 2 and read
// back where each part must lie; on the Normal page as a graph type; on the Comparison page with
// both sides on common axes.
#include "MainWindowHarness.h"

#include "ComparisonPage.h"
#include "Distribution.h"
#include "DistributionChart.h"
#include "TestDocument.h"

#include "Charts.h"

#include <QAreaSeries>
#include <QButtonGroup>
#include <QUndoStack>
#include <QChart>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QRadioButton>
#include <QValueAxis>
#include <QtTest>

#include <cmath>
#include <numeric>

namespace {

std::vector<core::TrayPoint> traysOf(const std::vector<double>& rates)
{
    std::vector<core::TrayPoint> trays;
    for (std::size_t i = 0; i < rates.size(); ++i)
        trays.push_back(core::TrayPoint{double(i % 5), rates[i], double(i / 5)});
    return trays;
}

core::UniformityResult uniformityOf(const std::vector<core::TrayPoint>& trays)
{
    core::RateList list{};
    return core::calculateUniformity(trays, list);
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
}

// The picture rendered into an image of this ratio, white behind it.
QImage rendered(DistributionPicture& picture, qreal ratio)
{
    QImage image((picture.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.render(painter, QRectF(QPointF(0, 0), picture.size()));
    return image;
}

// The colour at a point of the picture, in its logical pixels.
QColor at(const QImage& image, const QPointF& point)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(point.x() * ratio), int(point.y() * ratio));
}

// The counts the bars stand for, read from their outline: each bar rises, runs and drops.
std::vector<int> barHeights(const QAreaSeries* bars)
{
    const QList<QPointF> outline = bars->upperSeries()->points();
    std::vector<int> heights;
    for (qsizetype i = 0; i + 3 < outline.size(); i += 4)
        heights.push_back(int(std::lround(outline[i + 1].y())));
    return heights;
}

}  // namespace

class TestDistributionChart : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void pictureShowsTheDistribution_data();
    void pictureShowsTheDistribution();
    void noRunTimeNoTargetLine();
    void graphTypeShowsItOnTheNormalPage();
    void comparisonSidesShareTheirAxes();
};

void TestDistributionChart::pictureShowsTheDistribution_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<std::vector<double>>("rates");
    QTest::addColumn<int>("depth");
    QTest::addColumn<double>("target");   // worked by hand
    // The window sizes its picture before the test comes; a printed page the other way round.
    QTest::addColumn<bool>("sizedFirst");
    for (const qreal ratio : {1.0, 2.0}) {
        // MAR 7.49; 2 mm take 120 / 7.49 = 16.02 minutes, shown as 17: 120 / 17 mm/hr.
        // 10 trays: the quarter is 2.5 trays, its edge the third driest (5.3).
        QTest::addRow("10 trays, x%g", ratio)
            << ratio << std::vector<double>{8.8, 3.1, 11.6, 4.2, 6.7, 9.5, 5.3, 10.1, 7.4, 8.2} << 2 << 120.0 / 17 << false;
        // MAR 7.2; 3 mm take exactly 25 minutes: 7.2 mm/hr. The quarter is 1.25 trays, its edge 6.
        QTest::addRow("5 trays, x%g", ratio) << ratio << std::vector<double>{6.5, 2.0, 12.5, 6.0, 9.0} << 3 << 7.2 << true;
    }
}

void TestDistributionChart::pictureShowsTheDistribution()
{
    QFETCH(qreal, ratio);
    QFETCH(std::vector<double>, rates);
    QFETCH(int, depth);
    QFETCH(double, target);
    QFETCH(bool, sizedFirst);
    const std::vector<core::TrayPoint> trays = traysOf(rates);
    const core::UniformityResult uniformity = uniformityOf(trays);
    const core::Distribution d = core::distribution(trays, uniformity, depth);
    const core::DistributionScale scale = core::distributionScale(core::rateSpan(d));
    // Drawn at once, as a printed page is, at a size other than the one it was made with.
    DistributionPicture picture;
    if (sizedFirst)
        picture.setSize(QSizeF(620, 540));
    picture.setDistribution(d, scale, DistributionPicture::countTopFor({&d}, scale));
    picture.setSize(QSizeF(620, 540));
    const QImage image = rendered(picture, ratio);
    QCOMPARE(image.size(), (QSizeF(620, 540) * ratio).toSize());
    const double lowest = *std::min_element(rates.begin(), rates.end());
    const double highest = *std::max_element(rates.begin(), rates.end());

    // The curve: never falling, from the driest tray at 0 % to the wettest at 100 %.
    const QList<QPointF> curve = picture.curve()->points();
    QCOMPARE(curve.front(), QPointF(lowest, 0));
    QCOMPARE(curve.back(), QPointF(highest, 100));
    for (qsizetype i = 1; i < curve.size(); ++i)
        QVERIFY(curve[i].x() >= curve[i - 1].x() && curve[i].y() >= curve[i - 1].y());
    QVERIFY(picture.rateAxis()->min() <= lowest && picture.rateAxis()->max() >= std::max(highest, target));

    // The driest quarter: shaded from the axis to the curve below 25 %, ending at the edge tray.
    const double boundary = core::lowQuarter(rates).boundary;
    QCOMPARE(picture.lowQuarter()->upperSeries()->points().back(), QPointF(boundary, 25));
    const QColor shade = picture.lowQuarter()->brush().color();
    // Just below 25 %, where the edge tray's step of the curve rises.
    const QPointF edge = picture.curvePosition(QPointF(boundary, 22.5));
    QVERIFY2(near(at(image, edge - QPointF(5, 0)), shade), "shaded left of the quarter's edge");
    QVERIFY2(!near(at(image, edge + QPointF(5, 0)), shade), "plain right of the quarter's edge");
    QVERIFY2(near(at(image, picture.curvePosition(QPointF(0, 22.5)) + QPointF(5, 0)), shade), "shaded from the axis");
    QVERIFY2(!near(at(image, picture.curvePosition(QPointF(lowest / 2, 40))), shade), "plain above 25 %");

    // The target line at the rate the run time shown gives, and only there.
    QCOMPARE(picture.targetLine()->points().size(), 2);
    QCOMPARE(picture.targetLine()->points().front().x(), target);
    const QColor targetColor = picture.targetLine()->pen().color();
    const auto targetPixels = [&](double dx) {
        int found = 0;
        for (double share = 30; share <= 95; share += 0.5)
            found += near(at(image, picture.curvePosition(QPointF(target, share)) + QPointF(dx, 0)), targetColor);
        return found;
    };
    QVERIFY2(targetPixels(0) > 40, qPrintable(QString::number(targetPixels(0))));
    QCOMPARE(targetPixels(-6), 0);
    QCOMPARE(targetPixels(6), 0);

    // The histogram holds every tray once, each under its own bar.
    const std::vector<int> heights = barHeights(picture.bars());
    QCOMPARE(std::accumulate(heights.begin(), heights.end(), 0), int(rates.size()));
    const QColor barColor = picture.bars()->brush().color();
    const QList<QPointF> outline = picture.bars()->upperSeries()->points();
    for (std::size_t bar = 0; bar < heights.size(); ++bar) {
        const double from = outline[qsizetype(4 * bar)].x(), to = outline[qsizetype(4 * bar + 2)].x();
        const int inside = int(std::count_if(rates.begin(), rates.end(), [&](double r) { return r >= from && r < to; }));
        QCOMPARE(heights[bar], inside);
        if (heights[bar] > 0) {
            const QPointF middle = picture.histogramPosition(QPointF((from + to) / 2, heights[bar] / 2.0));
            QVERIFY2(near(at(image, middle), barColor), qPrintable(QStringLiteral("bar %1").arg(bar)));
        }
    }
    // The grid is drawn where the series are: a line at the first tick, none half a tick away.
    const auto gridAt = [&](double rate) {
        const QPointF p = picture.curvePosition(QPointF(rate, 87.5));
        bool marked = false;
        for (double dx = -1.5; dx <= 1.5; dx += 0.5)
            marked = marked || at(image, p + QPointF(dx, 0)).lightness() < 245;
        return marked;
    };
    QVERIFY(gridAt(scale.tickStep));
    QVERIFY(!gridAt(1.5 * scale.tickStep));
    // The two charts share their rate axis where they are drawn, not only in their numbers.
    QCOMPARE(picture.curvePosition(QPointF(target, 0)).x(), picture.histogramPosition(QPointF(target, 0)).x());
}

void TestDistributionChart::noRunTimeNoTargetLine()
{
    // Every tray dry: no MAR, so no run time and no rate to draw.
    const std::vector<core::TrayPoint> trays = traysOf(std::vector<double>(12, 0.0));
    const core::Distribution d = core::distribution(trays, uniformityOf(trays), 10);
    QVERIFY(!d.targetRate);
    DistributionPicture picture;
    const core::DistributionScale scale = core::distributionScale(core::rateSpan(d));
    picture.setDistribution(d, scale, DistributionPicture::countTopFor({&d}, scale));
    QVERIFY(picture.targetLine()->points().isEmpty());
    for (QLegendMarker* marker : picture.curveChart()->legend()->markers(picture.targetLine()))
        QVERIFY(!marker->isVisible());
    const std::vector<int> heights = barHeights(picture.bars());
    QCOMPARE(std::accumulate(heights.begin(), heights.end(), 0), 12);
}

void TestDistributionChart::graphTypeShowsItOnTheNormalPage()
{
    MainWindowHarness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    h.setCounts(5, 5);
    h.fillBlock(5, 5, [](int row, int column) { return 100.0 + 10 * row + 3 * column; });
    QVERIFY(h.w->ApplyBtnClick());

    auto* item = control<QRadioButton>(h.w, "DistributionGraphItem");
    QCOMPARE(item->text(), QStringLiteral("Distribution"));
    QTest::mouseClick(item, Qt::LeftButton);
    QCOMPARE(h.w->document()->test().graphType, 2);
    auto* chart = control<DistributionChart>(h.w, "Chart7");
    QVERIFY(chart->isVisible());
    QVERIFY(!control<QWidget>(h.w, "Chart2")->isVisible());
    QCOMPARE(chart->geometry(), control<QWidget>(h.w, "Chart1")->geometry());
    QVERIFY(!control<QWidget>(h.w, "RotTrackBar")->isEnabled());
    // The trays the evaluation holds, and its run time at the depth set.
    const core::Evaluation& evaluation = h.w->document()->evaluation();
    QCOMPARE(chart->picture().distribution().rates.size(), evaluation.trays.size());
    QCOMPARE(chart->picture().distribution().lowQuarterBoundary, evaluation.uniformity.lowQuarterBoundary);

    // A new target depth moves the line without a Calculate All.
    control<SpinEdit>(h.w, "TargetDepthSE")->setValue(20);
    const int minutes = *core::runTimes(evaluation.uniformity, 20).minutesAverage;
    QCOMPARE(chart->picture().targetLine()->points().front().x(), 20 * 60.0 / minutes);
    QCOMPARE(chart->picture().targetLine()->name(), QStringLiteral("Rate for 20 mm in %1 min").arg(minutes));

    QTest::mouseClick(control<QRadioButton>(h.w, "ContourGraphItem"), Qt::LeftButton);
    QVERIFY(!chart->isVisible());
    h.w->document()->undoStack()->undo();
    QCOMPARE(h.w->document()->test().graphType, 2);
    QVERIFY(chart->isVisible());
    QVERIFY(item->isChecked());
}

void TestDistributionChart::comparisonSidesShareTheirAxes()
{
    ComparisonPage page;
    page.resize(992, 670);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const auto side = [](const std::vector<double>& rates) {
        ComparisonPage::SideData data;
        data.trays = traysOf(rates);
        data.uniformity = uniformityOf(data.trays);
        return data;
    };
    std::vector<double> wet, dry;
    for (int i = 0; i < 30; ++i) {
        wet.push_back(30 + (i * 7) % 11);
        dry.push_back(4 + (i * 5) % 9);
    }
    dry.resize(20);
    page.refreshSide(ComparisonPage::Side::Left, side(wet));
    page.refreshSide(ComparisonPage::Side::Right, side(dry));

    page.twinGraphsButtons->button(3)->click();
    QCOMPARE(page.twinGraphsButtons->button(3)->objectName(), QStringLiteral("DistributionGraphItem2"));
    QCOMPARE(page.twinGraphsButtons->button(3)->text(), QStringLiteral("Distribution"));
    auto* left = control<DistributionChart>(&page, "Chart8");
    auto* right = control<DistributionChart>(&page, "Chart9");
    QVERIFY(left->isVisible() && right->isVisible());
    QVERIFY(!page.Chart4->isVisible());

    // One rate axis, one count axis and one set of bins for both; each side its own trays.
    QCOMPARE(left->picture().scale(), right->picture().scale());
    for (DistributionChart* chart : {left, right}) {
        const DistributionPicture& p = chart->picture();
        QCOMPARE(p.rateAxis()->min(), 0.0);
        QCOMPARE(p.rateAxis()->max(), left->picture().rateAxis()->max());
        QCOMPARE(p.histogramRateAxis()->max(), left->picture().rateAxis()->max());
        QCOMPARE(p.countAxis()->max(), left->picture().countAxis()->max());
    }
    QVERIFY(left->picture().rateAxis()->max() >= 40);
    QCOMPARE(left->picture().curve()->points().front().x(), 30.0);
    QCOMPARE(right->picture().curve()->points().back().x(), 12.0);
    const std::vector<int> l = barHeights(left->picture().bars()), r = barHeights(right->picture().bars());
    QCOMPARE(std::accumulate(l.begin(), l.end(), 0), 30);
    QCOMPARE(std::accumulate(r.begin(), r.end(), 0), 20);
    QVERIFY(*std::max_element(l.begin(), l.end()) <= left->picture().countAxis()->max());

    // A new target depth moves both lines, still on the common axes.
    page.setTargetDepth(40);
    QCOMPARE(left->picture().scale(), right->picture().scale());
    QVERIFY(left->picture().rateAxis()->max() >= *right->picture().distribution().targetRate);
    // An emptied side leaves the other on its own scale.
    page.clearSide(ComparisonPage::Side::Left, QStringLiteral("gone"));
    QVERIFY(left->picture().curve()->points().isEmpty());
    QVERIFY(right->picture().rateAxis()->max() < 40);
}

QTEST_MAIN(TestDistributionChart)
#include "tst_distribution_chart.moc"
