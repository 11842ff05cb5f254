// The Tray Results window.
#include "ResultsDialog.h"

#include "GraphDescription.h"
#include "TestDocument.h"

#include "NumberText.h"
#include "TextEdit.h"
#include "WindowPlacement.h"

#include <algorithm>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

namespace {

// Thick frames drawn in the gaps around the marked fields, beneath the fields, so that the
// marking does not rest on colour alone.
class LowQuarterFrames : public QWidget {
public:
    // Keeps references to the dialog's fields and flags, not copies: a repaint reads their present
    // state, and both arrays must outlive this widget.
    LowQuarterFrames(QWidget* parent, const traygrid::Fields& fields,
                     const std::array<bool, core::TrayFieldCount>& marked)
        : QWidget(parent), m_fields(fields), m_marked(marked)
    {
        setObjectName(QStringLiteral("LowQuarterFrames"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::WindowText));
        for (int k = 0; k < core::TrayFieldCount; ++k) {
            const TExtendEdit* field = m_fields[k];
            if (!m_marked[k] || !field->isVisible())
                continue;
            // Field positions are relative to the group box, so this widget's own offset is taken
            // off before the rectangle grows by 4 pixels a side. With the widget at (2, 16), a
            // field at (40, 38) becomes (38, 22) and its frame starts at (34, 18).
            const QRect outer = field->geometry().translated(-pos()).adjusted(-FrameGap - FrameWidth,
                                                                             -FrameGap - FrameWidth,
                                                                             FrameGap + FrameWidth,
                                                                             FrameGap + FrameWidth);
            const QRect inner = outer.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
            // Four filled bars leave the middle unpainted. The upper and lower bars take the full
            // width and the side bars only the inner height, so the corners are not drawn twice.
            // QRect::bottom() and right() name the last pixel inside, hence the + 1.
            painter.drawRect(outer.left(), outer.top(), outer.width(), FrameWidth);
            painter.drawRect(outer.left(), inner.bottom() + 1, outer.width(), FrameWidth);
            painter.drawRect(outer.left(), inner.top(), FrameWidth, inner.height());
            painter.drawRect(inner.right() + 1, inner.top(), FrameWidth, inner.height());
        }
    }

private:
    // The gap between fields is 8 pixels: a 3-pixel frame one pixel clear of the field leaves
    // neighbouring frames apart.
    static constexpr int FrameWidth = 3;
    static constexpr int FrameGap = 1;
    const traygrid::Fields& m_fields;
    const std::array<bool, core::TrayFieldCount>& m_marked;
};

// The marked fields' tint: a quarter of the selection colour over the field colour, so the
// digits keep the contrast the palette gives them, light or dark.
QColor lowQuarterTint(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor mark = palette.color(QPalette::Active, QPalette::Highlight);
    // Adding 2 before dividing by 4 rounds to the nearest: from 255 towards 2 gives 769 / 4 = 192,
    // where plain truncation would give 191.
    const auto mix = [](int from, int to) { return (3 * from + to + 2) / 4; };
    return QColor(mix(base.red(), mark.red()), mix(base.green(), mark.green()), mix(base.blue(), mark.blue()));
}

}  // namespace

TResultsDlg::TResultsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ResultsDlg"));
    setWindowTitle(QStringLiteral("Tray Results"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Not modal, so the main window can be worked in while the rates stay in view above it.
    setModal(false);
    setFixedSize(452, 433);

    GroupBox1 = new QGroupBox(QStringLiteral("Application Rate (mm/hr)"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(6, 4, 440, 388);
    // The grid centred in the group, the row letters to its left.
    traygrid::build(GroupBox1, QPoint(40, 38), 0, ExtendEdit, GridLabel);
    // The rates are results: read and copied, never typed over (nothing reads them back, and a
    // changed one would stand beside the figures it no longer matches).
    for (TExtendEdit* field : ExtendEdit)
        field->setReadOnly(true);
    // All flags are still false, so each field gets its plain name. This first pass is needed
    // because markLowQuarter() renames only the fields whose flag changes.
    for (int k = 0; k < core::TrayFieldCount; ++k)
        nameRate(k);
    // The frames of the low quarter reach into the gap left of column "1": the row letters stand
    // clear of them.
    for (int i = 12; i < 24; ++i)
        GridLabel[i]->move(GridLabel[i]->x() - 6, GridLabel[i]->y());
    m_frames = new LowQuarterFrames(GroupBox1, ExtendEdit, m_lowQuarter);
    // paintEvent() subtracts this offset through pos(), so the area can be changed here alone.
    m_frames->setGeometry(GroupBox1->rect().adjusted(2, 16, -2, -2));
    // Created after the fields, this widget would otherwise lie on top of them.
    m_frames->lower();

    LowQuarterKey = new QLabel(QStringLiteral("Framed: the driest quarter of the bed (low quarter)"), this);
    LowQuarterKey->setObjectName(QStringLiteral("LowQuarterKey"));
    LowQuarterKey->setGeometry(8, 395, 352, 16);
    OutOfDateNotice = new QLabel(QStringLiteral("Out of date: press Calculate All"), this);
    OutOfDateNotice->setObjectName(QStringLiteral("OutOfDateNotice"));
    OutOfDateNotice->setGeometry(8, 413, 352, 16);
    QFont bold = OutOfDateNotice->font();
    bold.setBold(true);
    OutOfDateNotice->setFont(bold);
    OutOfDateNotice->hide();

    OKBtn = new QPushButton(QStringLiteral("Hide"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(366, 400, 80, 26);
    OKBtn->setAccessibleName(tr("Hide Tray Results"));
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TResultsDlg::OKBtnClick);
}

// Moves the window only when it is hidden, so one already open stays where the user put it and
// just comes to the front.
void TResultsDlg::showCentredOn(const QWidget* window)
{
    if (!isVisible() && window) {
        if (windowPositionsHonoured()) {
            const QRect frame = window->frameGeometry();
            // Half the size is taken off the centre: for 452 by 433, a centre at (800, 500) puts
            // the corner at (574, 284).
            move(frame.center() - QPoint(width() / 2, height() / 2));
        }
        entrustPlacement(this, window);
    }
    show();
    raise();
    activateWindow();
}

// Writes hidden fields too, so that a tray brought into view later by showActiveBlock() already
// holds its rate.
void TResultsDlg::showRates(const std::array<double, core::TrayFieldCount>& rates,
                            const std::array<bool, core::TrayFieldCount>& lowQuarter)
{
    for (int k = 0; k < core::TrayFieldCount; ++k)
        ExtendEdit[k]->setValue(core::roundHalfEven(rates[k]));
    markLowQuarter(lowQuarter);
}

// Sets the mark on every field, true or false, so a tray that is no longer missing loses its dash.
void TResultsDlg::markMissing(const std::array<bool, core::TrayFieldCount>& missing)
{
    for (int k = 0; k < core::TrayFieldCount; ++k)
        ExtendEdit[k]->setMarkedMissing(missing[std::size_t(k)]);
}

void TResultsDlg::showActiveBlock(int traysAcross, int traysAlong)
{
    // Everything is enabled first because the two calls below only take trays away; without it a
    // block that grew would keep its former limits.
    traygrid::enableAll(ExtendEdit, GridLabel);
    traygrid::disableAlong(ExtendEdit, GridLabel, traysAlong);
    traygrid::disableAcross(ExtendEdit, GridLabel, traysAcross);
}

void TResultsDlg::markLowQuarter(const std::array<bool, core::TrayFieldCount>& marked)
{
    const std::array<bool, core::TrayFieldCount> before = m_lowQuarter;
    // The new flags must be stored before the loop, as nameRate() reads them from the member, and
    // so does the frame widget when it repaints. The copy taken above shows which names need
    // changing.
    m_lowQuarter = marked;
    const QColor plain = QApplication::palette().color(QPalette::Base);
    const QColor tint = lowQuarterTint(QApplication::palette());
    for (int k = 0; k < core::TrayFieldCount; ++k) {
        // Unmarked fields are given the plain colour too, so a tray that leaves the low quarter
        // loses its tint.
        ExtendEdit[k]->Range().setColor(marked[k] ? tint : plain);
        if (marked[k] != before[k])
            nameRate(k);
    }
    m_frames->update();
}

void TResultsDlg::nameRate(int index)
{
    // The index counts from 0 and trayName() from 1, so index 0 asks for tray 1.
    const QString tray = trayName(index + 1);
    ExtendEdit[index]->setAccessibleName(m_lowQuarter[index]
                                             ? tr("Tray %1 rate, millimetres per hour, driest quarter").arg(tray)
                                             : tr("Tray %1 rate, millimetres per hour").arg(tray));
}

void TResultsDlg::setOutOfDate(bool outOfDate)
{
    m_outOfDate = outOfDate;
    OutOfDateNotice->setVisible(outOfDate);
    // Greyed digits are not heard: each rate says it too.
    for (TExtendEdit* field : ExtendEdit)
        field->setAccessibleDescription(outOfDate ? OutOfDateNotice->text() : QString());
    // The text colours come from the application's palette, not the field's own, which this method
    // has already altered; that is how the normal colour returns once the rates are current again.
    const QPalette base = QApplication::palette();
    for (TExtendEdit* field : ExtendEdit) {
        QPalette pal = field->palette();
        const QPalette::ColorGroup source = outOfDate ? QPalette::Disabled : QPalette::Active;
        // The fields stay enabled and only look greyed, so their figures can still be selected and
        // copied. Active and Inactive are both set, or the digits would change colour when the
        // window loses the focus.
        pal.setColor(QPalette::Active, QPalette::Text, base.color(source, QPalette::Text));
        pal.setColor(QPalette::Inactive, QPalette::Text, base.color(source, QPalette::Text));
        field->setPalette(pal);
    }
}

void TResultsDlg::OKBtnClick()
{
    // close() only hides the window, as WA_DeleteOnClose is not set here, so showCentredOn() can
    // bring it back with its rates.
    close();
}

// Shows the document's present state at once, then again on its signals. The document must not be
// null. Connections are added and not replaced, so call this once for a window.
void TResultsDlg::follow(const TestDocument* document)
{
    const auto block = [this, document] {
        // A count still being typed (4 or less) leaves the arrangement as it is, as on the page.
        const core::CatchTest& test = document->test();
        // Counts above GridSize are cut to it, the most the grid can show.
        if (test.traysAcross > 4 && test.traysAlong > 4)
            showActiveBlock(std::min(test.traysAcross, core::GridSize), std::min(test.traysAlong, core::GridSize));
    };
    const auto rates = [this, document] {
        // Every tray, hidden ones included, at the rate factor of the results.
        const TestDocument::Results& results = document->results();
        std::array<double, core::TrayFieldCount> trayRates{};
        // The volumes come from the test kept with the results, not from document->test(), so they
        // match the rate factor even after the inputs have been edited.
        for (int k = 0; k < core::TrayFieldCount; ++k)
            trayRates[std::size_t(k)] = results.test.volumes[std::size_t(k)] * results.evaluation.rateFactor;
        const std::vector<core::TrayPoint>& trays = results.evaluation.trays;
        const std::vector<bool> inLowQuarter = core::lowQuarterTrays(trays);
        std::array<bool, core::TrayFieldCount> marked{};
        // The flags run parallel to the trays. Stored rows count from the opposite end to the
        // grid's: stored row GridSize - 1 becomes grid row 0, and stored row 0 the last.
        // fieldNumber() counts from 1, hence the - 1. Trays not in the evaluation stay unmarked.
        for (std::size_t i = 0; i < trays.size(); ++i)
            marked[std::size_t(core::fieldNumber(core::GridSize - 1 - trays[i].storedRow, trays[i].column) - 1)] =
                inLowQuarter[i];
        showRates(trayRates, marked);
        markMissing(results.test.missing);
    };
    const auto mark = [this, document] { setOutOfDate(!document->resultsCurrent()); };
    block();
    rates();
    mark();
    connect(document, &TestDocument::changed, this, block);
    // Rates are refilled only when the results change; an edit leaves the old figures standing,
    // and mark greys them if they no longer follow the inputs.
    connect(document, &TestDocument::resultsChanged, this, rates);
    // Either signal can alter whether the results are current. Qt runs slots in the order they
    // were connected, so new rates are in place before mark takes the grey off.
    for (auto signal : {&TestDocument::changed, &TestDocument::resultsChanged})
        connect(document, signal, this, mark);
}
