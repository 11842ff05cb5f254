// Calculate All through the real window: indicator texts, graphs fed, the Tray Results window,
// the division-by-zero report, and counts still being typed.
#include "Charts.h"
#include "Controls.h"
#include "NormalPage.h"
#include "RunTime.h"
#include "SampleTests.h"
#include "StaleResults.h"
#include "TestFile.h"
#include "MainWindowHarness.h"
#include "ProgramSettings.h"
#include "WindowPlacement.h"
#include "WindowSystem.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Example tests on 5 x 5 trays: a diameter, a duration and the volume of each tray.
struct Example {
    // Mouth diameter in mm; it counts squared in the rate, so half the diameter gives four times
    // the rate.
    int diameter;
    // Duration in minutes; the rate is the depth caught times 60 / runTime.
    int runTime;
    // Takes row and column counted from 0 and returns ml: row == 2 && column == 3 is the fourth
    // tray of the third row.
    std::function<double(int row, int column)> volume;
};

// Looks a test up by the name the data rows carry. Each diameter and duration is chosen so that
// simple volumes give near-round rates: 9 ml through a 50 mm mouth is 4.5837 mm, and times 60 / 55
// that is 5.0004 mm/hr.
Example example(const QString& name)
{
    if (name == QLatin1String("24 at 10, one at 5"))   // rates 2r and r with r = 5.0004 mm/hr
        return {50, 55, [](int row, int column) { return row == 2 && column == 3 ? 9.0 : 18.0; }};
    // Volumes run from 3 ml to 75 ml in steps of 3, so the 25 rates are all different and the
    // driest 5 % falls between two unequal trays.
    if (name == QLatin1String("rates 1 to 25"))        // rates i x 1.0002 mm/hr
        return {73, 43, [](int row, int column) { return 3.0 * (row * 5 + column + 1); }};
    // 246 ml through a 20 mm mouth is 783.04 mm, and times 60 / 47 that is 999.63 mm/hr, just
    // above the point where three digits round up to 1000.
    if (name == QLatin1String("MAR 999.6"))
        return {20, 47, [](int, int) { return 246.0; }};
    // 225 ml is 716.20 mm, and times 60 / 43 that is 999.34 mm/hr, which still rounds down to 999.
    if (name == QLatin1String("MAR 999.3"))
        return {20, 43, [](int, int) { return 225.0; }};
    // A name that matches none of the above ends up here without an error, as a completely dry
    // test. A misspelt data row therefore shows up as wrong indicator texts.
    return {170, 16, [](int, int) { return 0.0; }};
}

// Puts a named example into the window: volumes first, then the counts that match the 5 x 5 block,
// then diameter and duration.
void enter(MainWindowHarness& h, const QString& name)
{
    const Example e = example(name);
    h.fillBlock(5, 5, e.volume);
    h.setCounts(5, 5);
    h.setSampling(e.diameter, e.runTime);
}

}  // namespace

class TestResults : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row too. The default locale belongs to the whole process,
    // so without the reset the decimal comma of the de_DE row would leak into the tests that
    // follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // A slot ending in _data is not a test itself: Qt Test calls it to fill the table for the slot
    // of the same name, so the two names must change together.
    void trayRatesRoundHalfToEven_data();
    void trayRatesRoundHalfToEven();
    void openCalculatesOnce();

    void indicatorTexts_data();
    void indicatorTexts();
    void allZeroTest();
    void dryTrayLeavesNoCoefficient();
    void graphsFedInWalkOrder();
    void trayRatesIncludeHiddenTrays();
    void dialogFollowsDiameterNotTyping();
    void showBeforeAnyCalculation();
    void divisionByZeroReportsOnceAndKeepsResults_data();
    void divisionByZeroReportsOnceAndKeepsResults();
    void countBeingTypedWaits_data();
    void countBeingTypedWaits();
    void viewAndInputsUntouched();

    void dialogWindow();
    void dialogCentredOnMainWindow();
    void trayRatesAreReadOnly_data();
    void trayRatesAreReadOnly();
};

void TestResults::indicatorTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("test");
    QTest::addColumn<QStringList>("texts");
    // Mean (24 x 10 + 5) / 25 = 9.8. The deviations add up to 24 x 0.2 + 4.8 = 9.6, or 0.384 a
    // tray, which is 3.9 % of the mean and leaves 96.1. Then 9.8 / 5 = 1.96 against the driest
    // tray and 9.8 / 10 = 0.98 against the driest 5 %.
    QTest::newRow("24 at 10, one at 5")
        << QStringLiteral("C") << QStringLiteral("24 at 10, one at 5")
        << QStringList{QStringLiteral("9.8"), QStringLiteral("96.1"), QStringLiteral("1.96"), QStringLiteral("0.98")};
    // Mean 13; the mean deviation is 156 / 25 = 6.24, 48 % of the mean, which leaves 52. The
    // driest tray is 1, so 13. The 5th percentile lies a quarter of the way from 2 to 3, and 13 /
    // 2.25 = 5.78.
    QTest::newRow("rates 1 to 25")
        << QStringLiteral("C") << QStringLiteral("rates 1 to 25")
        << QStringList{QStringLiteral("13"), QStringLiteral("52"), QStringLiteral("13"), QStringLiteral("5.78")};
    // Paired with the next row: 999.63 becomes 1000 in three digits and switches to an exponent,
    // while 999.34 stays a plain 999. Equal trays make the other three figures 100, 1 and 1.
    QTest::newRow("999.6 in exponent form")
        << QStringLiteral("en_US") << QStringLiteral("MAR 999.6")
        << QStringList{QStringLiteral("1E3"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("1")};
    QTest::newRow("999.3 plain")
        << QStringLiteral("C") << QStringLiteral("MAR 999.3")
        << QStringList{QStringLiteral("999"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("1")};
    // The same figures as the first row, so that only the decimal separator differs.
    QTest::newRow("decimal comma")
        << QStringLiteral("de_DE") << QStringLiteral("24 at 10, one at 5")
        << QStringList{QStringLiteral("9,8"), QStringLiteral("96,1"), QStringLiteral("1,96"), QStringLiteral("0,98")};
}

void TestResults::indicatorTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, test);
    QFETCH(QStringList, texts);
    // Set before the window is built; cleanup() puts the C locale back even when a comparison
    // below fails and returns early.
    QLocale::setDefault(QLocale(locale));
    // The texts are of rates in mm/hr, and en_US would show in/hr by default.
    useOwnDataFolder();
    settings::setUnits(core::Units::Metric);
    MainWindowHarness h;
    enter(h, test);
    h.markResults();
    QTest::mouseClick(control<QPushButton>(h.w, "ApplyBtn"), Qt::LeftButton);
    QCOMPARE(h.indicators(), texts);
    QVERIFY(h.dialogs.errors.isEmpty());
}

void TestResults::allZeroTest()
{
    MainWindowHarness h;
    h.setVolume(1, 50);
    QVERIFY(h.w->ApplyBtnClick());
    // Shows that the first calculation left something other than four zeros, so the figures
    // checked after clearing must come from the second calculation.
    QVERIFY(h.indicators() != QStringList(4, QStringLiteral("0")));
    control<NormalPage>(h.w, "normalPage")->ClearAllBtnClick();
    QVERIFY(h.w->ApplyBtnClick());
    // The scheduling coefficients divide by the driest tray's and the driest 5 %'s rate: no
    // value, and each its reason.
    const QString dash = QString::fromUtf8(core::MissingFigureText);
    // The order is mean rate, uniformity, then the two scheduling coefficients; only the last two
    // divide by a dry tray's rate.
    QCOMPARE(h.indicators(), (QStringList {QStringLiteral("0"), QStringLiteral("0"), dash, dash}));
    QVERIFY(control<QLabel>(h.w, "SCLab")->toolTip().contains(QLatin1String("a tray caught no water")));
    QVERIFY(control<QLabel>(h.w, "SC5Lab")->toolTip().contains(QLatin1String("5 % of the trays caught no water")));
    // The mean rate of a dry test is a real 0 and not a missing figure, so it carries no reason.
    QVERIFY(control<QLabel>(h.w, "MARLab")->toolTip().isEmpty());
    for (TExtendEdit* field : trayFields(h.results))
        QCOMPARE(field->text(), QStringLiteral("0"));
    // Levels from 0 in quarter steps; the surface flat at 0.
    const auto& levels = control<ContourChart>(h.w, "Chart1")->series().levels();
    QCOMPARE(levels.front().UpToValue, 0.0);
    // 4.75 is 19 quarter steps above the first level at 0, so the scale keeps its width although
    // the data has no span.
    QCOMPARE(levels.back().UpToValue, 4.75);
}

// One dry tray among wet ones: SCmin has no value (a grower would read "0" as one), SC5% keeps
// its value, as it rests on the driest 5 % and not on one tray (it used to show "–" too): the 5th
// percentile of 25 trays lies a quarter of the way from the 2nd to the 3rd driest, both at 18 ml,
// so SC5% = MAR / rate(18) = (24 x 18 / 25) / 18 = 0.96. Once the tray has caught water SCmin
// has a value again, without the reason.
void TestResults::dryTrayLeavesNoCoefficient()
{
    MainWindowHarness h;
    h.setCounts(5, 5);
    h.fillBlock(5, 5, [](int row, int column) { return row == 2 && column == 3 ? 0.0 : 18.0; });
    QVERIFY(h.w->ApplyBtnClick());
    const QString dash = QString::fromUtf8(core::MissingFigureText);
    // mid(2) skips mean rate and uniformity and leaves the two scheduling coefficients.
    QCOMPARE(h.indicators().mid(2), (QStringList {dash, QStringLiteral("0.96")}));
    QVERIFY(!control<QLabel>(h.w, "SCLab")->toolTip().isEmpty());
    QVERIFY(control<QLabel>(h.w, "SC5Lab")->toolTip().isEmpty());
    // With 24 trays at r and one at 0 the mean is 0.96 r and the mean deviation 0.0768 r, so
    // uniformity is about 92 and must not be lost along with SCmin.
    QVERIFY(h.indicators().at(1) != QLatin1String("0"));  // CU as usual
    // The dry tray gets 9 ml, which makes the driest rate non-zero: the mean is now 17.64 ml and
    // SCmin 17.64 / 9 = 1.96.
    h.setVolume(core::fieldNumber(2, 3), 9);
    QVERIFY(h.w->ApplyBtnClick());
    QVERIFY(h.indicators().at(2) != dash);
    QVERIFY(control<QLabel>(h.w, "SCLab")->toolTip().isEmpty());
    QVERIFY(control<QLabel>(h.w, "SC5Lab")->toolTip().isEmpty());
}

void TestResults::graphsFedInWalkOrder()
{
    MainWindowHarness h;
    // Tens stand for the row and units for the column, so no two trays hold the same volume and a
    // swapped row or column shows up in the rates. The range is 1 ml to 47 ml.
    h.fillBlock(7, 5, [](int row, int column) { return 10.0 * row + column + 1; });
    // Makes the spacing differ between the two directions: seven columns 0.5 m apart reach x = 3
    // m, while five rows reach z = 4 m at 1 m apart. Swapped axes would then give other end
    // points.
    control<SpinEdit>(h.w, "SpacingAcrossSE")->setValue(50);
    h.setCounts(7, 5);
    QVERIFY(h.w->ApplyBtnClick());
    const auto& surface = control<SurfaceChart>(h.w, "Chart2")->series().points();
    const auto& contour = control<ContourChart>(h.w, "Chart1")->series().points();
    // 7 x 5 trays, not all 144 fields. The two size checks also guard the loop below, which
    // indexes both charts with one counter.
    QCOMPARE(int(surface.size()), 35);
    QCOMPARE(int(contour.size()), 35);
    QVERIFY(control<ContourChart>(h.w, "Chart1")->series().irregularGrid());
    QVERIFY(control<SurfaceChart>(h.w, "Chart2")->series().irregularGrid());
    // First point: row "e", column 1 at (0, 0); last: row "a", column 7 at (3 m, 4 m).
    const double rate1 = 41.0 * 0.16521274;   // field 49 holds 41 ml
    QVERIFY(qAbs(surface.front().y - rate1) < 1e-5);
    QCOMPARE(surface.front().x, 0.0);
    QCOMPARE(surface.front().z, 0.0);
    QVERIFY(qAbs(surface.back().x - 3.0) < 1e-9);
    QVERIFY(qAbs(surface.back().z - 4.0) < 1e-9);
    // Both charts must get the same points in the same order; the contour has no check of its own
    // positions other than this.
    for (std::size_t i = 0; i < surface.size(); ++i) {
        QCOMPARE(contour[i].x, surface[i].x);
        QCOMPARE(contour[i].y, surface[i].y);
        QCOMPARE(contour[i].z, surface[i].z);
    }
    // Levels from the lowest rate (1 ml: base 0) in the step of the span (47 ml: 7.77, step 0.5).
    QCOMPARE(control<ContourChart>(h.w, "Chart1")->series().levels().front().UpToValue, 0.0);
    QCOMPARE(control<ContourChart>(h.w, "Chart1")->series().levels()[1].UpToValue, 0.5);
}

void TestResults::trayRatesIncludeHiddenTrays()
{
    MainWindowHarness h;
    // setVolume counts fields from 1 and trayField from 0, so volume 144 is read back at index
    // 143.
    h.setVolume(1, 100);    // 16.52 -> 17
    h.setVolume(2, 50);     // 8.26 -> 8
    h.setVolume(144, 100);  // hidden below
    // Field 60 is row 5, column 12, also outside the 5 x 5 block; 3 x 0.1652 = 0.496 rounds to 0.
    h.setVolume(60, 3);     // 0.50 -> 0
    h.setCounts(5, 5);
    QVERIFY(h.w->ApplyBtnClick());
    QCOMPARE(trayField(h.results, 0)->text(), QStringLiteral("17"));
    QCOMPARE(trayField(h.results, 1)->text(), QStringLiteral("8"));
    QCOMPARE(trayField(h.results, 143)->text(), QStringLiteral("17"));
    QCOMPARE(trayField(h.results, 59)->text(), QStringLiteral("0"));
    // The field is hidden but already has its rate, so hiding must not be taken as a reason to
    // skip it in the calculation.
    QVERIFY(trayField(h.results, 143)->isHidden());
    h.setCounts(12, 12);
    QVERIFY(!trayField(h.results, 143)->isHidden());
    // Uncovering the tray has to show its own rate at once, without another press of Calculate
    // All.
    QCOMPARE(trayField(h.results, 143)->text(), QStringLiteral("17"));
}

void TestResults::dialogFollowsDiameterNotTyping()
{
    MainWindowHarness h;
    h.w->show();
    h.setVolume(1, 100);
    QVERIFY(h.w->ApplyBtnClick());
    QTest::mouseClick(control<QPushButton>(h.w, "ResultsBtn"), Qt::LeftButton);
    QVERIFY(h.results->isVisible());
    QCOMPARE(trayField(h.results, 0)->text(), QStringLiteral("17"));

    // Real key presses are used from here, since the point is what typing does and not what
    // setting a value from code does.
    trayField(h.w, 0)->setFocus();
    QTest::keyClick(trayField(h.w, 0), Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(trayField(h.w, 0), Qt::Key_Backspace);
    QTest::keyClicks(trayField(h.w, 0), QStringLiteral("200"));
    // Proves that the keys reached the field; otherwise the unchanged 17 below would prove
    // nothing.
    QCOMPARE(trayField(h.w, 0)->value(), 200.0);
    QCOMPARE(trayField(h.results, 0)->text(), QStringLiteral("17"));

    control<SpinEdit>(h.w, "DiameterSE")->setValue(85);   // a quarter of the mouth: four times the rate
    // 200 ml x 0.1652 x 4 = 132.2. The recalculation set off by the diameter also picks up the
    // volume typed before it; the old 100 ml would have given 66.
    QCOMPARE(trayField(h.results, 0)->text(), QStringLiteral("132"));
}

void TestResults::showBeforeAnyCalculation()
{
    MainWindowHarness h;
    h.w->show();
    // Would show as 17 if opening the window calculated, so the zeros below mean that it does not.
    h.setVolume(1, 100);
    // markResults() and recalculated() work as a pair: the second tells whether a calculation has
    // run since the first.
    h.markResults();
    h.w->ResultsBtnClick();
    QVERIFY(h.results->isVisible());
    QVERIFY(!h.recalculated());
    for (TExtendEdit* field : trayFields(h.results))
        QCOMPARE(field->text(), QStringLiteral("0"));
}

// A diameter or duration emptied or 0 is one still being typed: the results wait, marked out of
// date, and the status strip says what is missing; only Calculate All itself reports the error.
void TestResults::divisionByZeroReportsOnceAndKeepsResults_data()
{
    // The text is a small script that the test reads by its two ends: the start names the field
    // that goes to 0, the end names what is done next. "duration 0 spacing" sets the duration to 0
    // and then changes a spacing. A new row must keep to these words, or its step is skipped
    // silently.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("boxes");
    // Left empty in the rows that expect an error box; the status strip is not compared for those.
    QTest::addColumn<QString>("status");
    const QString diameter = QStringLiteral("Results are out of date: enter a Tray Diameter above 0");
    const QString duration = QStringLiteral("Results are out of date: enter a Test Duration above 0");
    QTest::newRow("diameter 0") << QStringLiteral("diameter 0") << 0 << diameter;
    QTest::newRow("diameter emptied while typing") << QStringLiteral("diameter emptied") << 0 << diameter;
    QTest::newRow("diameter 0, then Calculate All") << QStringLiteral("diameter 0 apply") << 1 << QString();
    QTest::newRow("diameter 0, then a count") << QStringLiteral("diameter 0 count") << 0 << diameter;
    QTest::newRow("duration 0") << QStringLiteral("duration 0") << 0 << duration;
    QTest::newRow("duration 0, then Calculate All") << QStringLiteral("duration 0 apply") << 1 << QString();
    QTest::newRow("duration 0, then a spacing") << QStringLiteral("duration 0 spacing") << 0 << duration;
    QTest::newRow("both 0, then the graph type")
        << QStringLiteral("both 0 graph") << 0
        << QStringLiteral("Results are out of date: enter a Tray Diameter and a Test Duration above 0");
}

void TestResults::divisionByZeroReportsOnceAndKeepsResults()
{
    QFETCH(QString, action);
    QFETCH(int, boxes);
    QFETCH(QString, status);
    MainWindowHarness h;
    h.w->show();
    h.setVolume(1, 100);
    h.setVolume(2, 40);
    // Gives a good set of results first, so that there is something to keep when the division
    // fails.
    QVERIFY(h.w->ApplyBtnClick());

    // Up to the step that divides by zero.
    if (action == QLatin1String("diameter emptied")) {
        control<SpinEdit>(h.w, "DiameterSE")->setFocus();
        // Two backspaces take 170 to 17 and then to 1. Both are valid diameters, so the step that
        // empties the field is left for after the snapshot.
        QTest::keyClick(control<SpinEdit>(h.w, "DiameterSE"), Qt::Key_End);
        QTest::keyClick(control<SpinEdit>(h.w, "DiameterSE"), Qt::Key_Backspace);
        QTest::keyClick(control<SpinEdit>(h.w, "DiameterSE"), Qt::Key_Backspace);
        QCOMPARE(control<SpinEdit>(h.w, "DiameterSE")->value(), 1);
    } else if (action.startsWith(QLatin1String("duration 0")) || action.startsWith(QLatin1String("both 0"))) {
        control<SpinEdit>(h.w, "RunTimeSE")->setValue(0);
    }
    // Nothing may have been reported so far, so the count compared below belongs to the steps
    // after the snapshot.
    QVERIFY(h.dialogs.errors.isEmpty());
    // One sample of each kind of output is kept: the indicators, the surface points, a contour
    // level and the first tray rate. All four must come through the failed calculation together.
    const QStringList before = h.indicators();
    const auto pointsBefore = control<SurfaceChart>(h.w, "Chart2")->series().points().size();
    const double levelBefore = control<ContourChart>(h.w, "Chart1")->series().levels()[1].UpToValue;
    const QString dialogBefore = trayField(h.results, 0)->text();

    // The value that is missing, then what follows it.
    if (action.startsWith(QLatin1String("diameter 0")) || action.startsWith(QLatin1String("both 0")))
        control<SpinEdit>(h.w, "DiameterSE")->setValue(0);
    else if (action == QLatin1String("diameter emptied"))
        QTest::keyClick(control<SpinEdit>(h.w, "DiameterSE"), Qt::Key_Backspace);
    // The follow-up steps go through the controls a user would touch, because each reaches the
    // calculation by its own route; only the Calculate All button may raise the box.
    if (action.endsWith(QLatin1String("apply")))
        QTest::mouseClick(control<QPushButton>(h.w, "ApplyBtn"), Qt::LeftButton);
    else if (action.endsWith(QLatin1String("spacing")))
        control<SpinEdit>(h.w, "SpacingAlongSE")->setValue(90);
    else if (action.endsWith(QLatin1String("count")))
        control<SpinEdit>(h.w, "NumTraysAcrossSE")->setValue(7);
    else if (action.endsWith(QLatin1String("graph")))
        control<QRadioButton>(h.w, "ContourGraphItem")->click();

    QCOMPARE(h.dialogs.errors.size(), boxes);
    if (boxes) {
        // The box names the field to fix under the calculation's own text.
        const QString field = action.startsWith(QLatin1String("diameter")) ? QStringLiteral("a Tray Diameter")
                                                                            : QStringLiteral("a Test Duration");
        QCOMPARE(h.dialogs.errors.constFirst(),
                 QStringLiteral("Floating point division by zero.\n\nEnter %1 above 0.").arg(field));
        QCOMPARE(h.dialogs.errorCaptions.constFirst(), QStringLiteral("Cordale Traywise"));
    }
    QCOMPARE(h.indicators(), before);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->series().points().size(), pointsBefore);
    QCOMPARE(control<ContourChart>(h.w, "Chart1")->series().levels()[1].UpToValue, levelBefore);
    QCOMPARE(trayField(h.results, 0)->text(), dialogBefore);
    // Keeping old figures is acceptable only while they are marked as out of date, and this holds
    // after the error box as well.
    QVERIFY(control<StaleResults>(h.w, "staleResults")->isStale());
    if (!status.isEmpty())
        QCOMPARE(control<QLabel>(h.w, "StatusBar1")->text(), status);
}

void TestResults::countBeingTypedWaits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("diameter");
    // The counts run from 5 to 12, so 13, 0 and 99 lie just above, below and far above the limits.
    QTest::newRow("13") << QStringLiteral("13") << 170;
    QTest::newRow("0") << QStringLiteral("0") << 170;
    QTest::newRow("99") << QStringLiteral("99") << 170;
    QTest::newRow("13 with diameter 0 waits for the diameter") << QStringLiteral("13") << 0;
}

void TestResults::countBeingTypedWaits()
{
    QFETCH(QString, typed);
    QFETCH(int, diameter);
    SKIP_WHERE_THE_COMPOSITOR_DECIDES_ACTIVATION();
    MainWindowHarness h;
    // The window must be active for the focus change at the end to reach the field and correct the
    // count.
    QVERIFY(h.showActive());
    h.setVolume(1, 100);
    QVERIFY(h.w->ApplyBtnClick());
    // 170 is the starting diameter, so those rows keep the 17 of 100 ml; 0 puts the results out of
    // date before any count is typed.
    control<SpinEdit>(h.w, "DiameterSE")->setValue(diameter);
    control<SpinEdit>(h.w, "NumTraysAlongSE")->setFocus();
    QTest::keyClick(control<SpinEdit>(h.w, "NumTraysAlongSE"), Qt::Key_End);
    QTest::keyClick(control<SpinEdit>(h.w, "NumTraysAlongSE"), Qt::Key_Backspace);
    QTest::keyClick(control<SpinEdit>(h.w, "NumTraysAlongSE"), Qt::Key_Backspace);
    // Types all but the last digit: "1" for 13, nothing for 0. The mark is set after this, so only
    // the last key press is judged.
    QTest::keyClicks(control<SpinEdit>(h.w, "NumTraysAlongSE"), typed.chopped(1));
    h.markResults();
    // Compared as a difference, so that only boxes raised by the last digit count.
    const auto errorsBefore = h.dialogs.errors.size();
    QTest::keyClicks(control<SpinEdit>(h.w, "NumTraysAlongSE"), typed.right(1));
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAlongSE")->value(), typed.toInt());
    QVERIFY(!h.recalculated());   // the results wait for a valid count
    // A zero diameter is one still being typed, too: said in the status strip, no box.
    QCOMPARE(h.dialogs.errors.size() - errorsBefore, 0);
    if (diameter == 0)
        QCOMPARE(control<QLabel>(h.w, "StatusBar1")->text(),
                 QStringLiteral("Results are out of date: enter a Tray Diameter above 0"));
    QCOMPARE(trayField(h.results, 0)->text(), QStringLiteral("17"));

    // Leaving the field brings the count to its nearer limit, which calculates again.
    if (diameter != 0) {
        control<SpinEdit>(h.w, "RunTimeSE")->setFocus();
        // 13 and 99 come down to 12, and 0 goes up to 5.
        QCOMPARE(control<SpinEdit>(h.w, "NumTraysAlongSE")->value(), typed.toInt() > 12 ? 12 : 5);
        QVERIFY(h.recalculated());
    }
}

void TestResults::viewAndInputsUntouched()
{
    MainWindowHarness h;
    // Moves the view away from where it starts, so that a calculation that reset it would be
    // noticed.
    control<QSlider>(h.w, "RotTrackBar")->setValue(300);
    control<QSlider>(h.w, "ElTrackBar")->setValue(280);
    h.setCounts(7, 5);
    h.setVolume(3, 20);
    const View3D view = control<SurfaceChart>(h.w, "Chart2")->view();
    // Taken after all inputs are entered; the comparison below covers the whole test and not
    // single fields.
    const core::CatchTest before = h.w->currentTest();
    QVERIFY(h.w->ApplyBtnClick());
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().rotation, view.rotation);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().elevation, view.elevation);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().perspective, view.perspective);
    QVERIFY(h.w->currentTest() == before);
    QCOMPARE(h.w->graphTypeIndex(), 1);
}

void TestResults::dialogWindow()
{
    MainWindowHarness h;
    TResultsDlg* dialog = h.results;
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Tray Results"));
    QCOMPARE(dialog->size(), QSize(452, 433));
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    // Not modal, so volumes and settings can be edited in the main window while the rates stay in
    // view.
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->isHidden());
    QCOMPARE(control<QPushButton>(dialog, "OKBtn")->text(), QStringLiteral("Hide"));
    QVERIFY(control<QPushButton>(dialog, "OKBtn")->isDefault());
    QCOMPARE(control<QGroupBox>(dialog, "GroupBox1")->title(), QStringLiteral("Application Rate (mm/hr)"));
    for (int i = 1; i <= 24; ++i) {
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
        QVERIFY(label);
        // The first 12 labels number the columns; the other 12 letter the rows, with 13 giving "a"
        // and 24 giving "l".
        QCOMPARE(label->text(), i <= 12 ? QString::number(i) : QString(QChar(u'a' + i - 13)));
    }
    for (int k = 1; k <= core::TrayFieldCount; ++k) {
        TExtendEdit* field = trayField(dialog, k - 1);
        // Object names count from 1 while trayField counts from 0, hence k - 1 above.
        QCOMPARE(field->objectName(), QStringLiteral("ExtendEdit%1").arg(k));
        QCOMPARE(field->editStyle(), esFloat);
        QCOMPARE(field->decimalPlaces(), 0);
        // A field's own position is relative to its parent, so its corner is mapped to the dialog
        // before it is compared with the group box.
        QVERIFY(control<QGroupBox>(dialog, "GroupBox1")->geometry().contains(field->mapTo(dialog, QPoint(0, 0))));
        QCOMPARE(field->size(), QSize(25, 21));
    }
    // Same arrangement as the main grid: 33 px between columns, 29 between rows.
    QCOMPARE(trayField(dialog, 1)->x() - trayField(dialog, 0)->x(), 33);
    // Index 12 is the first field of the second row, as each row has 12.
    QCOMPARE(trayField(dialog, 12)->y() - trayField(dialog, 0)->y(), 29);
    QCOMPARE(trayField(h.w, 1)->x() - trayField(h.w, 0)->x(), 33);
    QCOMPARE(trayField(h.w, 12)->y() - trayField(h.w, 0)->y(), 29);

    h.w->show();
    h.w->ResultsBtnClick();
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(control<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    // Shown again so that closing is tested from a visible window, apart from the Hide button.
    h.w->ResultsBtnClick();
    dialog->close();   // the close box hides it too; the contents stay
    QVERIFY(dialog->isHidden());
    QCOMPARE(trayField(dialog, 0)->objectName(), QStringLiteral("ExtendEdit1"));
}

void TestResults::dialogCentredOnMainWindow()
{
    MainWindowHarness h;
    h.w->move(40, 30);
    h.w->show();
    // The frame's size and place are reliable only once the window system has shown the window, so
    // both windows are waited for before they are measured.
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    h.w->ResultsBtnClick();
    QVERIFY(QTest::qWaitForWindowExposed(h.results));
    if (!windowPositionsHonoured()) {
        // The compositor places it, over the window it is the transient child of.
        QCOMPARE(h.results->windowHandle()->transientParent(), h.w->windowHandle());
        return;
    }
    const QPoint offset = h.results->frameGeometry().center() - h.w->frameGeometry().center();
    // The horizontal and vertical distances are added, so (5, -7) just passes at 12; the margin
    // leaves room for rounding and for different frames.
    QVERIFY2(offset.manhattanLength() <= 12, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

// The rates are results: the keys that edit a field change none of them, before or after the
// window is hidden and shown again, and each can still be selected to copy.
void TestResults::trayRatesAreReadOnly_data()
{
    // Key and modifiers travel as plain int and are cast back in the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("digit") << int(Qt::Key_9) << int(Qt::NoModifier);
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("shift+insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    QTest::newRow("ctrl+x") << int(Qt::Key_X) << int(Qt::ControlModifier);
}

void TestResults::trayRatesAreReadOnly()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindowHarness h;
    h.w->show();
    h.setVolume(1, 100);
    QVERIFY(h.w->ApplyBtnClick());
    h.w->ResultsBtnClick();
    QVERIFY(QTest::qWaitForWindowExposed(h.results));
    TExtendEdit* a1 = trayField(h.results, 0);
    QCOMPARE(a1->text(), QStringLiteral("17"));
    // Gives the paste keys something to insert; with an empty clipboard they would change nothing
    // even in an editable field.
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    a1->setFocus(Qt::TabFocusReason);
    // Before, between and after the digits of "17". One position is not enough: backspace does
    // nothing at 0 and delete does nothing at 2, even in an editable field.
    for (int caret : {0, 1, 2}) {
        a1->setCursorPosition(caret);
        QTest::keyClick(a1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(a1->text(), QStringLiteral("17"));
    }
    QTest::mouseClick(control<QPushButton>(h.results, "OKBtn"), Qt::LeftButton);
    QVERIFY(h.results->isHidden());
    h.w->ResultsBtnClick();
    QCOMPARE(a1->text(), QStringLiteral("17"));
    // The field holds the rounded number it shows, not the calculated 16.52.
    QCOMPARE(a1->value(), 17.0);
    QVERIFY(a1->isReadOnly());
}

// Supplies main(), which runs the slots in the order they are declared in the class. It needs only
// that declaration, so test bodies can also follow it.
QTEST_MAIN(TestResults)
// Tray Results shows whole numbers rounded half to even, as the rates are stored: 2.5 is 2 and
// 3.5 is 4, never both rounded up.
void TestResults::trayRatesRoundHalfToEven_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("shown");
    QTest::newRow("2.5 to 2") << 2.5 << QStringLiteral("2");
    QTest::newRow("3.5 to 4") << 3.5 << QStringLiteral("4");
    QTest::newRow("0.5 to 0") << 0.5 << QStringLiteral("0");
    QTest::newRow("12.5 to 12") << 12.5 << QStringLiteral("12");
    // Just off the tie, this must go up, and the next row down. Both would fail if the rate were
    // cut to a few decimals before it is rounded to a whole number.
    QTest::newRow("2.5000001 up") << 2.5000001 << QStringLiteral("3");
    QTest::newRow("3.4999999 down") << 3.4999999 << QStringLiteral("3");
}

void TestResults::trayRatesRoundHalfToEven()
{
    QFETCH(double, rate);
    QFETCH(QString, shown);
    MainWindowHarness h;
    std::array<double, core::TrayFieldCount> rates{};
    // The first and the last field get the rate, so both ends of the array are seen to reach the
    // right place.
    rates[0] = rate;
    rates[143] = rate;
    // Hands the rates straight to the window, past the calculation, as volumes could hardly be
    // made to give an exact tie such as 2.5.
    h.results->showRates(rates, {});
    QCOMPARE(trayField(h.results, 0)->text(), shown);
    QCOMPARE(trayField(h.results, 143)->text(), shown);
    QCOMPARE(trayField(h.results, 1)->text(), QStringLiteral("0"));
}

// Opening a 12 x 12 test takes it in one step and calculates once, not once per value read.
void TestResults::openCalculatesOnce()
{
    QTemporaryDir dir;
    core::CatchTest test;
    // Diameter, duration and graph type differ from what a new window starts with (170, 16 and 1),
    // so the comparison at the end cannot pass on values that were never loaded.
    test.diameter = 160;
    test.runTime = 20;
    test.spacingAcross = 90;
    test.graphType = 0;
    // Gives volumes from 20 ml to 30 ml in a repeating pattern of 11, which does not line up with
    // the 12 columns, so rows differ from each other.
    test.volumes = samples::fieldVolumes([](int k) { return 20 + k % 11; });
    const QString name = dir.filePath(QStringLiteral("full.cuf"));
    QVERIFY(writeTestFile(name, test));
    MainWindowHarness h;
    h.w->show();
    // Attached after the window is shown, so only calculations caused by LoadFile are counted.
    QSignalSpy calculations(h.w, &TMainWin::calculated);
    QVERIFY(h.w->LoadFile(name));
    QCOMPARE(calculations.count(), 1);
    // A single calculation is not enough by itself: the window must also hand back exactly the
    // test that was written.
    QVERIFY(h.w->currentTest() == test);
}

#include "tst_results.moc"
