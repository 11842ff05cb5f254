// core::evaluate, the one evaluation every caller uses, and the value a volume field shows.
#include "Evaluation.h"

#include "RateFactor.h"
#include "SampleTests.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace core;

// Holds evaluate to what its steps give when run one after the other, to an error when the
// diameter or the duration is 0, and to an empty result when a count lies outside the grid. The
// last case pins down how shownVolume rounds. The beds start from fiveByFive or a default
// CatchTest; the first case takes them as whole tests in a data column, which the metatype
// declared here serves.
Q_DECLARE_METATYPE(core::CatchTest)

namespace {

// 5 x 5 trays at uneven spacings; the whole grid holds volumes, so a larger bed made from it has some.
CatchTest fiveByFive()
{
    CatchTest test = samples::bed(5, 5);
    // The two spacings differ, so exchanging across and along would show in the trays' x and z.
    test.spacingAcross = 150;
    test.spacingAlong = 75;
    // The remainder runs from 0 to 10, so volumes lie between 10 and 20 and no tray is dry: row 2,
    // column 3 holds 10 + 23 % 11 = 11.
    test.volumes = samples::blockVolumes(
        GridSize, GridSize, [](int row, int column) { return 10 + (row * 7 + column * 3) % 11; });
    return test;
}

}  // namespace

// Qt Test finds the cases through the private slots and pairs each with its _data slot by name, so
// the two must be renamed together.
class EvaluationTest : public QObject {
    Q_OBJECT
private slots:
    void sameFiguresAsTheStepsItJoins_data();
    void sameFiguresAsTheStepsItJoins();
    void zeroDiameterOrDurationFails_data();
    void zeroDiameterOrDurationFails();
    void countsOutsideTheGridWalkNothing();
    void shownVolume_data();
    void shownVolume();
};

void EvaluationTest::sameFiguresAsTheStepsItJoins_data()
{
    QTest::addColumn<CatchTest>("test");
    QTest::newRow("default 12 x 12, all 0") << CatchTest{};
    QTest::newRow("5 x 5, uneven spacing") << fiveByFive();
    // Unequal counts, 84 trays in all, so a mix-up of across and along cannot cancel out as it
    // would on a square bed.
    CatchTest wide = fiveByFive();
    wide.traysAcross = 12;
    wide.traysAlong = 7;
    wide.diameter = 93;
    wide.runTime = 37;
    QTest::newRow("12 across, 7 along, odd tray") << wide;
}

// Bit for bit what the rate factor, the walk and the uniformity give one after the other.
void EvaluationTest::sameFiguresAsTheStepsItJoins()
{
    QFETCH(CatchTest, test);
    const Expected<Evaluation> evaluation = evaluate(test);
    QVERIFY(evaluation);
    const double factor = *computeRateFactor(test.diameter, test.runTime);
    // QCOMPARE takes two doubles as equal within a relative difference of about 1e-12; only the
    // sorted rates at the end are compared with a plain ==.
    QCOMPARE(evaluation->rateFactor, factor);
    // The block takes along before across, and spacings divided by 100: 150 and 75 go in as 0.75
    // along and 1.5 across.
    const std::vector<TrayPoint> trays =
        walkActiveBlock(fillVolumeGrid(test.volumes),
                        {test.traysAlong, test.traysAcross, test.spacingAlong / 100.0, test.spacingAcross / 100.0},
                        factor);
    QCOMPARE(int(evaluation->trays.size()), test.traysAlong * test.traysAcross);
    for (size_t i = 0; i < trays.size(); ++i) {
        QCOMPARE(evaluation->trays[i].rate, trays[i].rate);
        QCOMPARE(evaluation->trays[i].x, trays[i].x);
        QCOMPARE(evaluation->trays[i].z, trays[i].z);
    }
    // The figures are returned, while the rates come back through the second argument for the last
    // check.
    RateList rates{};
    const UniformityResult expected = calculateUniformity(trays, rates);
    QCOMPARE(evaluation->uniformity.n, expected.n);
    QCOMPARE(evaluation->uniformity.mar, expected.mar);
    QCOMPARE(evaluation->uniformity.cu, expected.cu);
    QCOMPARE(evaluation->uniformity.scMin, expected.scMin);
    QCOMPARE(evaluation->uniformity.sc5, expected.sc5);
    QCOMPARE(evaluation->uniformity.highest, expected.highest);
    QCOMPARE(evaluation->uniformity.lowest, expected.lowest);
    QVERIFY(evaluation->sortedRates == rates);
}

void EvaluationTest::zeroDiameterOrDurationFails_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("runTime");
    QTest::newRow("diameter 0") << 0 << 16;
    QTest::newRow("duration 0") << 170 << 0;
}

void EvaluationTest::zeroDiameterOrDurationFails()
{
    QFETCH(int, diameter);
    QFETCH(int, runTime);
    // Starting from a bed that evaluates leaves the zero as the one cause of failure.
    CatchTest test = fiveByFive();
    test.diameter = diameter;
    test.runTime = runTime;
    const Expected<Evaluation> evaluation = evaluate(test);
    QVERIFY(!evaluation);
    QCOMPARE(evaluation.error().code, ErrorCode::DivisionByZero);
    QCOMPARE(QString::fromStdString(evaluation.error().message), QStringLiteral("Floating point division by zero"));
}

// One count out of range is enough to empty the walk, though 5 across is still valid. Unlike a
// zero diameter, this is a success with n and MAR at 0, so callers cannot rely on an error here.
void EvaluationTest::countsOutsideTheGridWalkNothing()
{
    CatchTest test = fiveByFive();
    test.traysAlong = 13;
    const Expected<Evaluation> evaluation = evaluate(test);
    QVERIFY(evaluation);
    QVERIFY(evaluation->trays.empty());
    QCOMPARE(evaluation->uniformity.n, 0);
    QCOMPARE(evaluation->uniformity.mar, 0.0);
}

void EvaluationTest::shownVolume_data()
{
    QTest::addColumn<double>("ml");
    QTest::addColumn<double>("shown");
    QTest::newRow("whole") << 42.0 << 42.0;
    QTest::newRow("below a half") << 2.49 << 2.0;
    QTest::newRow("exact half goes away from zero") << 2.5 << 3.0;
    QTest::newRow("negative half goes away from zero") << -2.5 << -3.0;
    // Written with 15 significant digits as "2.5", which the field shows as 3.
    QTest::newRow("just below a half, 17 digits") << 2.4999999999999996 << 3.0;
    QTest::newRow("just below a half, under one") << 0.49999999999999994 << 1.0;
    // To 15 significant digits this is 123.500000000000, a half, which then goes up; the next row
    // already fits in 15 digits and stays below.
    QTest::newRow("16 digits round up to the half") << 123.4999999999999 << 124.0;
    QTest::newRow("15 digits stay below the half") << 123.499999999999 << 123.0;
    QTest::newRow("tiny") << 1e-300 << 0.0;
    QTest::newRow("small negative shows 0") << -0.4 << 0.0;
    QTest::newRow("large") << 123456789012.7 << 123456789013.0;
    // Values that are not finite show as 0 instead of reaching the field.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
}

void EvaluationTest::shownVolume()
{
    QFETCH(double, ml);
    QFETCH(double, shown);
    // The qualifier is needed: inside the class the plain name means this test slot.
    const double got = core::shownVolume(ml);
    QCOMPARE(got, shown);
    // QCOMPARE holds -0.0 and 0.0 equal, so only the sign bit tells whether -0.4 came back as a
    // negative zero.
    QVERIFY(!std::signbit(got) || got < 0);   // a negative value that shows 0 shows no "-0"
}

QTEST_APPLESS_MAIN(EvaluationTest)
#include "tst_evaluation.moc"
