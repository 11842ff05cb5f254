// The Distribution graph, drawn by Qt Charts: above, the share of the bed that gets less than each
// rate, with the driest quarter shaded and the rate that the target depth needs in the average's
// run time as a line; below, how many trays caught each band of rates. Both on one rate axis.
#pragma once

#include "Distribution.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QPointF>
#include <QSizeF>

#include <memory>

class QAreaSeries;
class QChart;
class QGraphicsScene;
class QLineSeries;
class QPainter;
class QValueAxis;

// The two charts in a scene of their own, built once and refilled with each test: the window
// shows the scene, a printer or an image gets it rendered into a rectangle.
class DistributionPicture final {
    Q_DECLARE_TR_FUNCTIONS(DistributionPicture)

public:
    DistributionPicture();
    ~DistributionPicture();
    DistributionPicture(const DistributionPicture&) = delete;
    DistributionPicture& operator=(const DistributionPicture&) = delete;

    // Shows `distribution` on the rate scale and with the histogram's count axis up to `countTop`,
    // which two tests side by side share; a test without trays shows empty axes.
    void setDistribution(const core::Distribution& distribution, const core::DistributionScale& scale,
                         int countTop);
    const core::Distribution& distribution() const { return m_distribution; }
    const core::DistributionScale& scale() const { return m_scale; }

    // The size of the picture in logical pixels; both charts are laid out in it, their plot
    // areas one above the other with the same left and right edges.
    void setSize(const QSizeF& size);
    QSizeF size() const { return m_size; }

    // Draws the picture into `target` of any painter, scaled to fill it.
    void render(QPainter& painter, const QRectF& target);

    QGraphicsScene* scene() const { return m_scene.get(); }
    QChart* curveChart() const { return m_curveChart; }
    QChart* histogramChart() const { return m_histogramChart; }
    QLineSeries* curve() const { return m_curve; }
    QAreaSeries* lowQuarter() const { return m_lowQuarter; }
    QLineSeries* targetLine() const { return m_target; }
    QAreaSeries* bars() const { return m_bars; }
    QValueAxis* rateAxis() const { return m_curveRate; }
    QValueAxis* histogramRateAxis() const { return m_histogramRate; }
    QValueAxis* countAxis() const { return m_count; }

    // Where a (rate, percent) of the curve chart and a (rate, trays) of the histogram lie in the
    // picture, in its logical pixels.
    QPointF curvePosition(const QPointF& value) const;
    QPointF histogramPosition(const QPointF& value) const;

    // The histogram's count axis that holds every bin of these distributions.
    static int countTopFor(std::initializer_list<const core::Distribution*> distributions,
                           const core::DistributionScale& scale);

private:
    void layOut();
    void settle();

    std::unique_ptr<QGraphicsScene> m_scene;
    QChart* m_curveChart = nullptr;
    QChart* m_histogramChart = nullptr;
    QLineSeries* m_curve = nullptr;
    QAreaSeries* m_lowQuarter = nullptr;
    QLineSeries* m_target = nullptr;
    QLineSeries* m_histogramTarget = nullptr;
    QAreaSeries* m_bars = nullptr;
    QValueAxis* m_curveRate = nullptr;
    QValueAxis* m_share = nullptr;
    QValueAxis* m_histogramRate = nullptr;
    QValueAxis* m_count = nullptr;
    core::Distribution m_distribution;
    core::DistributionScale m_scale;
    QSizeF m_size{460, 398};
};

// The picture drawn into `rect` of a page or an image: laid out at the screen's proportions (96 dpi)
// and scaled to the device, as the other graphs are.
void drawDistributionGraph(QPainter& painter, const QRectF& rect, const core::Distribution& distribution,
                           const core::DistributionScale& scale, int countTop);

// The picture on a page of the window.
class DistributionChart final : public QGraphicsView {
    Q_OBJECT
public:
    explicit DistributionChart(QWidget* parent = nullptr);
    void setDistribution(const core::Distribution& distribution, const core::DistributionScale& scale,
                         int countTop);
    DistributionPicture& picture() { return m_picture; }
    const DistributionPicture& picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DistributionPicture m_picture;
};
