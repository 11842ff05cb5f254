// The chart widgets: each keeps its series and draws it with the shared drawing functions.
#pragma once

#include "GraphView.h"
#include "Series.h"

#include <QFont>
#include <QLocale>
#include <QPixmap>
#include <QWidget>

// The contour graph changes only with a calculation, yet is painted on every exposure and every
// move of a window over it: it keeps its last frame and shows that again until what the frame
// was drawn from changes.
class ContourChart : public QWidget {
    Q_OBJECT
public:
    explicit ContourChart(ContourSeries::Palette palette = ContourSeries::Palette::NormalPage,
                          QWidget* parent = nullptr);
    ContourSeries& series() { return m_series; }
    const ContourSeries& series() const { return m_series; }
    // Call after changing the series.
    void refresh() { update(); }
    // The frame the next paint shows unless the series, the size, the device pixel ratio, the
    // font or the regional settings have changed since it was drawn.
    const QPixmap& frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the frame's pixels depend on.
    struct FrameSource {
        ContourSeries series;
        QSize size;
        qreal pixelRatio = 0;
        QFont font;
        QLocale locale;
        friend bool operator==(const FrameSource&, const FrameSource&) = default;
    };

    ContourSeries m_series;
    QPixmap m_frame;
    FrameSource m_drawnFrom;
};

class SurfaceChart : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceChart(QWidget* parent = nullptr);
    SurfaceSeries& series() { return m_series; }
    const SurfaceSeries& series() const { return m_series; }
    View3D& view() { return m_view; }
    const View3D& view() const { return m_view; }
    void refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceSeries m_series;
    View3D m_view;
};
