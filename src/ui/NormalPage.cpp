// The Normal page: its controls at design size, how each follows the window's edges, their
// handlers, the snapshot of the test they hold, and the results of Calculate All shown.
#include "NormalPage.h"

#include "ProgramSettings.h"
#include "RegionalForms.h"
#include "Report.h"

#include "Charts.h"
#include "Distribution.h"
#include "DistributionChart.h"
#include "GraphDescription.h"
#include "GraphView.h"
#include "GridKeys.h"
#include "LayoutFont.h"
#include "MemoEdit.h"
#include "RunTimeFigures.h"
#include "UnitTexts.h"
#include "ScalableIcon.h"
#include "SpinEdit.h"
#include "StaleResults.h"
#include "TestDocument.h"
#include "Subscript.h"
#include "TextEdit.h"
#include "VolumeBlock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>

namespace {

// The page size the coordinates below are drawn for (the page of a 1000 x 760 window).
constexpr QSize DesignPage(988, 630);
// The data entry column's part of it, and the most its scroll area may take beside Calculate All.
constexpr QSize DesignLeft(480, 630);
constexpr int LeftRoom = 494;

enum Edge : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };

// A push button with its picture above its caption, as a large command button shows them.
class PictureButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        const QIcon picture = option.icon;
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, option);

        const int side = 32;
        const QFontMetrics metrics(font());
        const int shift = isDown() ? 1 : 0;
        const int top = (height() - side - 4 - metrics.height()) / 2 + shift;
        const QRect pictureRect((width() - side) / 2 + shift, top, side, side);
        picture.paint(&painter, pictureRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        painter.drawItemText(QRect(shift, top + side + 4, width(), metrics.height()),
                             Qt::AlignHCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption,
                             QPalette::ButtonText);
    }
};

// A date field that Tab leaves, as the other fields do (the day, month and year are reached with
// the arrow keys instead of taking three Tabs each way), and that takes a date typed as people
// write it: "6/3/2025", "03.06.2025". A separator moves on to the next part of the date, unless
// the part before it was complete and the field has moved on by itself already.
class DatePicker : public QDateTimeEdit {
public:
    using QDateTimeEdit::QDateTimeEdit;

protected:
    bool event(QEvent* event) override
    {
        const bool tab = event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab
                || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab);
        m_tabbing = tab;
        const bool handled = QDateTimeEdit::event(event);
        m_tabbing = false;
        return handled;
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int section = currentSectionIndex();
        const bool movedOn = m_movedOnAfter == section;
        m_movedOnAfter = -1;
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint()
            && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
        if (movedOn && printable && !typed.at(0).isLetterOrNumber()) {
            event->accept();  // the separator after a part the field completed itself
            return;
        }
        QDateTimeEdit::keyPressEvent(event);
        if (printable && typed.at(0).isDigit() && currentSectionIndex() != section)
            m_movedOnAfter = currentSectionIndex();
    }
    // The date edit moves between its parts through here, on a separator or Ctrl+arrow, and
    // leaves the field when there is no part left; Tab alone leaves it at once.
    bool focusNextPrevChild(bool next) override
    {
        return m_tabbing ? QWidget::focusNextPrevChild(next) : QDateTimeEdit::focusNextPrevChild(next);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        m_movedOnAfter = -1;
        QDateTimeEdit::focusInEvent(event);
    }

private:
    bool m_tabbing = false;
    int m_movedOnAfter = -1;  // the part the field moved on to after a digit completed the one before
};

// The volume a field holds: what it shows once left, so "2.5" being typed is the 3 it becomes.
double heldVolume(const TExtendEdit* field)
{
    return field->TextToValue(field->shownText());
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, QRect geometry,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title, QRect geometry)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    return box;
}

SpinEdit* spinEdit(QWidget* parent, const char* name, int value, QRect geometry)
{
    auto* edit = new SpinEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setValue(value);
    return edit;
}

QFont smallFont(const QFont& base)
{
    QFont font = base;
    font.setFamilies(layoutFamilies());
    font.setPixelSize(8);
    return font;
}

}  // namespace

NormalPage::NormalPage(QWidget* parent) : QWidget(parent)
{
    buildNormalPage();
    // A field reached by the keyboard is scrolled into view, however it was reached.
    connect(qApp, &QApplication::focusChanged, LeftScroll, [this](QWidget*, QWidget* now) {
        if (now && LeftColumn->isAncestorOf(now))
            LeftScroll->ensureWidgetVisible(now, 8, 8);
    });
    m_volumeBlock = new VolumeBlock(ExtendEdit, this);
    m_volumeBlock->setObjectName(QStringLiteral("volumeBlock"));
    m_gridKeys = new GridKeys(ExtendEdit, NumTraysAcrossSE, NumTraysAlongSE, this);
    m_gridKeys->setObjectName(QStringLiteral("gridKeys"));
}

void NormalPage::setGraphColours(GraphColours colours)
{
    Chart1->setColours(colours);
    Chart2->setColours(colours);
}

GraphColours NormalPage::graphColours() const
{
    return Chart1->series().colours();
}

NormalPage::~NormalPage()
{
    // The block follows the fields' changes; it goes before they do.
    delete m_volumeBlock;
    m_volumeBlock = nullptr;
    // Taking the page down moves the focus out of its fields, and a count field corrects its
    // text then; no handler may run on a page that is half gone.
    const QList<QObject*> senders = findChildren<QObject*>();
    for (QObject* sender : senders)
        QObject::disconnect(sender, nullptr, this, nullptr);
}

void NormalPage::buildNormalPage()
{
    QWidget* page = this;
    auto anchor = [this, page](QWidget* widget, unsigned edges) {
        const QWidget* parent = widget->parentWidget();
        m_anchored.push_back({widget, widget->geometry(), parent == page ? DesignPage : parent->size(), edges});
    };

    // The data entry column. At heights where its groups no longer fit it scrolls on its own, while
    // Calculate All, the results and the graph beside it follow the window.
    LeftScroll = new QScrollArea(page);
    LeftScroll->setObjectName(QStringLiteral("LeftScroll"));
    LeftScroll->setFrameShape(QFrame::NoFrame);
    LeftScroll->setFocusPolicy(Qt::NoFocus);  // no stop of its own between the fields
    LeftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LeftScroll->setWidgetResizable(true);
    const int scrollBar = LeftScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    LeftScroll->setGeometry(0, 0, std::min(DesignLeft.width() + scrollBar, LeftRoom), DesignPage.height());
    anchor(LeftScroll, Left | Top | Bottom);
    // Made on the page, so that it is laid out in the window's font from the start.
    LeftColumn = new QWidget(page);
    LeftColumn->setObjectName(QStringLiteral("LeftColumn"));
    LeftColumn->resize(DesignLeft);
    // Lower, the notes would have no line left.
    LeftColumn->setMinimumSize(DesignLeft.width(), DesignLeft.height() - 44);
    QWidget* left = LeftColumn;

    // Details.
    GroupBox4 = group(left, "GroupBox4", QStringLiteral("Details"), QRect(4, 2, 472, 140));
    caption(GroupBox4, "NurseryLabel", QStringLiteral("Nursery"), QRect(10, 20, 50, 21));
    NurseryEdit = new QLineEdit(GroupBox4);
    NurseryEdit->setObjectName(QStringLiteral("NurseryEdit"));
    NurseryEdit->setGeometry(62, 20, 400, 21);
    caption(GroupBox4, "BlockLabel", QStringLiteral("Block"), QRect(10, 44, 50, 21));
    BlockEdit = new QLineEdit(GroupBox4);
    BlockEdit->setObjectName(QStringLiteral("BlockEdit"));
    BlockEdit->setGeometry(62, 44, 200, 21);
    caption(GroupBox4, "DateLabel", QStringLiteral("Date"), QRect(276, 44, 30, 21));
    DateDTP = new DatePicker(GroupBox4);
    DateDTP->setObjectName(QStringLiteral("DateDTP"));
    DateDTP->setGeometry(308, 44, 110, 21);
    DateDTP->setTimeSpec(Qt::UTC);   // a plain calendar value: no daylight-saving gaps
    DateDTP->setDisplayFormat(regional::shortDateFormat());
    DateDTP->setCalendarPopup(true);
    DateDTP->setDateRange(regional::earliestTestDate(), regional::latestTestDate());
    DateDTP->setDateTime(QDateTime(QDate(2005, 4, 12), QTime(0, 0), Qt::UTC));
    caption(GroupBox4, "NotesLabel", QStringLiteral("Notes"), QRect(10, 68, 50, 21));
    CommentsMemo = new MemoEdit(GroupBox4);
    CommentsMemo->setObjectName(QStringLiteral("CommentsMemo"));
    CommentsMemo->setGeometry(62, 68, 400, 64);
    CommentsMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    CommentsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CommentsMemo->setTabChangesFocus(true);
    anchor(GroupBox4, Left | Top | Bottom);
    anchor(CommentsMemo, Left | Top | Bottom);

    // Sampling, Across Bed, Along Bed.
    GroupBox2 = group(left, "GroupBox2", QStringLiteral("Sampling"), QRect(4, 146, 170, 72));
    caption(GroupBox2, "DiameterLabel", QStringLiteral("Tray Diameter "), QRect(8, 21, 76, 21));
    DiameterSE = spinEdit(GroupBox2, "DiameterSE", 170, QRect(86, 21, 52, 21));
    caption(GroupBox2, "DiameterUnitLabel", QStringLiteral("mm"), QRect(142, 21, 24, 21));
    caption(GroupBox2, "RunTimeLabel", QStringLiteral("Test Duration"), QRect(8, 45, 76, 21));
    RunTimeSE = spinEdit(GroupBox2, "RunTimeSE", 16, QRect(86, 45, 52, 21));
    caption(GroupBox2, "RunTimeUnitLabel", QStringLiteral("mins"), QRect(142, 45, 26, 21));
    anchor(GroupBox2, Left | Bottom);

    GroupBox5 = group(left, "GroupBox5", QStringLiteral("Across Bed"), QRect(178, 146, 147, 72));
    caption(GroupBox5, "TraysAcrossLabel", QStringLiteral("No. of Trays"), QRect(8, 21, 66, 21));
    NumTraysAcrossSE = spinEdit(GroupBox5, "NumTraysAcrossSE", 12, QRect(76, 21, 44, 21));
    NumTraysAcrossSE->setLimits(core::MinTrays, core::MaxTrays);
    caption(GroupBox5, "SpacingAcrossLabel", QStringLiteral("Tray Spacing"), QRect(8, 45, 66, 21));
    SpacingAcrossSE = spinEdit(GroupBox5, "SpacingAcrossSE", 100, QRect(76, 45, 44, 21));
    caption(GroupBox5, "SpacingAcrossUnitLabel", QStringLiteral("cm"), QRect(124, 45, 18, 21));
    anchor(GroupBox5, Left | Bottom);

    GroupBox6 = group(left, "GroupBox6", QStringLiteral("Along Bed"), QRect(329, 146, 147, 72));
    caption(GroupBox6, "TraysAlongLabel", QStringLiteral("No. of Trays"), QRect(8, 21, 66, 21));
    NumTraysAlongSE = spinEdit(GroupBox6, "NumTraysAlongSE", 12, QRect(76, 21, 44, 21));
    NumTraysAlongSE->setLimits(core::MinTrays, core::MaxTrays);
    caption(GroupBox6, "SpacingAlongLabel", QStringLiteral("Tray Spacing"), QRect(8, 45, 66, 21));
    SpacingAlongSE = spinEdit(GroupBox6, "SpacingAlongSE", 100, QRect(76, 45, 44, 21));
    caption(GroupBox6, "SpacingAlongUnitLabel", QStringLiteral("cm"), QRect(124, 45, 18, 21));
    anchor(GroupBox6, Left | Bottom);

    // Drip Tray Volumes (ml).
    GroupBox1 = group(left, "GroupBox1", QStringLiteral("Drip Tray Volumes (ml)"), QRect(4, 222, 472, 404));
    const QPoint gridOrigin(68, 58);
    ClearAllBtn = new QPushButton(QStringLiteral("Clear All"), GroupBox1);
    ClearAllBtn->setObjectName(QStringLiteral("ClearAllBtn"));
    ClearAllBtn->setGeometry(8, 20, 60, 22);
    caption(GroupBox1, "GridAcrossLabel", QStringLiteral("Across Bed"),
            QRect(gridOrigin.x(), 22, traygrid::Width, 16), Qt::AlignCenter);
    const int middle = gridOrigin.y() + traygrid::Height / 2;
    caption(GroupBox1, "GridAlongLabel", QStringLiteral("Along"), QRect(10, middle - 15, 36, 15));
    caption(GroupBox1, "GridBedLabel", QStringLiteral("bed"), QRect(10, middle, 36, 15));
    traygrid::build(GroupBox1, gridOrigin, 3, ExtendEdit, GridLabel);
    for (TExtendEdit* field : ExtendEdit)
        connect(field, &TExtendEdit::refused, this, &NormalPage::statusMessage);
    anchor(GroupBox1, Left | Bottom);
    LeftScroll->setWidget(LeftColumn);
    LeftColumn->installEventFilter(this);

    // Calculate All, Graph type, Show Tray Results.., Results.
    ApplyBtn = new PictureButton(tr("&Calculate All"), page);
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    // The keys are the window's (F9, as a spreadsheet recalculates, and Ctrl+Return), so they work
    // from every field; Alt+C is the button's own.
    ApplyBtn->setToolTip(tr("Calculate All (F9 or Ctrl+Return)"));
    ApplyBtn->setIcon(scalableIcon(QStringLiteral(":/icons/calculate.svg")));
    ApplyBtn->setGeometry(496, 8, 104, 92);
    anchor(ApplyBtn, Left | Top | Right);

    GraphTypeRG = group(page, "GraphTypeRG", QStringLiteral("Graph type"), QRect(606, 2, 112, 90));
    graphTypeButtons = new QButtonGroup(GraphTypeRG);
    graphTypeButtons->setObjectName(QStringLiteral("graphTypeButtons"));
    auto* contourItem = new QRadioButton(QStringLiteral("Contour Graph"), GraphTypeRG);
    contourItem->setObjectName(QStringLiteral("ContourGraphItem"));
    contourItem->setGeometry(10, 21, 98, 20);
    auto* surfaceItem = new QRadioButton(QStringLiteral("3-D Graph"), GraphTypeRG);
    surfaceItem->setObjectName(QStringLiteral("SurfaceGraphItem"));
    surfaceItem->setGeometry(10, 43, 98, 20);
    auto* distributionItem = new QRadioButton(tr("Distribution"), GraphTypeRG);
    distributionItem->setObjectName(QStringLiteral("DistributionGraphItem"));
    distributionItem->setGeometry(10, 65, 98, 20);
    graphTypeButtons->addButton(contourItem, 0);
    graphTypeButtons->addButton(surfaceItem, 1);
    graphTypeButtons->addButton(distributionItem, 2);
    surfaceItem->setChecked(true);
    anchor(GraphTypeRG, Top | Right);

    ResultsBtn = new QPushButton(QStringLiteral("Show Tray Results.."), page);
    ResultsBtn->setObjectName(QStringLiteral("ResultsBtn"));
    ResultsBtn->setGeometry(606, 98, 112, 26);
    anchor(ResultsBtn, Top | Right);

    // Beside the results, the trays they leave out; empty while none is missing.
    MissingTraysLab = new QLabel(page);
    MissingTraysLab->setObjectName(QStringLiteral("MissingTraysLab"));
    // Under Calculate All, beside Show Tray Results.., where the graph-type box leaves room.
    MissingTraysLab->setGeometry(496, 102, 104, 30);
    MissingTraysLab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MissingTraysLab->setWordWrap(true);
    anchor(MissingTraysLab, Left | Top | Right);

    GroupBox3 = group(page, "GroupBox3", QStringLiteral("Results"), QRect(722, 2, 262, 132));
    const QFont small = smallFont(font());
    struct Row {
        const char* captionName;
        QString text;
        const char* panelName;
        const char* valueName;
        QLabel** value;
    };
    const Row rows[] = {
        {"LabelMAR", QStringLiteral("Mean Application Rate (MAR)"), "Panel2", "MARLab", &MARLab},
        {"LabelCu", QStringLiteral("Coefficient of Uniformity (CU)"), "Panel3", "CULab", &CULab},
        {"LabelSC1", QStringLiteral("Scheduling Coefficient (SC     )"), "Panel4", "SCLab", &SCLab},
        {"LabelSC2", QStringLiteral("Scheduling Coefficient (SC    ) "), "Panel1", "SC5Lab", &SC5Lab},
        {"LabelDU", QStringLiteral("Distribution Uniformity (DUlq)"), "Panel5", "DULab", &DULab},
    };
    // Five rows in the height that once held four, and a unit beside each box.
    constexpr int rowTop = 18, rowPitch = 22, rowHeight = 20, captionX = 5;
    const char* const units[] = {"mm/hr", "%", nullptr, nullptr, "%"};
    const char* const unitNames[] = {"MARUnitLabel", "CUUnitLabel", nullptr, nullptr, "DUUnitLabel"};
    QLabel* captions[5] = {};
    for (int i = 0; i < 5; ++i) {
        const int y = rowTop + i * rowPitch;
        captions[i] =
            caption(GroupBox3, rows[i].captionName, rows[i].text, QRect(captionX, y, 160, rowHeight));
        auto* panel = new QFrame(GroupBox3);
        panel->setObjectName(QLatin1String(rows[i].panelName));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(2);
        panel->setAutoFillBackground(true);
        panel->setBackgroundRole(QPalette::Base);
        panel->setGeometry(165, y, 58, rowHeight);
        auto* value = new QLabel(QStringLiteral("0"), panel);
        value->setObjectName(QLatin1String(rows[i].valueName));
        value->setGeometry(panel->contentsRect());
        value->setAlignment(Qt::AlignCenter);
        *rows[i].value = value;
        if (units[i])
            caption(GroupBox3, unitNames[i], QLatin1String(units[i]), QRect(224, y, 34, rowHeight));
    }
    // The subscripts sit in the blanks left for them in the two scheduling captions.
    auto* minSubscript = caption(GroupBox3, "Label25", QStringLiteral("min"), QRect(0, 0, 22, 10));
    auto* fifthSubscript = caption(GroupBox3, "Label26", QStringLiteral("5%"), QRect(0, 0, 22, 10));
    minSubscript->setFont(small);
    fifthSubscript->setFont(small);
    placeSubscript(captions[2], minSubscript, rowTop + 2 * rowPitch + 9);
    placeSubscript(captions[3], fifthSubscript, rowTop + 3 * rowPitch + 9);
    anchor(GroupBox3, Top | Right);

    // Run Time: the target depth, then the minutes and the extra water for it, each caption above
    // its box, and under them the bed's share left under the depth, DUlh and CV, in a strip
    // between the results and the graph.
    RunTimeGroup = group(page, "RunTimeGroup", QStringLiteral("Run Time"), QRect(496, 136, 488, 104));
    // Wide enough for a depth in inches ("0.39") beside the step buttons.
    constexpr int stripLeft = 10, stripTop = 18, depthWidth = 48, unitGap = 3, unitWidth = 22;
    constexpr int boxTop = stripTop + RunTimeFigures::BoxTop;
    auto* depthCaption = caption(RunTimeGroup, "TargetDepthLabel", QStringLiteral("Target depth"),
                                 QRect(stripLeft, stripTop, 80, RunTimeFigures::CaptionHeight));
    // What a nursery test can be: a typed value past it is a slip of the keyboard.
    DiameterSE->setLargest(1000, tr("A tray diameter is at most 1000 mm"));
    RunTimeSE->setLargest(1440, tr("A test runs at most 24 hours (1440 minutes)"));
    SpacingAcrossSE->setLargest(5000, tr("A tray spacing is at most 50 m (5000 cm)"));
    SpacingAlongSE->setLargest(5000, tr("A tray spacing is at most 50 m (5000 cm)"));
    for (SpinEdit* sampling : {DiameterSE, RunTimeSE, SpacingAcrossSE, SpacingAlongSE})
        connect(sampling, &SpinEdit::refused, this, &NormalPage::statusMessage);
    TargetDepthSE = spinEdit(RunTimeGroup, "TargetDepthSE", core::DefaultTargetDepth,
                             QRect(stripLeft, boxTop, depthWidth, RunTimeFigures::BoxHeight));
    TargetDepthSE->setLimits(core::MinTargetDepth, core::MaxTargetDepth);
    TargetDepthSE->setToolTip(
        QStringLiteral("The depth of water, in whole mm from 1 to 99, that the run times are for"));
    caption(RunTimeGroup, "TargetDepthUnitLabel", QStringLiteral("mm"),
            QRect(stripLeft + depthWidth + unitGap, boxTop, unitWidth, RunTimeFigures::BoxHeight));
    const int depthColumn =
        std::max(QFontMetrics(depthCaption->font()).horizontalAdvance(depthCaption->text()) + 2, depthWidth + unitGap + unitWidth);
    // The setting a little apart from the figures worked out for it.
    m_runTimes = new RunTimeFigures(QString(), RunTimeFigures::Captions::Above, RunTimeGroup);
    m_runTimes->setObjectName(QStringLiteral("RunTimeFigures"));
    m_runTimes->move(stripLeft + depthColumn + 2 * RunTimeFigures::ColumnGap, stripTop);
    m_runTimes->showFor(core::UniformityResult{});
    anchor(RunTimeGroup, Left | Top | Right);

    // The graph area.
    Chart1 = new ContourChart(ContourSeries::Palette::NormalPage, page);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(496, 244, 460, 356);
    Chart1->setFocusPolicy(Qt::NoFocus);
    // The drawing writes the heading over its legend itself (on screen and on paper alike), so
    // the label only keeps the name and place; showing it too would print "mm/hr" twice.
    auto* heading =
        caption(Chart1, "Label38", QStringLiteral("mm/hr"), QRect(Chart1->width() - 56, 6, 44, 14));
    heading->hide();
    Chart2 = new SurfaceChart(page);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    Chart2->setGeometry(Chart1->geometry());
    Chart2->setFocusPolicy(Qt::NoFocus);
    Chart2->raise();
    anchor(Chart1, Left | Top | Right | Bottom);
    anchor(heading, Top | Right);
    anchor(Chart2, Left | Top | Right | Bottom);

    RotTrackBar = new QSlider(Qt::Horizontal, page);
    RotTrackBar->setObjectName(QStringLiteral("RotTrackBar"));
    RotTrackBar->setGeometry(496, 602, 460, 24);
    ElTrackBar = new QSlider(Qt::Vertical, page);
    ElTrackBar->setObjectName(QStringLiteral("ElTrackBar"));
    ElTrackBar->setGeometry(958, Chart1->y(), 26, Chart1->height());
    // A vertical track bar has its lowest position at the top.
    ElTrackBar->setInvertedAppearance(true);
    ElTrackBar->setInvertedControls(true);
    for (QSlider* bar : {RotTrackBar, ElTrackBar}) {
        bar->setRange(270, 360);
        bar->setSingleStep(1);
        bar->setPageStep(2);
        bar->setTickPosition(QSlider::NoTicks);
        bar->setToolTip(QStringLiteral("Rotate"));
        bar->setCursor(Qt::PointingHandCursor);
    }
    RotTrackBar->setValue(345);
    ElTrackBar->setValue(310);
    anchor(RotTrackBar, Left | Right | Bottom);
    anchor(ElTrackBar, Top | Right | Bottom);

    ResetSB = new QToolButton(page);
    ResetSB->setObjectName(QStringLiteral("ResetSB"));
    ResetSB->setIcon(scalableIcon(QStringLiteral(":/icons/reset.svg")));
    ResetSB->setIconSize(QSize(15, 15));
    ResetSB->setAutoRaise(true);
    // Reachable with Tab like the bars it resets: the keyboard has no other way to it.
    ResetSB->setFocusPolicy(Qt::TabFocus);
    ResetSB->setGeometry(961, 604, 19, 19);
    anchor(ResetSB, Right | Bottom);

    // Keyboard order: Details, grid, Calculate All, Graph type, Across, Along, Sampling, target depth,
    // bars, Tray Results.
    std::vector<QWidget*> chain{NurseryEdit, BlockEdit, DateDTP, CommentsMemo};
    chain.insert(chain.end(), ExtendEdit.begin(), ExtendEdit.end());
    chain.insert(chain.end(),
                 {ClearAllBtn, ApplyBtn, surfaceItem, contourItem, distributionItem, NumTraysAcrossSE, SpacingAcrossSE,
                  NumTraysAlongSE, SpacingAlongSE, DiameterSE, RunTimeSE, TargetDepthSE, RotTrackBar,
                  ElTrackBar, ResetSB, ResultsBtn});
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // Tab enters "Graph type" at the chosen item, as a radio group does; Qt tabs to the first
    // item of an exclusive group in the chain and skips the others, so the chosen one goes first.
    connect(graphTypeButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked)
            return;
        QAbstractButton* chosen = graphTypeButtons->checkedButton();
        QWidget* last = ApplyBtn;
        QWidget::setTabOrder(last, chosen);
        last = chosen;
        for (QAbstractButton* other : graphTypeButtons->buttons())
            if (other != chosen) {
                QWidget::setTabOrder(last, other);
                last = other;
            }
        QWidget::setTabOrder(last, NumTraysAcrossSE);
    });

    nameControls();

    // Handlers, connected only now so that building the page runs none of them.
    connect(ClearAllBtn, &QPushButton::clicked, this, &NormalPage::ClearAllBtnClick);
    connect(ApplyBtn, &QPushButton::clicked, this, &NormalPage::calculateRequested);
    connect(ResultsBtn, &QPushButton::clicked, this, &NormalPage::trayResultsRequested);
    connect(graphTypeButtons, &QButtonGroup::idClicked, this, &NormalPage::GraphTypeRGClick);
    connect(RotTrackBar, &QSlider::valueChanged, this, &NormalPage::RotTrackBarChange);
    connect(ElTrackBar, &QSlider::valueChanged, this, &NormalPage::ElTrackBarChange);
    connect(ResetSB, &QToolButton::clicked, this, &NormalPage::ResetSBClick);
    connect(TargetDepthSE, &SpinEdit::changed, this, &NormalPage::TargetDepthSEChange);
    connect(TargetDepthSE, &SpinEdit::editingFinished, this, &NormalPage::TargetDepthSEExit);
}

void NormalPage::nameControls()
{
    // What a screen reader says for each control, without the neighbours a sighted user reads
    // beside it: the group titles alone would name every tray "Drip Tray Volumes (ml)".
    for (int k = 1; k <= core::TrayFieldCount; ++k)
        ExtendEdit[std::size_t(k - 1)]->setAccessibleName(tr("Tray %1 volume, millilitres").arg(trayName(k)));
    NurseryEdit->setAccessibleName(tr("Nursery"));
    BlockEdit->setAccessibleName(tr("Block"));
    DateDTP->setAccessibleName(tr("Test date"));
    CommentsMemo->setAccessibleName(tr("Notes"));
    DiameterSE->setAccessibleName(tr("Tray diameter, millimetres"));
    RunTimeSE->setAccessibleName(tr("Test duration, minutes"));
    NumTraysAcrossSE->setAccessibleName(tr("Number of trays across the bed"));
    SpacingAcrossSE->setAccessibleName(tr("Tray spacing across the bed, centimetres"));
    NumTraysAlongSE->setAccessibleName(tr("Number of trays along the bed"));
    SpacingAlongSE->setAccessibleName(tr("Tray spacing along the bed, centimetres"));
    TargetDepthSE->setAccessibleName(tr("Target depth for the run times, millimetres"));
    ClearAllBtn->setAccessibleName(tr("Clear all tray volumes"));
    ApplyBtn->setAccessibleName(tr("Calculate All"));
    ApplyBtn->setAccessibleDescription(tr("Works out the results from the volumes (F9 or Ctrl+Return)"));
    ResultsBtn->setAccessibleName(tr("Show Tray Results"));
    graphTypeButtons->button(0)->setAccessibleName(tr("Contour graph"));
    graphTypeButtons->button(1)->setAccessibleName(tr("3-D graph"));
    graphTypeButtons->button(2)->setAccessibleName(tr("Distribution graph"));
    // The reader announces a bar's value with its name: the angle in degrees.
    RotTrackBar->setAccessibleName(tr("Rotation of the 3-D graph, degrees"));
    ElTrackBar->setAccessibleName(tr("Elevation of the 3-D graph, degrees"));
    ResetSB->setAccessibleName(tr("Reset the 3-D view"));
    ResetSB->setToolTip(tr("Reset the 3-D view"));
    Chart1->setAccessibleName(tr("Contour graph of the application rates"));
    Chart2->setAccessibleName(tr("3-D graph of the application rates"));
    describeResults();
}

void NormalPage::describeResults()
{
    const core::Evaluation* evaluation = m_document ? &m_document->evaluation() : nullptr;
    const QString why = SCLab->toolTip();
    const auto say = [](QLabel* value, const QString& what, const QString& reason) {
        // "–" is no number: the reader says why instead.
        const QString shown = value->text();
        value->setAccessibleName(shown == QString::fromStdString(core::MissingFigureText)
                                     ? tr("%1: not computed. %2").arg(what, reason)
                                     : tr("%1: %2").arg(what, shown));
    };
    say(MARLab, tr("Mean Application Rate, millimetres per hour"), why);
    say(CULab, tr("Coefficient of Uniformity, percent"), why);
    say(SCLab, tr("Scheduling Coefficient, minimum"), why);
    say(SC5Lab, tr("Scheduling Coefficient, 5 percent"), SC5Lab->toolTip());
    say(DULab, tr("Distribution Uniformity of the low quarter, percent"), why);
    const QString description = describeRates(evaluation ? evaluation->trays : std::vector<core::TrayPoint>{});
    Chart1->setAccessibleDescription(description);
    Chart2->setAccessibleDescription(description);
    if (Chart7)
        Chart7->setAccessibleDescription(description);
}

void NormalPage::setDocument(TestDocument* document)
{
    m_document = document;
    m_volumeBlock->setDocument(document);
    // The notes are kept as paragraphs; a file holds them as the box wraps them.
    document->setNoteWrapper([this](const std::vector<std::string>&) {
        std::vector<std::string> lines;
        for (const QString& line : displayedNoteLines())
            lines.push_back(line.toStdString());
        return lines;
    });
    // The results panel keeps its "0"s and the graphs stay empty until something is calculated.
    showTest();
    m_stale = makeStaleMark();
    m_stale->setDocument(document);
    connect(document, &TestDocument::changed, this, &NormalPage::showTest);
    connect(document, &TestDocument::resultsChanged, this, &NormalPage::showResults);
    connectEdits();
    showUnits();
}

void NormalPage::connectEdits()
{
    using Sampling = TestDocument::Sampling;
    const std::pair<SpinEdit*, Sampling> sampling[] = {
        {DiameterSE, Sampling::Diameter},         {RunTimeSE, Sampling::RunTime},
        {NumTraysAcrossSE, Sampling::TraysAcross}, {SpacingAcrossSE, Sampling::SpacingAcross},
        {NumTraysAlongSE, Sampling::TraysAlong},   {SpacingAlongSE, Sampling::SpacingAlong},
    };
    for (const auto& [spin, which] : sampling) {
        connect(spin, &SpinEdit::changed, this, [this, spin = spin, which = which] {
            m_document->setSampling(which, spin->value());
        });
        connect(spin, &SpinEdit::editingFinished, m_document, &TestDocument::endTyping);
    }
    connect(NurseryEdit, &QLineEdit::textChanged, m_document, &TestDocument::setNursery);
    connect(BlockEdit, &QLineEdit::textChanged, m_document, &TestDocument::setBlock);
    connect(DateDTP, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& when) {
        m_document->setDate({when.date().year(), when.date().month(), when.date().day(), when.time().hour(),
                             when.time().minute(), when.time().second()});
    });
    connect(CommentsMemo, &QPlainTextEdit::textChanged, this, [this] { m_document->setNotes(memoNotes()); });
    for (QWidget* field : std::initializer_list<QWidget*>{NurseryEdit, BlockEdit, DateDTP, CommentsMemo})
        field->installEventFilter(this);
    for (int k = 0; k < core::TrayFieldCount; ++k) {
        TExtendEdit* field = ExtendEdit[std::size_t(k)];
        connect(field, &QLineEdit::textChanged, this, [this, field, k] { m_document->setVolume(k, heldVolume(field)); });
    }
}

void NormalPage::showTest()
{
    const core::CatchTest& test = m_document->test();
    auto quietly = [](QObject* control, auto write) {
        const QSignalBlocker quiet(control);
        write();
    };
    if (const QString nursery = QString::fromStdString(test.nursery); NurseryEdit->text() != nursery)
        quietly(NurseryEdit, [&] { NurseryEdit->setText(nursery); });
    if (const QString block = QString::fromStdString(test.block); BlockEdit->text() != block)
        quietly(BlockEdit, [&] { BlockEdit->setText(block); });
    const QDateTime date(QDate(test.date.year, test.date.month, test.date.day),
                         QTime(test.date.hour, test.date.minute, test.date.second), Qt::UTC);
    if (DateDTP->dateTime() != date)
        quietly(DateDTP, [&] { DateDTP->setDateTime(date); });
    if (memoNotes() != test.notes)
        quietly(CommentsMemo, [&] { setNotes(test.notes); });
    const std::pair<SpinEdit*, int> sampling[] = {
        {DiameterSE, test.diameter},         {RunTimeSE, test.runTime},
        {NumTraysAcrossSE, test.traysAcross}, {SpacingAcrossSE, test.spacingAcross},
        {NumTraysAlongSE, test.traysAlong},   {SpacingAlongSE, test.spacingAlong},
    };
    for (const auto& [spin, value] : sampling)
        if (spin->value() != value)
            quietly(spin, [&] { spin->setValue(value); });
    for (int k = 0; k < core::TrayFieldCount; ++k) {
        TExtendEdit* field = ExtendEdit[std::size_t(k)];
        if (heldVolume(field) != test.volumes[std::size_t(k)])
            quietly(field, [&] { field->setValue(test.volumes[std::size_t(k)]); });
        field->setMarkedMissing(test.missing[std::size_t(k)]);
    }
    if (graphTypeIndex() != test.graphType)
        quietly(graphTypeButtons, [&] { setGraphTypeIndex(test.graphType); });
    if (m_graphShown != test.graphType)
        showGraphType();
    if (m_gridCounts != QPoint(test.traysAcross, test.traysAlong))
        applyGridRule();
}

void NormalPage::applyGridRule()
{
    // At 4 or less (a count still being typed) the grid keeps its arrangement; 13 and more
    // show every row or column, as 12 does.
    m_gridCounts = QPoint(traysAcross(), traysAlong());
    if (traysAlong() <= 4 || traysAcross() <= 4)
        return;
    // Hidden while the 288 fields change, so it is drawn once at the end.
    GroupBox1->setVisible(false);
    EnableAll();
    DisableAlong();
    DisableAcross();
    GroupBox1->setVisible(true);
}

bool NormalPage::eventFilter(QObject* watched, QEvent* event)
{
    // The scroll area sizes the data entry column; its groups follow.
    if (watched == LeftColumn && event->type() == QEvent::Resize)
        layoutNormalPage();
    // Typing into a field is one step of the history until the field is left.
    if (event->type() == QEvent::FocusOut && m_document && watched != LeftColumn)
        m_document->endTyping();
    return QWidget::eventFilter(watched, event);
}

void NormalPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutNormalPage();
}

void NormalPage::layoutNormalPage()
{
    // Each control keeps its distances to the edges it follows, as it had them at design size;
    // the list holds parents before their children, so a child sees its parent's new size.
    for (const Anchored& item : m_anchored) {
        const QSize grown = item.widget->parentWidget()->size() - item.designParent;
        QRect r = item.design;
        if (item.edges & Right) {
            if (item.edges & Left)
                r.setWidth(std::max(0, r.width() + grown.width()));
            else
                r.moveLeft(r.left() + grown.width());
        }
        if (item.edges & Bottom) {
            if (item.edges & Top)
                r.setHeight(std::max(0, r.height() + grown.height()));
            else
                r.moveTop(r.top() + grown.height());
        }
        item.widget->setGeometry(r);
    }
    // The distribution graph, made later, takes the contour graph's place.
    if (Chart7)
        Chart7->setGeometry(Chart1->geometry());
}

void NormalPage::EnableAll()
{
    traygrid::enableAll(ExtendEdit, GridLabel);
}

void NormalPage::DisableAlong()
{
    traygrid::disableAlong(ExtendEdit, GridLabel, NumTraysAlongSE->value());
}

void NormalPage::DisableAcross()
{
    traygrid::disableAcross(ExtendEdit, GridLabel, NumTraysAcrossSE->value());
}

int NormalPage::traysAcross() const
{
    return NumTraysAcrossSE->value();
}

int NormalPage::traysAlong() const
{
    return NumTraysAlongSE->value();
}

int NormalPage::targetDepth() const
{
    return m_runTimes->depth();
}

void NormalPage::setTargetDepth(int depthMm)
{
    const QSignalBlocker quiet(TargetDepthSE);
    TargetDepthSE->setValue(depthMm);
    m_runTimes->setDepth(TargetDepthSE->value());
    showDistribution();
}

void NormalPage::showUnits()
{
    const core::Units units = settings::units();
    for (const char* name : {"DiameterUnitLabel", "TargetDepthUnitLabel"})
        findChild<QLabel*>(QLatin1String(name))->setText(unittext::millimetres(units));
    for (const char* name : {"SpacingAcrossUnitLabel", "SpacingAlongUnitLabel"})
        findChild<QLabel*>(QLatin1String(name))->setText(unittext::centimetres(units));
    findChild<QLabel*>(QStringLiteral("MARUnitLabel"))->setText(unittext::rate(units));
    // The fields keep their values: only how they are shown changes, so nothing is edited.
    unittext::showMillimetres(*DiameterSE, units);
    unittext::showMillimetres(*TargetDepthSE, units);
    unittext::showCentimetres(*SpacingAcrossSE, units);
    unittext::showCentimetres(*SpacingAlongSE, units);
    TargetDepthSE->setToolTip(units == core::Units::UsCustomary
            ? tr("The depth of water, in inches, that the run times are for (kept in whole mm)")
            : QStringLiteral("The depth of water, in whole mm from 1 to 99, that the run times are for"));
    m_runTimes->setDepth(targetDepth());
    if (m_document)
        showResults();
}

void NormalPage::TargetDepthSEChange()
{
    // A depth still being typed (empty, or 0 on the way to 05) keeps the figures of the last one.
    const bool whole = TargetDepthSE->holdsNumber();
    const int depth = TargetDepthSE->value();
    if (!whole || depth < core::MinTargetDepth || depth > core::MaxTargetDepth || depth == targetDepth())
        return;
    // Not a value of the test: the figures follow at once from the last calculation, and no
    // Calculate All runs.
    m_runTimes->setDepth(depth);
    showDistribution();
    emit targetDepthChanged(depth);
}

void NormalPage::TargetDepthSEExit()
{
    // Left without a whole depth in it: the field shows the depth the figures are for.
    TargetDepthSE->setValue(targetDepth());
}

void NormalPage::ClearAllBtnClick()
{
    // One click wipes a whole test: it is a step that Undo takes back.
    m_document->setVolumes({}, tr("Clear All"));
}

int NormalPage::graphTypeIndex() const
{
    return graphTypeButtons->checkedId();
}

void NormalPage::setGraphTypeIndex(int index)
{
    if (QAbstractButton* item = graphTypeButtons->button(index)) {
        item->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot uncheck its checked button by itself.
    graphTypeButtons->setExclusive(false);
    for (QAbstractButton* item : graphTypeButtons->buttons())
        item->setChecked(false);
    graphTypeButtons->setExclusive(true);
}

void NormalPage::GraphTypeRGClick()
{
    m_document->setGraphType(graphTypeIndex());
}

void NormalPage::showGraphType()
{
    m_graphShown = graphTypeIndex();
    // Any type but contour and distribution is the 3-D graph, as a file of another reader may hold.
    const bool distribution = m_graphShown == 2;
    const bool surface = m_graphShown != 0 && !distribution;
    Chart2->setVisible(surface);
    ElTrackBar->setEnabled(surface);
    RotTrackBar->setEnabled(surface);
    if (distribution) {
        prepareDistributionChart();
        Chart7->show();
        Chart7->raise();
    } else if (Chart7) {
        Chart7->hide();
    }
}

void NormalPage::prepareDistributionChart()
{
    // Not before the window's first paint, which need not wait for Qt Charts.
    if (Chart7)
        return;
    Chart7 = new DistributionChart(Chart1->parentWidget());
    Chart7->setObjectName(QStringLiteral("Chart7"));
    Chart7->setAccessibleName(tr("Distribution of the application rates"));
    Chart7->setAccessibleDescription(Chart1->accessibleDescription());
    Chart7->setGeometry(Chart1->geometry());
    Chart7->hide();
    if (m_stale)
        m_stale->addGraph(Chart7);
    showDistribution();
}

void NormalPage::showDistribution()
{
    if (!Chart7)
        return;
    const core::Distribution distribution = shownDistribution();
    const core::DistributionScale scale = core::distributionScale(core::rateSpan(distribution));
    Chart7->setDistribution(distribution, scale, DistributionPicture::countTopFor({&distribution}, scale));
}

core::Distribution NormalPage::shownDistribution() const
{
    return core::distribution(shownEvaluation(), targetDepth());
}

void NormalPage::RotTrackBarChange()
{
    Chart2->view().rotation = RotTrackBar->value();
    Chart2->refresh();
}

void NormalPage::ElTrackBarChange()
{
    View3D& view = Chart2->view();
    view.elevation = ElTrackBar->value();
    view.perspective = perspectiveForElevation(view.elevation);
    Chart2->refresh();
}

void NormalPage::ResetSBClick()
{
    // Each bar runs its handler only when its position really changes, so the perspective
    // follows the elevation bar only if that bar moves here.
    ElTrackBar->setValue(310);
    RotTrackBar->setValue(345);
    RotTrackBarChange();
}

namespace {

QString shownText(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

void NormalPage::showResults()
{
    const core::Evaluation& evaluation = m_document->evaluation();
    // The graphs take the trays in walk order: the surface as they come, the contour once the
    // extremes are known.
    // Missing trays take their neighbours' rate there and are marked where they stood.
    const std::vector<core::TrayPoint> trays = core::interpolatedBlock(evaluation);
    const core::UniformityResult& result = evaluation.uniformity;
    SurfaceSeries& surface = Chart2->series();
    surface.clear();
    surface.setIrregularGrid(true);
    for (const core::TrayPoint& tray : trays)
        surface.addXYZ(tray.x, tray.rate, tray.z);
    for (const core::TrayPoint& tray : evaluation.missingTrays)
        surface.addMissing(tray.x, tray.z);

    ContourSeries& contour = Chart1->series();
    contour.clear();
    contour.setIrregularGrid(true);
    SetLevels(contour, result.highest, result.lowest);
    for (const core::TrayPoint& tray : trays)
        contour.addXYZ(tray.x, tray.rate, tray.z);
    for (const core::TrayPoint& tray : evaluation.missingTrays)
        contour.addMissing(tray.x, tray.z);
    Chart1->refresh();
    Chart2->refresh();
    showDistribution();

    m_runTimes->showFor(result);

    const core::IndicatorTexts texts =
        core::indicatorTexts(result, QLocale().decimalPoint().toStdString(), settings::units());
    MARLab->setText(shownText(texts.mar));
    CULab->setText(shownText(texts.cu));
    SCLab->setText(shownText(texts.scMin));
    SC5Lab->setText(shownText(texts.sc5));
    SCLab->setToolTip(shownText(texts.scMinMissing));
    SC5Lab->setToolTip(shownText(texts.sc5Missing));
    DULab->setText(shownText(texts.duLq));
    const int missing = int(evaluation.missingTrays.size());
    MissingTraysLab->setText(missing == 0   ? QString()
                             : missing == 1 ? tr("1 tray missing")
                                            : tr("%1 trays missing").arg(missing));
    MissingTraysLab->setToolTip(missing == 0 ? QString()
                                             : tr("Left out of MAR, CU, SC, DUlq and the run times: "
                                                  "a missing tray measured nothing"));
    describeResults();
}

const core::Evaluation& NormalPage::shownEvaluation() const
{
    return m_document->evaluation();
}

StaleResults* NormalPage::makeStaleMark()
{
    auto* stale = new StaleResults(this);
    stale->setObjectName(QStringLiteral("staleResults"));
    for (QLabel* result : {MARLab, CULab, SCLab, SC5Lab, DULab, MissingTraysLab})
        stale->addResultText(result);
    for (QLabel* figure : m_runTimes->valueLabels())
        stale->addResultText(figure);
    stale->addGraph(Chart1);
    stale->addGraph(Chart2);
    return stale;
}

core::RunTimes NormalPage::shownRunTimes() const
{
    return core::runTimes(shownEvaluation().uniformity, targetDepth());
}

NormalPage::ShownIndicators NormalPage::shownIndicators() const
{
    return {MARLab->text(), CULab->text(), SCLab->text(), SC5Lab->text(), DULab->text()};
}

QStringList NormalPage::displayedNoteLines() const
{
    QStringList lines;
    const QTextDocument* document = CommentsMemo->document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QString text = block.text();
        const QTextLayout* lineLayout = block.layout();
        if (!lineLayout || lineLayout->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < lineLayout->lineCount(); ++i) {
            const QTextLine line = lineLayout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    // Notes that end in a line break show an empty last line, which is not a note.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList NormalPage::noteParagraphs() const
{
    return CommentsMemo->toPlainText().split(QLatin1Char('\n'));
}

std::vector<std::string> NormalPage::memoNotes() const
{
    std::vector<std::string> notes;
    for (const QString& paragraph : noteParagraphs())
        notes.push_back(paragraph.toStdString());
    // A last line break leaves an empty last line, which is not a note (see setNotes); an empty
    // box holds none.
    if (!notes.empty() && notes.back().empty())
        notes.pop_back();
    return notes;
}

QFont NormalPage::notesFont() const
{
    return CommentsMemo->font();
}

void NormalPage::setNotes(const std::vector<std::string>& lines)
{
    CommentsMemo->clear();
    // Each note its own paragraph, empty ones included (appendPlainText would merge a leading
    // empty note into the next one).
    QTextCursor cursor(CommentsMemo->document());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(QString::fromStdString(lines[i]));
    }
    // Notes that end in an empty note end in a line break and one empty paragraph more: the box
    // would otherwise look like notes ending in a line break, whose last empty line is no note,
    // and the next save would drop the note.
    if (!lines.empty() && lines.back().empty())
        cursor.insertBlock();
}

ReportContent NormalPage::reportContent() const
{
    const core::CatchTest test = m_document->testForFile();
    ReportContent content;
    content.nursery = QString::fromStdString(test.nursery);
    content.block = QString::fromStdString(test.block);
    content.date = QDate(test.date.year, test.date.month, test.date.day);
    const ShownIndicators shown = shownIndicators();
    content.mar = shown.mar;
    content.cu = shown.cu;
    content.scMin = shown.scMin;
    content.sc5 = shown.sc5;
    content.duLq = shown.duLq;
    const core::IndicatorTexts spread =
        core::indicatorTexts(shownEvaluation().uniformity, QLocale().decimalPoint().toStdString());
    content.duLh = QString::fromStdString(spread.duLh);
    content.cv = QString::fromStdString(spread.cv);
    content.diameter = test.diameter;
    content.runTime = test.runTime;
    content.traysAcross = test.traysAcross;
    content.spacingAcross = test.spacingAcross;
    content.traysAlong = test.traysAlong;
    content.spacingAlong = test.spacingAlong;
    for (const std::string& line : test.notes)
        content.noteLines << QString::fromStdString(line);
    content.runTimes = shownRunTimes();
    content.trays = core::traysInGridOrder(shownEvaluation());
    content.graphCaption = Chart1->accessibleDescription();
    content.units = settings::units();
    return content;
}
