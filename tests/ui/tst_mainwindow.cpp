// The main window's frame, the tray grid rule, the sampling handlers and the graph controls,
// driven through the real window offscreen.
#include "About.h"
#include "Controls.h"
#include "NormalPage.h"
#include "Charts.h"
#include "ComparisonPage.h"
#include "HelpWin.h"
#include "MainWindowHarness.h"
#include "WindowSystem.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QScrollBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <set>

namespace {

// Fields of the top-left block of along rows by across columns.
std::set<int> blockFields(int across, int along)
{
    // Fields are numbered from 1, row by row, 12 to a row: row 11, column 1 gives 11 * 12 + 1 + 1
    // = 134. The set keeps them sorted, and tabOrder relies on that to list the fields in the
    // order Tab visits them.
    std::set<int> fields;
    for (int row = 0; row < along; ++row)
        for (int column = 0; column < across; ++column)
            fields.insert(core::fieldNumber(row, column));
    return fields;
}

// The arrangement a grid shows: which fields are shown and which labels are enabled.
void verifyArrangement(const traygrid::Fields& fields, const traygrid::Labels& labels, int across, int along)
{
    // A failed QCOMPARE or QVERIFY returns from this helper only: the test is marked as failed,
    // but its next statements still run.
    const std::set<int> block = blockFields(across, along);
    // isHidden() reads the widget's own hidden state, so the check also works for a window that
    // was never shown, where isVisible() would be false throughout. Field numbers start at 1 and
    // the array at 0, hence k - 1.
    for (int k = 1; k <= core::TrayFieldCount; ++k)
        QVERIFY2(fields[k - 1]->isHidden() == !block.count(k), qPrintable(QStringLiteral("field %1").arg(k)));
    // The labels array holds the twelve column numbers at 0 to 11 and the twelve row letters at 12
    // to 23. With 7 across and 5 along, labels 0 to 6 and 12 to 16 are enabled; the others are
    // greyed but must stay shown.
    for (int n = 1; n <= 12; ++n) {
        QCOMPARE(labels[n - 1]->isEnabled(), n <= across);        // column number n
        QCOMPARE(labels[12 + n - 1]->isEnabled(), n <= along);    // row letter n
        QVERIFY(!labels[n - 1]->isHidden());
        QVERIFY(!labels[12 + n - 1]->isHidden());
    }
}

// Adds the text to what the widget already holds; nothing is selected or erased first. A test that
// needs an empty widget calls clearByBackspace before this.
void typeInto(QWidget* widget, const QString& text)
{
    widget->setFocus();
    QTest::keyClicks(widget, text);
}

// Empties the editor one keystroke at a time, so its change handlers run on every intermediate
// text: 12 becomes 1 and then nothing. A test that watches for a recalculation has to call
// markResults() after this, not before.
void clearByBackspace(QWidget* widget)
{
    widget->setFocus();
    // Backspace deletes to the left, so the cursor has to stand behind the last character. Six
    // strokes are more than the two digits of a count need, and the surplus ones do nothing on an
    // empty text.
    QTest::keyClick(widget, Qt::Key_End);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(widget, Qt::Key_Backspace);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with the same name plus _data supplies its
// rows. The harness is a local variable in each test, so every test, and every row, starts from a
// freshly built window. Checks on isVisible() or on keyboard focus need the window shown first;
// checks on isHidden() do not.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void frameCaptionsAndCommands();
    void startValues();
    void captions_data();
    void captions();
    void pagesAndStatusStrip();

    void gridFollowsCounts_data();
    void gridFollowsCounts();
    void typingOneThenZero();
    void emptiedCountReadsAsFive();
    void raisingCountBringsBackHiddenValues();
    void clearAllEmptiesHiddenFieldsWithoutRecalculating();

    void recalculatingHandlers_data();
    void recalculatingHandlers();

    void perspectiveFollowsElevation_data();
    void perspectiveFollowsElevation();
    void rotationFollowsBar();
    void resetAtStartKeepsPerspective();
    void resetAfterMovingBars();
    void graphTypeSwitchesCharts();
    void noGraphTypeShowsSurface();
    void surfaceLiesOverContour();

    void tabOrder();
    void formResizeFollowsOuterWidth_data();
    void formResizeFollowsOuterWidth();
    void normalPageFollowsEdges();
    void minimumSizeFitsASmallScreen();
    void fieldReachedByKeyboardScrolledIntoView();
};

void TestMainWindow::frameCaptionsAndCommands()
{
    MainWindowHarness h;
    // windowTitle() returns the text as it was set, placeholder included. Qt puts an asterisk in
    // place of [*] only while the window is marked as modified.
    QCOMPARE(h.w->windowTitle(), QStringLiteral("[*] Cordale Traywise 1.1"));   // " Cordale Traywise 1.1" shown
    QCOMPARE(h.w->size(), QSize(1000, 760));
    auto* bar = h.w->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QVERIFY(bar);
    QCOMPARE(bar->height(), 29);
    const QList<QPair<QString, QString>> buttons{
        {QStringLiteral("NewSB"), QStringLiteral("New data file")},
        {QStringLiteral("OpenSB"), QStringLiteral("Open data file")},
        {QStringLiteral("SaveSB"), QStringLiteral("Save data to file")},
        {QStringLiteral("PrintSB"), QStringLiteral("Print data as report")},
        {QStringLiteral("PrintDumpSB"), QStringLiteral("Print Screen")},
        {QStringLiteral("HelpSB"), QStringLiteral("Help")}};
    // Starts below any valid position, so a first button at x = 0 still passes the left to right
    // check.
    int lastX = -1;
    // The tool bar's layout places its buttons when it is shown, so their sizes and x positions
    // are read only after this.
    h.w->show();
    for (const auto& [name, hint] : buttons) {
        auto* button = bar->findChild<QToolButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->size(), QSize(23, 22));
        QVERIFY(button->x() > lastX);   // left to right in the stated order
        lastX = button->x();
    }

    // Help from the tool bar and from the menu shows the same window; About.. the about box.
    QWidget* help = h.app.HelpWindow();
    QTest::mouseClick(control<QToolButton>(h.w, "HelpSB"), Qt::LeftButton);
    QVERIFY(help->isVisible());
    // Closed and checked as hidden before the menu command is tried; otherwise a window left open
    // by the tool bar button would satisfy the second check as well.
    help->close();
    QVERIFY(help->isHidden());
    control<QAction>(h.w, "Helpdialog1")->trigger();
    QVERIFY(help->isVisible());
    help->close();

    // Visibility is read as soon as trigger() returns, so the command has to open the box without
    // waiting for it to be closed. A blocking dialog would stop the test here.
    QWidget* about = h.app.AboutBox();
    control<QAction>(h.w, "About1")->trigger();
    QVERIFY(about->isVisible());
    control<QAction>(h.w, "About1")->trigger();   // a second choice brings back the same box
    QVERIFY(about->isVisible());
    about->close();
    QVERIFY(about->isHidden());
}

// Pins the state of a new window before any input: the entry fields, the limits of the counts, all
// tray fields of the window and of the results dialog, and the empty graphs.
void TestMainWindow::startValues()
{
    MainWindowHarness h;
    QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QString());
    QCOMPARE(control<QLineEdit>(h.w, "BlockEdit")->text(), QString());
    QCOMPARE(control<QDateTimeEdit>(h.w, "DateDTP")->dateTime().date(), QDate::currentDate());   // as New gives
    QCOMPARE(control<QDateTimeEdit>(h.w, "DateDTP")->dateTime().time(), QTime(0, 0));
    QVERIFY(control<QDateTimeEdit>(h.w, "DateDTP")->calendarPopup());
    QVERIFY(control<QDateTimeEdit>(h.w, "DateDTP")->displayFormat().contains(QLatin1String("yyyy")));
    QCOMPARE(control<QPlainTextEdit>(h.w, "CommentsMemo")->toPlainText(), QString());
    QCOMPARE(control<SpinEdit>(h.w, "DiameterSE")->value(), 170);
    QCOMPARE(control<SpinEdit>(h.w, "RunTimeSE")->value(), 16);
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAcrossSE")->value(), 12);
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAlongSE")->value(), 12);
    QCOMPARE(control<SpinEdit>(h.w, "SpacingAcrossSE")->value(), 100);
    QCOMPARE(control<SpinEdit>(h.w, "SpacingAlongSE")->value(), 100);
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAcrossSE")->minValue(), 5);
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAlongSE")->maxValue(), 12);
    QVERIFY(!control<SpinEdit>(h.w, "DiameterSE")->hasLimits());
    // Ties the two ways of reaching a field together: the object name counts from 1 and
    // trayField() from 0, so ExtendEdit1 must be the same object as index 0.
    for (int k = 1; k <= core::TrayFieldCount; ++k) {
        TExtendEdit* field = h.w->findChild<TExtendEdit*>(QStringLiteral("ExtendEdit%1").arg(k));
        QCOMPARE(field, trayField(h.w, k - 1));
        QCOMPARE(field->text(), QStringLiteral("0"));
        QCOMPARE(field->editStyle(), esFloat);
        QCOMPARE(field->decimalPlaces(), 0);
        QCOMPARE(field->maxLength(), 3);
        // The limits of -100 and 100 are present but not enforced, so larger volumes stay
        // possible; raisingCountBringsBackHiddenValues stores 250 and reads it back. Turning
        // enforcement on would break that.
        QVERIFY(!field->Range().enforce());
        QCOMPARE(field->Range().minValue(), -100.0);
        QCOMPARE(field->Range().maxValue(), 100.0);
        QVERIFY(!field->Alert().active());
        QCOMPARE(trayField(h.results, k - 1)->text(), QStringLiteral("0"));
        // The results fields show calculated figures and so must take more than the three
        // characters allowed for a typed volume.
        QVERIFY(trayField(h.results, k - 1)->maxLength() > 3);
    }
    verifyArrangement(trayFields(h.w), gridLabels(h.w), 12, 12);
    QCOMPARE(h.indicators(), QStringList(4, QStringLiteral("0")));
    // Nothing is calculated at start: the graphs are empty.
    QVERIFY(control<ContourChart>(h.w, "Chart1")->series().points().empty());
    QVERIFY(control<SurfaceChart>(h.w, "Chart2")->series().points().empty());
    QVERIFY(!h.w->FileOpened());
    QVERIFY(h.w->OpenedFileName().isEmpty());
    // Index 1 is the 3-D graph and 0 the contour graph, the same numbers as the button ids in
    // graphTypeButtons.
    QCOMPARE(h.w->graphTypeIndex(), 1);
}

void TestMainWindow::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The first member is a plain C string because newRow() takes one as the row's tag; it doubles
    // as the object name to look up. Texts are compared exactly, so trailing blanks, the gaps
    // inside "(SC     )" and the "&" that marks the shortcut key all count.
    const QList<QPair<const char*, QString>> rows {
        {"GroupBox4", QStringLiteral("Details")},
        {"NurseryLabel", QStringLiteral("Nursery")},
        {"BlockLabel", QStringLiteral("Block")},
        {"DateLabel", QStringLiteral("Date")},
        {"NotesLabel", QStringLiteral("Notes")},
        {"GroupBox2", QStringLiteral("Sampling")},
        {"DiameterLabel", QStringLiteral("Tray Diameter ")},
        {"DiameterUnitLabel", QStringLiteral("mm")},
        {"RunTimeLabel", QStringLiteral("Test Duration")},
        {"RunTimeUnitLabel", QStringLiteral("mins")},
        {"GroupBox5", QStringLiteral("Across Bed")},
        {"GroupBox6", QStringLiteral("Along Bed")},
        {"TraysAcrossLabel", QStringLiteral("No. of Trays")},
        {"SpacingAlongLabel", QStringLiteral("Tray Spacing")},
        {"SpacingAlongUnitLabel", QStringLiteral("cm")},
        {"GroupBox1", QStringLiteral("Drip Tray Volumes (ml)")},
        {"GridAcrossLabel", QStringLiteral("Across Bed")},
        {"GridAlongLabel", QStringLiteral("Along")},
        {"GridBedLabel", QStringLiteral("bed")},
        {"ClearAllBtn", QStringLiteral("Clear All")},
        {"Label1", QStringLiteral("1")},
        {"Label12", QStringLiteral("12")},
        {"Label13", QStringLiteral("a")},
        {"Label24", QStringLiteral("l")},
        {"ApplyBtn", QStringLiteral("&Calculate All")},
        {"ResultsBtn", QStringLiteral("Show Tray Results..")},
        {"GraphTypeRG", QStringLiteral("Graph type")},
        {"ContourGraphItem", QStringLiteral("Contour Graph")},
        {"SurfaceGraphItem", QStringLiteral("3-D Graph")},
        {"DistributionGraphItem", QStringLiteral("Distribution")},
        {"GroupBox3", QStringLiteral("Results")},
        {"LabelMAR", QStringLiteral("Mean Application Rate (MAR)")},
        {"LabelCu", QStringLiteral("Coefficient of Uniformity (CU)")},
        {"LabelSC1", QStringLiteral("Scheduling Coefficient (SC     )")},
        {"Label25", QStringLiteral("min")},
        {"LabelSC2", QStringLiteral("Scheduling Coefficient (SC    ) ")},
        {"Label26", QStringLiteral("5%")},
        {"MARLab", QStringLiteral("0")},
        {"SC5Lab", QStringLiteral("0")},
        {"Label38", QStringLiteral("mm/hr")},
    };
    for (const auto& [name, text] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << text;
}

void TestMainWindow::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    MainWindowHarness h;
    // The leading :: is needed because the local variable named control hides the helper function
    // of that name from here on. The search covers the Normal sheet only, not the whole window.
    QObject* control = ::control<QWidget>(h.w, "FrontTabSheet")->findChild<QObject*>(name);
    QVERIFY(control);
    // Stays empty when the object is none of the three kinds below. No row expects an empty text,
    // so such an object makes the comparison fail rather than slip through.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(control))
        shown = label->text();
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        shown = box->title();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        shown = button->text();
    QCOMPARE(shown, text);
}

void TestMainWindow::pagesAndStatusStrip()
{
    MainWindowHarness h;
    // The order of the pages is part of the check: index 0 is the Normal sheet, which is also the
    // one open at start, 1 the comparison and 2 the history.
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->count(), 3);
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->tabText(0), QStringLiteral("Normal"));
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->tabText(1), QStringLiteral("Comparison"));
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->tabText(2), QStringLiteral("History"));
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->widget(2)->objectName(), QStringLiteral("HistoryTabSheet"));
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->currentWidget(), control<QWidget>(h.w, "FrontTabSheet"));
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->widget(1)->objectName(), QStringLiteral("BackTabSheet"));
    QVERIFY(control<ComparisonPage>(h.w, "comparisonPage"));
    QVERIFY(control<QWidget>(h.w, "BackTabSheet")->isAncestorOf(control<ComparisonPage>(h.w, "comparisonPage")));
    QCOMPARE(control<QLabel>(h.w, "StatusBar1")->height(), 18);
    QVERIFY(!control<QLabel>(h.w, "StatusBar1")->text().isEmpty());
}

void TestMainWindow::gridFollowsCounts_data()
{
    // The rows take in the smallest and the largest grid, and unequal counts such as 7 and 5,
    // which would expose a mix-up of across and along.
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("along");
    QTest::newRow("7 across, 5 along") << 7 << 5;
    QTest::newRow("12 x 12") << 12 << 12;
    QTest::newRow("5 x 5") << 5 << 5;
    QTest::newRow("12 across, 6 along") << 12 << 6;
    QTest::newRow("11 across, 12 along") << 11 << 12;
}

void TestMainWindow::gridFollowsCounts()
{
    QFETCH(int, across);
    QFETCH(int, along);
    MainWindowHarness h;
    // Starting from 9 x 8 makes the second change work in both directions. For 12 across and 6
    // along, columns 10 to 12 have to appear while rows g and h have to go; from the initial 12 x
    // 12 fields would only ever be hidden.
    h.setCounts(9, 8);   // start from another arrangement
    h.setCounts(across, along);
    verifyArrangement(trayFields(h.w), gridLabels(h.w), across, along);
    // The results dialog has a grid of its own, which must follow the same counts without being
    // opened.
    verifyArrangement(trayFields(h.results), gridLabels(h.results), across, along);
    QVERIFY(!control<QGroupBox>(h.w, "GroupBox1")->isHidden());
}

// Typing 10 passes through 1, which is below the minimum of 5. The test follows the grid and the
// calculation at each stage: empty, 1 and then 10.
void TestMainWindow::typingOneThenZero()
{
    MainWindowHarness h;
    h.w->show();
    h.setCounts(7, 5);
    clearByBackspace(control<SpinEdit>(h.w, "NumTraysAlongSE"));   // empty reads as 5: still 7 x 5
    verifyArrangement(trayFields(h.w), gridLabels(h.w), 7, 5);

    // Marked after the emptying, so that whatever those keystrokes set off is not taken for the
    // effect of typing 1.
    h.markResults();
    typeInto(control<SpinEdit>(h.w, "NumTraysAlongSE"), QStringLiteral("1"));
    // The count reports the 1 as typed instead of raising it to 5. The grid keeps its last valid
    // arrangement, yet the change still leads to a calculation.
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAlongSE")->value(), 1);
    verifyArrangement(trayFields(h.w), gridLabels(h.w), 7, 5);   // not re-arranged
    QVERIFY(h.recalculated());                                    // but calculated

    // The editor still has the focus with the cursor behind the 1, so the 0 is appended and makes
    // 10. That is within 5 to 12, and both grids now follow.
    QTest::keyClicks(control<SpinEdit>(h.w, "NumTraysAlongSE"), QStringLiteral("0"));
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAlongSE")->value(), 10);
    verifyArrangement(trayFields(h.w), gridLabels(h.w), 7, 10);
    verifyArrangement(trayFields(h.results), gridLabels(h.results), 7, 10);
}

void TestMainWindow::emptiedCountReadsAsFive()
{
    MainWindowHarness h;
    h.w->show();
    h.setCounts(9, 9);
    // Starts from 9 rather than 5, so that the fallback to the minimum shows as a real change:
    // rows f to i must disappear from both grids.
    clearByBackspace(control<SpinEdit>(h.w, "NumTraysAlongSE"));
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAlongSE")->value(), 5);
    verifyArrangement(trayFields(h.w), gridLabels(h.w), 9, 5);
    verifyArrangement(trayFields(h.results), gridLabels(h.results), 9, 5);
}

// Hiding a field must not lose its volume. setVolume() takes field numbers from 1 and trayField()
// an index from 0, so field 134 is read back as 133.
void TestMainWindow::raisingCountBringsBackHiddenValues()
{
    MainWindowHarness h;
    h.setVolume(134, 7);   // row "l", column 2
    h.setVolume(72, 250);  // row "f", column 12
    // At 7 x 5 both fields drop out: 134 because row l is beyond the fifth row, and 72 because row
    // f and column 12 are both outside.
    h.setCounts(7, 5);
    QVERIFY(trayField(h.w, 133)->isHidden());
    QVERIFY(trayField(h.w, 71)->isHidden());
    h.setCounts(7, 12);
    QVERIFY(!trayField(h.w, 133)->isHidden());
    QCOMPARE(trayField(h.w, 133)->text(), QStringLiteral("7"));
    // With twelve rows, row f is back, but column 12 still lies beyond the seven columns. Field 72
    // needs the second step below before it shows again.
    QVERIFY(trayField(h.w, 71)->isHidden());
    h.setCounts(12, 12);
    QCOMPARE(trayField(h.w, 71)->text(), QStringLiteral("250"));
    verifyArrangement(trayFields(h.w), gridLabels(h.w), 12, 12);
}

void TestMainWindow::clearAllEmptiesHiddenFieldsWithoutRecalculating()
{
    MainWindowHarness h;
    h.setVolume(1, 100);
    // Field 144 is the last corner and lies outside the 5 x 5 grid set next, so it stands for a
    // hidden field that Clear All must reach too.
    h.setVolume(144, 60);
    h.setCounts(5, 5);
    QVERIFY(h.w->ApplyBtnClick());
    const QString dialogBefore = trayField(h.results, 0)->text();
    // The figure agrees with a rate in mm/hr: 100 ml over a circle of 170 mm is about 4.41 mm
    // deep, and in 16 minutes that makes about 16.5 mm/hr, shown as 17. Being other than 0, it
    // also proves that the later comparison would notice a cleared dialog.
    QCOMPARE(dialogBefore, QStringLiteral("17"));
    h.markResults();
    QTest::mouseClick(control<QPushButton>(h.w, "ClearAllBtn"), Qt::LeftButton);
    // Goes through all fields, not just the 25 shown.
    for (TExtendEdit* field : trayFields(h.w))
        QCOMPARE(field->text(), QStringLiteral("0"));
    // The results of the last calculation stay on display until something else recalculates, so
    // after Clear All they no longer match the zeros in the grid.
    QVERIFY(!h.recalculated());
    QCOMPARE(trayField(h.results, 0)->text(), dialogBefore);
}

void TestMainWindow::recalculatingHandlers_data()
{
    // The text selects a branch in recalculatingHandlers and must match it exactly. A text that
    // matches none does nothing, and a row that expects false would then pass without testing
    // anything.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("recalculates");
    QTest::newRow("diameter") << QStringLiteral("diameter") << true;
    QTest::newRow("duration above 0") << QStringLiteral("duration 20") << true;
    // A duration of 0, whether set or left by emptying the box, must not start a calculation,
    // while any of the rows above 0 must.
    QTest::newRow("duration 0") << QStringLiteral("duration 0") << false;
    QTest::newRow("duration emptied") << QStringLiteral("duration emptied") << false;
    QTest::newRow("spacing across") << QStringLiteral("spacing across") << true;
    QTest::newRow("spacing along") << QStringLiteral("spacing along") << true;
    QTest::newRow("count across") << QStringLiteral("count across") << true;
    QTest::newRow("count along typed 4") << QStringLiteral("count along 4") << true;
    // The value is already at the maximum, so the key changes nothing and there is nothing to
    // recalculate.
    QTest::newRow("count up at 12") << QStringLiteral("count up at 12") << false;
    // Volumes and the descriptive fields are only stored as they are typed; the entered volumes
    // reach the results with the next calculation, for instance through Calculate All.
    QTest::newRow("typing a volume") << QStringLiteral("volume") << false;
    QTest::newRow("typing a nursery") << QStringLiteral("nursery") << false;
    QTest::newRow("typing notes") << QStringLiteral("notes") << false;
    QTest::newRow("graph type") << QStringLiteral("graph type") << true;
    QTest::newRow("Calculate All") << QStringLiteral("apply") << true;
    QTest::newRow("Show Tray Results") << QStringLiteral("results") << false;
}

void TestMainWindow::recalculatingHandlers()
{
    QFETCH(QString, action);
    QFETCH(bool, recalculates);
    MainWindowHarness h;
    h.w->show();
    // Set after show(), so that only the action below can account for a recalculation.
    h.markResults();
    if (action == QLatin1String("diameter"))
        control<SpinEdit>(h.w, "DiameterSE")->setValue(200);
    else if (action == QLatin1String("duration 20"))
        control<SpinEdit>(h.w, "RunTimeSE")->setValue(20);
    else if (action == QLatin1String("duration 0"))
        control<SpinEdit>(h.w, "RunTimeSE")->setValue(0);
    else if (action == QLatin1String("duration emptied")) {
        // Works on the initial 16: the first Backspace leaves 1, which is a valid duration and
        // calculates, and the second leaves nothing, which reads as 0. Marking again between the
        // two isolates the second stroke.
        control<SpinEdit>(h.w, "RunTimeSE")->setFocus();
        QTest::keyClick(control<SpinEdit>(h.w, "RunTimeSE"), Qt::Key_End);
        QTest::keyClick(control<SpinEdit>(h.w, "RunTimeSE"), Qt::Key_Backspace);   // 1 minute: that one calculates
        h.markResults();
        QTest::keyClick(control<SpinEdit>(h.w, "RunTimeSE"), Qt::Key_Backspace);
        QCOMPARE(control<SpinEdit>(h.w, "RunTimeSE")->value(), 0);
    }
    else if (action == QLatin1String("spacing across"))
        control<SpinEdit>(h.w, "SpacingAcrossSE")->setValue(50);
    else if (action == QLatin1String("spacing along"))
        control<SpinEdit>(h.w, "SpacingAlongSE")->setValue(75);
    else if (action == QLatin1String("count across"))
        control<SpinEdit>(h.w, "NumTraysAcrossSE")->setValue(6);
    else if (action == QLatin1String("count along 4")) {
        // Emptying the box runs through 1 and so sets off calculations of its own; the mark has to
        // follow it. The 4 typed next is below the minimum of 5 but must calculate all the same.
        clearByBackspace(control<SpinEdit>(h.w, "NumTraysAlongSE"));
        h.markResults();
        typeInto(control<SpinEdit>(h.w, "NumTraysAlongSE"), QStringLiteral("4"));
    } else if (action == QLatin1String("count up at 12")) {
        control<SpinEdit>(h.w, "NumTraysAcrossSE")->setFocus();
        QTest::keyClick(control<SpinEdit>(h.w, "NumTraysAcrossSE"), Qt::Key_Up);
        QCOMPARE(control<SpinEdit>(h.w, "NumTraysAcrossSE")->value(), 12);
    } else if (action == QLatin1String("volume"))
        typeInto(trayField(h.w, 0), QStringLiteral("250"));
    else if (action == QLatin1String("nursery"))
        typeInto(control<QLineEdit>(h.w, "NurseryEdit"), QStringLiteral("Green Acres"));
    else if (action == QLatin1String("notes"))
        typeInto(control<QPlainTextEdit>(h.w, "CommentsMemo"), QStringLiteral("windy"));
    else if (action == QLatin1String("graph type"))
        QTest::mouseClick(control<QButtonGroup>(h.w, "graphTypeButtons")->button(0), Qt::LeftButton);
    else if (action == QLatin1String("apply"))
        QTest::mouseClick(control<QPushButton>(h.w, "ApplyBtn"), Qt::LeftButton);
    else if (action == QLatin1String("results"))
        QTest::mouseClick(control<QPushButton>(h.w, "ResultsBtn"), Qt::LeftButton);
    QCOMPARE(h.recalculated(), recalculates);
    // No row may leave an entry in the harness's error list. This matters most for the two rows
    // that end with a duration of 0: they have to be passed over silently.
    QVERIFY(h.dialogs.errors.isEmpty());
}

void TestMainWindow::perspectiveFollowsElevation_data()
{
    // The expected values agree with elevation less 270, up to a limit of 35: 285 gives 15 here,
    // 290 gives 20 in resetAfterMovingBars, and 310 gives 35 there instead of 40.
    QTest::addColumn<int>("elevation");
    QTest::addColumn<int>("perspective");
    // The rule itself is tested with the levels; here only that the bar reaches the graph.
    QTest::newRow("285: between the limits") << 285 << 15;
}

void TestMainWindow::perspectiveFollowsElevation()
{
    QFETCH(int, elevation);
    QFETCH(int, perspective);
    MainWindowHarness h;
    // A slider signals only a real change of value. The bar is therefore first put somewhere other
    // than the target, so that the next line is sure to reach the graph even for a row that asks
    // for 310.
    control<QSlider>(h.w, "ElTrackBar")->setValue(elevation == 310 ? 311 : 310);
    control<QSlider>(h.w, "ElTrackBar")->setValue(elevation);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().elevation, elevation);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().perspective, perspective);
    // Moving the elevation bar must leave the rotation at its initial 345.
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().rotation, 345);
}

void TestMainWindow::rotationFollowsBar()
{
    MainWindowHarness h;
    QCOMPARE(control<QSlider>(h.w, "RotTrackBar")->minimum(), 270);
    QCOMPARE(control<QSlider>(h.w, "RotTrackBar")->maximum(), 360);
    QCOMPARE(control<QSlider>(h.w, "ElTrackBar")->minimum(), 270);
    QCOMPARE(control<QSlider>(h.w, "ElTrackBar")->maximum(), 360);
    QCOMPARE(control<QSlider>(h.w, "RotTrackBar")->toolTip(), QStringLiteral("Rotate"));
    QCOMPARE(control<QSlider>(h.w, "ElTrackBar")->toolTip(), QStringLiteral("Rotate"));
    QCOMPARE(control<QSlider>(h.w, "RotTrackBar")->tickPosition(), QSlider::NoTicks);
    control<QSlider>(h.w, "RotTrackBar")->setValue(280);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().rotation, 280);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().perspective, 30);   // rotation leaves the perspective alone
    // QSlider limits the value to its range before it signals, so the graph receives 360 and never
    // sees 500.
    control<QSlider>(h.w, "RotTrackBar")->setValue(500);                 // clamped by the bar
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().rotation, 360);
}

// The graph starts with a perspective of 30, although an elevation of 310 leads to 35 once the bar
// has moved. With both bars already in place the reset changes no value, no signal follows, and
// the 30 survives.
void TestMainWindow::resetAtStartKeepsPerspective()
{
    MainWindowHarness h;
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().perspective, 30);
    QTest::mouseClick(control<QToolButton>(h.w, "ResetSB"), Qt::LeftButton);
    QCOMPARE(control<QSlider>(h.w, "ElTrackBar")->value(), 310);
    QCOMPARE(control<QSlider>(h.w, "RotTrackBar")->value(), 345);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().rotation, 345);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().elevation, 310);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().perspective, 30);
}

void TestMainWindow::resetAfterMovingBars()
{
    MainWindowHarness h;
    // Takes the bar away from 310, so that the reset has a real change to make. The elevation
    // handler then runs, which is what sets this test apart from resetAtStartKeepsPerspective.
    control<QSlider>(h.w, "ElTrackBar")->setValue(290);
    control<QSlider>(h.w, "RotTrackBar")->setValue(300);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().perspective, 20);
    control<NormalPage>(h.w, "normalPage")->ResetSBClick();
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().rotation, 345);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().elevation, 310);
    // The perspective is worked out anew from 310 and meets its upper limit of 35; it does not
    // return to the 30 the window started with.
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().perspective, 35);

    // Bars back at 310 and 345 once the elevation has moved: the perspective stays 35.
    control<NormalPage>(h.w, "normalPage")->ResetSBClick();
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().perspective, 35);
}

void TestMainWindow::graphTypeSwitchesCharts()
{
    MainWindowHarness h;
    h.w->show();
    QVERIFY(control<SurfaceChart>(h.w, "Chart2")->isVisible());
    QTest::mouseClick(control<QButtonGroup>(h.w, "graphTypeButtons")->button(0), Qt::LeftButton);
    QCOMPARE(h.w->graphTypeIndex(), 0);
    QVERIFY(!control<SurfaceChart>(h.w, "Chart2")->isVisible());
    QVERIFY(control<ContourChart>(h.w, "Chart1")->isVisible());
    // The two bars turn only the 3-D graph, so they are disabled while the contour graph is in
    // front. The reset button stays usable.
    QVERIFY(!control<QSlider>(h.w, "RotTrackBar")->isEnabled());
    QVERIFY(!control<QSlider>(h.w, "ElTrackBar")->isEnabled());
    QVERIFY(control<QToolButton>(h.w, "ResetSB")->isEnabled());

    // The reset still moves the hidden graph's bars and view.
    control<QSlider>(h.w, "RotTrackBar")->setValue(300);
    // Disabling a slider blocks the user, not setValue(), so the bar really was at 300 before this
    // click. The graph must follow even though it is hidden.
    QTest::mouseClick(control<QToolButton>(h.w, "ResetSB"), Qt::LeftButton);
    QCOMPARE(control<QSlider>(h.w, "RotTrackBar")->value(), 345);
    QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->view().rotation, 345);

    QTest::mouseClick(control<QButtonGroup>(h.w, "graphTypeButtons")->button(1), Qt::LeftButton);
    QVERIFY(control<SurfaceChart>(h.w, "Chart2")->isVisible());
    QVERIFY(control<QSlider>(h.w, "RotTrackBar")->isEnabled());
    QVERIFY(control<QSlider>(h.w, "ElTrackBar")->isEnabled());
}

void TestMainWindow::noGraphTypeShowsSurface()
{
    MainWindowHarness h;
    h.w->show();
    // Goes to the contour graph first. Since the 3-D graph shows at start, the check after the
    // step to -1 would otherwise prove nothing. The handler is called explicitly, so the test does
    // not depend on the setter to switch the charts.
    h.w->setGraphTypeIndex(0);
    control<NormalPage>(h.w, "normalPage")->GraphTypeRGClick();
    QVERIFY(!control<SurfaceChart>(h.w, "Chart2")->isVisible());
    // -1 means that neither button is chosen. An exclusive button group does not let its checked
    // button be unchecked, so the exclusiveness has to be lifted for this and restored afterwards.
    h.w->setGraphTypeIndex(-1);
    QCOMPARE(h.w->graphTypeIndex(), -1);
    QVERIFY(!control<QButtonGroup>(h.w, "graphTypeButtons")->button(0)->isChecked());
    QVERIFY(!control<QButtonGroup>(h.w, "graphTypeButtons")->button(1)->isChecked());
    // With no choice the handler falls back to the 3-D graph and enables its bars.
    control<NormalPage>(h.w, "normalPage")->GraphTypeRGClick();
    QVERIFY(control<SurfaceChart>(h.w, "Chart2")->isVisible());
    QVERIFY(control<QSlider>(h.w, "ElTrackBar")->isEnabled());
    // The group is exclusive again afterwards.
    h.w->setGraphTypeIndex(1);
    // Chooses 1 and then 0: in a group left non-exclusive, button 1 could remain checked beside
    // button 0.
    h.w->setGraphTypeIndex(0);
    QVERIFY(!control<QButtonGroup>(h.w, "graphTypeButtons")->button(1)->isChecked());
}

void TestMainWindow::surfaceLiesOverContour()
{
    MainWindowHarness h;
    for (const QSize outer : {QSize(1000, 760), QSize(1280, 900), QSize(900, 700)}) {
        h.w->resize(outer);
        h.w->show();
        // The layout is applied while events are processed, so the comparison is repeated until it
        // holds or times out. Both charts must fill the same rectangle, since switching the graph
        // type only hides or shows the upper one.
        QTRY_COMPARE(control<SurfaceChart>(h.w, "Chart2")->geometry(), control<ContourChart>(h.w, "Chart1")->geometry());
        QCOMPARE(control<SurfaceChart>(h.w, "Chart2")->parentWidget(), control<ContourChart>(h.w, "Chart1")->parentWidget());
        const QWidget* page = control<NormalPage>(h.w, "normalPage");
        // Among siblings Qt draws later children over earlier ones, so a higher index in the list
        // means that the chart lies on top. This holds only because both have the same parent, as
        // checked above.
        QVERIFY(page->children().indexOf(control<SurfaceChart>(h.w, "Chart2")) > page->children().indexOf(control<ContourChart>(h.w, "Chart1")));
    }
}

void TestMainWindow::tabOrder()
{
    // Tab moves the focus only in an active window, which the test cannot force where the window
    // system decides on activation.
    SKIP_WHERE_THE_COMPOSITOR_DECIDES_ACTIVATION();
    MainWindowHarness h;
    // Hidden fields take no focus, so only the 35 fields of this block may appear among the stops:
    // 1 to 7, then 13 to 19, and so on to 55.
    h.setCounts(7, 5);
    QVERIFY(h.showActive());
    control<QLineEdit>(h.w, "NurseryEdit")->setFocus();
    QStringList expected{QStringLiteral("NurseryEdit"), QStringLiteral("BlockEdit"), QStringLiteral("DateDTP"),
                         QStringLiteral("CommentsMemo")};
    for (int k : blockFields(7, 5))
        expected << QStringLiteral("ExtendEdit%1").arg(k);
    // The graph types count as one stop, at the chosen button, which is SurfaceGraphItem at start.
    // ContourGraphItem must therefore not turn up in the list.
    expected << QStringLiteral("ClearAllBtn") << QStringLiteral("ApplyBtn")
             << QStringLiteral("SurfaceGraphItem") << QStringLiteral("NumTraysAcrossSE")
             << QStringLiteral("SpacingAcrossSE") << QStringLiteral("NumTraysAlongSE")
             << QStringLiteral("SpacingAlongSE") << QStringLiteral("DiameterSE")
             << QStringLiteral("RunTimeSE") << QStringLiteral("TargetDepthSE")
             << QStringLiteral("RotTrackBar") << QStringLiteral("ElTrackBar")
             // The reset button has a stop of its own: the keyboard reaches it as the mouse does.
             << QStringLiteral("ResetSB") << QStringLiteral("ResultsBtn");
    // The first name comes from the focus set above and each later one from a single Tab, so the
    // loop starts at 1 and both lists end up equally long.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A spin box's inner editor stands for the spin box.
        while (focus && focus->objectName().isEmpty() && focus->parentWidget())
            focus = focus->parentWidget();
        // A lost focus is recorded as an empty name and not skipped, so it shows up as a
        // difference at its place in the list.
        visited << (focus ? focus->objectName() : QString());
    }
    QCOMPARE(visited, expected);

    // With "Contour Graph" chosen, Tab enters the group there.
    QTest::mouseClick(control<QButtonGroup>(h.w, "graphTypeButtons")->button(0), Qt::LeftButton);
    control<QPushButton>(h.w, "ApplyBtn")->setFocus();
    QTest::keyClick(control<QPushButton>(h.w, "ApplyBtn"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QButtonGroup>(h.w, "graphTypeButtons")->button(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // The focus may be on the spin box itself or on the editor inside it; either counts as having
    // left the group with a single Tab.
    QVERIFY(focus == control<SpinEdit>(h.w, "NumTraysAcrossSE") || focus->parentWidget() == control<SpinEdit>(h.w, "NumTraysAcrossSE"));
}

void TestMainWindow::formResizeFollowsOuterWidth_data()
{
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("chartWidth");
    // The left edge of the right-hand charts, compared with the x position of Chart5.
    QTest::addColumn<int>("rightLeft");
    // The rule's rows are tested on the page itself; here only that the window's width reaches it.
    QTest::newRow("1200") << 1200 << 552 << 590;
}

void TestMainWindow::formResizeFollowsOuterWidth()
{
    QFETCH(int, outerWidth);
    QFETCH(int, chartWidth);
    QFETCH(int, rightLeft);
    MainWindowHarness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    // Offscreen the frame may or may not add to the client width: aim at the outer width.
    const int frame = h.w->frameGeometry().width() - h.w->width();
    // resize() sets the size without the frame. If the frame adds 2 pixels, the window is set to
    // 1198 to reach an outer width of 1200.
    h.w->resize(outerWidth - frame, 760);
    QTRY_COMPARE(h.w->frameGeometry().width(), outerWidth);
    // The four charts belong to the Comparison page, and a page that is not in front need not have
    // been laid out for the new size yet.
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
    auto* chart3 = h.w->findChild<QWidget*>(QStringLiteral("Chart3"));
    auto* chart4 = h.w->findChild<QWidget*>(QStringLiteral("Chart4"));
    auto* chart5 = h.w->findChild<QWidget*>(QStringLiteral("Chart5"));
    auto* chart6 = h.w->findChild<QWidget*>(QStringLiteral("Chart6"));
    // Checks the four lookups together before any of the pointers is used.
    QVERIFY(chart3 && chart4 && chart5 && chart6);
    // Only the first width is waited for; once the layout has run, the other values are read
    // directly.
    QTRY_COMPARE(chart3->width(), chartWidth);
    QCOMPARE(chart4->width(), chartWidth);
    QCOMPARE(chart5->width(), chartWidth);
    QCOMPARE(chart6->width(), chartWidth);
    QCOMPARE(chart5->x(), rightLeft);
    QCOMPARE(chart4->height(), chart3->height());
    QCOMPARE(chart6->height(), chart5->height());
}

void TestMainWindow::normalPageFollowsEdges()
{
    MainWindowHarness h;
    h.w->resize(1000, 760);
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    auto geometries = [&h] {
        QList<QRect> list;
        // The order of this list fixes the meaning of the indices 0 to 9 used below, so a new
        // widget belongs at the end. The casts give the braced list a single element type, without
        // which the loop would not compile.
        for (QWidget* widget : {static_cast<QWidget*>(control<QGroupBox>(h.w, "GroupBox4")), static_cast<QWidget*>(control<QGroupBox>(h.w, "GroupBox1")),
                                static_cast<QWidget*>(control<QPushButton>(h.w, "ApplyBtn")), static_cast<QWidget*>(control<QGroupBox>(h.w, "GroupBox3")),
                                static_cast<QWidget*>(control<ContourChart>(h.w, "Chart1")), static_cast<QWidget*>(control<QSlider>(h.w, "ElTrackBar")),
                                static_cast<QWidget*>(control<QSlider>(h.w, "RotTrackBar")), static_cast<QWidget*>(control<QToolButton>(h.w, "ResetSB")),
                                static_cast<QWidget*>(control<QPlainTextEdit>(h.w, "CommentsMemo")), static_cast<QWidget*>(control<QGroupBox>(h.w, "GroupBox2"))})
            list << widget->geometry();
        return list;
    };
    const QList<QRect> before = geometries();
    const QSize pageBefore = control<QWidget>(h.w, "FrontTabSheet")->size();
    const QSize windowBefore = h.w->size();
    h.w->resize(windowBefore + QSize(100, 60));
    // Waits for the page to be laid out again. Without this, the geometries below could still be
    // the old ones and every comparison would be off by 100 or 60.
    QTRY_VERIFY(control<QWidget>(h.w, "FrontTabSheet")->size() != pageBefore);
    const QSize grown = control<QWidget>(h.w, "FrontTabSheet")->size() - pageBefore;
    // The page must take up the whole growth of the window. The expected shifts below are built on
    // exactly these 100 and 60 pixels.
    QCOMPARE(grown, QSize(100, 60));
    const QList<QRect> after = geometries();
    // Returns the rectangle moved by dx, dy and enlarged by dw, dh. A control fixed to the right
    // edge has dx = 100, and one stretched between left and right has dw = 100.
    auto changed = [](QRect r, int dx, int dy, int dw, int dh) { return QRect(r.x() + dx, r.y() + dy, r.width() + dw, r.height() + dh); };
    QCOMPARE(after[0], changed(before[0], 0, 0, 0, 60));     // Details grows in height
    QCOMPARE(after[1], changed(before[1], 0, 60, 0, 0));     // grid follows the bottom
    QCOMPARE(after[2], changed(before[2], 0, 0, 100, 0));    // Calculate All grows in width
    QCOMPARE(after[3], changed(before[3], 100, 0, 0, 0));    // Results follows the right
    QCOMPARE(after[4], changed(before[4], 0, 0, 100, 60));   // graph follows all four
    QCOMPARE(after[5], changed(before[5], 100, 0, 0, 60));   // elevation bar
    QCOMPARE(after[6], changed(before[6], 0, 60, 100, 0));   // rotation bar
    QCOMPARE(after[7], changed(before[7], 100, 60, 0, 0));   // reset in the corner
    // The position is relative to the parent, so growth in height shows here as a change of height
    // alone.
    QCOMPARE(after[8], changed(before[8], 0, 0, 0, 60));     // notes grow with Details
    QCOMPARE(after[9], changed(before[9], 0, 60, 0, 0));     // Sampling follows the bottom

    // No control of the page overlaps another at design size.
    h.w->resize(windowBefore);
    QTRY_COMPARE(control<QWidget>(h.w, "FrontTabSheet")->size(), pageBefore);
    // Chart2 is left out on purpose: it covers Chart1 exactly, as surfaceLiesOverContour requires,
    // and would always count as an overlap.
    const QList<QWidget*> placed{control<QGroupBox>(h.w, "GroupBox4"), control<QGroupBox>(h.w, "GroupBox2"), control<QGroupBox>(h.w, "GroupBox5"), control<QGroupBox>(h.w, "GroupBox6"), control<QGroupBox>(h.w, "GroupBox1"),
                                 control<QPushButton>(h.w, "ApplyBtn"),  control<QGroupBox>(h.w, "GraphTypeRG"), control<QPushButton>(h.w, "ResultsBtn"), control<QGroupBox>(h.w, "GroupBox3"), control<ContourChart>(h.w, "Chart1"),
                                 control<QSlider>(h.w, "ElTrackBar"), control<QSlider>(h.w, "RotTrackBar"), control<QToolButton>(h.w, "ResetSB")};
    for (int i = 0; i < placed.size(); ++i) {
        QVERIFY(control<QWidget>(h.w, "FrontTabSheet")->rect().contains(placed[i]->geometry()));
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i]->geometry().intersects(placed[j]->geometry()),
                     qPrintable(placed[i]->objectName() + QLatin1String(" / ") + placed[j]->objectName()));
    }
}

// The minimum size fits a 1280 x 720 screen with a panel and a title bar. At that size the
// Comparison page's groups stand apart; on the Normal page Calculate All, the results and the
// graph stay whole in view, while the data entry column, which cannot shrink that far, scrolls.
void TestMainWindow::minimumSizeFitsASmallScreen()
{
    MainWindowHarness h;
    const QSize minimum = h.w->minimumSize();
    // Leaves 1260 x 632 pixels for the window after the allowances for the panel and the title
    // bar; the message gives the actual minimum when it is exceeded.
    QVERIFY2(minimum.width() <= 1280 - 20 && minimum.height() <= 720 - 48 - 40,
             qPrintable(QStringLiteral("%1 x %2").arg(minimum.width()).arg(minimum.height())));
    h.w->resize(minimum);
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    QTRY_COMPARE(h.w->size(), minimum);

    auto* page = control<QWidget>(h.w, "normalPage");
    // Brings every widget into the page's coordinates. geometry() is relative to the parent, so
    // widgets with different parents could not be compared by it.
    const auto onPage = [page](const QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    const QList<QWidget*> right {
        control<QPushButton>(h.w, "ApplyBtn"),   control<QGroupBox>(h.w, "GraphTypeRG"),
        control<QPushButton>(h.w, "ResultsBtn"), control<QGroupBox>(h.w, "GroupBox3"),
        control<ContourChart>(h.w, "Chart1"),    control<QSlider>(h.w, "RotTrackBar"),
        control<QSlider>(h.w, "ElTrackBar"),     control<QToolButton>(h.w, "ResetSB")};
    for (QWidget* a : right) {
        QVERIFY2(page->rect().contains(onPage(a)), qPrintable(a->objectName()));
        for (QWidget* b : right)
            QVERIFY2(a == b || !onPage(a).intersects(onPage(b)),
                     qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
    }
    auto* apply = control<QPushButton>(h.w, "ApplyBtn");
    // The measured text contains the "&" of the shortcut, which the button does not draw, so the
    // demand is slightly above what the caption needs, plus 8 pixels.
    QVERIFY(apply->width() >= apply->fontMetrics().horizontalAdvance(apply->text()) + 8);
    QVERIFY(control<ContourChart>(h.w, "Chart1")->height() >= 200);

    auto* scroll = control<QScrollArea>(h.w, "LeftScroll");
    // QRect::right() is the last column inside the rectangle, so the strict comparison means that
    // the two do not share a single pixel column.
    QVERIFY(onPage(scroll).right() < onPage(apply).left());
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);  // it scrolls at this height...
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());  // ...and only up and down
    const QList<QWidget*> left {control<QGroupBox>(h.w, "GroupBox4"), control<QGroupBox>(h.w, "GroupBox2"),
                                control<QGroupBox>(h.w, "GroupBox5"), control<QGroupBox>(h.w, "GroupBox6"),
                                control<QGroupBox>(h.w, "GroupBox1")};
    for (QWidget* a : left) {
        // Measured against the whole scrolled content and not the viewport: a group may be out of
        // sight at this height but must be within reach of scrolling.
        QVERIFY2(scroll->widget()->rect().contains(a->geometry()), qPrintable(a->objectName()));
        for (QWidget* b : left)
            QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                     qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
    }
    QVERIFY(control<QPlainTextEdit>(h.w, "CommentsMemo")->height() >= 20);  // a line of notes

    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
    auto* comparison = control<ComparisonPage>(h.w, "comparisonPage");
    QTRY_VERIFY(comparison->isVisible());
    // Listed from left to right as they stand on the page, with GroupBox10 before GroupBox9. The
    // loop compares neighbours only, so a change in the arrangement has to be followed here.
    QList<QWidget*> groups {comparison->GroupBox7, comparison->GroupBox8, comparison->GroupBox10,
                            comparison->GroupBox9};
    for (int i = 1; i < groups.size(); ++i)
        QVERIFY2(groups[i - 1]->geometry().right() < groups[i]->geometry().left(),
                 qPrintable(groups[i - 1]->objectName() + QStringLiteral(" runs into ")
                            + groups[i]->objectName()));
    // Since each group ends before the next begins, checking the last one is enough to show that
    // none runs off the right edge.
    QVERIFY(groups.last()->geometry().right() < comparison->width());
}

// In a window too low for the data entry column, a field the keyboard reaches below the fold is
// scrolled into view.
void TestMainWindow::fieldReachedByKeyboardScrolledIntoView()
{
    SKIP_WHERE_THE_COMPOSITOR_DECIDES_ACTIVATION();
    MainWindowHarness h;
    h.w->resize(h.w->minimumSize());
    QVERIFY(h.showActive());
    QTRY_COMPARE(h.w->size(), h.w->minimumSize());
    auto* scroll = control<QScrollArea>(h.w, "LeftScroll");
    // True only if the whole widget lies in the visible part of the column. mapTo() gives
    // coordinates outside the viewport for whatever is scrolled away.
    const auto inView = [scroll](const QWidget* w) {
        return scroll->viewport()->rect().contains(
            QRect(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size()));
    };
    TExtendEdit* l1 = trayField(h.w, core::fieldNumber(11, 0) - 1);
    // Makes sure the field really starts below the fold; if it were visible already, the final
    // check would pass without any scrolling.
    QVERIFY(!inView(l1));
    // Row 10, column 0 is field 10 * 12 + 0 + 1 = 121, directly above field 133 in row l. Starting
    // there leaves a single Down key to reach the target.
    trayField(h.w, core::fieldNumber(10, 0) - 1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // down the column to l1
    QTRY_VERIFY(l1->hasFocus());
    QTRY_VERIFY(inView(l1));
    // The way back is tested too: the column is now scrolled down, and focusing a field at the top
    // must scroll it up again.
    control<QLineEdit>(h.w, "NurseryEdit")->setFocus(Qt::BacktabFocusReason);
    QTRY_VERIFY(inView(control<QLineEdit>(h.w, "NurseryEdit")));
}

// Supplies main() with the application object the widgets need. The .moc file included next is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
