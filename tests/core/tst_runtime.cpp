// Run times for a target depth and the extra water of the driest quarter, against figures worked by hand.
#include "Evaluation.h"
#include "RunTime.h"
#include "SampleTests.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace core;

namespace {

// The uniformity of a bed whose active block holds the given rates in walk order (rate factor 1).
UniformityResult uniformityOfRates(int along, int across, const std::vector<double>& rates)
{
    VolumeGrid grid {};
    size_t i = 0;
    for (int storedRow = GridSize - along; storedRow < GridSize; ++storedRow)
        for (int column = 0; column < across; ++column)
            grid[storedRow][column] = rates[i++];
    RateList list {};
    return calculateUniformity(walkActiveBlock(grid, {along, across, 1.0, 1.0}, 1.0), list);
}

constexpr int Missing = -1;
const double NoPercent = std::numeric_limits<double>::quiet_NaN();

}  // namespace

class RunTimeTest : public QObject {
    Q_OBJECT
private slots:
    void handWorkedBeds_data();
    void handWorkedBeds();
    void wholeMinutesAreNotRoundedUp_data();
    void wholeMinutesAreNotRoundedUp();
    void depthOutsideItsRange_data();
    void depthOutsideItsRange();
    void rateAllButZero();
    void publishedCansTiledThroughTheEvaluation();
    void textsOfTheFigures_data();
    void textsOfTheFigures();
    void spreadOfTheBed_data();
    void spreadOfTheBed();
};

void RunTimeTest::handWorkedBeds_data()
{
    QTest::addColumn<int>("along");
    QTest::addColumn<int>("across");
    QTest::addColumn<std::vector<double>>("rates");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("lowQuarter");
    QTest::addColumn<double>("extra");
    QTest::addColumn<QString>("reason");

    // Published catch-can depths: MAR 10.775, low quarter 8.85 (8.5, 8.7, 9.0, 9.2).
    // 600 / 10.775 = 55.68 -> 56; 600 / 8.85 = 67.80 -> 68; 100 x (10.775 / 8.85 - 1) = 21.75.
    const std::vector<double> published {12.0, 11.5, 10.8, 9.2, 12.3, 11.9, 10.1, 8.7,
                                         12.1, 11.7, 10.5, 9.0, 12.2, 11.6, 10.3, 8.5};
    QTest::newRow("published 16 cans")
        << 4 << 4 << published << 10 << 56 << 68 << 100 * (10.775 / 8.85 - 1) << "";
    // 600 x 2.5 / 10.775 = 139.2 -> 140; 1500 / 8.85 = 169.5 -> 170.
    QTest::newRow("published 16 cans, 25 mm")
        << 4 << 4 << published << 25 << 140 << 170 << 100 * (10.775 / 8.85 - 1) << "";

    // 25 trays, 5 at 4, 5 at 6, 15 at 10: the low quarter is the five 4s, the 6 on its edge and a
    // quarter of the next: (20 + 6 + 1.5) / 6.25 = 4.4. MAR 8: 600 / 8 = 75 exactly;
    // 600 / 4.4 = 136.4 -> 137; 100 x (8 / 4.4 - 1) = 81.82.
    std::vector<double> steps(25, 10.0);
    for (int i = 0; i < 5; ++i) {
        steps[size_t(i * 5 + 1)] = 4.0;
        steps[size_t(i * 5 + 3)] = 6.0;
    }
    QTest::newRow("low quarter takes a quarter of the edge tray")
        << 5 << 5 << steps << 10 << 75 << 137 << 100 * (8.0 / 4.4 - 1) << "";

    // One dry tray among 24 at 8: MAR 7.68, low quarter (0 + 5 x 8 + 0.25 x 8) / 6.25 = 6.72.
    // 600 / 7.68 = 78.1 -> 79; 600 / 6.72 = 89.3 -> 90; 100 x (7.68 / 6.72 - 1) = 14.29.
    std::vector<double> oneDry(25, 8.0);
    oneDry[7] = 0.0;
    QTest::newRow("one dry tray") << 5 << 5 << oneDry << 10 << 79 << 90 << 100 * (7.68 / 6.72 - 1) << "";

    // 8 trays, 2 of them dry: the low quarter is exactly those 2. The average still has a run time.
    const std::vector<double> dryQuarter {0.0, 4.0, 4.0, 4.0, 4.0, 4.0, 0.0, 4.0};
    QTest::newRow("driest quarter dry") << 2 << 4 << dryQuarter << 10 << 200 << Missing << NoPercent
                                        << "the driest quarter of the bed caught no water";

    QTest::newRow("MAR 0") << 5 << 5 << std::vector<double>(25, 0.0) << 10 << Missing << Missing << NoPercent
                           << "no water was caught, so MAR is 0";
    std::vector<double> negative(25, 1.0);
    negative[0] = -30.0;
    QTest::newRow("MAR below 0") << 5 << 5 << negative << 10 << Missing << Missing << NoPercent
                                 << "no water was caught, so MAR is 0";

    // An even bed costs nothing extra, though its two means come out of different sums.
    QTest::newRow("even bed") << 5 << 5 << std::vector<double>(25, 7.3) << 10 << 83 << 83 << 0.0 << "";
}

void RunTimeTest::handWorkedBeds()
{
    QFETCH(int, along);
    QFETCH(int, across);
    QFETCH(std::vector<double>, rates);
    QFETCH(int, depth);
    QFETCH(int, average);
    QFETCH(int, lowQuarter);
    QFETCH(double, extra);
    QFETCH(QString, reason);
    const RunTimes times = runTimes(uniformityOfRates(along, across, rates), depth);
    QCOMPARE(times.depthMm, depth);
    QCOMPARE(times.minutesAverage.value_or(Missing), average);
    QCOMPARE(times.minutesLowQuarter.value_or(Missing), lowQuarter);
    QCOMPARE(times.extraWaterPercent.has_value(), !std::isnan(extra));
    if (times.extraWaterPercent)
        QVERIFY2(std::fabs(*times.extraWaterPercent - extra) < 1e-9,
                 qPrintable(QString::number(*times.extraWaterPercent, 'g', 17)));
    QCOMPARE(QString::fromStdString(times.reason), reason);
}

void RunTimeTest::wholeMinutesAreNotRoundedUp_data()
{
    QTest::addColumn<std::vector<double>>("rates");
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("lowQuarter");
    QTest::addColumn<double>("extra");
    // 60 x 10 / 5 = 120 exactly.
    QTest::newRow("5 mm/hr") << std::vector<double>(4, 5.0) << 120 << 120 << 0.0;
    // (0.1 + 0.7) / 2 comes out as 0.39999999999999997, and 600 divided by it as
    // 1500.0000000000002: still 1500 minutes. The low quarter is half of the 0.1 tray: 6000.
    QTest::newRow("a sum just short of the exact mean")
        << std::vector<double> {0.1, 0.7} << 1500 << 6000 << 300.0;
    // Just off a whole minute is a minute more: 600 / 4.99 = 120.24 -> 121.
    QTest::newRow("just over 120 minutes") << std::vector<double>(4, 4.99) << 121 << 121 << 0.0;
    // 600 / 5.01 = 119.76 -> 120.
    QTest::newRow("just under 120 minutes") << std::vector<double>(4, 5.01) << 120 << 120 << 0.0;
}

void RunTimeTest::wholeMinutesAreNotRoundedUp()
{
    QFETCH(std::vector<double>, rates);
    QFETCH(int, average);
    QFETCH(int, lowQuarter);
    QFETCH(double, extra);
    const RunTimes times = runTimes(uniformityOfRates(1, int(rates.size()), rates), 10);
    QCOMPARE(times.minutesAverage.value_or(Missing), average);
    QCOMPARE(times.minutesLowQuarter.value_or(Missing), lowQuarter);
    QVERIFY(times.extraWaterPercent);
    QVERIFY2(std::fabs(*times.extraWaterPercent - extra) < 1e-9,
             qPrintable(QString::number(*times.extraWaterPercent, 'g', 17)));
    QVERIFY(times.reason.empty());
}

void RunTimeTest::depthOutsideItsRange_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("99") << 99 << true;
    QTest::newRow("100") << 100 << false;
    QTest::newRow("negative") << -10 << false;
}

void RunTimeTest::depthOutsideItsRange()
{
    QFETCH(int, depth);
    QFETCH(bool, accepted);
    // MAR 6 and a low quarter of 3: 10 and 20 minutes per mm.
    const RunTimes times = runTimes(uniformityOfRates(1, 4, {3.0, 9.0, 6.0, 6.0}), depth);
    if (accepted) {
        QCOMPARE(times.minutesAverage.value_or(Missing), 10 * depth);
        QCOMPARE(times.minutesLowQuarter.value_or(Missing), 20 * depth);
        QCOMPARE(times.extraWaterPercent.value_or(NoPercent), 100.0);
        QVERIFY(times.reason.empty());
    } else {
        QVERIFY(!times.minutesAverage && !times.minutesLowQuarter && !times.extraWaterPercent);
        QCOMPARE(QString::fromStdString(times.reason),
                 QStringLiteral("the target depth must be a whole number of mm from 1 to 99"));
    }
}

void RunTimeTest::rateAllButZero()
{
    UniformityResult u;
    u.mar = 1e-300;
    u.lowQuarterRate = 1e-300;
    const RunTimes times = runTimes(u, 10);
    QVERIFY(!times.minutesAverage && !times.minutesLowQuarter && !times.extraWaterPercent);
    QVERIFY(!times.reason.empty());
    u.mar = 1.0;
    const RunTimes quarter = runTimes(u, 10);
    QCOMPARE(quarter.minutesAverage.value_or(Missing), 600);
    QVERIFY(!quarter.minutesLowQuarter && !quarter.extraWaterPercent);
    QVERIFY(!quarter.reason.empty());
}

// The published 16 cans tiled over 8 x 8 trays (worked by hand beside samples::publishedCansTiled):
// at 10 mm, 34 and 42 minutes and 21.75 % more water. In 34 minutes a tray of v ml gets
// v x 0.165213 x 34 / 60 = 0.0936207 v mm, under 10 mm below 106.8 ml: the cans 92, 101, 87,
// 105, 90, 103 and 85 (105 gives 9.83 mm, 108 gives 10.11), 7 of 16, so 43.75 % of the bed.
void RunTimeTest::publishedCansTiledThroughTheEvaluation()
{
    const Expected<Evaluation> evaluation = evaluate(samples::publishedCansTiled());
    QVERIFY(evaluation);
    const RunTimes times = runTimes(evaluation->uniformity, 10);
    QCOMPARE(times.minutesAverage.value_or(Missing), 34);
    QCOMPARE(times.minutesLowQuarter.value_or(Missing), 42);
    QVERIFY(std::fabs(times.extraWaterPercent.value_or(NoPercent) - 100 * (107.75 / 88.5 - 1)) < 1e-9);
    const RunTimeTexts texts = runTimeTexts(times, ".");
    QVERIFY(std::fabs(times.underTargetPercent.value_or(NoPercent) - 43.75) < 1e-12);
    QCOMPARE(texts, (RunTimeTexts {"34", "42", "21.8", "43.8"}));
}

void RunTimeTest::textsOfTheFigures_data()
{
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("lowQuarter");
    QTest::addColumn<double>("extra");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("averageText");
    QTest::addColumn<QString>("lowQuarterText");
    QTest::addColumn<QString>("extraText");
    const QString dash = QStringLiteral("\u2013");
    QTest::newRow("all there") << 56 << 68 << 21.7514 << "."
                               << "56"
                               << "68"
                               << "21.8";
    QTest::newRow("decimal comma") << 56 << 68 << 21.7514 << ","
                                   << "56"
                                   << "68"
                                   << "21,8";
    QTest::newRow("large") << 12345 << 999999 << 1234.5 << ","
                           << "12345"
                           << "999999"
                           << "1,23E3";
    QTest::newRow("even bed") << 83 << 83 << 0.0 << "."
                              << "83"
                              << "83"
                              << "0";
    QTest::newRow("quarter missing") << 200 << Missing << NoPercent << "."
                                     << "200" << dash << dash;
    QTest::newRow("none") << Missing << Missing << NoPercent << "," << dash << dash << dash;
}

void RunTimeTest::textsOfTheFigures()
{
    QFETCH(int, average);
    QFETCH(int, lowQuarter);
    QFETCH(double, extra);
    QFETCH(QString, separator);
    QFETCH(QString, averageText);
    QFETCH(QString, lowQuarterText);
    QFETCH(QString, extraText);
    RunTimes times;
    if (average != Missing)
        times.minutesAverage = average;
    if (lowQuarter != Missing)
        times.minutesLowQuarter = lowQuarter;
    if (!std::isnan(extra))
        times.extraWaterPercent = extra;
    const RunTimeTexts got = runTimeTexts(times, separator.toStdString());
    QCOMPARE(QString::fromStdString(got.minutesAverage), averageText);
    QCOMPARE(QString::fromStdString(got.minutesLowQuarter), lowQuarterText);
    QCOMPARE(QString::fromStdString(got.extraWaterPercent), extraText);
}

namespace {

QStringList shown(const char* duLh, const char* cv, const char* underTarget)
{
    return {QString::fromUtf8(duLh), QString::fromUtf8(cv), QString::fromUtf8(underTarget)};
}

}  // namespace

// DUlh, CV and the bed under target, each reckoned by hand; texts with a decimal comma, as the
// program shows them under de_DE (the number rules are the indicators').
void RunTimeTest::spreadOfTheBed_data()
{
    QTest::addColumn<int>("along");
    QTest::addColumn<int>("across");
    QTest::addColumn<std::vector<double>>("rates");
    QTest::addColumn<int>("depth");
    QTest::addColumn<double>("duLh");          // NaN: no value
    QTest::addColumn<double>("cv");
    QTest::addColumn<double>("underTarget");
    QTest::addColumn<QStringList>("texts");   // DUlh, CV, under target with a decimal comma
    const char* const dash = MissingFigureText;

    // Odd count, 5 trays 2, 4, 6, 8, 10: MAR 6. The driest half is 2.5 trays: 2 + 4 + half of
    // the 6, 9 / 2.5 = 3.6, DUlh 60. Deviations -4, -2, 0, 2, 4: squares 40, / (5 - 1) = 10,
    // sd 3.16228, CV 52.7046. 600 / 6 = 100 minutes: a tray gets rate x 100 / 60 mm, 3.33,
    // 6.67, 10 (exactly the depth: not under), 13.3, 16.7; 2 of 5 under, 40 %.
    QTest::newRow("odd count") << 1 << 5 << std::vector<double> {6.0, 2.0, 10.0, 4.0, 8.0} << 10 << 60.0
                               << 100 * std::sqrt(10.0) / 6 << 40.0
                               << shown("60", "52,7", "40");
    // Even count with a tie on the half's edge, 3, 9, 6, 6: sorted 3, 6, 6, 9, MAR 6. Half is 2
    // trays: (3 + 6) / 2 = 4.5, DUlh 75. Squares 9 + 0 + 0 + 9 = 18, / 3 = 6, sd 2.44949,
    // CV 40.8248. 100 minutes: 5, 10, 10, 15 mm; both 6s reach the depth exactly, 1 of 4 under.
    QTest::newRow("even count, ties") << 1 << 4 << std::vector<double> {3.0, 9.0, 6.0, 6.0} << 10 << 75.0
                                      << 100 * std::sqrt(6.0) / 6 << 25.0
                                      << shown("75", "40,8", "25");
    // Odd count with ties, 1, 1, 1, 4, 4, 4, 6: MAR 21 / 7 = 3. Half is 3.5 trays: 1 + 1 + 1 +
    // half of a 4 = 5, / 3.5 = 1.428571, DUlh 47.619. Deviations -2 (x3), 1 (x3), 3: squares
    // 12 + 3 + 9 = 24, / 6 = 4, sd 2, CV 66.667. 600 / 3 = 200 minutes: the 1s get 3.33 mm, the
    // 4s 13.3; 3 of 7 under, 42.857 %.
    QTest::newRow("odd count, ties") << 1 << 7 << std::vector<double> {4.0, 1.0, 6.0, 1.0, 4.0, 1.0, 4.0} << 10
                                     << 100 * (5 / 3.5) / 3 << 200.0 / 3 << 300.0 / 7
                                     << shown("47,6", "66,7", "42,9");
    // One dry tray among 24 at 8: MAR 7.68. Half is 12.5 trays: 0 + 11 x 8 + half of an 8 = 92,
    // / 12.5 = 7.36, DUlh 95.833. Squares 24 x 0.32^2 + 7.68^2 = 2.4576 + 58.9824 = 61.44, / 24
    // = 2.56, sd 1.6, CV 1.6 / 7.68 = 20.833. 600 / 7.68 = 78.1 -> 79 minutes: an 8 gets 10.53 mm,
    // the dry tray none; 1 of 25 under, 4 %.
    std::vector<double> oneDry(25, 8.0);
    oneDry[7] = 0.0;
    QTest::newRow("one dry tray") << 5 << 5 << oneDry << 10 << 100 * 7.36 / 7.68 << 100 * 1.6 / 7.68 << 4.0
                                  << shown("95,8", "20,8", "4");
    // All equal, 6 trays at 5: DUlh 100, CV 0; 120 minutes give every tray exactly 10 mm, none under.
    QTest::newRow("all equal") << 2 << 3 << std::vector<double>(6, 5.0) << 10 << 100.0 << 0.0 << 0.0
                               << shown("100", "0", "0");
    // A 5 x 5 bed all at 7.3, whose means come out of sums that are not exact: still 100, 0 and 0.
    QTest::newRow("all equal, inexact sums") << 5 << 5 << std::vector<double>(25, 7.3) << 10 << 100.0 << 0.0
                                             << 0.0 << shown("100", "0", "0");
    // One tray at 4: its half is itself (DUlh 100); no standard deviation with n - 1 = 0;
    // 150 minutes give it 10 mm.
    QTest::newRow("one tray") << 1 << 1 << std::vector<double> {4.0} << 10 << 100.0 << NoPercent << 0.0
                              << shown("100", dash, "0");
    // Nothing caught: MAR 0, no figure at all.
    QTest::newRow("all dry") << 5 << 5 << std::vector<double>(25, 0.0) << 10 << NoPercent << NoPercent
                             << NoPercent << shown(dash, dash, dash);
    // A deeper target: 6 trays 2, 2, 4, 4, 6, 6 (MAR 4) at 25 mm: 1500 / 4 = 375 minutes; a 2
    // gets 12.5, a 4 exactly 25, a 6 37.5 mm: 2 of 6 under, 33.33 %. Half is 3 trays: 8 / 3 =
    // 2.667, DUlh 66.667. Squares 4 + 4 + 0 + 0 + 4 + 4 = 16, / 5 = 3.2, sd 1.78885, CV 44.72.
    QTest::newRow("25 mm") << 2 << 3 << std::vector<double> {2.0, 4.0, 6.0, 2.0, 4.0, 6.0} << 25
                           << 100 * (8.0 / 3) / 4 << 100 * std::sqrt(3.2) / 4 << 100.0 / 3
                           << shown("66,7", "44,7", "33,3");
}

void RunTimeTest::spreadOfTheBed()
{
    QFETCH(int, along);
    QFETCH(int, across);
    QFETCH(std::vector<double>, rates);
    QFETCH(int, depth);
    QFETCH(double, duLh);
    QFETCH(double, cv);
    QFETCH(double, underTarget);
    QFETCH(QStringList, texts);
    const UniformityResult u = uniformityOfRates(along, across, rates);
    const RunTimes times = runTimes(u, depth);
    const auto matches = [](const std::optional<double>& got, double expected) {
        if (std::isnan(expected))
            return !got.has_value();
        return got.has_value() && std::fabs(*got - expected) < 1e-9;
    };
    QVERIFY2(matches(u.duLh, duLh), qPrintable(QString::number(u.duLh.value_or(-1), 'g', 17)));
    QVERIFY2(matches(u.cv, cv), qPrintable(QString::number(u.cv.value_or(-1), 'g', 17)));
    QVERIFY2(matches(times.underTargetPercent, underTarget),
             qPrintable(QString::number(times.underTargetPercent.value_or(-1), 'g', 17)));
    const IndicatorTexts indicators = indicatorTexts(u, ",");
    const RunTimeTexts timeTexts = runTimeTexts(times, ",");
    QCOMPARE((QStringList {QString::fromStdString(indicators.duLh), QString::fromStdString(indicators.cv),
                           QString::fromStdString(timeTexts.underTargetPercent)}),
             texts);
}

QTEST_APPLESS_MAIN(RunTimeTest)
#include "tst_runtime.moc"
