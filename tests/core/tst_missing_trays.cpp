// Missing trays: left out of every figure, put back for the pictures with their neighbours'
// rate, listed as missing in the tray table.
#include "Evaluation.h"
#include "RateFactor.h"
#include "RunTime.h"
#include "SampleTests.h"
#include "TrayTable.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

using namespace core;

namespace {

// 170 mm trays for 16 minutes: mm/hr per ml.
constexpr double Factor = (60.0 / 16) * (1000.0 / (3.141592654 * 85 * 85));

int fieldIndex(const char* name)
{
    return fieldNumber(name[0] - 'a', std::atoi(name + 1) - 1) - 1;
}

CatchTest withMissing(CatchTest test, const QStringList& names)
{
    for (const QString& name : names) {
        const int k = fieldIndex(name.toLatin1().constData());
        test.missing[std::size_t(k)] = true;
        test.volumes[std::size_t(k)] = 0.0;
    }
    return test;
}

// The figures of a plain list of volumes, reckoned here without the walk or the grid: what the
// bed's figures must be once the missing trays are left out.
struct Reckoned {
    double mar, cu, duLq;
};
Reckoned reckon(std::vector<double> volumes)
{
    const double n = double(volumes.size());
    const double mean = std::accumulate(volumes.begin(), volumes.end(), 0.0) / n;
    double deviation = 0.0;
    for (const double v : volumes)
        deviation += std::fabs(v - mean);
    std::sort(volumes.begin(), volumes.end());
    // The driest quarter: n / 4 trays, the one on its edge by the share inside.
    const double quarter = n / 4;
    const int whole = int(quarter);
    double sum = std::accumulate(volumes.begin(), volumes.begin() + whole, 0.0);
    sum += (quarter - whole) * volumes[std::size_t(whole)];
    return {mean * Factor, 100.0 * (1.0 - deviation / n / mean), 100.0 * (sum / quarter) / mean};
}

}  // namespace

class MissingTraysTest : public QObject {
    Q_OBJECT
private slots:
    void leftOutOfEveryFigure_data();
    void leftOutOfEveryFigure();
    void workedExampleByHand();
    void fewerThanHalfLeftIsRefused_data();
    void fewerThanHalfLeftIsRefused();
    void onlyTheActiveBlockCounts();
    void picturesTakeTheNeighboursRate_data();
    void picturesTakeTheNeighboursRate();
    void trayTableListsThemAsMissing();
};

void MissingTraysTest::leftOutOfEveryFigure_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("along");
    QTest::addColumn<QStringList>("missing");
    // Uneven volumes, every one above 0, so a dry tray would show at once.
    QTest::newRow("10 x 8, two knocked over") << 10 << 8 << QStringList{u"b7"_qs, u"e3"_qs};
    QTest::newRow("10 x 8, the driest tray knocked over") << 10 << 8 << QStringList{u"a1"_qs};
    QTest::newRow("5 x 5, a corner and the middle") << 5 << 5 << QStringList{u"e5"_qs, u"c3"_qs};
    QTest::newRow("12 x 12, half of the first row") << 12 << 12 << QStringList{u"a1"_qs, u"a2"_qs, u"a3"_qs, u"a4"_qs, u"a5"_qs, u"a6"_qs};
}

void MissingTraysTest::leftOutOfEveryFigure()
{
    QFETCH(int, across);
    QFETCH(int, along);
    QFETCH(QStringList, missing);
    const CatchTest full = samples::bed(across, along, [](int row, int column) {
        return row == 0 && column == 0 ? 3.0 : 10.0 + (row * 7 + column * 5) % 13;
    });
    const CatchTest test = withMissing(full, missing);

    std::vector<double> caught;
    for (int row = 0; row < along; ++row)
        for (int column = 0; column < across; ++column)
            if (!test.missing[std::size_t(fieldNumber(row, column) - 1)])
                caught.push_back(full.volumes[std::size_t(fieldNumber(row, column) - 1)]);
    const Reckoned expected = reckon(caught);

    const Expected<Evaluation> evaluation = evaluate(test);
    QVERIFY(evaluation.has_value());
    const UniformityResult& u = evaluation->uniformity;
    QCOMPARE(u.n, int(caught.size()));
    QCOMPARE(int(evaluation->missingTrays.size()), int(missing.size()));
    QCOMPARE(missingInActiveBlock(test), int(missing.size()));
    QVERIFY(qFuzzyCompare(u.mar, expected.mar));
    QVERIFY(qFuzzyCompare(u.cu, expected.cu));
    QVERIFY(qFuzzyCompare(u.duLq, expected.duLq));
    // No tray caught nothing: both scheduling coefficients have a value.
    QVERIFY(u.lowest > 0.0);
    QVERIFY(u.scMin > 0.0 && u.sc5 > 0.0);
    const double lowest = *std::min_element(caught.begin(), caught.end()) * Factor;
    QVERIFY(qFuzzyCompare(u.scMin, u.mar / lowest));
    // The run times follow the figures of the trays that caught.
    const RunTimes times = runTimes(u, 10);
    QCOMPARE(times.minutesAverage, std::optional<int>(int(std::ceil(600.0 / expected.mar))));
}

void MissingTraysTest::workedExampleByHand()
{
    // 25 trays, 23 caught 20 ml, a1 10 ml and b2 was knocked over. Of the 24 left:
    // MAR = 470 / 24 = 19.5833 ml x factor; deviations 23 x 0.41667 + 9.5833 = 19.1667, mean
    // 0.79861, CU = 100 x (1 - 0.79861 / 19.5833) = 95.92; the driest 6 trays hold 10 + 5 x 20 =
    // 110, mean 18.333, DUlq = 93.62; SCmin = 19.5833 / 10 = 1.958.
    CatchTest test = samples::bed(5, 5, [](int row, int column) { return row == 0 && column == 0 ? 10.0 : 20.0; });
    test = withMissing(test, {u"b2"_qs});
    const Expected<Evaluation> evaluation = evaluate(test);
    QVERIFY(evaluation.has_value());
    const IndicatorTexts texts = indicatorTexts(evaluation->uniformity, ".");
    QCOMPARE(evaluation->uniformity.n, 24);
    QCOMPARE(evaluation->uniformity.mar / Factor, 470.0 / 24);
    QCOMPARE(texts.cu, std::string("95.9"));
    QCOMPARE(texts.duLq, std::string("93.6"));
    QCOMPARE(texts.scMin, std::string("1.96"));

    // Typed as 0 instead, the same tray is a dry one: no scheduling coefficient, CU pulled down.
    test.missing.fill(false);
    const Expected<Evaluation> dry = evaluate(test);
    QCOMPARE(dry->uniformity.n, 25);
    QCOMPARE(indicatorTexts(dry->uniformity, ".").scMin, std::string(MissingFigureText));
    QVERIFY(dry->uniformity.cu < evaluation->uniformity.cu - 5);
}

void MissingTraysTest::fewerThanHalfLeftIsRefused_data()
{
    QTest::addColumn<int>("missingCount");
    QTest::addColumn<bool>("refused");
    // 5 x 5 = 25 trays: 13 left is more than half, 12 left is less.
    QTest::newRow("12 missing, 13 left") << 12 << false;
    QTest::newRow("13 missing, 12 left") << 13 << true;
    QTest::newRow("all 25 missing") << 25 << true;
}

void MissingTraysTest::fewerThanHalfLeftIsRefused()
{
    QFETCH(int, missingCount);
    QFETCH(bool, refused);
    CatchTest test = samples::bed(5, 5, [](int, int) { return 20.0; });
    for (int i = 0; i < missingCount; ++i)
        test.missing[std::size_t(fieldNumber(i / 5, i % 5) - 1)] = true;
    const Expected<Evaluation> evaluation = evaluate(test);
    QCOMPARE(!evaluation.has_value(), refused);
    if (refused)
        QCOMPARE(evaluation.error().code, ErrorCode::TooFewTrays);
}

void MissingTraysTest::onlyTheActiveBlockCounts()
{
    // A mark on a tray outside the bed (hidden by the counts) is kept but changes nothing.
    CatchTest test = samples::bed(6, 5, [](int, int) { return 20.0; });
    test = withMissing(test, {u"l12"_qs, u"a7"_qs});
    QCOMPARE(missingInActiveBlock(test), 0);
    const Expected<Evaluation> evaluation = evaluate(test);
    QCOMPARE(evaluation->uniformity.n, 30);
    QVERIFY(evaluation->missingTrays.empty());
}

void MissingTraysTest::picturesTakeTheNeighboursRate_data()
{
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("tray");
    QTest::addColumn<double>("volume");   // the ml whose rate the picture gives the tray
    // Volumes: 10 x column number + row number (a = 0), so every neighbour differs.
    QTest::newRow("inside: mean of four") << QStringList{u"c3"_qs} << u"c3"_qs << (31.0 + 33.0 + 22.0 + 42.0) / 4;
    QTest::newRow("corner: mean of two") << QStringList{u"a1"_qs} << u"a1"_qs << (11.0 + 20.0) / 2;
    // b2's four neighbours are all missing: the ring around it.
    QTest::newRow("neighbours missing too: the ring")
        << QStringList{u"b2"_qs, u"a2"_qs, u"c2"_qs, u"b1"_qs, u"b3"_qs} << u"b2"_qs << (10.0 + 12.0 + 30.0 + 32.0) / 4;
}

void MissingTraysTest::picturesTakeTheNeighboursRate()
{
    QFETCH(QStringList, missing);
    QFETCH(QString, tray);
    QFETCH(double, volume);
    const CatchTest full = samples::bed(5, 5, [](int row, int column) { return 10.0 * (column + 1) + row; });
    const Expected<Evaluation> evaluation = evaluate(withMissing(full, missing));
    QVERIFY(evaluation.has_value());
    const std::vector<TrayPoint> block = interpolatedBlock(*evaluation);
    QCOMPARE(int(block.size()), 25);
    // The walk's order and places, whatever is missing.
    const Expected<Evaluation> whole = evaluate(full);
    for (std::size_t i = 0; i < block.size(); ++i) {
        QCOMPARE(block[i].x, whole->trays[i].x);
        QCOMPARE(block[i].z, whole->trays[i].z);
    }
    const int k = fieldIndex(tray.toLatin1().constData());
    const auto at = std::find_if(block.begin(), block.end(), [k](const TrayPoint& p) {
        return fieldNumber(GridSize - 1 - p.storedRow, p.column) - 1 == k;
    });
    QVERIFY(at != block.end());
    QVERIFY(qFuzzyCompare(at->rate, volume * Factor));
}

void MissingTraysTest::trayTableListsThemAsMissing()
{
    const CatchTest test = withMissing(samples::bed(5, 5, [](int, int) { return 20.0; }), {u"a2"_qs});
    const Expected<Evaluation> evaluation = evaluate(test);
    const std::vector<TrayRow> rows = traysInGridOrder(*evaluation);
    QCOMPARE(int(rows.size()), 25);
    QCOMPARE(rows[1].name(), std::string("a2"));
    QVERIFY(rows[1].missing);
    QVERIFY(!rows[1].lowQuarter);
    const std::string csv = trayCsv(*evaluation);
    QVERIFY(csv.starts_with("tray,row,column,across_m,along_m,volume_ml,rate_mm_per_hr,low_quarter,missing\r\n"));
    // No volume and no rate: a spreadsheet's average leaves it out rather than counting it dry.
    QVERIFY(csv.find("\r\na2,a,2,1.00,4.00,,,no,yes\r\n") != std::string::npos);
    QVERIFY(csv.find("\r\na1,a,1,0.00,4.00,20,") != std::string::npos);
}

QTEST_APPLESS_MAIN(MissingTraysTest)
#include "tst_missing_trays.moc"
