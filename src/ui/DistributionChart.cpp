// The Distribution graph's two charts: a staircase of the bed's shares over a shaded driest
// quarter, and a histogram drawn as bars on a value axis so that it lines up with the curve.
#include "DistributionChart.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPaintDevice>
#include <QResizeEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Room around the plot areas, in logical pixels: the same on both charts, so that their rate
// axes line up.
constexpr qreal LeftRoom = 62;
constexpr qreal RightRoom = 14;
constexpr qreal LegendRoom = 30;
constexpr qreal LabelRoom = 22;       // the rate labels under the curve
constexpr qreal TitledLabelRoom = 48; // the rate labels and the axis title under the histogram
constexpr qreal CurveShare = 0.62;    // of the height, the rest the histogram's

const QColor CurveColor(0, 114, 178);
const QColor QuarterColor(240, 200, 120);
const QColor TargetColor(213, 94, 0);
const QColor BarColor(86, 180, 233);
const QColor BarEdgeColor(0, 90, 140);

QChart* plainChart()
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundBrush(Qt::white);
    chart->setLocalizeNumbers(true);
    return chart;
}

QValueAxis* valueAxis(const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setGridLineColor(QColor(225, 225, 225));
    return axis;
}

QList<QPointF> points(const std::vector<core::SharePoint>& shares)
{
    QList<QPointF> out;
    out.reserve(qsizetype(shares.size()));
    for (const core::SharePoint& p : shares)
        out << QPointF(p.rate, p.percent);
    return out;
}

// Enough decimals to tell the ticks of this step apart.
QString labelFormat(double step)
{
    int decimals = 0;
    while (decimals < 4 && std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-9)
        ++decimals;
    return QStringLiteral("%.%1f").arg(decimals);
}

int countStep(int top)
{
    for (const int step : {1, 2, 5, 10, 20, 25, 50})
        if (top / step <= 5)
            return step;
    return 100;
}

}  // namespace

DistributionPicture::DistributionPicture() : m_scene(std::make_unique<QGraphicsScene>())
{
    m_curveChart = plainChart();
    m_histogramChart = plainChart();
    m_scene->addItem(m_curveChart);
    m_scene->addItem(m_histogramChart);
    m_scene->setBackgroundBrush(Qt::white);

    // The quarter first, so that the curve is drawn over its edge.
    m_lowQuarter = new QAreaSeries(new QLineSeries, new QLineSeries);
    m_lowQuarter->setName(tr("Driest quarter"));
    m_lowQuarter->setBrush(QuarterColor);
    m_lowQuarter->setPen(Qt::NoPen);
    m_curve = new QLineSeries;
    m_curve->setName(tr("Share of the bed"));
    m_curve->setPen(QPen(CurveColor, 2));
    m_target = new QLineSeries;
    m_target->setPen(QPen(TargetColor, 2, Qt::DashLine));
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{m_lowQuarter, m_curve, m_target})
        m_curveChart->addSeries(series);

    m_bars = new QAreaSeries(new QLineSeries, new QLineSeries);
    m_bars->setName(tr("Trays"));
    m_bars->setBrush(BarColor);
    m_bars->setPen(QPen(BarEdgeColor, 1));
    m_histogramTarget = new QLineSeries;
    m_histogramTarget->setPen(QPen(TargetColor, 2, Qt::DashLine));
    m_histogramChart->addSeries(m_bars);
    m_histogramChart->addSeries(m_histogramTarget);
    m_histogramChart->legend()->hide();

    m_curveRate = valueAxis(QString());
    m_share = valueAxis(tr("Bed below the rate (%)"));
    m_share->setRange(0, 100);
    m_share->setTickInterval(25);
    m_share->setLabelFormat(QStringLiteral("%.0f"));
    m_curveChart->addAxis(m_curveRate, Qt::AlignBottom);
    m_curveChart->addAxis(m_share, Qt::AlignLeft);
    m_histogramRate = valueAxis(tr("Rate (mm/hr)"));
    m_count = valueAxis(tr("Trays"));
    m_count->setLabelFormat(QStringLiteral("%.0f"));
    m_histogramChart->addAxis(m_histogramRate, Qt::AlignBottom);
    m_histogramChart->addAxis(m_count, Qt::AlignLeft);
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{m_lowQuarter, m_curve, m_target}) {
        series->attachAxis(m_curveRate);
        series->attachAxis(m_share);
    }
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{m_bars, m_histogramTarget}) {
        series->attachAxis(m_histogramRate);
        series->attachAxis(m_count);
    }
    m_curveChart->legend()->setAlignment(Qt::AlignTop);

    setDistribution(core::Distribution{}, core::DistributionScale{}, 1);
    layOut();
}

DistributionPicture::~DistributionPicture() = default;

void DistributionPicture::setDistribution(const core::Distribution& distribution,
                                          const core::DistributionScale& scale, int countTop)
{
    m_distribution = distribution;
    m_scale = scale;
    for (QChart* chart : {m_curveChart, m_histogramChart})
        chart->setLocale(QLocale());

    for (QValueAxis* axis : {m_curveRate, m_histogramRate}) {
        // The axis makes its ticks at once for the range and interval it has: a range a thousand
        // times wider under the old interval (a diameter typed as "1" on its way to "155") asks
        // for a million ticks and brings the program down. Change first whichever keeps the
        // count of ticks small.
        if (scale.tickStep >= axis->tickInterval()) {
            axis->setTickInterval(scale.tickStep);
            axis->setRange(0, scale.axisTop);
        } else {
            axis->setRange(0, scale.axisTop);
            axis->setTickInterval(scale.tickStep);
        }
        axis->setLabelFormat(labelFormat(scale.tickStep));
    }
    const int top = std::max(countTop, 1);
    m_count->setRange(0, top);
    m_count->setTickInterval(countStep(top));

    m_curve->replace(points(core::cumulativeCurve(distribution.rates)));

    // The band of the driest quarter, from the axis to the curve: along 25 % out to the edge
    // tray's rate, then back down the curve.
    const std::vector<core::SharePoint> edge = core::lowQuarterEdge(distribution.rates);
    QList<QPointF> top25, fromAxis;
    if (!edge.empty()) {
        top25 << QPointF(0, 25) << QPointF(edge.back().rate, 25);
        fromAxis << QPointF(0, 0) << points(edge);
    }
    m_lowQuarter->upperSeries()->replace(top25);
    m_lowQuarter->lowerSeries()->replace(fromAxis);

    // Each bin a bar standing on the axis, the outline dropping to 0 between bars.
    const std::vector<int> counts = core::histogram(distribution.rates, scale);
    QList<QPointF> outline, base;
    if (!distribution.rates.empty()) {
        // From the first bar to the last: empty bins of the scale another test needs stay bare.
        const auto first = std::size_t(std::find_if(counts.begin(), counts.end(), [](int c) { return c > 0; }) - counts.begin());
        const auto last = std::size_t(std::find_if(counts.rbegin(), counts.rend(), [](int c) { return c > 0; }).base() - counts.begin());
        for (std::size_t i = first; i < last; ++i) {
            const double from = scale.binStart + double(i) * scale.binWidth;
            const double to = from + scale.binWidth;
            outline << QPointF(from, 0) << QPointF(from, counts[i]) << QPointF(to, counts[i]) << QPointF(to, 0);
        }
        base << outline.front() << outline.back();
    }
    m_bars->upperSeries()->replace(outline);
    m_bars->lowerSeries()->replace(base);

    const bool target = distribution.targetRate.has_value();
    QList<QPointF> line, histogramLine;
    if (target) {
        line << QPointF(*distribution.targetRate, 0) << QPointF(*distribution.targetRate, 100);
        histogramLine << QPointF(*distribution.targetRate, 0) << QPointF(*distribution.targetRate, top);
        m_target->setName(tr("Rate for %1 mm in %2 min")
                              .arg(QLocale().toString(distribution.depthMm))
                              .arg(QLocale().toString(*distribution.minutesAverage)));
    }
    m_target->replace(line);
    m_histogramTarget->replace(histogramLine);
    for (QLegendMarker* marker : m_curveChart->legend()->markers(m_target))
        marker->setVisible(target);
    settle();
}

void DistributionPicture::setSize(const QSizeF& size)
{
    if (size == m_size)
        return;
    m_size = size;
    layOut();
}

void DistributionPicture::layOut()
{
    const qreal width = m_size.width();
    const qreal curveHeight = std::round(m_size.height() * CurveShare);
    const qreal histogramHeight = m_size.height() - curveHeight;
    m_scene->setSceneRect(0, 0, width, m_size.height());
    m_curveChart->setGeometry(QRectF(0, 0, width, curveHeight));
    m_histogramChart->setGeometry(QRectF(0, curveHeight, width, histogramHeight));
    const qreal plotWidth = std::max<qreal>(1, width - LeftRoom - RightRoom);
    m_curveChart->setPlotArea(
        QRectF(LeftRoom, LegendRoom, plotWidth, std::max<qreal>(1, curveHeight - LegendRoom - LabelRoom)));
    m_histogramChart->setPlotArea(
        QRectF(LeftRoom, 8, plotWidth, std::max<qreal>(1, histogramHeight - 8 - TitledLabelRoom)));
    settle();
}

void DistributionPicture::settle()
{
    // A chart lays out its axes and legend when its layout next runs, which for a picture
    // printed at once would be after it was drawn: run it now.
    for (QChart* chart : {m_curveChart, m_histogramChart}) {
        // The legend's own layout first: the chart's places the legend by its size.
        for (QGraphicsLayout* layout : {chart->legend()->layout(), chart->layout()}) {
            layout->invalidate();
            layout->activate();
        }
    }
}

void DistributionPicture::render(QPainter& painter, const QRectF& target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    m_scene->render(&painter, target, QRectF(QPointF(0, 0), m_size), Qt::IgnoreAspectRatio);
    painter.restore();
}

QPointF DistributionPicture::curvePosition(const QPointF& value) const
{
    return m_curveChart->pos() + m_curveChart->mapToPosition(value, m_curve);
}

QPointF DistributionPicture::histogramPosition(const QPointF& value) const
{
    return m_histogramChart->pos() + m_histogramChart->mapToPosition(value, m_bars);
}

int DistributionPicture::countTopFor(std::initializer_list<const core::Distribution*> distributions,
                                     const core::DistributionScale& scale)
{
    int top = 1;
    for (const core::Distribution* distribution : distributions) {
        const std::vector<int> counts = core::histogram(distribution->rates, scale);
        if (!distribution->rates.empty())
            top = std::max(top, *std::max_element(counts.begin(), counts.end()));
    }
    // Headroom above the tallest bar, in whole steps of the axis.
    const int step = countStep(top + 1);
    return (top / step + 1) * step;
}

void drawDistributionGraph(QPainter& painter, const QRectF& rect, const core::Distribution& distribution,
                           const core::DistributionScale& scale, int countTop)
{
    // Laid out at the size the rectangle has at 96 dpi, so a page gets the screen's proportions.
    const QPaintDevice* device = painter.device();
    const qreal perPixel = device && device->logicalDpiY() > 0 ? std::max(1.0, device->logicalDpiY() / 96.0) : 1.0;
    DistributionPicture picture;
    picture.setDistribution(distribution, scale, countTop);
    picture.setSize(rect.size() / perPixel);
    picture.render(painter, rect);
}

DistributionChart::DistributionChart(QWidget* parent) : QGraphicsView(parent)
{
    setScene(m_picture.scene());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHint(QPainter::Antialiasing);
    setInteractive(false);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Distribution of the rates over the bed"));
}

void DistributionChart::setDistribution(const core::Distribution& distribution,
                                        const core::DistributionScale& scale, int countTop)
{
    m_picture.setDistribution(distribution, scale, countTop);
}

void DistributionChart::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    m_picture.setSize(QSizeF(viewport()->size()));
    setSceneRect(QRectF(QPointF(0, 0), m_picture.size()));
}
