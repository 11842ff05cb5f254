// The time line drawn by Qt Charts: three line series with their points marked, a date axis.
#include "BedTimeLine.h"

#include "ProgramSettings.h"
#include "UnitTexts.h"

#include "RegionalForms.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// A test's date as the axis counts time; the plain calendar value, read as local time as the
// axis shows it.
qreal timeOf(const core::DateTime& d)
{
    const QDateTime at(QDate(d.year, d.month, d.day), QTime(d.hour, d.minute, d.second));
    return static_cast<qreal>(at.toMSecsSinceEpoch());
}

QLineSeries* lineSeries(const QString& name, const QColor& color)
{
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPointsVisible(true);
    QPen pen(color);
    pen.setWidth(2);
    series->setPen(pen);
    return series;
}

}  // namespace

BedTimeLine::BedTimeLine(QWidget* parent) : QChartView(parent)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));

    m_cu = lineSeries(QStringLiteral("CU (%)"), QColor(0, 114, 178));
    m_duLq = lineSeries(QStringLiteral("DUlq (%)"), QColor(0, 158, 115));
    m_mar = lineSeries(QStringLiteral("MAR (mm/hr)"), QColor(213, 94, 0));
    for (QLineSeries* series : {m_cu, m_duLq, m_mar})
        chart->addSeries(series);

    m_time = new QDateTimeAxis;
    m_time->setTitleText(QStringLiteral("Date of test"));
    m_time->setFormat(regional::shortDateFormat());
    m_time->setTickCount(6);
    m_percent = new QValueAxis;
    m_percent->setTitleText(QStringLiteral("CU, DUlq (%)"));
    m_percent->setLabelFormat(QStringLiteral("%.0f"));
    m_rate = new QValueAxis;
    m_rate->setTitleText(QStringLiteral("MAR (mm/hr)"));
    chart->addAxis(m_time, Qt::AlignBottom);
    chart->addAxis(m_percent, Qt::AlignLeft);
    chart->addAxis(m_rate, Qt::AlignRight);
    for (QLineSeries* series : {m_cu, m_duLq, m_mar})
        series->attachAxis(m_time);
    m_cu->attachAxis(m_percent);
    m_duLq->attachAxis(m_percent);
    m_mar->attachAxis(m_rate);

    // The view came with a chart of its own, which it lets go of, not deletes, when given another.
    QChart* const unused = QChartView::chart();
    setChart(chart);
    delete unused;
    setRenderHint(QPainter::Antialiasing);
    setAccessibleName(tr("Time line of the bed's CU, DUlq and MAR"));
    // The drawing area is the view's own and no stop of its own for a reader.
    viewport()->setAccessibleName(tr("Time line drawing"));
    showBed(nullptr);
}

void BedTimeLine::showBed(const Bed* bed)
{
    const core::Units units = settings::units();
    const QString rateTitle = QStringLiteral("MAR (") + unittext::rate(units) + QLatin1Char(')');
    m_mar->setName(rateTitle);
    m_rate->setTitleText(rateTitle);
    QList<QPointF> cu, duLq, mar;
    double lowestPercent = 0.0;
    double highestRate = 0.0;
    qreal first = 0, last = 0;
    if (bed) {
        for (const FolderTest& test : bed->tests) {
            const qreal t = timeOf(test.test.date);
            const core::UniformityResult& u = test.evaluation.uniformity;
            cu << QPointF(t, u.cu);
            duLq << QPointF(t, u.duLq);
            mar << QPointF(t, core::shownRate(u.mar, units));
            lowestPercent = std::min({lowestPercent, u.cu, u.duLq});
            highestRate = std::max(highestRate, core::shownRate(u.mar, units));
        }
        if (!bed->tests.empty()) {
            first = timeOf(bed->tests.front().test.date);
            last = timeOf(bed->tests.back().test.date);
        }
    }
    m_cu->replace(cu);
    m_duLq->replace(duLq);
    m_mar->replace(mar);

    // A day either side at least, so that a single test stands inside the axis, not on its edge.
    constexpr qreal Day = 24.0 * 3600 * 1000;
    const qreal pad = std::max(Day, (last - first) * 0.05);
    if (cu.isEmpty()) {
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        m_time->setRange(today.addDays(-1), today.addDays(1));
    } else {
        m_time->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first - pad)),
                         QDateTime::fromMSecsSinceEpoch(qint64(last + pad)));
    }
    // Per cent up to 100, below 0 only for a CU that went below it.
    m_percent->setRange(std::floor(lowestPercent / 10.0) * 10.0, 100.0);
    m_rate->setRange(0.0, highestRate > 0 ? highestRate * 1.1 : 1.0);
    m_rate->applyNiceNumbers();
    chart()->setTitle(bed ? bedName(*bed) : QString());

    // The line told in words for a reader: the span and the latest figures.
    if (!bed || bed->tests.empty()) {
        setAccessibleDescription(tr("No tests to show."));
        return;
    }
    const FolderTest& latest = bed->tests.back();
    const core::UniformityResult& u = latest.evaluation.uniformity;
    const QLocale locale;
    const auto dateOf = [&locale](const FolderTest& test) {
        return locale.toString(QDateTime::fromMSecsSinceEpoch(qint64(timeOf(test.test.date))).date(), QLocale::ShortFormat);
    };
    setAccessibleDescription(tr("%n test(s) of %1 from %2 to %3. Latest: CU %4 %, DUlq %5 %, MAR %6 mm/hr.", "",
                                int(bed->tests.size()))
                                 .arg(bedName(*bed), dateOf(bed->tests.front()), dateOf(latest),
                                      locale.toString(u.cu, 'g', 3), locale.toString(u.duLq, 'g', 3),
                                      locale.toString(u.mar, 'g', 3)));
}
