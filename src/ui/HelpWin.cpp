// The help window: topic list, title strip, one page of text per topic and
// the tray layout picture, all built from plain labels at start-up.
#include "HelpWin.h"

#include "LayoutFont.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int ListLeft = 12;
constexpr int PanelTop = 16;
constexpr int ListSize = 129;
constexpr int ItemHeight = 13;
constexpr int WindowFontPixels = 11;
constexpr int BackLeft = ListLeft + ListSize + 14;
constexpr int BackWidth = 609;
constexpr int BackHeight = 504;
constexpr int StripHeight = 41;
constexpr int ImageWidth = 296;
constexpr int ImageHeight = 321;

QFont sansFont(int pixelSize)
{
    return layoutFont(pixelSize);
}

QFont titleFont()
{
    return layoutFont(19);
}

// ---------------------------------------------------------------------------
// Tray layout picture

// A filled arrowhead with its tip at `tip`, pointing along `dir` (unit vector).
void arrowHead(QPainter& p, QPointF tip, QPointF dir, double size)
{
    const QPointF normal(-dir.y(), dir.x());
    const QPointF base = tip - dir * size;
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(base + normal * (size * 0.45));
    path.lineTo(base - normal * (size * 0.45));
    path.closeSubpath();
    p.fillPath(path, p.pen().color());
}

// A line with an arrowhead at both ends, as on a measured drawing.
void dimensionLine(QPainter& p, QPointF from, QPointF to, double head)
{
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF dir = d / len;
    p.drawLine(from + dir * (head * 0.5), to - dir * (head * 0.5));
    arrowHead(p, to, dir, head);
    arrowHead(p, from, -dir, head);
}

void drawTrayLayout(QPainter& p)
{
    constexpr int cols = 6;
    constexpr int rows = 6;
    constexpr double spacing = 29;
    constexpr double radius = 10;
    constexpr double firstX = 64;
    constexpr double firstY = 94;
    constexpr double bedLeft = 46;
    constexpr double bedTop = 50;
    constexpr double bedRight = ImageWidth - 4;
    auto cx = [&](int c) { return firstX + spacing * c; };
    auto cy = [&](int r) { return firstY + spacing * r; };

    const QColor ink(40, 40, 40);
    const QColor bed(196, 196, 196);
    const QColor bedEdge(130, 130, 130);

    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, ImageWidth, ImageHeight), Qt::white);

    // The bed fades out at the bottom: it goes on beyond the part drawn.
    QLinearGradient fade(0, bedTop, 0, ImageHeight);
    fade.setColorAt(0.0, bed);
    fade.setColorAt(0.78, bed);
    fade.setColorAt(1.0, Qt::white);
    p.fillRect(QRectF(bedLeft, bedTop, bedRight - bedLeft, ImageHeight - bedTop), fade);
    QLinearGradient edgeFade(0, bedTop, 0, ImageHeight);
    edgeFade.setColorAt(0.0, bedEdge);
    edgeFade.setColorAt(0.78, bedEdge);
    edgeFade.setColorAt(1.0, Qt::white);
    p.setPen(QPen(QBrush(edgeFade), 1));
    p.drawLine(QPointF(bedLeft, ImageHeight), QPointF(bedLeft, bedTop));
    p.drawLine(QPointF(bedLeft, bedTop), QPointF(bedRight, bedTop));
    p.drawLine(QPointF(bedRight, bedTop), QPointF(bedRight, ImageHeight));

    // Trays: white saucers with a rim.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QPointF centre(cx(c), cy(r));
            p.setPen(QPen(QColor(90, 90, 90), 1.2));
            p.setBrush(Qt::white);
            p.drawEllipse(centre, radius, radius);
            p.setPen(QPen(QColor(200, 200, 200), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(centre, radius - 3, radius - 3);
        }
    }
    // Dots below the last row: the grid may go on along the bed.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    for (int c = 0; c < cols; ++c)
        for (int k = 0; k < 3; ++k)
            p.drawEllipse(QPointF(cx(c), cy(rows - 1) + 22 + 10 * k), 1.6, 1.6);
    p.setBrush(Qt::NoBrush);

    QFont labelFont = sansFont(11);
    QFont boldFont = labelFont;
    boldFont.setBold(true);
    QFont smallFont = sansFont(10);
    p.setPen(QPen(ink, 1));

    // "Across Bed" with its arrow over the column numbers.
    p.setFont(boldFont);
    p.drawText(QRectF(cx(0) - 10, 2, cx(cols - 1) - cx(0) + 20, 16), Qt::AlignCenter,
               QStringLiteral("Across Bed"));
    p.drawLine(QPointF(cx(0) - 6, 24), QPointF(cx(cols - 1) + 2, 24));
    arrowHead(p, QPointF(cx(cols - 1) + 10, 24), QPointF(1, 0), 8);
    p.setFont(labelFont);
    for (int c = 0; c < cols; ++c)
        p.drawText(QRectF(cx(c) - 10, 29, 20, 16), Qt::AlignCenter, QString::number(c + 1));

    // "Along Bed" with its arrow, pointing down the bed, beside the row letters.
    const double alongMid = (cy(0) + cy(rows - 1)) / 2;
    p.save();
    p.translate(11, alongMid);
    p.rotate(90);
    p.setFont(boldFont);
    p.drawText(QRectF(-50, -8, 100, 16), Qt::AlignCenter, QStringLiteral("Along Bed"));
    p.restore();
    p.drawLine(QPointF(25, cy(0) - 10), QPointF(25, cy(rows - 1) + 32));
    arrowHead(p, QPointF(25, cy(rows - 1) + 40), QPointF(0, 1), 8);
    p.setFont(labelFont);
    for (int r = 0; r < rows; ++r)
        p.drawText(QRectF(30, cy(r) - 8, 14, 16), Qt::AlignCenter, QString(QChar(char16_t(u'a' + r))));

    // Measurements: both spacings run from centre to centre, so the helper
    // lines start at the tray centres, which get a small cross.
    const QPen helper(QColor(60, 60, 60), 0.8, Qt::DashLine);
    auto centreMark = [&](QPointF c) {
        p.setPen(QPen(ink, 1));
        p.drawLine(c + QPointF(-2.5, 0), c + QPointF(2.5, 0));
        p.drawLine(c + QPointF(0, -2.5), c + QPointF(0, 2.5));
    };
    p.setFont(smallFont);

    // Spacing across, over the first two trays of row a.
    const double acrossY = bedTop + 14;
    p.setPen(helper);
    p.drawLine(QPointF(cx(0), acrossY - 5), QPointF(cx(0), cy(0)));
    p.drawLine(QPointF(cx(1), acrossY - 5), QPointF(cx(1), cy(0)));
    centreMark(QPointF(cx(0), cy(0)));
    centreMark(QPointF(cx(1), cy(0)));
    p.setPen(QPen(ink, 1));
    dimensionLine(p, QPointF(cx(0), acrossY), QPointF(cx(1), acrossY), 6);
    p.drawText(QRectF(cx(1) + 6, acrossY - 7, 130, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Spacing across (cm)"));

    // Spacing along, beside the last two rows of the last column.
    const double alongX = cx(cols - 1) + radius + 10;
    p.setPen(helper);
    p.drawLine(QPointF(cx(cols - 1), cy(0)), QPointF(alongX + 5, cy(0)));
    p.drawLine(QPointF(cx(cols - 1), cy(1)), QPointF(alongX + 5, cy(1)));
    centreMark(QPointF(cx(cols - 1), cy(0)));
    centreMark(QPointF(cx(cols - 1), cy(1)));
    p.setPen(QPen(ink, 1));
    dimensionLine(p, QPointF(alongX, cy(0)), QPointF(alongX, cy(1)), 6);
    p.drawText(QRectF(alongX + 4, (cy(0) + cy(1)) / 2 - 20, bedRight - alongX - 4, 40),
               Qt::AlignCenter, QStringLiteral("Spacing\nalong\n(cm)"));

    // Tray diameter, rim to rim across the last tray of row d.
    const int diaRow = 3;
    const QPointF dia(cx(cols - 1), cy(diaRow));
    dimensionLine(p, dia - QPointF(radius, 0), dia + QPointF(radius, 0), 5);
    p.drawLine(dia + QPointF(radius, 0), dia + QPointF(radius + 8, 0));
    p.drawText(QRectF(alongX + 4, cy(diaRow) - 20, bedRight - alongX - 4, 40), Qt::AlignCenter,
               QStringLiteral("Tray\ndiameter\n(mm)"));
}

class TrayLayoutPicture final : public QWidget {
public:
    explicit TrayLayoutPicture(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(ImageWidth, ImageHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Drawn only when the topic is shown, so start-up does not pay for it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        drawTrayLayout(p);
    }
};

// ---------------------------------------------------------------------------
// Topic list

// Single selection without the Ctrl+click that would leave nothing selected:
// an empty selection would show the last topic.
class TopicList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override
    {
        auto flags = QListWidget::selectionCommand(index, event);
        if (index.isValid() && selectionModel()->isSelected(index)
            && (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
            return QItemSelectionModel::NoUpdate;
        return flags;
    }
};

// ---------------------------------------------------------------------------
// Topic texts

struct Block {
    enum Kind { Para, Heading, Step };
    Kind kind;
    QString text;
};

struct Topic {
    QString name;
    std::vector<Block> blocks;
};

Block para(const char16_t* text) { return {Block::Para, QString::fromUtf16(text)}; }
Block heading(const char16_t* text) { return {Block::Heading, QString::fromUtf16(text)}; }
Block step(const char16_t* text) { return {Block::Step, QString::fromUtf16(text)}; }

std::vector<Topic> topics()
{
    return {
        {QStringLiteral("Overview"),
         {
             para(u"Welcome to Cordale Traywise Help. Click on the topics to the left to display."),
             para(u"Cordale Traywise helps you improve the way your irrigation water is spread "
                  u"over a nursery bed. It works from measurements you take by hand: collection "
                  u"trays are set out at regular intervals under the irrigation, the system is run, "
                  u"and the water caught in each tray is measured."),
             para(u"Enter the details of a test and save it as a file that you can load again at "
                  u"any time. Calculate All then shows graphs, a table of tray results and five key "
                  u"indicators of how efficiently and how evenly the water is applied: MAR, CU, "
                  u"SCmin, SC5% and DUlq."),
             para(u"Once the graphs have shown you the uneven areas and you have made changes to "
                  u"the system, test again and use the Comparison sheet to see how much the "
                  u"distribution has improved."),
         }},
        {QStringLiteral("Taking measurements"),
         {
             para(u"Put out a good number of collection dishes, such as pot saucers, in a regular "
                  u"grid on the bed, run the system for a set time and then measure the water "
                  u"caught in each dish. Step by step:"),
             step(u"Choose an area of cropping bed that is representative of the block, empty or "
                  u"cleared of plants. It should reach across the whole cropped width of the bed and "
                  u"along it for at least one full space between sprinklers."),
             step(u"Run the system briefly to check for blocked or faulty nozzles and to make sure "
                  u"the pressure is right. Test on a reasonably calm day. You may like to test again "
                  u"on a breezy day to see how much the distribution suffers from wind."),
             step(u"Space the containers evenly, preferably at the same distance across and down "
                  u"the bed, and note the spacing. For a reliable result, use at least 25-30 "
                  u"containers with at least 5 each way. All the containers must be of identical "
                  u"diameter over 100mm. Record the diameter to the nearest mm. Pot saucers 20mm deep "
                  u"or more are fine. Keep the containers level, and weigh them down with a stone "
                  u"when it is windy. Place some at the margins, such as the bed edge and any dry "
                  u"corners, and some where the bed is likely to be wettest, where the sprinklers "
                  u"overlap."),
             step(u"Run the irrigation long enough to collect an amount that is easy to measure, "
                  u"eg 5-15mm of irrigation. Note the times you start and stop, and do not let any "
                  u"container overflow. The software takes run times in whole minutes."),
             step(u"Measure the water in each container with a measuring cylinder and funnel. "
                  u"Record the values in an order that follows the layout, or on a separate sheet "
                  u"for recording the measurements. Instead of measuring, you can weigh each "
                  u"container on portable scales capable of reading to 1g, as 1g of water is "
                  u"equivalent to 1ml. Put scales that are not waterproof in a polythene bag, tare "
                  u"them with an empty container, and take out any stones before weighing."),
             step(u"Record the date, the bed number and the sprinkler type, with notes on the wind, "
                  u"the way the bed faces and the pressure settings."),
             step(u"You are now ready to enter the data and process the results."),
         }},
        {QStringLiteral("Drip Tray layout"),
         {
             para(u"The picture shows a bed seen from above with a grid of trays on it. The columns "
                  u"across the bed are numbered 1, 2, 3 and so on, and the rows along the bed are "
                  u"lettered a, b, c and so on, just as on the tray grid of the Normal view. The "
                  u"dots show that the grid may go on further."),
             para(u"Measure both spacings from the centre of one tray to the centre of the next, "
                  u"not between the edges of the trays."),
             para(u"Choose a representative section along the bed for your test. The bed itself "
                  u"may well reach beyond the edges of the area you sample."),
             para(u"Where possible, use the same spacing across and along the bed."),
             para(u"Use a separate recording sheet, so that all the relevant information is "
                  u"written down."),
         }},
        {QStringLiteral("Entering data"),
         {
             para(u"Enter the data on the left-hand side of the Normal view. The nursery and block "
                  u"name, the date and the notes are optional, but it is a good idea to fill them "
                  u"in so that you can tell your tests apart later. All the other fields are "
                  u"required."),
             heading(u"Sampling"),
             para(u"Enter the tray diameter in mm and the test duration in whole minutes."),
             heading(u"Across Bed and Along Bed"),
             para(u"Enter the number of trays (5 to 12 each way) and the tray spacing in cm, "
                  u"measured from the centre of one tray to the centre of the next. Preferably use "
                  u"the same spacing both ways."),
             heading(u"Drip Tray Volumes (ml)"),
             para(u"Type the volume caught in each tray into its box, in whole millilitres. The "
                  u"columns are numbered across the bed and the rows lettered along it. The grid "
                  u"shows as many boxes as the numbers of trays you have entered. Clear All sets "
                  u"every box back to 0, removing the values of an earlier test."),
             para(u"When everything is entered, save the file and then click Calculate All."),
         }},
        {QStringLiteral("Displaying results"),
         {
             para(u"Calculate All performs all the calculations and redraws the graphs. Changing the "
                  u"tray diameter, the test duration, a number of trays, a spacing or the graph type "
                  u"recalculates by itself, but typing tray volumes does not: click Calculate All "
                  u"when you have entered them."),
             para(u"Until you do, the results belong to the volumes as they were: they are shown "
                  u"greyed, the graph and the Tray Results window say that they are out of date, and "
                  u"the status bar reads \u201cResults are out of date: press Calculate All\u201d."),
             para(u"The Results box at the top right shows the Mean Application Rate (MAR, in "
                  u"mm/hr), the Coefficient of Uniformity (CU, in %), two Scheduling Coefficients "
                  u"(SCmin and SC5%) and the low-quarter Distribution Uniformity (DUlq, in %). The "
                  u"graphs and the Tray Results window help you find where the problems are."),
             heading(u"Graphs"),
             para(u"Choose one of two graphs under Graph type. In both, green shades show higher, "
                  u"blue average and red lower application rates."),
             para(u"The Contour Graph draws lines of equal application rate over the bed, like the "
                  u"contour lines of a map. The key at the right gives the value of each line in "
                  u"mm/hr."),
             para(u"The 3-D Graph is a surface that rises higher where the application rate is "
                  u"higher. Turn and tilt it with the sliders below it and to its right; the arrowed "
                  u"button in the corner where they meet puts it back to a standard view. Each "
                  u"square of the surface is determined by the trays at its four corners."),
             heading(u"Tray Results"),
             para(u"Show Tray Results.. opens a window with the application rate of every tray in "
                  u"mm/hr. It closes when you move to the Comparison view."),
             para(u"A thick frame and a tinted box mark the trays of the low quarter, the driest "
                  u"quarter of the bed from which DUlq is worked out."),
         }},
        {QStringLiteral("Interpreting results"),
         {
             para(u"Five values assess how well your irrigation system performs. Use the graphs and "
                  u"the Tray Results window to find the areas that need improving, and the "
                  u"Comparison panel to follow your progress over time."),
             heading(u"Mean Application Rate (MAR)"),
             para(u"MAR is the average application rate over the sampled area, in mm/hr. It should "
                  u"match the application rate you are aiming for. It is recommended that MAR be "
                  u"kept below 15 mm/hr to avoid excessive run-through."),
             heading(u"Coefficient of Uniformity (CU)"),
             para(u"CU describes how evenly the water is spread over the whole area, in percent: "
                  u"100% would be perfectly even. It is recommended that this be kept above 85%. "
                  u"With care, even overhead sprinkler systems can reach 95% in calm conditions."),
             heading(u"Distribution Uniformity (DUlq)"),
             para(u"DUlq compares the driest part of the bed with the whole, in percent. It takes "
                  u"the low quarter: the quarter of the sampled area that caught the least water "
                  u"(with 25 trays, the 6 driest trays and a quarter of the 7th). Its mean "
                  u"application rate, divided by MAR, gives DUlq; 100% would be perfectly even."),
             para(u"Where CU weighs every tray's distance from the mean, DUlq looks only at the dry "
                  u"side, where plants suffer first. It is the uniformity figure the irrigation "
                  u"industry commonly uses, so it lets you set your beds beside published figures "
                  u"and the audits of irrigation consultants."),
             heading(u"Scheduling Coefficients (SCmin and SC5%)"),
             para(u"A Scheduling Coefficient compares the lowest application rate with the mean. It "
                  u"tells you how much longer you would have to irrigate to bring the driest areas "
                  u"up to the mean: an SC of 1.3 means 30% longer."),
             para(u"SCmin is based on the single lowest tray and SC5% on the 5th percentile, the "
                  u"rate below which the driest 5% of the trays lie. SCmin is therefore the harsher "
                  u"measure: one very low tray gives a high SCmin. Both SC values should not exceed "
                  u"1.5."),
         }},
        {QStringLiteral("Saving data files"),
         {
             para(u"Each test is saved as a Traywise file with the *.cuf extension. You can keep "
                  u"the files wherever you like, but it helps to keep them all together in one "
                  u"folder of your choice."),
             para(u"To save the test that is loaded, click Save on the tool bar or choose Save.. "
                  u"from the File menu, and give the file a name. Open loads a saved file. The "
                  u"Comparison view loads files with its own Load File buttons."),
             para(u"Tip: if you often enter similar data, save a blank template file with the "
                  u"details, sampling values and layout filled in. Open it to start the next test, "
                  u"and save it under a new name. This saves typing the same values again."),
         }},
        {QStringLiteral("Comparing results"),
         {
             para(u"The Comparison page shows two data files at once, side by side. Click the Load "
                  u"File button on either side to choose a file with the standard open dialog. Each "
                  u"test is shown on its own side of the page with its details, its results and its "
                  u"graph. Both sides are drawn on the same scales: the contour graphs share their "
                  u"levels, so colours and heights compare directly there; the 3-D graphs share the "
                  u"height of the rate axis, but each surface takes its colours from its own range "
                  u"of rates, so on them only the heights compare."),
             para(u"The tests shown here are for viewing only, not for editing. The notes field is "
                  u"small, but you can scroll through it."),
             para(u"When you enter the Comparison view, you are asked whether to save the file you "
                  u"are editing on the Normal page first: loading tests for comparison goes through "
                  u"the Normal page, and changes that are not saved would be lost."),
             para(u"When in this view, only a screen print is available."),
             para(u"Click Normal to return to the page for a single file."),
         }},
        {QStringLiteral("Printing"),
         {
             para(u"There are two kinds of print: a picture of the screen (Print Screen) and a "
                  u"one-page report (Print Report). Both are on the File menu and on the tool "
                  u"bar. In the Comparison view only Print Screen is available."),
             para(u"The report lists the details, the results, the sampling layout and the notes of "
                  u"the test on the Normal page, with the selected graph below them."),
             para(u"Choose colour or black and white in the print dialog. Contour graphs are unclear "
                  u"in greyscale, so print them in colour if you can. To keep a print as a file, for "
                  u"example to send it by e-mail, choose printing to a PDF file in the print "
                  u"dialog."),
             para(u"If a particular printer gives you trouble, updating its printer driver is the "
                  u"best remedy."),
         }},
    };
}

QLabel* textLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Lays out a topic's blocks into `column`, in the font of its page;
// consecutive steps share one grid so that their numbers line up.
void addBlocks(QVBoxLayout* column, const std::vector<Block>& blocks)
{
    QGridLayout* steps = nullptr;
    int stepNumber = 0;
    for (const Block& block : blocks) {
        if (block.kind != Block::Step)
            steps = nullptr;
        switch (block.kind) {
        case Block::Para:
            column->addWidget(textLabel(block.text));
            break;
        case Block::Heading: {
            QLabel* label = textLabel(block.text);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            column->addSpacing(4);
            column->addWidget(label);
            break;
        }
        case Block::Step: {
            if (!steps) {
                steps = new QGridLayout;
                steps->setContentsMargins(8, 0, 0, 0);
                steps->setHorizontalSpacing(8);
                steps->setVerticalSpacing(8);
                steps->setColumnStretch(1, 1);
                column->addLayout(steps);
            }
            ++stepNumber;
            const int row = steps->rowCount();
            // Numbered steps stand in the window's font, smaller than the topic's paragraphs.
            QLabel* number = textLabel(QString::number(stepNumber) + u'.');
            number->setWordWrap(false);
            number->setAlignment(Qt::AlignRight | Qt::AlignTop);
            number->setFont(sansFont(WindowFontPixels));
            steps->addWidget(number, row, 0);
            QLabel* text = textLabel(block.text);
            text->setFont(sansFont(WindowFontPixels));
            steps->addWidget(text, row, 1);
            break;
        }
        }
    }
}

} // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Cordale Traywise Help"));
    setFixedSize(779, 553);
    setFont(sansFont(WindowFontPixels));
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    const std::vector<Topic> allTopics = topics();

    ListBox1 = new TopicList(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(ListLeft, PanelTop, ListSize, ListSize);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const Topic& topic : allTopics) {
        auto* item = new QListWidgetItem(topic.name, ListBox1);
        item->setSizeHint(QSize(ListSize - 4, ItemHeight));
    }
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &THelpWindow::ListBox1Click);

    BackPanel = new QFrame(this);
    BackPanel->setObjectName(QStringLiteral("BackPanel"));
    BackPanel->setGeometry(BackLeft, PanelTop, BackWidth, BackHeight);
    BackPanel->setFrameShape(QFrame::NoFrame);
    BackPanel->setAutoFillBackground(true);
    QPalette white = BackPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    BackPanel->setPalette(white);

    TopPanel = new QFrame(BackPanel);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setGeometry(0, 0, BackWidth, StripHeight);
    TopPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    TopPanel->setLineWidth(1);
    TopPanel->setAutoFillBackground(true);
    QPalette silver = TopPanel->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    silver.setColor(QPalette::WindowText, QColor(128, 128, 128));
    TopPanel->setPalette(silver);

    TopicLabel = new QLabel(QStringLiteral("Overview"), TopPanel);
    TopicLabel->setObjectName(QStringLiteral("TopicLabel"));
    TopicLabel->setFont(titleFont());
    QPalette blue = TopicLabel->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    TopicLabel->setPalette(blue);
    TopicLabel->setGeometry(14, 1, BackWidth - 28, StripHeight - 2);
    TopicLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const QColor pageColour = palette().color(QPalette::Base);
    const QFont body = sansFont(13);
    for (int i = 0; i < TopicCount; ++i) {
        auto* panel = new QWidget(BackPanel);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setGeometry(0, StripHeight, BackWidth, BackHeight - StripHeight);
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, pageColour);
        panel->setPalette(pal);

        // A long topic scrolls instead of being cut off at the bottom.
        auto* scroll = new QScrollArea(panel);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* page = new QWidget;
        page->setAutoFillBackground(true);
        page->setPalette(pal);
        page->setFont(body);
        auto* column = new QVBoxLayout;
        column->setSpacing(10);
        if (i == 2) {
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(16, 16, 20, 16);
            row->setSpacing(20);
            Image1 = new TrayLayoutPicture(page);
            Image1->setObjectName(QStringLiteral("Image1"));
            row->addWidget(Image1, 0, Qt::AlignTop);
            row->addLayout(column, 1);
        } else {
            column->setContentsMargins(20, 16, 24, 16);
            page->setLayout(column);
        }
        // Into the scroll area before the texts: set the other way round, the scroll area lays out
        // and wraps every paragraph of all nine topics at once, which held up the first paint of
        // the main window. Now the layout waits until a topic is shown.
        scroll->setWidget(page);
        addBlocks(column, allTopics[i].blocks);
        column->addStretch(1);

        auto* fill = new QVBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(scroll);
        panel->setVisible(i == 0);
        Panels[i] = panel;
    }
}

void THelpWindow::Invisiblise()
{
    for (QWidget* panel : Panels)
        panel->hide();
}

void THelpWindow::ListBox1Click()
{
    int index = TopicCount - 1;
    for (int i = 0; i < TopicCount - 1; ++i) {
        if (ListBox1->item(i)->isSelected()) {
            index = i;
            break;
        }
    }
    Invisiblise();
    TopicLabel->setText(ListBox1->item(index)->text());
    Panels[index]->show();
}

void THelpWindow::setCentreOn(QWidget* mainWindow)
{
    m_centreOn = mainWindow;
}

void THelpWindow::showOver(QWidget* mainWindow)
{
    setCentreOn(mainWindow);
    show();
    raise();
    activateWindow();
}

void THelpWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        centreOverTarget();
    QWidget::setVisible(visible);
}

void THelpWindow::centreOverTarget()
{
    QWidget* target = m_centreOn ? m_centreOn.data() : parentWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        target = target->window();
    if (!target || target == this || !target->isVisible())
        return;

    // Client areas rather than frames: before the first show the frame is not
    // known yet, and both windows carry the same title bar.
    QRect client = geometry();
    client.moveCenter(target->geometry().center());
    // Keep the window on the screen when the main window is near an edge.
    if (QScreen* screen = target->screen()) {
        const QRect avail = screen->availableGeometry();
        client.moveLeft(std::max(avail.left(), std::min(client.left(), avail.right() - client.width() + 1)));
        client.moveTop(std::max(avail.top(), std::min(client.top(), avail.bottom() - client.height() + 1)));
    }
    setGeometry(client);
}
