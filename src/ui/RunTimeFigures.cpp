// The run-time figures: captions, value boxes and units placed by the face's widths, and the
// figures worked out in core from a calculation's rates, MAR and driest quarter.
#include "RunTimeFigures.h"

#include "Evaluation.h"
#include "ProgramSettings.h"
#include "UnitTexts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>

#include <algorithm>

namespace {

// Pixels; used twice for each column when captions stand beside the boxes, once when they stand
// above.
constexpr int UnitGap = 3;  // caption to box, box to unit

// Meant for a figure that core left empty: the one reason held in times serves all four run-time
// figures, whichever of them is missing.
QString reasonTip(const core::RunTimes& times)
{
    return QStringLiteral("Cannot be worked out: ") + QString::fromStdString(times.reason);
}

}  // namespace

// Places the labels by hand, with no layout, so every size is settled here from the font in force
// at construction. The column widths are measured over both rows first; only then is each row
// placed from left to right.
RunTimeFigures::RunTimeFigures(const QString& prefix, Captions captions, QWidget* parent) : QWidget(parent)
{
    const QFontMetrics metrics(font());
    // Room for a run of a week in minutes.
    const int boxWidth = std::max(40, metrics.horizontalAdvance(QStringLiteral("10080")) + 14);
    struct Item {
        const char* caption;
        const char* name;
        const char* unit;
        // Address of the member that will hold the value label, so that one loop can create all
        // six. The other methods use those members without a null check and rely on each having an
        // entry in the table.
        QLabel** value;
    };
    // Two rows in the same columns: the run times, then the figures of the bed's spread.
    constexpr int Columns = 3;
    // Keep this order in step with valueLabels(), which lists the same labels row by row. The
    // middle text becomes part of the object names, so changing it renames the labels for whoever
    // looks them up.
    const Item items[2][Columns] = {
        {
            {QT_TR_NOOP("Average"), "RunAverage", "min", &m_average},
            {QT_TR_NOOP("Driest quarter"), "RunLowQuarter", "min", &m_lowQuarter},
            {QT_TR_NOOP("Extra water"), "ExtraWater", "%", &m_extra},
        },
        {
            {QT_TR_NOOP("Bed under target"), "BedUnderTarget", "%", &m_underTarget},
            {QT_TR_NOOP("DUlh"), "DULh", "%", &m_duLh},
            {QT_TR_NOOP("CV"), "CV", "%", &m_cv},
        },
    };
    const bool above = captions == Captions::Above;
    // With the captions above, a row is 17 + 21 = 38 high; with them beside, it is the box's 21.
    const int rowHeight = (above ? BoxTop : 0) + BoxHeight;
    // A column is as wide as its widest caption, so the boxes of both rows line up.
    int captionWidths[Columns] = {};
    int unitWidths[Columns] = {};
    for (const auto& row : items) {
        for (int c = 0; c < Columns; ++c) {
            captionWidths[c] = std::max(captionWidths[c], metrics.horizontalAdvance(tr(row[c].caption)) + 2);
            unitWidths[c] = std::max(unitWidths[c], metrics.horizontalAdvance(QLatin1String(row[c].unit)) + 2);
        }
    }
    int width = 0;
    for (int r = 0; r < 2; ++r) {
        // With the captions above, the second row starts at 38 + 4 = 42 and its boxes at 42 + 17 =
        // 59.
        const int top = r * (rowHeight + RowGap);
        const int boxTop = top + (above ? BoxTop : 0);
        int x = 0;
        for (int c = 0; c < Columns; ++c) {
            const Item& item = items[r][c];
            auto* caption = new QLabel(tr(item.caption), this);
            caption->setObjectName(prefix + QLatin1String(item.name) + QStringLiteral("Caption"));
            auto* value = new QLabel(this);
            value->setObjectName(prefix + QLatin1String(item.name) + QStringLiteral("Lab"));
            value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            value->setLineWidth(2);
            value->setAutoFillBackground(true);
            value->setBackgroundRole(QPalette::Base);
            value->setAlignment(Qt::AlignCenter);
            auto* unit = new QLabel(QLatin1String(item.unit), this);
            *item.value = value;

            int boxLeft = x;
            if (above) {
                caption->setGeometry(x, top, captionWidths[c], CaptionHeight);
            } else {
                // As high as the box, because a label centres its text vertically by default:
                // caption and figure then sit on one line.
                caption->setGeometry(x, top, captionWidths[c], BoxHeight);
                boxLeft += captionWidths[c] + UnitGap;
            }
            value->setGeometry(boxLeft, boxTop, boxWidth, BoxHeight);
            unit->setGeometry(boxLeft + boxWidth + UnitGap, boxTop, unitWidths[c], BoxHeight);
            const int right = boxLeft + boxWidth + UnitGap + unitWidths[c];
            // Above, the caption shares its column with the box and unit, so the wider of the two
            // sets the step. A caption of 90 over a box of 50 and a unit of 12 gives right = x +
            // 65, and the next column starts at x + 90 + 14. Beside, right already includes the
            // caption.
            x = (above ? std::max(x + captionWidths[c], right) : right) + ColumnGap;
        }
        // No column follows the last one, so its gap is taken off again.
        width = std::max(width, x - ColumnGap);
    }
    m_size = QSize(width, 2 * rowHeight + RowGap);
    resize(m_size);
}

QSize RunTimeFigures::sizeHint() const
{
    return m_size;
}

void RunTimeFigures::showFor(const core::UniformityResult& result)
{
    // Kept as a copy, so that setDepth() can work the times out again without the caller. It must
    // be set before the two calls below, which read it.
    m_result = result;
    showSpread();
    showTimes();
}

void RunTimeFigures::clear()
{
    m_result.reset();
    showSpread();
    showTimes();
}

void RunTimeFigures::showSpread()
{
    // The tooltips go with the texts, or an empty box would still explain the previous test's
    // figure.
    if (!m_result) {
        for (QLabel* value : {m_duLh, m_cv}) {
            value->clear();
            value->setToolTip(QString());
        }
        return;
    }
    const core::IndicatorTexts texts = core::indicatorTexts(*m_result, QLocale().decimalPoint().toStdString());
    m_duLh->setText(QString::fromStdString(texts.duLh));
    m_cv->setText(QString::fromStdString(texts.cv));
    const QString noWater = tr("Cannot be worked out: no water was caught, so MAR is 0");
    m_duLh->setToolTip(m_result->duLh ? tr("Low-half distribution uniformity: the mean rate of the driest "
                                           "half of the bed as a percentage of MAR")
                                      : noWater);
    // The tray count is asked before the water: a single dry tray has no CV for either reason, and
    // it is told about the trays, since more water alone would not give it one.
    if (m_result->cv)
        m_cv->setToolTip(tr("Coefficient of variation: the standard deviation of the tray rates as a "
                            "percentage of MAR"));
    else if (m_result->n == 1)
        m_cv->setToolTip(tr("Cannot be worked out: a standard deviation needs at least two trays"));
    else
        m_cv->setToolTip(noWater);
}

void RunTimeFigures::setDepth(int depthMm)
{
    m_depth = depthMm;
    showTimes();
}

std::optional<core::RunTimes> RunTimeFigures::shownTimes() const
{
    if (!m_result)
        return std::nullopt;
    // Worked out afresh on each call from the held result and depth; nothing is stored that could
    // fall behind either of them.
    return core::runTimes(*m_result, m_depth);
}

QList<QLabel*> RunTimeFigures::valueLabels() const
{
    return {m_average, m_lowQuarter, m_extra, m_underTarget, m_duLh, m_cv};
}

void RunTimeFigures::showTimes()
{
    const std::optional<core::RunTimes> times = shownTimes();
    // Empties all six boxes, DUlh and CV among them, though with a result present those two are
    // written by showSpread() alone.
    if (!times) {
        for (QLabel* value : valueLabels()) {
            value->clear();
            value->setToolTip(QString());
        }
        return;
    }
    const core::RunTimeTexts texts = core::runTimeTexts(*times, QLocale().decimalPoint().toStdString());
    const core::Units units = settings::units();
    // Taken from the times rather than from m_depth, so the tooltips name the depth the figures
    // were worked out for, in the user's units.
    const QString depth = unittext::millimetreValue(times->depthMm, units) + QLatin1Char(' ') + unittext::millimetres(units);
    // Each figure is tested for itself here and below, so one that cannot be worked out shows the
    // reason while its neighbours keep their normal tooltips.
    m_average->setText(QString::fromStdString(texts.minutesAverage));
    m_average->setToolTip(
        times->minutesAverage
            ? QStringLiteral("Minutes to run for the bed's average to receive %1").arg(depth)
            : reasonTip(*times));
    m_lowQuarter->setText(QString::fromStdString(texts.minutesLowQuarter));
    m_lowQuarter->setToolTip(
        times->minutesLowQuarter
            ? QStringLiteral("Minutes to run for the driest quarter of the bed to receive %1").arg(depth)
            : reasonTip(*times));
    m_underTarget->setText(QString::fromStdString(texts.underTargetPercent));
    m_underTarget->setToolTip(
        times->underTargetPercent
            ? tr("Share of the trays that get less than %1 mm when the bed runs for the average's %2 min")
                  .arg(depth, QString::fromStdString(texts.minutesAverage))
            : reasonTip(*times));
    m_extra->setText(QString::fromStdString(texts.extraWaterPercent));
    m_extra->setToolTip(times->extraWaterPercent
                            ? QStringLiteral("Water used beyond the average's need when running for the "
                                             "driest quarter, in per cent")
                            : reasonTip(*times));
}
