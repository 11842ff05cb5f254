// The distribution of a test's rates: the curve against the driest quarter, the target rate
// against the run time shown, the histogram against the trays, the scale two tests share.
#include "Distribution.h"
#include "Uniformity.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

using namespace core;

namespace {

std::vector<TrayPoint> traysOf(const std::vector<double>& rates)
{
    std::vector<TrayPoint> trays;
    for (std::size_t i = 0; i < rates.size(); ++i)
        trays.push_back(TrayPoint{double(i % 5), rates[i], double(i / 5)});
    return trays;
}

// The evaluation's own uniformity of these rates, as Calculate All works it out.
UniformityResult uniformityOf(const std::vector<TrayPoint>& trays)
{
    RateList list{};
    return calculateUniformity(trays, list);
}

// Unsorted rates of a bed with a dry corner, n of them.
std::vector<double> bedRates(int n)
{
    std::vector<double> rates;
    for (int i = 0; i < n; ++i)
        rates.push_back(9.0 + 3.0 * std::sin(i * 1.7) - (i % 7 == 0 ? 4.0 : 0.0));
    return rates;
}

}  // namespace

class DistributionTest : public QObject {
    Q_OBJECT
private slots:
    void curveRisesThroughTheQuarterEdge_data();
    void curveRisesThroughTheQuarterEdge();
    void targetRateIsTheRunTimeShown_data();
    void targetRateIsTheRunTimeShown();
    void histogramCountsEveryTray_data();
    void histogramCountsEveryTray();
    void commonScaleHoldsBothTests();
};

void DistributionTest::curveRisesThroughTheQuarterEdge_data()
{
    QTest::addColumn<int>("n");
    // A quarter of whole trays, and each fraction of the edge tray.
    for (const int n : {1, 2, 5, 6, 7, 8, 25, 80, 144})
        QTest::addRow("%d trays", n) << n;
}

void DistributionTest::curveRisesThroughTheQuarterEdge()
{
    QFETCH(int, n);
    const std::vector<TrayPoint> trays = traysOf(bedRates(n));
    const Distribution d = distribution(trays, uniformityOf(trays), 10);
    QCOMPARE(int(d.rates.size()), n);

    const std::vector<SharePoint> curve = cumulativeCurve(d.rates);
    QCOMPARE(curve.front(), (SharePoint{*std::min_element(d.rates.begin(), d.rates.end()), 0.0}));
    QCOMPARE(curve.back(), (SharePoint{*std::max_element(d.rates.begin(), d.rates.end()), 100.0}));
    for (std::size_t i = 1; i < curve.size(); ++i) {
        QVERIFY(curve[i].rate >= curve[i - 1].rate);
        QVERIFY(curve[i].percent >= curve[i - 1].percent);
    }

    // The quarter ends where the evaluation puts its edge, worked out apart from the curve.
    const LowQuarter quarter = lowQuarter(bedRates(n));
    QCOMPARE(d.lowQuarterBoundary, quarter.boundary);
    const std::vector<SharePoint> edge = lowQuarterEdge(d.rates);
    QCOMPARE(edge.back(), (SharePoint{quarter.boundary, 25.0}));
    QVERIFY(std::all_of(edge.begin(), edge.end(), [](const SharePoint& p) { return p.percent <= 25.0; }));
    // Under the edge the bed gets on average the quarter's rate: the shaded band's area.
    double area = 0.0;
    for (std::size_t i = 1; i < edge.size(); ++i)
        area += edge[i - 1].rate * (edge[i].percent - edge[i - 1].percent);
    QVERIFY(std::abs(area / 25.0 - quarter.rate) < 1e-9);
}

void DistributionTest::targetRateIsTheRunTimeShown_data()
{
    QTest::addColumn<double>("rate");   // every tray alike, so MAR is this rate
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("target");
    // 60 x 10 / 7 = 85.71 minutes, shown as 86: the bed gets 600 / 86 mm/hr in it.
    QTest::newRow("rounded up") << 7.0 << 10 << 86 << 600.0 / 86.0;
    QTest::newRow("whole minutes") << 12.0 << 10 << 50 << 12.0;
    QTest::newRow("deep target") << 3.0 << 99 << 1980 << 3.0;
}

void DistributionTest::targetRateIsTheRunTimeShown()
{
    QFETCH(double, rate);
    QFETCH(int, depth);
    QFETCH(int, minutes);
    QFETCH(double, target);
    const std::vector<TrayPoint> trays = traysOf(std::vector<double>(20, rate));
    const Distribution d = distribution(trays, uniformityOf(trays), depth);
    QCOMPARE(d.minutesAverage, std::optional<int>(minutes));
    QVERIFY(d.targetRate);
    QCOMPARE(*d.targetRate, target);
    // The axis reaches the line.
    QVERIFY(distributionScale(rateSpan(d)).axisTop >= target);
}

void DistributionTest::histogramCountsEveryTray_data()
{
    QTest::addColumn<std::vector<double>>("rates");
    QTest::addRow("bed of 80") << bedRates(80);
    QTest::addRow("all alike") << std::vector<double>(30, 8.0);
    QTest::addRow("all dry") << std::vector<double>(25, 0.0);
    // Rates on the bins' edges, the highest among them.
    QTest::addRow("on the edges") << std::vector<double>{0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 12.0};
    QTest::addRow("one tray") << std::vector<double>{5.5};
}

void DistributionTest::histogramCountsEveryTray()
{
    QFETCH(std::vector<double>, rates);
    const std::vector<TrayPoint> trays = traysOf(rates);
    const Distribution d = distribution(trays, uniformityOf(trays), 10);
    const DistributionScale scale = distributionScale(rateSpan(d));
    const std::vector<int> counts = histogram(d.rates, scale);
    QCOMPARE(int(counts.size()), scale.binCount);
    QCOMPARE(std::accumulate(counts.begin(), counts.end(), 0), int(rates.size()));
    // Each rate lies inside its bin, not merely counted somewhere; and the bins inside the axis.
    for (const double rate : rates) {
        const int bin = int(std::floor((rate - scale.binStart) / scale.binWidth));
        QVERIFY2(bin >= 0 && bin < scale.binCount, qPrintable(QString::number(rate)));
    }
    QVERIFY(scale.binStart >= 0.0);
    QVERIFY(scale.binStart + scale.binCount * scale.binWidth <= scale.axisTop + 1e-9);
}

void DistributionTest::commonScaleHoldsBothTests()
{
    const std::vector<TrayPoint> wet = traysOf(std::vector<double>{14, 15, 16, 18, 21, 22});
    const std::vector<TrayPoint> dry = traysOf(std::vector<double>{2, 3, 3.5, 4, 6, 7});
    const Distribution a = distribution(wet, uniformityOf(wet), 10);
    const Distribution b = distribution(dry, uniformityOf(dry), 10);
    const DistributionScale common = distributionScale(merged(rateSpan(a), rateSpan(b)));
    // The same scale whichever side comes first, and every tray of both in its bins.
    QCOMPARE(distributionScale(merged(rateSpan(b), rateSpan(a))), common);
    QVERIFY(common.axisTop >= 22.0);
    QVERIFY(common.axisTop >= *b.targetRate);
    QVERIFY(common.binStart <= 2.0);
    for (const Distribution* d : {&a, &b}) {
        const std::vector<int> counts = histogram(d->rates, common);
        QCOMPARE(std::accumulate(counts.begin(), counts.end(), 0), 6);
    }
    // A side with no test leaves the other's scale as it is.
    QCOMPARE(distributionScale(merged(rateSpan(a), rateSpan(Distribution{}))), distributionScale(rateSpan(a)));
}

QTEST_APPLESS_MAIN(DistributionTest)
#include "tst_distribution.moc"
