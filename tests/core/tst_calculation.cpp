// Rate factor, volume grid, walk of the active block and the uniformity indicators.
#include "NumberText.h"
#include "RateFactor.h"
#include "Uniformity.h"
#include "VolumeGrid.h"

#include <QtTest>

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

using namespace core;

namespace {

// A grid whose active block (Na rows by Nc columns) holds the given rates in walk order, with a
// rate factor of 1 so that the volumes are the rates.
VolumeGrid gridWithRatesInWalkOrder(int along, int across, const std::vector<double>& rates)
{
    VolumeGrid grid{};
    size_t i = 0;
    for (int storedRow = GridSize - along; storedRow < GridSize; ++storedRow)
        for (int column = 0; column < across; ++column)
            grid[storedRow][column] = rates[i++];
    return grid;
}

UniformityResult uniformityOf(int along, int across, const std::vector<double>& rates, RateList& list)
{
    const VolumeGrid grid = gridWithRatesInWalkOrder(along, across, rates);
    return calculateUniformity(walkActiveBlock(grid, {along, across, 1.0, 1.0}, 1.0), list);
}

// The low quarter worked out another way: the sorted rates as a step function over the bed's area,
// one unit per tray, integrated from 0 to n / 4.
double lowQuarterRateByArea(std::vector<double> rates)
{
    std::sort(rates.begin(), rates.end());
    const double quarter = rates.size() / 4.0;
    double area = 0.0;
    for (size_t i = 0; i < rates.size(); ++i) {
        const double covered = std::clamp(quarter - double(i), 0.0, 1.0);
        area += covered * rates[i];
    }
    return area / quarter;
}

// A tray is among the driest quarter when fewer than n / 4 trays are strictly drier than it.
int driestQuarterCountByRank(const std::vector<double>& rates)
{
    int count = 0;
    for (double r : rates) {
        const auto drier = std::count_if(rates.begin(), rates.end(), [r](double other) { return other < r; });
        if (double(drier) < rates.size() / 4.0)
            ++count;
    }
    return count;
}

}  // namespace

class CalculationTest : public QObject {
    Q_OBJECT
private slots:
    void rateFactor_data();
    void rateFactor();
    void fillVolumeGridStoresBottomRowFirst();
    void walkOrderAndPositions_data();
    void walkOrderAndPositions();
    void walkPositionsAreRepeatedAdditions();
    void walkNeverLeavesTheGrid_data();
    void walkNeverLeavesTheGrid();
    void workedExamples_data();
    void workedExamples();
    void edgeCases_data();
    void edgeCases();
    void fifthPercentile_data();
    void fifthPercentile();
    void calculatingTwiceGivesTheSameResults();
    void rateListLeftSorted();
    void lowQuarterUniformity_data();
    void lowQuarterUniformity();
    void lowQuarterAgreesWithAreaIntegral();
    void lowQuarterLeavesOtherIndicatorsAlone();
    void lowQuarterOfNoRates();
};

void CalculationTest::rateFactor_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("ok");
    // 60/16 = 3.75; 1000 / (85 * 85 * 3.141592654) = 0.0440567316...
    QTest::newRow("170 mm, 16 min") << 170.0 << 16.0 << 3.75 * (1000.0 / (85.0 * 85.0 * 3.141592654)) << true;
    QTest::newRow("negative diameter as its magnitude") << -170.0 << 16.0
                                                       << 3.75 * (1000.0 / (85.0 * 85.0 * 3.141592654)) << true;
    QTest::newRow("negative duration gives a negative factor")
        << 170.0 << -16.0 << -3.75 * (1000.0 / (85.0 * 85.0 * 3.141592654)) << true;
    QTest::newRow("diameter 0") << 0.0 << 16.0 << 0.0 << false;
    QTest::newRow("duration 0") << 170.0 << 0.0 << 0.0 << false;
    QTest::newRow("both 0") << 0.0 << 0.0 << 0.0 << false;
}

void CalculationTest::rateFactor()
{
    QFETCH(double, diameter);
    QFETCH(double, minutes);
    QFETCH(double, expected);
    QFETCH(bool, ok);
    const Expected<double> factor = computeRateFactor(diameter, minutes);
    QCOMPARE(factor.has_value(), ok);
    if (ok) {
        QCOMPARE(*factor, expected);   // bit for bit: same operations in the same order
    } else {
        QCOMPARE(factor.error().code, ErrorCode::DivisionByZero);
        QCOMPARE(QString::fromStdString(factor.error().message), QStringLiteral("Floating point division by zero"));
    }
}

void CalculationTest::fillVolumeGridStoresBottomRowFirst()
{
    std::array<double, TrayFieldCount> volumes{};
    for (int k = 1; k <= TrayFieldCount; ++k)
        volumes[k - 1] = k;
    const VolumeGrid grid = fillVolumeGrid(volumes);
    QCOMPARE(grid[11][0], 1.0);     // row "a", column "1" is ExtendEdit1
    QCOMPARE(grid[11][11], 12.0);
    QCOMPARE(grid[0][0], 133.0);    // row "l" is stored first
    QCOMPARE(grid[0][11], 144.0);
    QCOMPARE(grid[7][6], 55.0);     // row "e", column "7"

    const double factor = *computeRateFactor(170, 16);
    QVERIFY(std::fabs(factor - 0.16521274) < 5e-9);
    QVERIFY(std::fabs(100 * factor - 16.521274) < 5e-7);
}

void CalculationTest::walkOrderAndPositions_data()
{
    QTest::addColumn<int>("along");
    QTest::addColumn<int>("across");
    QTest::addColumn<QList<int>>("firstFields");   // field numbers of the first and last trays walked
    QTest::addColumn<int>("count");
    QTest::newRow("7 across, 5 along") << 5 << 7 << QList<int>{49, 55, 37, 7} << 35;
    QTest::newRow("12 x 12") << 12 << 12 << QList<int>{133, 144, 121, 12} << 144;
}

void CalculationTest::walkOrderAndPositions()
{
    QFETCH(int, along);
    QFETCH(int, across);
    QFETCH(QList<int>, firstFields);
    QFETCH(int, count);
    std::array<double, TrayFieldCount> volumes{};
    for (int k = 1; k <= TrayFieldCount; ++k)
        volumes[k - 1] = k;   // each tray's volume names its field
    const auto trays = walkActiveBlock(fillVolumeGrid(volumes), {along, across, 1.0, 0.5}, 1.0);
    QCOMPARE(int(trays.size()), count);
    QCOMPARE(int(trays.front().rate), firstFields[0]);           // first tray: Na-th row, column 1
    QCOMPARE(int(trays[across - 1].rate), firstFields[1]);       // end of the first row
    QCOMPARE(int(trays[across].rate), firstFields[2]);           // second row walked is one up
    QCOMPARE(int(trays.back().rate), firstFields[3]);            // last: row "a", column Nc
    // Row "a" lies farthest along; column 1 at the start across.
    QCOMPARE(trays.front().x, 0.0);
    QCOMPARE(trays.front().z, 0.0);
    QCOMPARE(trays.back().z, (along - 1) * 1.0);
    QCOMPARE(trays.back().x, (across - 1) * 0.5);
    // Every active field appears exactly once, and only active fields.
    QSet<int> seen;
    for (const TrayPoint& t : trays) {
        const int k = int(t.rate);
        QVERIFY((k - 1) / 12 < along && (k - 1) % 12 < across);
        seen.insert(k);
    }
    QCOMPARE(int(seen.size()), count);
}

void CalculationTest::walkPositionsAreRepeatedAdditions()
{
    // 0.1 added seven times is not 0.7: the graphs rely on the summed positions.
    const auto trays = walkActiveBlock(VolumeGrid{}, {12, 12, 0.1, 0.1}, 1.0);
    double x = 0.0;
    for (int j = 0; j < 8; ++j)
        x = x + 0.1;
    QCOMPARE(trays[8].x, x);
    QVERIFY(trays[8].x != 8 * 0.1);
    QCOMPARE(trays[12 * 8].z, x);
}

void CalculationTest::walkNeverLeavesTheGrid_data()
{
    QTest::addColumn<int>("along");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("count");
    QTest::newRow("along 0 while typing") << 0 << 12 << 0;
    QTest::newRow("across 0") << 12 << 0 << 0;
    QTest::newRow("negative") << -3 << 5 << 0;
    QTest::newRow("along 13") << 13 << 5 << 0;
    QTest::newRow("across 100") << 5 << 100 << 0;
    QTest::newRow("1 x 1 is walkable") << 1 << 1 << 1;
    QTest::newRow("12 x 12") << 12 << 12 << 144;
}

void CalculationTest::walkNeverLeavesTheGrid()
{
    QFETCH(int, along);
    QFETCH(int, across);
    QFETCH(int, count);
    const auto trays = walkActiveBlock(VolumeGrid{}, {along, across, 1.0, 1.0}, 1.0);
    QCOMPARE(int(trays.size()), count);
    QCOMPARE(countsWalkable(along, across), count > 0);
    RateList list{};
    const UniformityResult r = calculateUniformity(trays, list);
    QCOMPARE(r.n, count);
    QVERIFY(std::isfinite(r.mar) && std::isfinite(r.cu) && std::isfinite(r.scMin) && std::isfinite(r.sc5));
}

void CalculationTest::workedExamples_data()
{
    QTest::addColumn<int>("along");
    QTest::addColumn<int>("across");
    QTest::addColumn<std::vector<double>>("rates");
    QTest::addColumn<double>("mar");
    QTest::addColumn<double>("cu");
    QTest::addColumn<double>("scMin");
    QTest::addColumn<double>("sc5");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");

    std::vector<double> oneLow(25, 10.0);
    oneLow[12] = 5.0;
    QTest::newRow("24 at 10, one at 5") << 5 << 5 << oneLow << 9.8 << (1 - (9.6 / 25) / 9.8) * 100 << 1.96
                                         << 9.8 / 10.0 << 5.0 << 10.0;
    std::vector<double> ramp25;
    for (int i = 1; i <= 25; ++i)
        ramp25.push_back(i);
    QTest::newRow("1 to 25") << 5 << 5 << ramp25 << 13.0 << 52.0 << 13.0 << 13.0 / 2.25 << 1.0 << 25.0;
    std::vector<double> ramp144;
    for (int i = 144; i >= 1; --i)   // reverse order: the sort has work to do
        ramp144.push_back(i);
    QTest::newRow("1 to 144") << 12 << 12 << ramp144 << 72.5 << (1 - (5184.0 / 144) / 72.5) * 100 << 72.5
                              << 72.5 / 8.2 << 1.0 << 144.0;
}

void CalculationTest::workedExamples()
{
    QFETCH(int, along);
    QFETCH(int, across);
    QFETCH(std::vector<double>, rates);
    QFETCH(double, mar);
    QFETCH(double, cu);
    QFETCH(double, scMin);
    QFETCH(double, sc5);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    RateList list{};
    const UniformityResult r = uniformityOf(along, across, rates, list);
    QCOMPARE(r.n, along * across);
    QCOMPARE(r.mar, mar);
    QVERIFY2(std::fabs(r.cu - cu) < 1e-9, qPrintable(QString::number(r.cu, 'g', 17)));
    QCOMPARE(r.scMin, scMin);
    QVERIFY2(std::fabs(r.sc5 - sc5) < 1e-12, qPrintable(QString::number(r.sc5, 'g', 17)));
    QCOMPARE(r.lowest, lowest);
    QCOMPARE(r.highest, highest);
    QVERIFY(std::is_sorted(list.begin(), list.begin() + r.n));
}

void CalculationTest::edgeCases_data()
{
    QTest::addColumn<std::vector<double>>("rates");   // 5 x 5
    QTest::addColumn<double>("mar");
    QTest::addColumn<double>("cu");
    QTest::addColumn<double>("scMin");
    QTest::addColumn<double>("sc5");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");

    QTest::newRow("all zero") << std::vector<double>(25, 0.0) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    std::vector<double> oneWet(25, 0.0);
    oneWet[3] = 10.0;
    QTest::newRow("24 dry, one at 10") << oneWet << 0.4 << (1 - (19.2 / 25) / 0.4) * 100 << 0.0 << 0.0 << 0.0
                                       << 10.0;
    // SC5% rests on the 5th percentile, L[1] + 0.25 (L[2] - L[1]) = 8, not on the dry tray:
    // 7.68 / 8 = 0.96 (it used to be 0 with SCmin).
    std::vector<double> oneDry(25, 8.0);
    oneDry[20] = 0.0;
    QTest::newRow("one dry tray") << oneDry << 7.68 << (1 - ((24 * 0.32 + 7.68) / 25) / 7.68) * 100 << 0.0
                                  << 0.96 << 0.0 << 8.0;
    // Two dry trays of 25: the percentile lies between them and the first wet one, a quarter of
    // the way: 0 + 0.25 x (8 - 0) = 2, SC5% = (23 x 8 / 25) / 2 = 3.68.
    std::vector<double> twoDry(25, 8.0);
    twoDry[3] = twoDry[17] = 0.0;
    QTest::newRow("two dry trays") << twoDry << 7.36 << (1 - ((23 * 0.64 + 2 * 7.36) / 25) / 7.36) * 100 << 0.0
                                   << 3.68 << 0.0 << 8.0;
    // Three dry trays: L[1] and L[2] are both 0, so the percentile is 0 and SC5% has no value.
    std::vector<double> threeDry = twoDry;
    threeDry[9] = 0.0;
    QTest::newRow("three dry trays") << threeDry << 7.04 << (1 - ((22 * 0.96 + 3 * 7.04) / 25) / 7.04) * 100
                                     << 0.0 << 0.0 << 0.0 << 8.0;
    std::vector<double> negative(25, 4.0);
    negative[0] = -100.0;
    QTest::newRow("negative rate, MAR not above 0")
        << negative << (24 * 4.0 - 100.0) / 25 << 0.0 << 0.0 << 0.0 << -100.0 << 4.0;
    QTest::newRow("all negative") << std::vector<double>(25, -3.0) << -3.0 << 0.0 << 0.0 << 0.0 << -3.0 << 0.0;
    QTest::newRow("all at a million") << std::vector<double>(25, 2000000.0) << 2000000.0 << 100.0 << 2.0 << 1.0
                                      << 1000000.0 << 2000000.0;
}

void CalculationTest::edgeCases()
{
    QFETCH(std::vector<double>, rates);
    QFETCH(double, mar);
    QFETCH(double, cu);
    QFETCH(double, scMin);
    QFETCH(double, sc5);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    RateList list{};
    const UniformityResult r = uniformityOf(5, 5, rates, list);
    QVERIFY(std::fabs(r.mar - mar) < 1e-12);
    QVERIFY2(std::fabs(r.cu - cu) < 1e-9, qPrintable(QString::number(r.cu, 'g', 17)));
    QCOMPARE(r.scMin, scMin);
    QVERIFY(std::fabs(r.sc5 - sc5) < 1e-12);
    QCOMPARE(r.lowest, lowest);
    QCOMPARE(r.highest, highest);
}

void CalculationTest::fifthPercentile_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("expected");   // list holds n, n-1, ..., 1 before sorting
    QTest::newRow("25: L[1] + 0.25 (L[2] - L[1])") << 25 << 2.25;
    QTest::newRow("100: exactly the sixth smallest") << 100 << 6.0;
    QTest::newRow("144: L[7] + 0.2 (L[8] - L[7])") << 144 << 8.2;
    QTest::newRow("35") << 35 << 2.75;
    QTest::newRow("40: L[2]") << 40 << 3.0;
}

void CalculationTest::fifthPercentile()
{
    QFETCH(int, n);
    QFETCH(double, expected);
    RateList list{};
    for (int i = 0; i < n; ++i)
        list[i] = n - i;
    list[n < 144 ? n : 0] = n < 144 ? -999.0 : list[0];   // an entry past n must not take part
    QVERIFY(std::fabs(CalcFifthPercentile(list, n) - expected) < 1e-12);
    QVERIFY(std::is_sorted(list.begin(), list.begin() + n));
    if (n < 144)
        QCOMPARE(list[n], -999.0);
}

void CalculationTest::calculatingTwiceGivesTheSameResults()
{
    // The list is shared from one calculation to the next. A full 12 x 12 test of small rates leaves
    // 0.01..1.44 in it, so the places past a smaller test hold values below all of that test's rates:
    // a 5 x 5 test of 1..25 after it must give the hand-worked figures of that test alone
    // (SC5%: L[1] + 0.25 (L[2] - L[1]) = 2.25), and the same again when repeated.
    std::vector<double> ramp144, ramp25;
    for (int i = 144; i >= 1; --i)
        ramp144.push_back(i / 100.0);
    for (int i = 1; i <= 25; ++i)
        ramp25.push_back(i);
    RateList list{};
    uniformityOf(12, 12, ramp144, list);
    for (int round = 1; round <= 2; ++round) {
        const UniformityResult r = uniformityOf(5, 5, ramp25, list);
        QCOMPARE(r.n, 25);
        QCOMPARE(r.sum, 325.0);
        QCOMPARE(r.mar, 13.0);
        QVERIFY2(std::fabs(r.cu - 52.0) < 1e-9, qPrintable(QString::number(r.cu, 'g', 17)));
        QCOMPARE(r.scMin, 13.0);
        QVERIFY2(std::fabs(r.sc5 - 13.0 / 2.25) < 1e-12, qPrintable(QString::number(r.sc5, 'g', 17)));
        QCOMPARE(r.lowest, 1.0);
        QCOMPARE(r.highest, 25.0);
    }
}

// The list used to keep walk order when a tray was dry (no percentile was taken then); SC5% now
// takes the percentile whatever the driest tray caught, so the list is always left sorted.
void CalculationTest::rateListLeftSorted()
{
    std::vector<double> rates(25, 5.0);
    rates[0] = 9.0;
    rates[1] = 0.0;
    RateList list{};
    uniformityOf(5, 5, rates, list);
    QCOMPARE(list[0], 0.0);
    QCOMPARE(list[24], 9.0);
    QVERIFY(std::is_sorted(list.begin(), list.begin() + 25));
}


void CalculationTest::lowQuarterUniformity_data()
{
    QTest::addColumn<int>("along");
    QTest::addColumn<int>("across");
    QTest::addColumn<std::vector<double>>("rates");
    QTest::addColumn<double>("lowQuarterRate");
    QTest::addColumn<double>("boundary");
    QTest::addColumn<double>("duLq");
    QTest::addColumn<QString>("duLqText");
    QTest::addColumn<int>("marked");

    // Published catch-can depths: the low quarter is 8.5, 8.7, 9.0 and 9.2 (mean 8.85), MAR 10.775.
    const std::vector<double> published{12.0, 11.5, 10.8, 9.2, 12.3, 11.9, 10.1, 8.7,
                                        12.1, 11.7, 10.5, 9.0, 12.2, 11.6, 10.3, 8.5};
    QTest::newRow("published 16 cans") << 4 << 4 << published << 8.85 << 9.2 << 100 * 8.85 / 10.775
                                       << "82.1" << 4;
    // 25 trays: q = 6.25, so the 6 driest and a quarter of the 7th. 5 at 4, 5 at 6, 15 at 10:
    // (5 x 4 + 6 + 0.25 x 6) / 6.25 = 4.4, MAR 8, DUlq 55; the boundary 6 is shared by 5 trays.
    std::vector<double> steps(25, 10.0);
    for (int i = 0; i < 5; ++i) {
        steps[size_t(i * 5 + 1)] = 4.0;
        steps[size_t(i * 5 + 3)] = 6.0;
    }
    QTest::newRow("25 trays, boundary tray counted by its quarter, ties marked")
        << 5 << 5 << steps << 4.4 << 6.0 << 55.0 << "55" << 10;
    // 25..1 in walk order: (1 + ... + 6 + 0.25 x 7) / 6.25 = 3.64, MAR 13, DUlq 28.
    std::vector<double> falling;
    for (int i = 25; i >= 1; --i)
        falling.push_back(i);
    QTest::newRow("25 distinct rates") << 5 << 5 << falling << 3.64 << 7.0 << 28.0 << "28" << 7;
    // 27 trays: q = 6.75, three quarters of the 7th.
    std::vector<double> rise27;
    for (int i = 1; i <= 27; ++i)
        rise27.push_back(i);
    QTest::newRow("27 trays, three quarters of the 7th")
        << 3 << 9 << rise27 << (21.0 + 0.75 * 7) / 6.75 << 7.0 << 100 * ((21.0 + 0.75 * 7) / 6.75) / 14.0
        << "27.8" << 7;
    std::vector<double> oneDry(25, 8.0);
    oneDry[7] = 0.0;
    QTest::newRow("one dry tray") << 5 << 5 << oneDry << 42.0 / 6.25 << 8.0 << 100 * (42.0 / 6.25) / 7.68
                                  << "87.5" << 25;
    QTest::newRow("all equal") << 5 << 5 << std::vector<double>(25, 7.3) << 7.3 << 7.3 << 100.0 << "100" << 25;
    QTest::newRow("all zero") << 5 << 5 << std::vector<double>(25, 0.0) << 0.0 << 0.0 << 0.0 << "0" << 25;
    std::vector<double> negative(25, 4.0);
    negative[0] = -100.0;
    QTest::newRow("MAR not above 0") << 5 << 5 << negative << (-100.0 + 5 * 4.0 + 0.25 * 4.0) / 6.25 << 4.0
                                     << 0.0 << "0" << 25;
    std::vector<double> ramp144;
    for (int i = 144; i >= 1; --i)
        ramp144.push_back(i);
    QTest::newRow("144 trays: exactly the 36 driest") << 12 << 12 << ramp144 << 18.5 << 36.0
                                                     << 100 * 18.5 / 72.5 << "25.5" << 36;
    QTest::newRow("a single tray") << 1 << 1 << std::vector<double>{3.0} << 3.0 << 3.0 << 100.0 << "100" << 1;
    QTest::newRow("two trays: half of the driest")
        << 1 << 2 << std::vector<double>{5.0, 3.0} << 3.0 << 3.0 << 75.0 << "75" << 1;
}

void CalculationTest::lowQuarterUniformity()
{
    QFETCH(int, along);
    QFETCH(int, across);
    QFETCH(std::vector<double>, rates);
    QFETCH(double, lowQuarterRate);
    QFETCH(double, boundary);
    QFETCH(double, duLq);
    QFETCH(QString, duLqText);
    QFETCH(int, marked);
    RateList list{};
    const VolumeGrid grid = gridWithRatesInWalkOrder(along, across, rates);
    const std::vector<TrayPoint> trays = walkActiveBlock(grid, {along, across, 1.0, 1.0}, 1.0);
    const UniformityResult r = calculateUniformity(trays, list);
    QVERIFY2(std::fabs(r.lowQuarterRate - lowQuarterRate) < 1e-12, qPrintable(QString::number(r.lowQuarterRate, 'g', 17)));
    QCOMPARE(r.lowQuarterBoundary, boundary);
    QVERIFY2(std::fabs(r.duLq - duLq) < 1e-9, qPrintable(QString::number(r.duLq, 'g', 17)));
    QCOMPARE(QString::fromStdString(indicatorText(r.duLq, ".")), duLqText);

    const std::vector<bool> inQuarter = lowQuarterTrays(trays);
    QCOMPARE(int(inQuarter.size()), int(trays.size()));
    QCOMPARE(int(std::count(inQuarter.begin(), inQuarter.end(), true)), marked);
    for (size_t i = 0; i < trays.size(); ++i)
        QCOMPARE(bool(inQuarter[i]), trays[i].rate <= boundary);
}

void CalculationTest::lowQuarterAgreesWithAreaIntegral()
{
    QRandomGenerator random(20250415);
    for (int round = 0; round < 3000; ++round) {
        const int along = random.bounded(1, 13);
        const int across = random.bounded(1, 13);
        const int n = along * across;
        // Coarse steps make ties at the boundary common; some rounds have dry trays or a negative one.
        const int steps = random.bounded(1, 40);
        std::vector<double> rates;
        for (int i = 0; i < n; ++i)
            rates.push_back(random.bounded(steps) * 0.37 + (round % 7 == 0 ? -2.0 : 0.0));
        RateList list{};
        const VolumeGrid grid = gridWithRatesInWalkOrder(along, across, rates);
        const std::vector<TrayPoint> trays = walkActiveBlock(grid, {along, across, 1.0, 1.0}, 1.0);
        const UniformityResult r = calculateUniformity(trays, list);

        const double expectedRate = lowQuarterRateByArea(rates);
        const double scale = std::max(1.0, std::fabs(expectedRate));
        QVERIFY2(std::fabs(r.lowQuarterRate - expectedRate) <= 1e-12 * scale,
                 qPrintable(QStringLiteral("round %1: %2 vs %3").arg(round).arg(r.lowQuarterRate, 0, 'g', 17)
                                .arg(expectedRate, 0, 'g', 17)));
        double sum = 0.0;
        for (double rate : rates)
            sum += rate;
        const double mar = sum / n;
        const double expectedDuLq = mar > 0.0 ? expectedRate / mar * 100.0 : 0.0;
        QVERIFY2(std::fabs(r.duLq - expectedDuLq) <= 1e-9 * std::max(1.0, std::fabs(expectedDuLq)),
                 qPrintable(QStringLiteral("round %1").arg(round)));

        const std::vector<bool> inQuarter = lowQuarterTrays(trays);
        QCOMPARE(int(std::count(inQuarter.begin(), inQuarter.end(), true)), driestQuarterCountByRank(rates));
    }
}

void CalculationTest::lowQuarterLeavesOtherIndicatorsAlone()
{
    // The low quarter sorts its own copy: the 5th percentile is taken from the rate list as the
    // list stood after the walk, with a dry tray too (the list used to keep walk order then, when
    // SC5% was not taken), and the list is left sorted.
    std::vector<double> rates;
    for (int i = 0; i < 35; ++i)
        rates.push_back((i * 37) % 17 + (i == 4 ? 0.0 : 3.5));
    rates[4] = 0.0;
    RateList list{};
    const UniformityResult dry = uniformityOf(5, 7, rates, list);
    QVERIFY(dry.duLq > 0.0);
    QVERIFY(std::is_sorted(list.begin(), list.begin() + 35));
    RateList walked{};
    for (int i = 0; i < 35; ++i)
        walked[size_t(i)] = rates[size_t(i)];
    QCOMPARE(dry.sc5, dry.mar / CalcFifthPercentile(walked, 35));

    rates[4] = 1.0;
    const UniformityResult wet = uniformityOf(5, 7, rates, list);
    QVERIFY(std::is_sorted(list.begin(), list.begin() + 35));
    RateList fresh{};
    for (int i = 0; i < 35; ++i)
        fresh[size_t(i)] = rates[size_t(i)];
    QCOMPARE(wet.sc5, wet.mar / CalcFifthPercentile(fresh, 35));
}

void CalculationTest::lowQuarterOfNoRates()
{
    const LowQuarter none = lowQuarter({});
    QCOMPARE(none.rate, 0.0);
    QCOMPARE(none.boundary, 0.0);
    RateList list{};
    const UniformityResult r = calculateUniformity({}, list);
    QCOMPARE(r.duLq, 0.0);
    QVERIFY(lowQuarterTrays({}).empty());
}

QTEST_APPLESS_MAIN(CalculationTest)
#include "tst_calculation.moc"
