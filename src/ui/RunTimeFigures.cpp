// The run-time figures: captions, value boxes and units placed by the face's widths, and the
// figures worked out in core from a calculation's MAR and driest quarter.
#include "RunTimeFigures.h"

#include "ProgramSettings.h"
#include "UnitTexts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>

#include <algorithm>

namespace {

constexpr int UnitGap = 3;  // caption to box, box to unit

QString reasonTip(const core::RunTimes& times)
{
    return QStringLiteral("Cannot be worked out: ") + QString::fromStdString(times.reason);
}

}  // namespace

RunTimeFigures::RunTimeFigures(const QString& prefix, Captions captions, QWidget* parent) : QWidget(parent)
{
    const QFontMetrics metrics(font());
    // Room for a run of a week in minutes.
    const int boxWidth = std::max(40, metrics.horizontalAdvance(QStringLiteral("10080")) + 14);
    struct Item {
        const char* caption;
        const char* name;
        const char* unit;
        QLabel** value;
    };
    const Item items[] = {
        {"Average", "RunAverage", "min", &m_average},
        {"Driest quarter", "RunLowQuarter", "min", &m_lowQuarter},
        {"Extra water", "ExtraWater", "%", &m_extra},
    };
    const bool above = captions == Captions::Above;
    const int boxTop = above ? BoxTop : 0;
    int x = 0;
    for (const Item& item : items) {
        auto* caption = new QLabel(QLatin1String(item.caption), this);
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

        const int captionWidth = metrics.horizontalAdvance(caption->text()) + 2;
        const int unitWidth = metrics.horizontalAdvance(unit->text()) + 2;
        int boxLeft = x;
        if (above) {
            caption->setGeometry(x, 0, captionWidth, CaptionHeight);
        } else {
            caption->setGeometry(x, 0, captionWidth, BoxHeight);
            boxLeft += captionWidth + UnitGap;
        }
        value->setGeometry(boxLeft, boxTop, boxWidth, BoxHeight);
        unit->setGeometry(boxLeft + boxWidth + UnitGap, boxTop, unitWidth, BoxHeight);
        const int right = boxLeft + boxWidth + UnitGap + unitWidth;
        x = (above ? std::max(x + captionWidth, right) : right) + ColumnGap;
    }
    m_size = QSize(x - ColumnGap, boxTop + BoxHeight);
    resize(m_size);
}

QSize RunTimeFigures::sizeHint() const
{
    return m_size;
}

void RunTimeFigures::showFor(const core::UniformityResult& result)
{
    m_result = result;
    showTimes();
}

void RunTimeFigures::clear()
{
    m_result.reset();
    showTimes();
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
    return core::runTimes(*m_result, m_depth);
}

QList<QLabel*> RunTimeFigures::valueLabels() const
{
    return {m_average, m_lowQuarter, m_extra};
}

void RunTimeFigures::showTimes()
{
    const std::optional<core::RunTimes> times = shownTimes();
    if (!times) {
        for (QLabel* value : valueLabels()) {
            value->clear();
            value->setToolTip(QString());
        }
        return;
    }
    const core::RunTimeTexts texts = core::runTimeTexts(*times, QLocale().decimalPoint().toStdString());
    const core::Units units = settings::units();
    const QString depth = unittext::millimetreValue(times->depthMm, units) + QLatin1Char(' ') + unittext::millimetres(units);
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
    m_extra->setText(QString::fromStdString(texts.extraWaterPercent));
    m_extra->setToolTip(times->extraWaterPercent
                            ? QStringLiteral("Water used beyond the average's need when running for the "
                                             "driest quarter, in per cent")
                            : reasonTip(*times));
}
