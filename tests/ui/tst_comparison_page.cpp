// The Comparison page on its own: its controls, common scales of the two sides, the shared view
// controls and the width rule.
#include "ComparisonPage.h"

#include "Charts.h"
#include "LevelChecks.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <initializer_list>

using Side = ComparisonPage::Side;

namespace {

// A side whose trays have the given rates, five across, in walk order.
ComparisonPage::SideData sideWithRates(std::initializer_list<double> rates)
{
    ComparisonPage::SideData data;
    int i = 0;
    for (double rate : rates) {
        core::TrayPoint tray;
        // Tray 7 gets x = 2 * 0.5 = 1.0 and z = 1 * 0.75 = 0.75. The integer division in z is
        // meant: it gives the row, which stays the same for five trays.
        tray.x = (i % 5) * 0.5;
        tray.z = (i / 5) * 0.75;
        tray.rate = rate;
        data.trays.push_back(tray);
        ++i;
    }
    return data;
}

// 25 rates from low to high with the extremes somewhere in the middle, so a walk that only
// looked at the first or last tray would get them wrong.
ComparisonPage::SideData sideSpanning(double low, double high)
{
    // The middle value lies strictly between the two whenever they differ, so each extreme occurs
    // once: 3.7 and 12.2 give 7.95 everywhere else.
    const double mid = (low + high) / 2;
    // The high rate is at index 6 and the low one at index 17, so they also lie in different rows
    // of five.
    return sideWithRates({mid, mid, mid, mid, mid, mid, high, mid, mid, mid, mid, mid, mid,
                          mid, mid, mid, mid, low, mid, mid, mid, mid, mid, mid, mid});
}

}  // namespace

// Each test builds its own page, so no loaded side or moved bar carries over to another. Data goes
// in through refreshSide, one side at a time, and the checks then look at both sides, because
// levels and the fixed maximum are common to them. The page is shown only in the tests of
// visibility, text layout and height.
class TestComparisonPage : public QObject {
    Q_OBJECT

private slots:
    void startState_data();
    void startState();
    void notesBoxesShowOneLine();
    void resultCaptions();
    void startValuesAndView();
    void chartsNested();

    void oneSideStartsLevelsAtZero_data();
    void oneSideStartsLevelsAtZero();
    void twoSidesShareScales_data();
    void twoSidesShareScales();
    void loadingASideAgainReplacesOnlyIt();
    void sideCopiesDetailsAndPoints();
    void sideWithoutTrays();

    void graphTypeShowsAndHides();
    void rotationTurnsBoth();
    void elevationSetsPerspective_data();
    void elevationSetsPerspective();
    void resetView_data();
    void resetView();

    void loadButtonsAsk();
    void widthRule_data();
    void widthRule();
    void heightFollowsPage();
};

void TestComparisonPage::startState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("left details") << "GroupBox7" << "Details";
    QTest::newRow("left results") << "GroupBox8" << "Results";
    QTest::newRow("right details") << "GroupBox10" << "Details";
    QTest::newRow("right results") << "GroupBox9" << "Results";
    QTest::newRow("graph choice") << "TwinGraphsRG" << "";
    QTest::newRow("left load") << "LoadLeftFileBtn" << "Load File";
    QTest::newRow("right load") << "LoadRightFileBtn" << "Load File";
    // Both sides use the same names behind L or R, so this loop adds seven rows for each, such as
    // LMARLab and RMARLab.
    for (const char* side : {"L", "R"}) {
        for (const char* box : {"MARLab", "CULab", "SCLab", "SC5Lab"})
            QTest::addRow("%s%s", side, box) << QString::fromLatin1(side) + QLatin1String(box) << "0";
        for (const char* edit : {"NurseryEdit", "BlockEdit"})
            QTest::addRow("%s%s", side, edit) << QString::fromLatin1(side) + QLatin1String(edit) << "";
        QTest::addRow("%sCommentsMemo", side) << QString::fromLatin1(side) + QLatin1String("CommentsMemo")
                                             << "";
    }
    QTest::newRow("left heading") << "Label39" << "mm/hr";
    QTest::newRow("right heading") << "Label40" << "mm/hr";
}

// Every control is there under its name, with its starting text.
void TestComparisonPage::startState()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    ComparisonPage page;
    // The search is by object name and for any QObject, since the rows name controls of several
    // classes. Renaming an object breaks its row even if the page's member keeps its name.
    QObject* control = page.findChild<QObject*>(name);
    QVERIFY2(control, qPrintable(name));
    QString shown;
    // The kind of control decides where its text is read. An unknown kind has to fail outright,
    // because an empty text would match the rows that expect one.
    if (auto* group = qobject_cast<QGroupBox*>(control))
        shown = group->title();
    else if (auto* label = qobject_cast<QLabel*>(control))
        shown = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        shown = edit->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        shown = memo->toPlainText();
    else if (auto* button = qobject_cast<QToolButton*>(control))
        shown = button->text();
    else
        QFAIL("unexpected kind of control");
    QCOMPARE(shown, text);
}

// The notes boxes are one line high: the first line shows whole, nothing of the second.
void TestComparisonPage::notesBoxesShowOneLine()
{
    ComparisonPage page;
    page.resize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (QPlainTextEdit* memo : {page.LCommentsMemo, page.RCommentsMemo}) {
        memo->setPlainText(QStringLiteral("first\nsecond\nthird"));
        // Pending layout work is done first, so that the rectangles below belong to the new text.
        QCoreApplication::processEvents();
        QTextCursor cursor(memo->document());
        // Cursor rectangles are in viewport coordinates, so they can be compared directly with the
        // viewport's height. The new cursor stands at the start of the document, and one block
        // further is the second line.
        const QRect first = memo->cursorRect(cursor);
        cursor.movePosition(QTextCursor::NextBlock);
        const QRect second = memo->cursorRect(cursor);
        const int shown = memo->viewport()->height();
        // The height comes from the font and not from the cursor rectangle, so it is the text
        // itself that has to fit.
        QVERIFY2(first.top() >= 0 && first.top() + memo->fontMetrics().height() <= shown,
                 qPrintable(QStringLiteral("first line %1+%2 in %3").arg(first.top()).arg(first.height()).arg(shown)));
        // A second line that starts exactly at the viewport's height is already out of sight,
        // hence "at or below".
        QVERIFY2(second.top() >= shown, qPrintable(QStringLiteral("second line at %1 in %2").arg(second.top()).arg(shown)));
    }
}

void TestComparisonPage::resultCaptions()
{
    ComparisonPage page;
    for (QGroupBox* group : {page.GroupBox8, page.GroupBox9}) {
        QStringList texts;
        // The captions are the labels without an object name that sit directly in the group.
        // Giving a caption a name would take it out of this list and fail the test.
        for (QLabel* label : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->objectName().isEmpty())
                texts << label->text();
        // The texts are compared exactly, so the gaps inside the brackets and the space at the end
        // of one caption count. "min" and "5%" are labels of their own.
        for (const char* caption : {"Mean Application Rate (MAR)", "Coefficient of Uniformity (Cu)",
                                    "Scheduling Coefficient (Sc     )", "Scheduling Coefficient (Sc    ) ",
                                    "Distribution Uniformity (DUlq)", "min", "5%"})
            QVERIFY2(texts.contains(QLatin1String(caption)), caption);
        // The value boxes are sunken panels; the units beside them are plain text.
        for (QLabel* value : group->findChildren<QLabel*>()) {
            // This search also goes into nested widgets, so captions and unit labels have to be
            // left out before the frame is checked.
            if (value->objectName().isEmpty() || value->objectName().endsWith(QLatin1String("UnitLabel")))
                continue;
            QCOMPARE(value->frameShape(), QFrame::Panel);
            QCOMPARE(value->frameShadow(), QFrame::Sunken);
        }
    }
}

void TestComparisonPage::startValuesAndView()
{
    ComparisonPage page;
    for (QDateTimeEdit* date : {page.LDateDTP, page.RDateDTP}) {
        QCOMPARE(date->date(), QDate(2005, 4, 12));
        // The box keeps a time of day although its format shows none. The checks for both h and H
        // make sure that neither way of writing hours is in the format.
        QCOMPARE(date->time(), QTime(20, 45, 14));
        QVERIFY(date->calendarPopup());
        QVERIFY(!date->displayFormat().contains(QLatin1Char('h')));
        QVERIFY(!date->displayFormat().contains(QLatin1Char('H')));
        QVERIFY(date->displayFormat().contains(QLatin1String("yyyy")));
    }
    QCOMPARE(page.TwinGraphsRG->title(), QString());
    // The ids are 0 for the contour graph and 1 for the 3-D graph, so the page starts with the 3-D
    // graphs in front.
    QCOMPARE(page.twinGraphsButtons->checkedId(), 1);
    QCOMPARE(page.twinGraphsButtons->button(0)->text(), QStringLiteral("Contour Graph"));
    QCOMPARE(page.twinGraphsButtons->button(1)->text(), QStringLiteral("3-D Graph"));
    // Two columns: both items on one row.
    QCOMPARE(page.twinGraphsButtons->button(0)->y(), page.twinGraphsButtons->button(1)->y());
    QVERIFY(page.twinGraphsButtons->button(0)->x() < page.twinGraphsButtons->button(1)->x());

    QCOMPARE(page.RotTrackBar2->orientation(), Qt::Horizontal);
    QCOMPARE(page.ElTrackBar2->orientation(), Qt::Vertical);
    QCOMPARE(page.RotTrackBar2->value(), 345);
    QCOMPARE(page.ElTrackBar2->value(), 310);
    for (QSlider* bar : {page.RotTrackBar2, page.ElTrackBar2}) {
        QCOMPARE(bar->minimum(), 270);
        QCOMPARE(bar->maximum(), 360);
        QCOMPARE(bar->toolTip(), QStringLiteral("Rotate"));
        QCOMPARE(bar->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(bar->tickPosition(), QSlider::NoTicks);
        QVERIFY(bar->isEnabled());
    }
    QVERIFY(page.ResetTwinGraphsSB->text().isEmpty());
    QVERIFY(page.ResetTwinGraphsSB->width() <= 24);

    for (SurfaceChart* chart : {page.Chart4, page.Chart6}) {
        QCOMPARE(chart->view().rotation, 345);
        QCOMPARE(chart->view().elevation, 310);
        QCOMPARE(chart->view().perspective, 30);
        // There is no fixed maximum until a side is loaded. From then on both 3-D graphs carry
        // one, also the graph of the side that is still empty.
        QVERIFY(!chart->view().fixedMaximum.has_value());
        QVERIFY(!chart->isHidden());
        QVERIFY(chart->series().points().empty());
    }
    for (ContourChart* chart : {page.Chart3, page.Chart5}) {
        QVERIFY(chart->series().points().empty());
        QCOMPARE(chart->series().levels()[19].color, QColor(115, 242, 26));
        QCOMPARE(chart->series().levels()[0].color, QColor(255, 0, 0));
    }
    for (Side side : {Side::Left, Side::Right}) {
        // Before any load the smallest rate is 0 too, and this zero takes part in the common
        // scale. A side loaded without trays reports SmallestRateStart instead.
        QCOMPARE(page.largestRate(side), 0.0);
        QCOMPARE(page.smallestRate(side), 0.0);
    }
}

// The 3-D graph is a child of its contour graph and covers it exactly.
void TestComparisonPage::chartsNested()
{
    ComparisonPage page;
    page.resize(992, 670);
    QCOMPARE(page.Chart4->parentWidget(), page.Chart3);
    QCOMPARE(page.Chart6->parentWidget(), page.Chart5);
    QCOMPARE(page.Label39->parentWidget(), page.Chart3);
    QCOMPARE(page.Label40->parentWidget(), page.Chart5);
    // A child's geometry is in its parent's coordinates, so covering the contour graph means
    // matching its rect() and not its geometry().
    QCOMPARE(page.Chart4->geometry(), page.Chart3->rect());
    QCOMPARE(page.Chart6->geometry(), page.Chart5->rect());
    // Side by side, the right pair starting right of the left one.
    QVERIFY(page.Chart3->geometry().right() < page.Chart5->x());
    QVERIFY(page.Chart5->geometry().right() < page.ElTrackBar2->x());
    QVERIFY(page.TwinGraphsRG->y() > page.Chart3->geometry().bottom());
    QVERIFY(page.RotTrackBar2->y() > page.Chart5->geometry().bottom());
    // The rotation bar lines up with the right graph although it turns both.
    QCOMPARE(page.RotTrackBar2->x(), page.Chart5->x());
}

void TestComparisonPage::oneSideStartsLevelsAtZero_data()
{
    QTest::addColumn<bool>("left");
    QTest::newRow("left") << true;
    QTest::newRow("right") << false;
}

// While the other side is unloaded its zeros take part: the levels start at 0.
void TestComparisonPage::oneSideStartsLevelsAtZero()
{
    QFETCH(bool, left);
    ComparisonPage page;
    const Side side = left ? Side::Left : Side::Right;
    page.refreshSide(side, sideSpanning(3.7, 12.2));

    QCOMPARE(page.largestRate(side), 12.2);
    QCOMPARE(page.smallestRate(side), 3.7);
    // The other side keeps its own extremes at 0. Only the scale is shared, which is why its
    // charts are checked below as well.
    const Side other = left ? Side::Right : Side::Left;
    QCOMPARE(page.largestRate(other), 0.0);
    QCOMPARE(page.smallestRate(other), 0.0);

    // Span 12.2 from base 0: step 1.
    checkLevels(page.Chart3->series(), 0.0, 1.0);
    checkLevels(page.Chart5->series(), 0.0, 1.0);
    // -1 stands for a maximum that was never set. No rate here is negative, so it cannot be
    // mistaken for a real one.
    QCOMPARE(page.Chart4->view().fixedMaximum.value_or(-1), 12.2);
    QCOMPARE(page.Chart6->view().fixedMaximum.value_or(-1), 12.2);
}

void TestComparisonPage::twoSidesShareScales_data()
{
    QTest::addColumn<bool>("leftFirst");
    QTest::newRow("left loaded first") << true;
    QTest::newRow("right loaded first") << false;
}

// The second side brings both to the combined range, whichever side comes first.
void TestComparisonPage::twoSidesShareScales()
{
    QFETCH(bool, leftFirst);
    ComparisonPage page;
    // The smallest rate of all is in the first set and the largest in the second, so neither side
    // alone yields the expected scale.
    const auto a = sideSpanning(3.7, 12.2);
    const auto b = sideSpanning(5.2, 30.5);
    if (leftFirst) {
        // After this call the levels start at 0, because the right side still counts as zeros. The
        // second call has to rescale the charts of the side loaded first.
        page.refreshSide(Side::Left, a);
        page.refreshSide(Side::Right, b);
    } else {
        page.refreshSide(Side::Right, b);
        page.refreshSide(Side::Left, a);
    }
    // Top 30.5, bottom 3.7: base 3, span 27.5, step 2.
    checkLevels(page.Chart3->series(), 3.0, 2.0);
    checkLevels(page.Chart5->series(), 3.0, 2.0);
    QCOMPARE(page.Chart4->view().fixedMaximum.value_or(-1), 30.5);
    QCOMPARE(page.Chart6->view().fixedMaximum.value_or(-1), 30.5);
    // Colours stay those of the page.
    QCOMPARE(page.Chart5->series().levels()[19].color, QColor(115, 242, 26));
}

// A second load of one side replaces its extremes (its smallest starting afresh) and keeps the other's.
void TestComparisonPage::loadingASideAgainReplacesOnlyIt()
{
    ComparisonPage page;
    page.refreshSide(Side::Left, sideSpanning(2.0, 40.0));
    page.refreshSide(Side::Right, sideSpanning(6.0, 12.0));
    checkLevels(page.Chart3->series(), 2.0, 2.0);       // span 38
    // The new range lies inside the right side's 6 to 12, so the common range must become the
    // right side's alone. If the old 2.0 or 40.0 were kept, the levels or the maximum below would
    // show it.
    page.refreshSide(Side::Left, sideSpanning(7.5, 9.0));

    QCOMPARE(page.largestRate(Side::Left), 9.0);
    QCOMPARE(page.smallestRate(Side::Left), 7.5);
    QCOMPARE(page.largestRate(Side::Right), 12.0);
    QCOMPARE(page.smallestRate(Side::Right), 6.0);
    // Top 12, bottom 6: span 6, step 0.5.
    checkLevels(page.Chart3->series(), 6.0, 0.5);
    checkLevels(page.Chart5->series(), 6.0, 0.5);
    QCOMPARE(page.Chart4->view().fixedMaximum.value_or(-1), 12.0);
    QCOMPARE(page.Chart6->view().fixedMaximum.value_or(-1), 12.0);
    // 25 and not 50: a load replaces the points and does not add to them.
    QCOMPARE(page.Chart3->series().points().size(), size_t(25));
    QCOMPARE(page.Chart4->series().points().size(), size_t(25));
}

void TestComparisonPage::sideCopiesDetailsAndPoints()
{
    ComparisonPage page;
    // Six trays at five across fill one row and start a second, so z takes two values. The second
    // tray has rate 0, which matters for the smallest rate below.
    auto data = sideWithRates({1.5, 0.0, 4.25, 2.0, 3.0, 7.0});
    data.nursery = QStringLiteral("Hillside Nursery");
    data.block = QStringLiteral("B 7");
    data.date = QDateTime(QDate(2011, 9, 30), QTime(8, 5, 0));
    // The blank note in the middle must survive as an empty line. split() keeps empty parts, so a
    // dropped line would shorten the list.
    data.notes = QStringList{QStringLiteral("first line"), QString(), QStringLiteral("third, after a blank")};
    data.mar = QStringLiteral("2.96");
    data.cu = QStringLiteral("61.2");
    // The results are handed over as text. An exponent and a decimal comma show that the page
    // displays them as given and does not parse or format them again.
    data.scMin = QStringLiteral("1E3");
    data.sc5 = QStringLiteral("1,48");
    page.refreshSide(Side::Right, data);

    QCOMPARE(page.RNurseryEdit->text(), data.nursery);
    QCOMPARE(page.RBlockEdit->text(), data.block);
    QCOMPARE(page.RDateDTP->date(), data.date.date());
    QCOMPARE(page.RDateDTP->time(), data.date.time());
    QCOMPARE(page.RCommentsMemo->toPlainText().split(QLatin1Char('\n')), data.notes);
    QCOMPARE(page.RMARLab->text(), data.mar);
    QCOMPARE(page.RCULab->text(), data.cu);
    QCOMPARE(page.RSCLab->text(), data.scMin);
    QCOMPARE(page.RSC5Lab->text(), data.sc5);
    // The left side is untouched.
    QCOMPARE(page.LMARLab->text(), QStringLiteral("0"));
    QVERIFY(page.LNurseryEdit->text().isEmpty());
    QVERIFY(page.Chart3->series().points().empty());

    // Both series of the side get every tray, in the order given.
    for (const std::vector<GraphPoint>* points :
         {&page.Chart5->series().points(), &page.Chart6->series().points()}) {
        // The sizes are compared first, because the loop reads the series by the tray's index. The
        // rate goes to y, the height, while the tray's position takes x and z.
        QCOMPARE(points->size(), data.trays.size());
        for (size_t i = 0; i < data.trays.size(); ++i) {
            QCOMPARE((*points)[i].x, data.trays[i].x);
            QCOMPARE((*points)[i].y, data.trays[i].rate);
            QCOMPARE((*points)[i].z, data.trays[i].z);
        }
    }
    QVERIFY(page.Chart5->series().irregularGrid());
    QVERIFY(page.Chart6->series().irregularGrid());
    QCOMPARE(page.largestRate(Side::Right), 7.0);
    // A rate of 0 counts as a reading. If it were skipped, the smallest would be 1.5.
    QCOMPARE(page.smallestRate(Side::Right), 0.0);

    // A later load with fewer notes and trays leaves nothing of the earlier one behind.
    auto second = sideWithRates({5.0, 5.0});
    second.notes = QStringList{QStringLiteral("only")};
    page.refreshSide(Side::Right, second);
    QCOMPARE(page.RCommentsMemo->toPlainText(), QStringLiteral("only"));
    QCOMPARE(page.Chart5->series().points().size(), size_t(2));
    QCOMPARE(page.Chart6->series().points().size(), size_t(2));
    // The second set has no nursery, and that empty text must overwrite the earlier name. Keeping
    // the old one would put a wrong name to the new rates.
    QVERIFY(page.RNurseryEdit->text().isEmpty());
}

// A test that yields no tray leaves the side at its starting extremes without harm.
void TestComparisonPage::sideWithoutTrays()
{
    ComparisonPage page;
    page.refreshSide(Side::Left, ComparisonPage::SideData{});
    QCOMPARE(page.largestRate(Side::Left), 0.0);
    // No tray came to lower it, so the smallest rate is still the value the search starts from.
    QCOMPARE(page.smallestRate(Side::Left), ComparisonPage::SmallestRateStart);
    // The right side has not been loaded, so its zeros keep the levels at base 0 and do not let
    // the start value through. With a span of 0 the step is 0.25.
    checkLevels(page.Chart3->series(), 0.0, 0.25);
    // The maximum is set and is 0. An unset one would read as -1 here.
    QCOMPARE(page.Chart4->view().fixedMaximum.value_or(-1), 0.0);
}

void TestComparisonPage::graphTypeShowsAndHides()
{
    ComparisonPage page;
    // isVisible() is true only when the parents are shown as well, so the page has to be on screen
    // for the checks below.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.twinGraphsButtons->button(0)->click();
    QVERIFY(page.Chart4->isHidden());
    QVERIFY(page.Chart6->isHidden());
    // The contour graphs are the parents of the 3-D graphs, so they stay visible in both choices
    // and only the children are hidden or shown.
    QVERIFY(page.Chart3->isVisible());
    QVERIFY(page.Chart5->isVisible());
    QVERIFY(!page.RotTrackBar2->isEnabled());
    QVERIFY(!page.ElTrackBar2->isEnabled());
    QVERIFY(page.ResetTwinGraphsSB->isEnabled());

    // The reset still moves the hidden graphs' view.
    page.ElTrackBar2->setValue(280);
    // Disabling a slider stops the user but not setValue(), so the elevation has really left 310
    // before this click.
    page.ResetTwinGraphsSB->click();
    QCOMPARE(page.Chart4->view().elevation, 310);
    QCOMPARE(page.Chart6->view().elevation, 310);

    page.twinGraphsButtons->button(1)->click();
    QVERIFY(page.Chart4->isVisible());
    QVERIFY(page.Chart6->isVisible());
    QVERIFY(page.RotTrackBar2->isEnabled());
    QVERIFY(page.ElTrackBar2->isEnabled());
}

void TestComparisonPage::rotationTurnsBoth()
{
    ComparisonPage page;
    page.RotTrackBar2->setValue(290);
    QCOMPARE(page.Chart4->view().rotation, 290);
    QCOMPARE(page.Chart6->view().rotation, 290);
    // Elevation and perspective stay.
    QCOMPARE(page.Chart4->view().elevation, 310);
    QCOMPARE(page.Chart6->view().perspective, 30);
    page.RotTrackBar2->setFocus();
    // One arrow key moves the bar by its single step, from 290 to 291, and must reach the graphs
    // just as setValue() does.
    QTest::keyClick(page.RotTrackBar2, Qt::Key_Right);
    QCOMPARE(page.Chart6->view().rotation, 291);
}

void TestComparisonPage::elevationSetsPerspective_data()
{
    QTest::addColumn<int>("elevation");
    QTest::addColumn<int>("perspective");
    // The rule itself is tested with the levels; here only that the bar reaches both graphs.
    QTest::newRow("285: between the limits") << 285 << 15;
}

void TestComparisonPage::elevationSetsPerspective()
{
    QFETCH(int, elevation);
    QFETCH(int, perspective);
    ComparisonPage page;
    // Both expected values differ from the starting 310 and 30, so a graph the bar does not reach
    // fails the test.
    page.ElTrackBar2->setValue(elevation);
    for (SurfaceChart* chart : {page.Chart4, page.Chart6}) {
        QCOMPARE(chart->view().elevation, elevation);
        QCOMPARE(chart->view().perspective, perspective);
        QCOMPARE(chart->view().rotation, 345);
    }
}

void TestComparisonPage::resetView_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("elevation");
    QTest::addColumn<int>("perspective");   // after the reset
    // The starting perspective of 30 lasts only until the elevation bar moves. After that,
    // elevation 310 goes with 35, so the same reset can end in two different perspectives.
    QTest::newRow("untouched keeps the first perspective") << 345 << 310 << 30;
    QTest::newRow("only rotation moved") << 300 << 310 << 30;
    // Here the reset itself moves the elevation, from 290 back to 310, and the perspective follows
    // to 35.
    QTest::newRow("both moved") << 280 << 290 << 35;
    QTest::newRow("elevation moved and back") << 345 << 310 << 35;
}

void TestComparisonPage::resetView()
{
    QFETCH(int, rotation);
    QFETCH(int, elevation);
    QFETCH(int, perspective);
    ComparisonPage page;
    // This row needs a real move away from 310. A slider reports only a changed value, so setting
    // 310 on an untouched bar, as two other rows do, reaches no graph. The QByteArray makes the
    // tag compare by its text and not by its address.
    if (QTest::currentDataTag() == QByteArray("elevation moved and back"))
        page.ElTrackBar2->setValue(300);
    page.RotTrackBar2->setValue(rotation);
    page.ElTrackBar2->setValue(elevation);
    QTest::mouseClick(page.ResetTwinGraphsSB, Qt::LeftButton);
    QCOMPARE(page.RotTrackBar2->value(), 345);
    QCOMPARE(page.ElTrackBar2->value(), 310);
    for (SurfaceChart* chart : {page.Chart4, page.Chart6}) {
        QCOMPARE(chart->view().rotation, 345);
        QCOMPARE(chart->view().elevation, 310);
        QCOMPARE(chart->view().perspective, perspective);
    }
}

void TestComparisonPage::loadButtonsAsk()
{
    ComparisonPage page;
    // Both signals are watched during both clicks, so a button that raises the other side's
    // request, or both, is noticed.
    QSignalSpy left(&page, &ComparisonPage::loadLeftRequested);
    QSignalSpy right(&page, &ComparisonPage::loadRightRequested);
    QTest::mouseClick(page.LoadLeftFileBtn, Qt::LeftButton);
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 0);
    QTest::mouseClick(page.LoadRightFileBtn, Qt::LeftButton);
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 1);
    QVERIFY(page.LoadLeftFileBtn->parentWidget() == page.GroupBox7);
    QVERIFY(page.LoadRightFileBtn->parentWidget() == page.GroupBox10);
    QCOMPARE(page.LoadLeftFileBtn->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void TestComparisonPage::widthRule_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("chartWidth");
    QTest::addColumn<int>("rightLeft");
    // The other rows scale this one by the window's width over 1000 and drop the fraction. At 1024
    // the chart width is 460 * 1.024 = 471.04, so 471, and the right half starts at 492 * 1.024 =
    // 503.8, so 503.
    QTest::newRow("design") << 1000 << 460 << 492;
    QTest::newRow("1200") << 1200 << 552 << 590;
    QTest::newRow("fractions dropped") << 1024 << 471 << 503;
    QTest::newRow("1366") << 1366 << 628 << 672;
}

void TestComparisonPage::widthRule()
{
    QFETCH(int, windowWidth);
    QFETCH(int, chartWidth);
    QFETCH(int, rightLeft);
    ComparisonPage page;
    // The page is 8 pixels narrower than its window, and FormResize takes the window's width.
    // Passing the page's own width would give smaller charts than the rows expect.
    page.resize(windowWidth - 8, 670);
    page.FormResize(windowWidth);
    // The casts give the list a single element type, since contour and 3-D charts are different
    // classes.
    for (QWidget* chart : {static_cast<QWidget*>(page.Chart3), static_cast<QWidget*>(page.Chart4),
                           static_cast<QWidget*>(page.Chart5), static_cast<QWidget*>(page.Chart6)})
        QCOMPARE(chart->width(), chartWidth);
    QCOMPARE(page.Chart5->x(), rightLeft);
    QCOMPARE(page.Chart4->height(), page.Chart3->height());
    QCOMPARE(page.Chart6->height(), page.Chart5->height());
    QCOMPARE(page.RotTrackBar2->x(), rightLeft);
    QCOMPARE(page.RotTrackBar2->width(), chartWidth);
    // The right-hand groups and the elevation bar move with the right half.
    QCOMPARE(page.GroupBox10->x(), rightLeft);
    QVERIFY(page.GroupBox9->geometry().right() < page.width());
    // right() is the last column the bar covers, so six columns stay free beside it: on a page 992
    // wide the bar ends at column 985.
    QCOMPARE(page.ElTrackBar2->geometry().right(), page.width() - 7);
}

// A taller window makes the graphs taller; the 3-D graphs follow.
void TestComparisonPage::heightFollowsPage()
{
    ComparisonPage page;
    page.resize(992, 670);
    page.FormResize(1000);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const int height = page.Chart3->height();
    // Only the height changes, and FormResize is not called again, so the page has to pass the
    // extra 100 pixels on by itself. The graphs and the elevation bar take all of it, and the
    // controls below keep their heights.
    page.resize(992, 770);
    QCOMPARE(page.Chart3->height(), height + 100);
    QCOMPARE(page.Chart5->height(), height + 100);
    QCOMPARE(page.Chart4->height(), height + 100);
    QCOMPARE(page.Chart6->height(), height + 100);
    QCOMPARE(page.ElTrackBar2->height(), height + 100);
    // bottom() is the graph's last row, so a distance of 5 leaves four free rows between graph and
    // bar.
    QCOMPARE(page.RotTrackBar2->y(), page.Chart5->geometry().bottom() + 5);
    QVERIFY(page.ResetTwinGraphsSB->y() >= page.RotTrackBar2->y());
    QVERIFY(page.ResetTwinGraphsSB->geometry().bottom() <= page.RotTrackBar2->geometry().bottom());
}

QTEST_MAIN(TestComparisonPage)
#include "tst_comparison_page.moc"
