// The Comparison page: two sides, each with details, indicator texts and a contour / 3-D pair,
// drawn on common scales. Loading goes through the main window; this page only shows.
#include "ComparisonPage.h"

#include "ProgramSettings.h"
#include "UnitTexts.h"

#include "OpenedTest.h"
#include "TestFile.h"
#include "TestFolder.h"

#include "NumberText.h"

#include "Evaluation.h"

#include "Dialogs.h"

#include "RegionalForms.h"

#include "Charts.h"
#include "Distribution.h"
#include "DistributionChart.h"
#include "GraphDescription.h"
#include "MemoEdit.h"
#include "RunTimeFigures.h"
#include "ScalableIcon.h"
#include "Subscript.h"
#include "GraphView.h"
#include "Series.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Geometry at the design size (page about 992 x 670 in a 1000 x 760 window).
constexpr int Margin = 8;
constexpr int GroupTop = 4;
constexpr int GroupHeight = 140;
constexpr int DetailsWidth = 228;
constexpr int ResultsWidth = 248;
constexpr int GroupGap = 4;
constexpr int RunTimeTop = GroupTop + GroupHeight + 2;
constexpr int RunTimeHeight = 72;   // two rows of figures
// 4 + 140 + 2 puts the run times at 146, and 146 + 72 + 6 puts the graphs at 224.
constexpr int ChartTop = RunTimeTop + RunTimeHeight + 6;
constexpr int BelowCharts = 40;      // room for the radio group and the rotation bar
constexpr int BarThickness = 26;
constexpr int ResetSize = 19;

// Both bars share this range, in degrees. The two start positions must lie inside it, as a slider
// clamps a value outside its range.
constexpr int BarMinimum = 270;
constexpr int BarMaximum = 360;
constexpr int StartRotation = 345;
constexpr int StartElevation = 310;

// The pickers hold a plain calendar value, as the Normal page's does: no time zone conversions.
const QDateTime StartDate(QDate(2005, 4, 12), QTime(20, 45, 14), Qt::UTC);

QLabel* captionLabel(const QString& text, QWidget* parent, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QSlider* viewBar(const QString& name, Qt::Orientation orientation, int position, QWidget* parent)
{
    auto* bar = new QSlider(orientation, parent);
    bar->setObjectName(name);
    bar->setRange(BarMinimum, BarMaximum);
    bar->setValue(position);
    bar->setTickPosition(QSlider::NoTicks);
    bar->setToolTip(QStringLiteral("Rotate"));
    bar->setCursor(Qt::PointingHandCursor);
    // A vertical bar has its smallest position at the top, as on the Normal page.
    if (orientation == Qt::Vertical) {
        // Qt puts a vertical slider's minimum at the bottom. Turning the appearance alone would
        // leave keys and wheel moving the handle the wrong way, so the controls are turned with
        // it.
        bar->setInvertedAppearance(true);
        bar->setInvertedControls(true);
    }
    return bar;
}

}  // namespace

// Builds the controls first and fills them afterwards: updateChangeMap(), setTargetDepth() and
// showUnits() use the charts, groups and labels directly, so these must exist by then.
// placeControls() comes last, as it moves nearly all of them.
ComparisonPage::ComparisonPage(QWidget* parent) : QWidget(parent)
{
    // The group numbers do not follow the sides in order: GroupBox7 and GroupBox8 are the left
    // side's details and results, GroupBox10 and GroupBox9 the right side's.
    GroupBox7 = buildDetails(QStringLiteral("GroupBox7"), LNurseryEdit, LBlockEdit, LDateDTP,
                             LCommentsMemo, LoadLeftFileBtn, QStringLiteral("LoadLeftFileBtn"));
    GroupBox8 = buildResults(QStringLiteral("GroupBox8"), LMARLab, LCULab, LSCLab, LSC5Lab,
                             LDULab, QStringLiteral("L"));
    GroupBox10 = buildDetails(QStringLiteral("GroupBox10"), RNurseryEdit, RBlockEdit, RDateDTP,
                              RCommentsMemo, LoadRightFileBtn, QStringLiteral("LoadRightFileBtn"));
    GroupBox9 = buildResults(QStringLiteral("GroupBox9"), RMARLab, RCULab, RSCLab, RSC5Lab,
                             RDULab, QStringLiteral("R"));
    LRunTimeGroup = buildRunTimes(QStringLiteral("L"), LRunTimes);
    RRunTimeGroup = buildRunTimes(QStringLiteral("R"), RRunTimes);
    connect(LoadLeftFileBtn, &QToolButton::clicked, this, &ComparisonPage::loadLeftRequested);
    connect(LoadRightFileBtn, &QToolButton::clicked, this, &ComparisonPage::loadRightRequested);

    // Makes one side's graphs and hands them back through the reference parameters. The 3-D graph
    // is a child of the contour graph, so it moves and hides with it and its geometry counts from
    // the contour graph's corner.
    const auto makePair = [this](const QString& contourName, const QString& surfaceName,
                                 const QString& headingName, ContourChart*& contour,
                                 SurfaceChart*& surface, QLabel*& heading) {
        contour = new ContourChart(ContourSeries::Palette::ComparisonPage, this);
        contour->setObjectName(contourName);
        heading = new QLabel(QStringLiteral("mm/hr"), contour);
        heading->setObjectName(headingName);
        heading->adjustSize();
        // The graph draws this heading itself, so that a print carries it too.
        heading->hide();
        // The 3-D graph lies over the contour graph and covers it exactly.
        surface = new SurfaceChart(contour);
        surface->setObjectName(surfaceName);
        // Lets eventFilter() see the contour graph's resizes and fit the graphs lying over it.
        contour->installEventFilter(this);
    };
    makePair(QStringLiteral("Chart3"), QStringLiteral("Chart4"), QStringLiteral("Label39"), Chart3,
             Chart4, Label39);
    makePair(QStringLiteral("Chart5"), QStringLiteral("Chart6"), QStringLiteral("Label40"), Chart5,
             Chart6, Label40);
    // Each side's distribution lies over its contour graph too, hidden until chosen.
    Chart8 = new DistributionChart(Chart3);
    Chart8->setObjectName(QStringLiteral("Chart8"));
    Chart9 = new DistributionChart(Chart5);
    Chart9->setObjectName(QStringLiteral("Chart9"));
    for (DistributionChart* chart : {Chart8, Chart9})
        chart->hide();

    ChangeGraph = new ChangeChart(this);
    ChangeGraph->setObjectName(QStringLiteral("ChangeGraph"));
    // Hidden explicitly, since a child widget otherwise appears together with its parent.
    ChangeGraph->hide();
    updateChangeMap();

    TwinGraphsRG = new QGroupBox(this);
    TwinGraphsRG->setObjectName(QStringLiteral("TwinGraphsRG"));
    twinGraphsButtons = new QButtonGroup(TwinGraphsRG);
    const QStringList items{QStringLiteral("Contour Graph"), QStringLiteral("3-D Graph"), QStringLiteral("Change"),
                            tr("Distribution")};
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], TwinGraphsRG);
        // The fourth button starts at 8 + 3 * 116 = 356 and ends at 456, the width placeControls()
        // gives the group. A longer caption or a fifth item needs both changed.
        button->setGeometry(8 + i * 116, 8, i < 2 ? 110 : 100, 20);
        // The position in the list becomes the button's id, which TwinGraphsRGClick() reads: 0
        // contour, 1 3-D, 2 change, 3 distribution. Reordering the items means changing that
        // method too.
        twinGraphsButtons->addButton(button, i);
    }
    twinGraphsButtons->button(3)->setObjectName(QStringLiteral("DistributionGraphItem2"));
    // Checking a button in code does not emit idClicked, so TwinGraphsRGClick() does not run here.
    // The visibility set above must therefore already suit this choice: the 3-D graphs shown, the
    // change map and the distributions hidden.
    twinGraphsButtons->button(1)->setChecked(true);
    connect(twinGraphsButtons, &QButtonGroup::idClicked, this, &ComparisonPage::TwinGraphsRGClick);

    RotTrackBar2 = viewBar(QStringLiteral("RotTrackBar2"), Qt::Horizontal, StartRotation, this);
    ElTrackBar2 = viewBar(QStringLiteral("ElTrackBar2"), Qt::Vertical, StartElevation, this);
    // The bars took their start positions before being connected, so no handler has run for them.
    // Until a bar is moved the graphs use View3D's own defaults, which must agree with
    // StartRotation and StartElevation for bar and picture to match.
    connect(RotTrackBar2, &QSlider::valueChanged, this, &ComparisonPage::RotTrackBar2Change);
    connect(ElTrackBar2, &QSlider::valueChanged, this, &ComparisonPage::ElTrackBar2Change);

    ResetTwinGraphsSB = new QToolButton(this);
    ResetTwinGraphsSB->setObjectName(QStringLiteral("ResetTwinGraphsSB"));
    ResetTwinGraphsSB->setIcon(scalableIcon(QStringLiteral(":/icons/reset.svg")));
    ResetTwinGraphsSB->setIconSize(QSize(ResetSize - 4, ResetSize - 4));
    ResetTwinGraphsSB->setAutoRaise(true);
    connect(ResetTwinGraphsSB, &QToolButton::clicked, this, &ComparisonPage::ResetTwinGraphsSBClick);
    RotTrackBar2->setAccessibleName(tr("Rotation of both 3-D graphs, degrees"));
    ElTrackBar2->setAccessibleName(tr("Elevation of both 3-D graphs, degrees"));
    ResetTwinGraphsSB->setAccessibleName(tr("Reset the view of both 3-D graphs"));
    ResetTwinGraphsSB->setToolTip(tr("Reset the view of both 3-D graphs"));
    Chart3->setAccessibleName(tr("Left test, contour graph of the application rates"));
    Chart4->setAccessibleName(tr("Left test, 3-D graph of the application rates"));
    Chart5->setAccessibleName(tr("Right test, contour graph of the application rates"));
    Chart6->setAccessibleName(tr("Right test, 3-D graph of the application rates"));
    ChangeGraph->setAccessibleName(tr("Change map, right test minus left test"));
    Chart8->setAccessibleName(tr("Left test, distribution of the application rates"));
    Chart9->setAccessibleName(tr("Right test, distribution of the application rates"));

    // The depth goes in before showUnits(), which passes m_targetDepth back to setTargetDepth().
    setTargetDepth(core::DefaultTargetDepth);
    showUnits();
    // A widget that is not yet visible gets its resize event only when it is shown, so the
    // controls are placed by hand for this first size.
    resize(992, 670);
    placeControls();
}

// Makes one side's details group and stores the new controls in the page's members through the
// reference parameters. The group's name decides the side: GroupBox7 is the left one, and another
// name counts as the right. The side's letter then starts the object names of the fields.
QGroupBox* ComparisonPage::buildDetails(const QString& name, QLineEdit*& nursery, QLineEdit*& block,
                                        QDateTimeEdit*& date, QPlainTextEdit*& notes,
                                        QToolButton*& loadButton, const QString& loadName)
{
    const QString side = name == QLatin1String("GroupBox7") ? QStringLiteral("L") : QStringLiteral("R");
    auto* group = new QGroupBox(QStringLiteral("Details"), this);
    group->setObjectName(name);

    constexpr int labelX = 8, fieldX = 56, fieldWidth = 108, fieldHeight = 22;
    captionLabel(QStringLiteral("Nursery"), group, labelX, 24);
    captionLabel(QStringLiteral("Block"), group, labelX, 52);
    captionLabel(QStringLiteral("Date"), group, labelX, 80);
    captionLabel(QStringLiteral("Notes"), group, labelX, 108);

    nursery = new QLineEdit(group);
    nursery->setObjectName(side + QStringLiteral("NurseryEdit"));
    nursery->setGeometry(fieldX, 20, fieldWidth, fieldHeight);
    block = new QLineEdit(group);
    block->setObjectName(side + QStringLiteral("BlockEdit"));
    block->setGeometry(fieldX, 48, fieldWidth, fieldHeight);
    date = new QDateTimeEdit(group);
    date->setObjectName(side + QStringLiteral("DateDTP"));
    date->setTimeSpec(Qt::UTC);
    // The format first: a date-only format set later would drop the time of day.
    date->setDisplayFormat(regional::shortDateFormat());
    date->setDateTime(StartDate);
    date->setCalendarPopup(true);
    date->setGeometry(fieldX, 76, fieldWidth, fieldHeight);
    notes = new MemoEdit(group);
    notes->setObjectName(side + QStringLiteral("CommentsMemo"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One line high, no part of the next showing; the scroll bar reaches the others.
    const int margin = 2;
    notes->document()->setDocumentMargin(margin);
    // Only the top margin is counted, as a bottom one would let the next line show. With a line
    // spacing of 15 and a frame of 1 the height is 2 + 15 + 2 = 19.
    const int oneLine = margin + QFontMetrics(notes->font()).lineSpacing() + 2 * notes->frameWidth();
    notes->setGeometry(fieldX, 104, DetailsWidth - fieldX - 8, oneLine);

    loadButton = new QToolButton(group);
    loadButton->setObjectName(loadName);
    loadButton->setText(QStringLiteral("Load File"));
    loadButton->setIcon(scalableIcon(QStringLiteral(":/icons/load.svg")));
    loadButton->setIconSize(QSize(32, 32));
    loadButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Starts at 56 + 108 + 6 = 170 and is 228 - 56 - 108 - 14 = 50 wide, which leaves 8 pixels to
    // the group's edge.
    loadButton->setGeometry(fieldX + fieldWidth + 6, 20, DetailsWidth - fieldX - fieldWidth - 14, 78);
    // Both sides have the same captions: a reader hears which side a control is on.
    const bool left = side == QLatin1String("L");
    nursery->setAccessibleName(left ? tr("Left test, nursery") : tr("Right test, nursery"));
    block->setAccessibleName(left ? tr("Left test, block") : tr("Right test, block"));
    date->setAccessibleName(left ? tr("Left test, date") : tr("Right test, date"));
    notes->setAccessibleName(left ? tr("Left test, notes") : tr("Right test, notes"));
    loadButton->setAccessibleName(left ? tr("Load the left test from a file") : tr("Load the right test from a file"));
    return group;
}

// Makes one side's results group from a table with a row per figure. The prefix, L or R, starts
// the object names of the value and unit labels, so that the two sides' labels can be told apart
// by name.
QGroupBox* ComparisonPage::buildResults(const QString& name, QLabel*& mar, QLabel*& cu, QLabel*& sc,
                                        QLabel*& sc5, QLabel*& du, const QString& prefix)
{
    auto* group = new QGroupBox(QStringLiteral("Results"), this);
    group->setObjectName(name);

    struct Row {
        QString caption;
        QString subscript;   // set small in the blanks before the closing bracket
        // Refers to the caller's pointer, so the assignment in the loop below fills the page's own
        // member. That works although the rows are const, because the reference itself does not
        // change.
        QLabel*& value;
        QString name;
        QString unit;
    };
    const Row rows[] = {
        {QStringLiteral("Mean Application Rate (MAR)"), QString(), mar, QStringLiteral("MARLab"),
         QStringLiteral("mm/hr")},
        {QStringLiteral("Coefficient of Uniformity (Cu)"), QString(), cu, QStringLiteral("CULab"),
         QStringLiteral("%")},
        {QStringLiteral("Scheduling Coefficient (Sc     )"), QStringLiteral("min"), sc,
         QStringLiteral("SCLab"), QString()},
        {QStringLiteral("Scheduling Coefficient (Sc    ) "), QStringLiteral("5%"), sc5,
         QStringLiteral("SC5Lab"), QString()},
        {QStringLiteral("Distribution Uniformity (DUlq)"), QString(), du, QStringLiteral("DULab"),
         QStringLiteral("%")},
    };
    // Five rows in the group's height; the units, in the subscripts' small face, fit beside the
    // boxes in the group's width.
    constexpr int valueX = 167, valueWidth = 54, valueHeight = 20, pitch = 23;
    // The rows start at 18, 41, 64, 87 and 110; the last box ends at 130, inside the group's
    // height of 140.
    int y = 18;
    for (const Row& row : rows) {
        QLabel* caption = captionLabel(row.caption, group, 6, y + 2);
        if (!row.subscript.isEmpty()) {
            auto* sub = new QLabel(row.subscript, group);
            QFont small = sub->font();
            small.setPixelSize(8);
            sub->setFont(small);
            sub->adjustSize();
            const QFontMetrics metrics(caption->font());
            // The caption's top plus the font's ascent is its baseline. Taking off half the small
            // label's height centres the subscript on that line, and the 1 lowers it slightly.
            placeSubscript(caption, sub, caption->y() + metrics.ascent() - sub->height() / 2 + 1);
            caption->adjustSize();
        }
        row.value = new QLabel(QStringLiteral("0"), group);
        row.value->setObjectName(prefix + row.name);
        row.value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        row.value->setLineWidth(2);
        row.value->setAlignment(Qt::AlignCenter);
        row.value->setGeometry(valueX, y, valueWidth, valueHeight);
        if (!row.unit.isEmpty()) {
            auto* unit = new QLabel(row.unit, group);
            // Cuts the closing "Lab" off the name: "MARLab" on the left side gives
            // "LMARUnitLabel". showUnits() finds the MAR unit by exactly this name.
            unit->setObjectName(prefix + row.name.left(row.name.size() - 3) + QStringLiteral("UnitLabel"));
            QFont small = unit->font();
            small.setPixelSize(8);
            unit->setFont(small);
            // The room left beside the box is 248 - 167 - 54 - 4 = 23 pixels.
            unit->setGeometry(valueX + valueWidth + 2, y, ResultsWidth - valueX - valueWidth - 4, valueHeight);
            unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        y += pitch;
    }
    return group;
}

// Leaves the group without a title; setTargetDepth() writes it, since it names the depth and its
// unit.
QGroupBox* ComparisonPage::buildRunTimes(const QString& prefix, RunTimeFigures*& figures)
{
    auto* group = new QGroupBox(this);
    group->setObjectName(prefix + QStringLiteral("RunTimeGroup"));
    figures = new RunTimeFigures(prefix, RunTimeFigures::Captions::Beside, group);
    figures->setObjectName(prefix + QStringLiteral("RunTimeFigures"));
    figures->move(8, 18);
    // The sides start as the results panel does, with an empty test's figures.
    figures->showFor(core::UniformityResult {});
    return group;
}

// Gathers one side's widgets so that refreshSide(), clearSide() and showUnits() can serve either
// side with the same code. The values are matched to the struct's fields by position, so a field
// added or moved there must be added or moved in both lists.
ComparisonPage::SideControls ComparisonPage::controls(Side side) const
{
    if (side == Side::Left)
        return {LNurseryEdit, LBlockEdit, LDateDTP, LCommentsMemo, LMARLab, LCULab,
                LSCLab,       LSC5Lab,    LDULab,   LRunTimes,     Chart3,  Chart4};
    return {RNurseryEdit, RBlockEdit, RDateDTP, RCommentsMemo, RMARLab, RCULab,
            RSCLab,       RSC5Lab,    RDULab,   RRunTimes,     Chart5,  Chart6};
}

// Puts new content on one side, for a loaded test and for a cleared side alike. The texts and
// series of this side are replaced first; then the parts that depend on both sides, the change map
// and the common scales, are worked out again, which can alter how the other side is drawn.
void ComparisonPage::refreshSide(Side side, const SideData& data)
{
    const SideControls c = controls(side);
    (side == Side::Left ? m_leftUniformity : m_rightUniformity) = data.uniformity;
    c.nursery->setText(data.nursery);
    c.block->setText(data.block);
    // A text longer than its box shows its start, where a name is read from.
    c.nursery->setCursorPosition(0);
    c.block->setCursorPosition(0);
    // Takes the plain date and time and labels them UTC, whatever the value carried before, to
    // match the picker's own setting.
    c.date->setDateTime(QDateTime(data.date.date(), data.date.time(), Qt::UTC));
    c.notes->setPlainText(data.notes.join(QLatin1Char('\n')));
    c.mar->setText(data.mar);
    c.cu->setText(data.cu);
    c.sc->setText(data.scMin);
    c.sc5->setText(data.sc5);
    // These hold the reason why a figure is missing. An empty text removes the tooltip the
    // previous test left.
    c.sc->setToolTip(data.scMinMissing);
    c.sc5->setToolTip(data.sc5Missing);
    c.du->setText(data.duLq);
    // A cleared side has no uniformity result, and its run times are then cleared too.
    if (data.uniformity)
        c.runTimes->showFor(*data.uniformity);
    else
        c.runTimes->clear();

    ContourSeries& contour = c.contour->series();
    SurfaceSeries& surface = c.surface->series();
    contour.clear();
    contour.setIrregularGrid(true);
    surface.clear();
    surface.setIrregularGrid(true);

    Extremes& e = extremes(side);
    // Kept as a number so that showUnits() can write it again in other units without the test.
    e.mar = data.uniformity ? std::optional<double>(data.uniformity->mar) : std::nullopt;
    e.largest = 0.0;
    // A start value that the first lower rate replaces. Rates of 4, 9 and 6 leave largest at 9 and
    // smallest at 4; a side without trays keeps 0 and this start value.
    e.smallest = SmallestRateStart;
    for (std::size_t i = 0; i < data.trays.size(); ++i) {
        const core::TrayPoint& tray = data.trays[i];
        contour.addXYZ(tray.x, tray.rate, tray.z);
        surface.addXYZ(tray.x, tray.rate, tray.z);
        // A missing tray has already joined the grid with the rate the block holds for it, and is
        // marked in addition. Its rate counts towards the extremes below as well. If the list of
        // flags is shorter than the trays, the rest count as caught.
        if (i < data.missing.size() && data.missing[i]) {
            contour.addMissing(tray.x, tray.z);
            surface.addMissing(tray.x, tray.z);
        }
        if (tray.rate > e.largest)
            e.largest = tray.rate;
        if (tray.rate < e.smallest)
            e.smallest = tray.rate;
    }
    const QString description = describeRates(data.trays);
    c.contour->setAccessibleDescription(description);
    c.surface->setAccessibleDescription(description);
    (side == Side::Left ? Chart8 : Chart9)->setAccessibleDescription(description);
    ChangeSide& test = side == Side::Left ? m_leftTest : m_rightTest;
    // updateChangeMap() and alignDistributions() read this copy, so it must be complete before the
    // two calls that follow.
    test = {data.trays, data.traysAcross, data.traysAlong, data.spacingAcross, data.spacingAlong, data.missing};
    updateChangeMap();
    AlignMaximums();
}

void ComparisonPage::setGraphColours(GraphColours colours)
{
    for (ContourChart* contour : {Chart3, Chart5})
        contour->setColours(colours);
    for (SurfaceChart* surface : {Chart4, Chart6})
        surface->setColours(colours);
    ChangeGraph->setColours(colours);
}

// Works the map out from both sides' kept trays and puts the result into words for a screen
// reader: the range of the changes, or the reason why there is no map.
void ComparisonPage::updateChangeMap()
{
    ChangeGraph->setMap(changeMap(m_leftTest, m_rightTest));
    const ChangeMap& map = ChangeGraph->map();
    if (!map.available()) {
        ChangeGraph->setAccessibleDescription(map.reason);
    } else {
        // Both start at 0, so the spoken range includes "no change". Changes of -1.2, 0.4 and 2.5
        // are told as -1.2 to 2.5, but 0.5 and 2 as 0 to 2.
        double drier = 0.0, wetter = 0.0;
        for (const GraphPoint& point : map.points) {
            drier = std::min(drier, point.y);
            wetter = std::max(wetter, point.y);
        }
        const QLocale locale;
        ChangeGraph->setAccessibleDescription(
            tr("From the left test to the right, rates changed by %1 to %2 mm/hr.")
                .arg(locale.toString(drier, 'g', 3), locale.toString(wetter, 'g', 3)));
    }
}

// Empties a side by sending it a SideData without trays or uniformity, with the reason in the
// notes. The scales and the change map are then brought up to date as for a loaded test.
void ComparisonPage::clearSide(Side side, const QString& reason)
{
    SideData empty;
    // refreshSide() hands this to the picker, so it is a real date, although it is not left
    // standing.
    empty.date = QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC);
    empty.notes = QStringList{reason};
    refreshSide(side, empty);
    const SideControls c = controls(side);
    // Has to follow refreshSide(), which would otherwise write the date back.
    c.date->clear();
}

// Gives both sides one scale: the larger of the two maxima and the smaller of the two minima. With
// rates of 3 to 12 on the left and 5 to 18 on the right, both contour graphs run from 3 to 18 and
// both 3-D graphs up to 18. A test loaded on one side can thus change the other's levels, which is
// why all four graphs are repainted.
void ComparisonPage::AlignMaximums()
{
    const double top = m_left.largest < m_right.largest ? m_right.largest : m_left.largest;
    Chart4->view().fixedMaximum = top;
    Chart6->view().fixedMaximum = top;
    const double bottom = m_right.smallest < m_left.smallest ? m_right.smallest : m_left.smallest;
    SetLevels(Chart3->series(), top, bottom);
    SetLevels(Chart5->series(), top, bottom);
    alignDistributions();
    for (QWidget* chart : {static_cast<QWidget*>(Chart3), static_cast<QWidget*>(Chart4),
                           static_cast<QWidget*>(Chart5), static_cast<QWidget*>(Chart6)})
        chart->update();
}

void ComparisonPage::alignDistributions()
{
    const auto distributionOf = [this](const std::optional<core::UniformityResult>& uniformity,
                                       const ChangeSide& test) {
        // A cleared side, or one that has not had a test yet, gives an empty distribution, so the
        // uniformity result is not read below.
        if (!uniformity)
            return core::Distribution{};
        // The side's block gives a missing tray its neighbours' rate for the maps; the
        // distribution counts only the trays that caught, as the figures do.
        std::vector<core::TrayPoint> caught;
        caught.reserve(test.trays.size());
        // The same rule as in refreshSide(): a tray without a flag counts as caught.
        for (std::size_t i = 0; i < test.trays.size(); ++i)
            if (i >= test.missing.size() || !test.missing[i])
                caught.push_back(test.trays[i]);
        // The target depth goes into the distribution, which is why setTargetDepth() has to run
        // this method again.
        return core::distribution(caught, *uniformity, m_targetDepth);
    };
    const core::Distribution left = distributionOf(m_leftUniformity, m_leftTest);
    const core::Distribution right = distributionOf(m_rightUniformity, m_rightTest);
    // One rate axis, one set of bins and one count axis for both, so that the pictures compare.
    const core::DistributionScale scale = core::distributionScale(core::merged(core::rateSpan(left), core::rateSpan(right)));
    const int countTop = DistributionPicture::countTopFor({&left, &right}, scale);
    Chart8->setDistribution(left, scale, countTop);
    Chart9->setDistribution(right, scale, countTop);
}

// Carries a new depth to the places that depend on it: the distributions, the titles of the run
// time groups and the run times. showUnits() also calls it with an unchanged depth, so it must not
// return early for an equal value.
void ComparisonPage::setTargetDepth(int depthMm)
{
    m_targetDepth = depthMm;
    // alignDistributions() draws on the distribution charts directly, so it is left out while
    // there are none.
    if (Chart8)
        alignDistributions();
    const core::Units units = settings::units();
    const QString title = QStringLiteral("Run Time for %1 %2")
                              .arg(unittext::millimetreValue(depthMm, units), unittext::millimetres(units));
    for (QGroupBox* group : {LRunTimeGroup, RRunTimeGroup})
        group->setTitle(title);
    for (RunTimeFigures* figures : {LRunTimes, RRunTimes})
        figures->setDepth(depthMm);
}

// Rewrites what depends on the chosen units. The page does not watch the setting itself, so this
// has to be called after a change of units.
void ComparisonPage::showUnits()
{
    const core::Units units = settings::units();
    for (Side side : {Side::Left, Side::Right}) {
        const QString prefix = side == Side::Left ? QStringLiteral("L") : QStringLiteral("R");
        // The name must stay the one buildResults() puts together, because the label found is used
        // at once.
        findChild<QLabel*>(prefix + QStringLiteral("MARUnitLabel"))->setText(unittext::rate(units));
        // Without a test there is no number to convert, and the text already in the box stays.
        if (const std::optional<double> mar = extremes(side).mar)
            controls(side).mar->setText(unittext::rateValue(*mar, units));
    }
    // The depth is unchanged; the call writes the titles in the new units and passes the depth to
    // the run times again.
    setTargetDepth(m_targetDepth);
}

// Gives 0 for a side that was cleared, as refreshSide() starts from there.
double ComparisonPage::largestRate(Side side) const
{
    return extremes(side).largest;
}

// Gives SmallestRateStart, not a measured rate, for a side that was cleared.
double ComparisonPage::smallestRate(Side side) const
{
    return extremes(side).smallest;
}

void ComparisonPage::TwinGraphsRGClick()
{
    // The contour graphs, id 0, need no line of their own: they lie at the bottom and show once
    // everything above them is hidden. At most one kind of graph covers them at a time.
    const int chosen = twinGraphsButtons->checkedId();
    const bool threeD = chosen == 1;
    Chart4->setVisible(threeD);
    Chart6->setVisible(threeD);
    Chart8->setVisible(chosen == 3);
    Chart9->setVisible(chosen == 3);
    // The change map lies over both sides' graphs; its sides stay as they are beneath it.
    ChangeGraph->setVisible(chosen == 2);
    // The bars turn only the 3-D graphs, so they are disabled while another graph is chosen.
    ElTrackBar2->setEnabled(threeD);
    RotTrackBar2->setEnabled(threeD);
}

void ComparisonPage::RotTrackBar2Change()
{
    Chart4->view().rotation = RotTrackBar2->value();
    Chart6->view().rotation = RotTrackBar2->value();
    Chart4->update();
    Chart6->update();
}

// The perspective is worked out from the elevation, so the two are set together; setting the
// elevation alone would leave the graph with the perspective of the former angle.
void ComparisonPage::ElTrackBar2Change()
{
    const int elevation = ElTrackBar2->value();
    for (SurfaceChart* chart : {Chart4, Chart6}) {
        chart->view().elevation = elevation;
        chart->view().perspective = perspectiveForElevation(elevation);
        chart->update();
    }
}

void ComparisonPage::ResetTwinGraphsSBClick()
{
    ElTrackBar2->setValue(StartElevation);
    RotTrackBar2->setValue(StartRotation);
    // setValue() emits valueChanged only when the value differs. With the bar already at 345
    // nothing would be sent, so this call sets the rotation and repaints both graphs in either
    // case.
    RotTrackBar2Change();
}

// The widths of the graphs are shares of the window's outer width, not of the page's, so that
// width is remembered for later calls of placeControls().
void ComparisonPage::FormResize(int windowOuterWidth)
{
    m_windowWidth = windowOuterWidth;
    placeControls();
}

// The page's own height sets the height of the graphs, so the controls are placed again here even
// if the window's width is unchanged.
void ComparisonPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

// Takes the current width at once, since the filter reports only later resizes. The window must
// stay alive as long as the page uses it, as only a plain reference to it is kept here.
void ComparisonPage::followWindowWidth(QWidget* window)
{
    m_followed = window;
    window->installEventFilter(this);
    FormResize(window->isVisible() ? window->frameGeometry().width() : window->width());
}

// Watches two kinds of object: the followed window, whose width sets the layout, and the two
// contour graphs, whose overlays must keep their size. The event is only observed and still goes
// on to its receiver.
bool ComparisonPage::eventFilter(QObject* watched, QEvent* event)
{
    // The outer width, frame included, when the window system reports one.
    if (watched == m_followed && event->type() == QEvent::Resize)
        FormResize(m_followed->isVisible() ? m_followed->frameGeometry().width() : m_followed->width());
    // Each 3-D graph covers its contour graph whatever sets the contour graph's size.
    if (event->type() == QEvent::Resize) {
        if (watched == Chart3) {
            // rect() starts at 0, 0 in the contour graph's own coordinates, which are the ones its
            // children are placed in; geometry() would shift them by the graph's place on the
            // page.
            Chart4->setGeometry(Chart3->rect());
            Chart8->setGeometry(Chart3->rect());
            placeHeading(Chart3, Label39);
        } else if (watched == Chart5) {
            Chart6->setGeometry(Chart5->rect());
            Chart9->setGeometry(Chart5->rect());
            placeHeading(Chart5, Label40);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ComparisonPage::placeHeading(ContourChart* chart, QLabel* heading)
{
    // Keeps the heading 12 pixels from the right edge: on a graph 460 wide, a heading of 40 starts
    // at 408.
    heading->move(chart->width() - heading->width() - 12, 6);
}

void ComparisonPage::placeControls()
{
    // For a window 1000 wide the graphs are 460 wide and the right side starts at 492. The left
    // graph then spans 8 to 468 and the right one 492 to 952.
    const int chartWidth = static_cast<int>(std::trunc(m_windowWidth * 0.46));
    const int rightLeft = static_cast<int>(std::trunc(m_windowWidth * 0.492));
    // The graphs follow the top and bottom of the page; the rows below them follow its bottom.
    const int chartHeight = std::max(0, height() - ChartTop - BelowCharts);
    // A page 670 high gives graphs of 670 - 224 - 40 = 406, ending at 630. On a very low page the
    // height stops at 0 and does not go negative.
    const int chartBottom = ChartTop + chartHeight;

    GroupBox7->setGeometry(Margin, GroupTop, DetailsWidth, GroupHeight);
    // The left side's groups have fixed widths and end at 8 + 228 + 4 + 248 = 488, just before the
    // right side's start at 492 in a window 1000 wide.
    GroupBox8->setGeometry(Margin + DetailsWidth + GroupGap, GroupTop, ResultsWidth, GroupHeight);
    GroupBox10->setGeometry(rightLeft, GroupTop, DetailsWidth, GroupHeight);
    GroupBox9->setGeometry(rightLeft + DetailsWidth + GroupGap, GroupTop, ResultsWidth, GroupHeight);
    LRunTimeGroup->setGeometry(Margin, RunTimeTop, DetailsWidth + GroupGap + ResultsWidth, RunTimeHeight);
    RRunTimeGroup->setGeometry(rightLeft, RunTimeTop, DetailsWidth + GroupGap + ResultsWidth, RunTimeHeight);

    Chart3->setGeometry(Margin, ChartTop, chartWidth, chartHeight);
    Chart5->setGeometry(rightLeft, ChartTop, chartWidth, chartHeight);
    // Placed from 0, 0 because the parent is the contour graph, not the page.
    Chart4->setGeometry(0, 0, chartWidth, Chart3->height());
    Chart6->setGeometry(0, 0, chartWidth, Chart5->height());
    Chart8->setGeometry(Chart4->geometry());
    Chart9->setGeometry(Chart6->geometry());
    placeHeading(Chart3, Label39);
    placeHeading(Chart5, Label40);

    // Reaches from the left graph's left edge to the right graph's right edge: 492 + 460 - 8 = 944
    // wide in a window 1000 wide.
    ChangeGraph->setGeometry(Margin, ChartTop, rightLeft + chartWidth - Margin, chartHeight);

    // Starts 2 below the graphs and is 34 high, which together fits into the 40 pixels of
    // BelowCharts.
    TwinGraphsRG->setGeometry(Margin, chartBottom + 2, 456, 34);
    RotTrackBar2->setGeometry(rightLeft, chartBottom + 4, chartWidth, BarThickness);
    // Placed from the page's right edge, not from the window's width: on a page 992 wide it starts
    // at 960, clear of the right graph's end at 952.
    ElTrackBar2->setGeometry(width() - BarThickness - 6, ChartTop, BarThickness, chartHeight);
    // Centres the button below the elevation bar, in a square of the bar's thickness: (26 - 19) /
    // 2 gives 3 pixels on the left and at the top.
    ResetTwinGraphsSB->setGeometry(width() - BarThickness - 6 + (BarThickness - ResetSize) / 2,
                                   chartBottom + 4 + (BarThickness - ResetSize) / 2, ResetSize, ResetSize);
}

namespace {

// What a side shows of a test and its evaluation: the details, the notes as the memo holds them,
// the indicator texts as the results panel shows them, MAR and the driest quarter for the run
// times, and the trays.
ComparisonPage::SideData sideData(const core::CatchTest& test, const core::Evaluation& evaluation)
{
    ComparisonPage::SideData data;
    data.nursery = QString::fromStdString(test.nursery);
    data.block = QString::fromStdString(test.block);
    data.date = QDateTime(QDate(test.date.year, test.date.month, test.date.day),
                          QTime(test.date.hour, test.date.minute, test.date.second), Qt::UTC);
    for (const std::string& line : test.notes)
        data.notes << QString::fromStdString(line);
    // Notes that end in an empty note keep their last line break, as on the Normal page.
    if (!test.notes.empty() && test.notes.back().empty())
        data.notes << QString();
    // Uses the units set now, the same ones showUnits() reads for the label beside the MAR box,
    // and the decimal sign of the regional settings.
    const core::IndicatorTexts texts =
        core::indicatorTexts(evaluation.uniformity, QLocale().decimalPoint().toStdString(), settings::units());
    data.mar = QString::fromStdString(texts.mar);
    data.cu = QString::fromStdString(texts.cu);
    data.scMin = QString::fromStdString(texts.scMin);
    data.sc5 = QString::fromStdString(texts.sc5);
    data.scMinMissing = QString::fromStdString(texts.scMinMissing);
    data.sc5Missing = QString::fromStdString(texts.sc5Missing);
    data.duLq = QString::fromStdString(texts.duLq);
    data.uniformity = evaluation.uniformity;
    data.trays = core::interpolatedBlock(evaluation);
    // Runs parallel to the trays: flag i belongs to tray i. A missing tray is recognised by its
    // stored row and column, not by its coordinates or its rate.
    data.missing.reserve(data.trays.size());
    for (const core::TrayPoint& tray : data.trays)
        data.missing.push_back(std::any_of(evaluation.missingTrays.begin(), evaluation.missingTrays.end(),
                                           [&tray](const core::TrayPoint& m) {
                                               return m.storedRow == tray.storedRow && m.column == tray.column;
                                           }));
    data.traysAcross = test.traysAcross;
    data.traysAlong = test.traysAlong;
    data.spacingAcross = test.spacingAcross;
    data.spacingAlong = test.spacingAlong;
    return data;
}

}  // namespace

void ComparisonPage::loadFile(Side side, const QString& fileName)
{
    // A file that was not read whole has a reason in stopped, and only a whole one goes on to have
    // its evaluation read. The test for whole() must therefore come before either is used.
    const OpenedTest opened = openTestFile(fileName);
    if (!opened.read.whole()) {
        // Half a test beside another would read as a test: the side shows nothing but why.
        const QString message = fileErrorText(fileName, *opened.read.stopped);
        emit statusMessage(sideName(side) + message);
        clearSide(side, QStringLiteral("Not shown: ") + message);
        return;
    }
    showTest(side, fileName, opened.read.test, *opened.evaluation, opened.read.ambiguousDate);
}

// The common end of loadFile() and showTests(). The test is taken by value because the reading
// chosen for an ambiguous date is written into it, which leaves the caller's copy as it was.
void ComparisonPage::showTest(Side side, const QString& fileName, core::CatchTest test,
                              const core::Expected<core::Evaluation>& evaluation,
                              const std::optional<DateReadings>& ambiguousDate)
{
    if (ambiguousDate) {
        const std::optional<core::DateTime> date = chooseDateReading(window(), fileName, *ambiguousDate);
        // No reading was chosen: the side keeps the test it showed, and only the status message
        // tells of it.
        if (!date) {
            emit statusMessage(sideName(side) + QStringLiteral("Not opened: ") + shownFileName(fileName));
            return;
        }
        test.date = *date;
    }
    // Sent before the evaluation is looked at, so it tells that the file was opened, not that its
    // figures could be worked out.
    emit statusMessage(sideName(side) + QStringLiteral("Opened ") + shownFileName(fileName));
    // A test whose calculation fails (diameter or duration 0) ends the command here with the
    // general error box: the side keeps what it showed and the scales stay.
    if (!evaluation) {
        showGeneralError(window(), QString::fromStdString(evaluation.error().message));
        return;
    }
    refreshSide(side, sideData(test, *evaluation));
}

namespace {

// Runs the loading of both sides, then tells how each went in one message.
template <class Load>
void bothSides(ComparisonPage& page, Load load)
{
    QStringList said;
    // The page listens to its own signal, so the lambda runs inside the emit and the list is
    // complete when load() returns. Other listeners still get the single messages as well, before
    // the joined one.
    const QMetaObject::Connection heard =
        QObject::connect(&page, &ComparisonPage::statusMessage, &page, [&said](const QString& text) { said << text; });
    load(ComparisonPage::Side::Left);
    // Marks where the left side's messages end. With one message from each side it is 1: the left
    // text is then entry 0 and the right text the last entry.
    const qsizetype left = said.size();
    load(ComparisonPage::Side::Right);
    // The lambda refers to the local list, so it must be gone before this function returns;
    // disconnected here, it does not hear the joined message either.
    QObject::disconnect(heard);
    const QString leftText = left > 0 ? said.at(left - 1) : QString();
    // Without this test a silent right side would repeat the left side's last message.
    const QString rightText = said.size() > left ? said.constLast() : QString();
    emit page.statusMessage(leftText + QStringLiteral("; ") + rightText);
}

}  // namespace

void ComparisonPage::loadFiles(const QString& leftFile, const QString& rightFile)
{
    bothSides(*this, [&](Side side) { loadFile(side, side == Side::Left ? leftFile : rightFile); });
}

// Shows two tests that are already read and evaluated, so no file is opened here. An ambiguous
// date is still asked about, side by side with the path loadFile() takes.
void ComparisonPage::showTests(const FolderTest& left, const FolderTest& right)
{
    bothSides(*this, [&](Side side) {
        const FolderTest& test = side == Side::Left ? left : right;
        showTest(side, test.fileName, test.test, test.evaluation, test.ambiguousDate);
    });
}

// Starts the status texts of a side, so that the two halves joined by bothSides() can be told
// apart.
QString ComparisonPage::sideName(Side side)
{
    return side == Side::Left ? QStringLiteral("Left side: ") : QStringLiteral("Right side: ");
}
