// What the results tell beyond their figures: the low-quarter row and units on both pages, the
// driest trays framed in Tray Results, and the out-of-date mark that every kind of change sets
// or clears.
#include "Charts.h"
#include "ComparisonPage.h"
#include "MainWindowHarness.h"
#include "StaleResults.h"
#include "TestFile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <set>

namespace {

// Published catch-can depths as whole millilitres (x 10), tiled onto 8 x 8 trays so that each
// appears four times; the trays outside the bed hold a volume that must not count.
void enterPublishedCans(MainWindowHarness& h)
{
    const int cans[16] = {120, 115, 108, 92, 123, 119, 101, 87, 121, 117, 105, 90, 122, 116, 103, 85};
    h.setCounts(8, 8);
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 12; ++column)
            h.setVolume(core::fieldNumber(row, column),
                        row < 8 && column < 8 ? cans[(row % 4) * 4 + column % 4] : 500);
}

QWidget* overlayOf(QWidget* graph)
{
    return graph->findChild<QWidget*>(QStringLiteral("StaleOverlay"), Qt::FindDirectChildrenOnly);
}

// Every place that shows the mark agrees with the expected state.
void checkMark(MainWindowHarness& h, bool stale)
{
    QCOMPARE(control<StaleResults>(h.w, "staleResults")->isStale(), stale);
    for (QLabel* result : {control<QLabel>(h.w, "MARLab"), control<QLabel>(h.w, "CULab"), control<QLabel>(h.w, "SCLab"), control<QLabel>(h.w, "SC5Lab"), control<QLabel>(h.w, "DULab")})
        QCOMPARE(result->isEnabled(), !stale);
    // The strip says the results are out of date, and what is missing when a value is.
    const QString status = control<QLabel>(h.w, "StatusBar1")->text();
    QCOMPARE(status == StaleResults::message() || status.startsWith(QStringLiteral("Results are out of date: enter ")), stale);
    QCOMPARE(overlayOf(control<ContourChart>(h.w, "Chart1"))->isVisibleTo(control<ContourChart>(h.w, "Chart1")), stale);
    QCOMPARE(overlayOf(control<SurfaceChart>(h.w, "Chart2"))->isVisibleTo(control<SurfaceChart>(h.w, "Chart2")), stale);
    QCOMPARE(h.results->isOutOfDate(), stale);
    QCOMPARE(control<QLabel>(h.results, "OutOfDateNotice")->isVisibleTo(h.results), stale);
    const QColor text = trayField(h.results, 0)->palette().color(QPalette::Active, QPalette::Text);
    QCOMPARE(text == QApplication::palette().color(QPalette::Disabled, QPalette::Text), stale);
}

// Types over a field's text as a user does.
void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

}  // namespace

class TestResultsMarks : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void fifthRowOnBothPages_data();
    void fifthRowOnBothPages();
    void unitsBesideTheBoxes();
    void driestQuarterFramed();
    void framesFollowTheActiveBlock();
    void changeMarksOrClears_data();
    void changeMarksOrClears();
    void failedCalculationKeepsTheMark();
    void fileMessageOutlivesTheMark();
};

void TestResultsMarks::fifthRowOnBothPages_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("duLq");
    QTest::newRow("decimal point") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QStringLiteral("82.1");
    QTest::newRow("decimal comma") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("82,1");
}

void TestResultsMarks::fifthRowOnBothPages()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, duLq);
    QLocale::setDefault(locale);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindowHarness h;
    h.w->show();
    QCOMPARE(control<QLabel>(h.w, "DULab")->text(), QStringLiteral("0"));
    enterPublishedCans(h);
    QVERIFY(h.w->ApplyBtnClick());
    QCOMPARE(control<QLabel>(h.w, "DULab")->text(), duLq);
    QCOMPARE(control<QLabel>(h.w, "CULab")->text(), locale.decimalPoint() == QLatin1String(".") ? QStringLiteral("89.4") : QStringLiteral("89,4"));

    // A comparison side shows the same row for the same test.
    const QString path = dir.filePath(QStringLiteral("cans.cuf"));
    QVERIFY(writeTestFile(path, h.w->currentTest()).has_value());
    h.dialogs.choiceAnswers.push_back(QStringLiteral("Discard"));   // the typed test is not kept
    h.w->New1Click();
    QCOMPARE(control<QLabel>(h.w, "DULab")->text(), QStringLiteral("0"));
    h.dialogs.yesNoAnswers.push_back(false);
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
    h.dialogs.openAnswers.push_back(path);
    h.w->LoadRightFileBtnClick();
    QCOMPARE(control<ComparisonPage>(h.w, "comparisonPage")->RDULab->text(), duLq);
    QCOMPARE(control<ComparisonPage>(h.w, "comparisonPage")->LDULab->text(), QStringLiteral("0"));
    h.dialogs.openAnswers.push_back(path);
    h.w->LoadLeftFileBtnClick();
    QCOMPARE(control<ComparisonPage>(h.w, "comparisonPage")->LDULab->text(), duLq);
}

void TestResultsMarks::unitsBesideTheBoxes()
{
    MainWindowHarness h;
    h.w->show();
    // Each unit to the right of its box, on the box's row, inside the group.
    const auto check = [](QWidget* group, QLabel* value, const char* unitName, const QString& unit) {
        auto* label = group->findChild<QLabel*>(QLatin1String(unitName));
        QVERIFY2(label, unitName);
        QCOMPARE(label->text(), unit);
        const QRect box = value->parentWidget() == group ? value->geometry()
                                                         : value->parentWidget()->geometry();
        QVERIFY(label->geometry().left() > box.right());
        QCOMPARE(label->geometry().center().y(), box.center().y());
        QVERIFY(group->rect().contains(label->geometry()));
    };
    check(control<QGroupBox>(h.w, "GroupBox3"), control<QLabel>(h.w, "MARLab"), "MARUnitLabel", QStringLiteral("mm/hr"));
    check(control<QGroupBox>(h.w, "GroupBox3"), control<QLabel>(h.w, "CULab"), "CUUnitLabel", QStringLiteral("%"));
    check(control<QGroupBox>(h.w, "GroupBox3"), control<QLabel>(h.w, "DULab"), "DUUnitLabel", QStringLiteral("%"));
    const ComparisonPage* page = control<ComparisonPage>(h.w, "comparisonPage");
    for (const QString& side : {QStringLiteral("L"), QStringLiteral("R")}) {
        QWidget* group = side == QLatin1String("L") ? page->GroupBox8 : page->GroupBox9;
        check(group, side == QLatin1String("L") ? page->LMARLab : page->RMARLab,
              qPrintable(side + QStringLiteral("MARUnitLabel")), QStringLiteral("mm/hr"));
        check(group, side == QLatin1String("L") ? page->LCULab : page->RCULab,
              qPrintable(side + QStringLiteral("CUUnitLabel")), QStringLiteral("%"));
        check(group, side == QLatin1String("L") ? page->LDULab : page->RDULab,
              qPrintable(side + QStringLiteral("DUUnitLabel")), QStringLiteral("%"));
    }
    // The boxes themselves hold the bare figure.
    h.fillBlock(5, 5, [](int, int) { return 60.0; });
    h.setCounts(5, 5);
    QVERIFY(h.w->ApplyBtnClick());
    QCOMPARE(control<QLabel>(h.w, "CULab")->text(), QStringLiteral("100"));
    QCOMPARE(control<QLabel>(h.w, "DULab")->text(), QStringLiteral("100"));
}

// A 12 x 12 bed with a dry corner of 36 trays, all drier than the rest: exactly those are
// framed. Then two trays elsewhere tie with the boundary tray and are framed too.
void TestResultsMarks::driestQuarterFramed()
{
    MainWindowHarness h;
    h.w->show();
    std::set<int> dry;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 12; ++column) {
            const int k = core::fieldNumber(row, column);
            double ml = 100 + (row * 7 + column * 3) % 11;   // 100..110 elsewhere
            if (row >= 6 && column >= 6) {                    // the dry corner: 36 trays
                ml = 20 + (row - 6) * 6 + (column - 6);       // 20..55, all different
                dry.insert(k);
            }
            h.setVolume(k, ml);
        }
    }
    QVERIFY(h.w->ApplyBtnClick());
    for (int k = 1; k <= core::TrayFieldCount; ++k)
        QVERIFY2(h.results->isMarkedLowQuarter(k) == dry.contains(k), qPrintable(QString::number(k)));

    // Ties at the boundary are all in: a tray outside the corner given the boundary volume.
    h.setVolume(1, 55);
    h.setVolume(12, 55);
    QVERIFY(h.w->ApplyBtnClick());
    int framed = 0;
    for (int k = 1; k <= core::TrayFieldCount; ++k)
        framed += h.results->isMarkedLowQuarter(k) ? 1 : 0;
    // 144 / 4 = 36 trays: 20..54 ml are 35, and the 36th is one of three at 55 ml: all three in.
    QCOMPARE(framed, 38);
    QVERIFY(h.results->isMarkedLowQuarter(1));
    QVERIFY(h.results->isMarkedLowQuarter(12));
    QVERIFY(h.results->isMarkedLowQuarter(core::fieldNumber(11, 11)));   // 55 ml in the corner
    QVERIFY(!h.results->isMarkedLowQuarter(2));

    // The marked fields are tinted, the others keep the window colour.
    const QColor plain = QApplication::palette().color(QPalette::Base);
    QVERIFY(trayField(h.results, 0)->palette().color(QPalette::Base) != plain);
    QCOMPARE(trayField(h.results, 1)->palette().color(QPalette::Base), plain);
    QCOMPARE(control<QLabel>(h.results, "LowQuarterKey")->text(), QStringLiteral("Framed: the driest quarter of the bed (low quarter)"));

    // The frames are drawn around the marked fields, in the gap beside them, and nowhere else.
    h.results->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.results));
    const QImage shot = h.results->grab().toImage();
    // For a look by eye: the picture and the test as a file.
    if (const QString shots = qEnvironmentVariable("TRAYWISE_SHOT_DIR"); !shots.isEmpty()) {
        shot.save(shots + QStringLiteral("/tray-results.png"));
        QVERIFY(writeTestFile(shots + QStringLiteral("/dry-corner.cuf"), h.w->currentTest()).has_value());
    }
    const auto frameAt = [&](int k) {
        const TExtendEdit* field = trayField(h.results, k - 1);
        const QPoint left = field->mapTo(h.results, QPoint(-3, field->height() / 2));
        return shot.pixelColor(left) == h.results->palette().color(QPalette::WindowText);
    };
    QVERIFY(frameAt(1));
    QVERIFY(frameAt(core::fieldNumber(11, 11)));
    QVERIFY(!frameAt(2));
    QVERIFY(!frameAt(core::fieldNumber(5, 5)));
}

// Hidden trays are neither counted nor marked; a smaller bed marks its own low quarter.
void TestResultsMarks::framesFollowTheActiveBlock()
{
    MainWindowHarness h;
    h.w->show();
    for (int k = 1; k <= core::TrayFieldCount; ++k)
        h.setVolume(k, 10);   // the hidden trays are the driest of the grid
    h.fillBlock(5, 5, [](int row, int column) { return 50.0 + row * 5 + column; });
    h.setCounts(5, 5);
    QVERIFY(h.w->ApplyBtnClick());
    // 25 trays: the 6 driest and part of the 7th, so 7 framed (50..54 and 55, 56 of the next row).
    std::vector<int> marked;
    for (int k = 1; k <= core::TrayFieldCount; ++k)
        if (h.results->isMarkedLowQuarter(k))
            marked.push_back(k);
    const std::vector<int> expected{1, 2, 3, 4, 5, 13, 14};
    QCOMPARE(marked, expected);
}

void TestResultsMarks::changeMarksOrClears_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("startStale");
    QTest::addColumn<bool>("stale");
    // Changes that Calculate All does not follow mark the results.
    QTest::newRow("typing a volume") << QStringLiteral("type volume") << false << true;
    QTest::newRow("emptying a volume") << QStringLiteral("empty volume") << false << true;
    QTest::newRow("Clear All") << QStringLiteral("clear all") << false << true;
    QTest::newRow("duration zeroed") << QStringLiteral("duration 0") << false << true;
    // What leaves the figures as they are does not.
    QTest::newRow("entering and leaving a volume") << QStringLiteral("focus volume") << false << false;
    QTest::newRow("notes") << QStringLiteral("notes") << false << false;
    QTest::newRow("nursery") << QStringLiteral("nursery") << false << false;
    // What recalculates clears the mark.
    QTest::newRow("Calculate All") << QStringLiteral("calculate") << true << false;
    QTest::newRow("tray diameter") << QStringLiteral("diameter") << true << false;
    QTest::newRow("duration above 0") << QStringLiteral("duration") << true << false;
    QTest::newRow("trays across") << QStringLiteral("across") << true << false;
    QTest::newRow("trays along") << QStringLiteral("along") << true << false;
    QTest::newRow("spacing across") << QStringLiteral("spacing across") << true << false;
    QTest::newRow("spacing along") << QStringLiteral("spacing along") << true << false;
    QTest::newRow("graph type") << QStringLiteral("graph type") << true << false;
    QTest::newRow("New") << QStringLiteral("new") << true << false;
    QTest::newRow("Open, cancelled") << QStringLiteral("open cancelled") << true << false;
    QTest::newRow("Open a file") << QStringLiteral("open") << true << false;
    // And what does not recalculate keeps it.
    QTest::newRow("notes while out of date") << QStringLiteral("notes") << true << true;
    QTest::newRow("duration zeroed while out of date") << QStringLiteral("duration 0") << true << true;
}

void TestResultsMarks::changeMarksOrClears()
{
    QFETCH(QString, change);
    QFETCH(bool, startStale);
    QFETCH(bool, stale);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindowHarness h;
    QVERIFY(h.showActive());
    h.fillBlock(12, 12, [](int row, int column) { return 40.0 + row + column; });
    QVERIFY(h.w->ApplyBtnClick());
    checkMark(h, false);
    const QString path = dir.filePath(QStringLiteral("test.cuf"));
    QVERIFY(writeTestFile(path, h.w->currentTest()).has_value());
    if (startStale) {
        typeInto(trayField(h.w, 5), QStringLiteral("7"));
        checkMark(h, true);
    }
    const QString before = control<QLabel>(h.w, "MARLab")->text();

    TExtendEdit* volume = trayField(h.w, 20);
    if (change == QLatin1String("type volume")) {
        typeInto(volume, QStringLiteral("99"));
    } else if (change == QLatin1String("empty volume")) {
        volume->setFocus();
        volume->selectAll();
        QTest::keyClick(volume, Qt::Key_Delete);
        QVERIFY(volume->text().isEmpty());
    } else if (change == QLatin1String("clear all")) {
        QTest::mouseClick(control<QPushButton>(h.w, "ClearAllBtn"), Qt::LeftButton);
    } else if (change == QLatin1String("duration 0")) {
        control<SpinEdit>(h.w, "RunTimeSE")->setValue(0);
    } else if (change == QLatin1String("focus volume")) {
        volume->setFocus();
        control<QPushButton>(h.w, "ApplyBtn")->setFocus();
    } else if (change == QLatin1String("notes")) {
        control<QPlainTextEdit>(h.w, "CommentsMemo")->setFocus();
        QTest::keyClicks(control<QPlainTextEdit>(h.w, "CommentsMemo"), QStringLiteral("windy"));
    } else if (change == QLatin1String("nursery")) {
        typeInto(control<QLineEdit>(h.w, "NurseryEdit"), QStringLiteral("Greenhill"));
    } else if (change == QLatin1String("calculate")) {
        QTest::mouseClick(control<QPushButton>(h.w, "ApplyBtn"), Qt::LeftButton);
    } else if (change == QLatin1String("diameter")) {
        control<SpinEdit>(h.w, "DiameterSE")->setValue(160);
    } else if (change == QLatin1String("duration")) {
        control<SpinEdit>(h.w, "RunTimeSE")->setValue(20);
    } else if (change == QLatin1String("across")) {
        control<SpinEdit>(h.w, "NumTraysAcrossSE")->setValue(10);
    } else if (change == QLatin1String("along")) {
        control<SpinEdit>(h.w, "NumTraysAlongSE")->setValue(9);
    } else if (change == QLatin1String("spacing across")) {
        control<SpinEdit>(h.w, "SpacingAcrossSE")->setValue(80);
    } else if (change == QLatin1String("spacing along")) {
        control<SpinEdit>(h.w, "SpacingAlongSE")->setValue(80);
    } else if (change == QLatin1String("graph type")) {
        QTest::mouseClick(control<QButtonGroup>(h.w, "graphTypeButtons")->button(0), Qt::LeftButton);
    } else if (change == QLatin1String("new")) {
        h.dialogs.choiceAnswers.push_back(QStringLiteral("Discard"));   // the typed test is not kept
        h.w->New1Click();
    } else if (change == QLatin1String("open cancelled")) {
        h.dialogs.openAnswers.push_back(QString());
        h.dialogs.choiceAnswers.push_back(QStringLiteral("Discard"));   // the typed test is not kept
        h.w->OpenSBClick();
    } else if (change == QLatin1String("open")) {
        h.dialogs.openAnswers.push_back(path);
        h.dialogs.choiceAnswers.push_back(QStringLiteral("Discard"));   // the typed test is not kept
        h.w->OpenSBClick();
        QCOMPARE(control<QLabel>(h.w, "MARLab")->text(), before);
    } else {
        QFAIL("unknown change");
    }
    QVERIFY(h.dialogs.errors.isEmpty());
    checkMark(h, stale);
}

// A calculation that cannot run (a diameter of 0) leaves the figures of the old inputs: marked.
void TestResultsMarks::failedCalculationKeepsTheMark()
{
    MainWindowHarness h;
    h.w->show();
    h.fillBlock(12, 12, [](int, int) { return 30.0; });
    QVERIFY(h.w->ApplyBtnClick());
    control<SpinEdit>(h.w, "DiameterSE")->setValue(0);
    QCOMPARE(h.dialogs.errors.size(), 0);   // while typed: no box
    QVERIFY(!h.w->ApplyBtnClick());
    QCOMPARE(h.dialogs.errors.size(), 1);   // Calculate All keeps its error
    QCOMPARE(control<QLabel>(h.w, "MARLab")->isEnabled(), false);
    QVERIFY(control<StaleResults>(h.w, "staleResults")->isStale());
    control<SpinEdit>(h.w, "DiameterSE")->setValue(170);
    checkMark(h, false);
}

// A file read changes the volumes one by one; the message of the read is what the strip keeps.
void TestResultsMarks::fileMessageOutlivesTheMark()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindowHarness h;
    h.w->show();
    h.fillBlock(12, 12, [](int row, int) { return 30.0 + row; });
    const QString path = dir.filePath(QStringLiteral("rows.cuf"));
    QVERIFY(writeTestFile(path, h.w->currentTest()).has_value());
    h.dialogs.choiceAnswers.push_back(QStringLiteral("Discard"));   // the typed test is not kept
    h.w->New1Click();
    h.dialogs.openAnswers.push_back(path);
    h.dialogs.choiceAnswers.push_back(QStringLiteral("Discard"));   // the typed test is not kept
    h.w->OpenSBClick();
    QVERIFY(control<QLabel>(h.w, "StatusBar1")->text().startsWith(QStringLiteral("Opened ")));
    checkMark(h, false);
    QVERIFY(control<QLabel>(h.w, "MARLab")->text() != QLatin1String("0"));
}

QTEST_MAIN(TestResultsMarks)
#include "tst_results_marks.moc"
