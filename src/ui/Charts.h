// The chart widgets: each keeps its series and draws it with the shared drawing functions.
#pragma once

#include "ChangeMap.h"
#include "GraphView.h"
#include "Series.h"

#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

// Device pixels per logical pixel where the painter draws: the window's ratio on the screen, the
// image's when the widget is rendered into an image of another ratio. A turned painter gets the
// window's.
qreal paintPixelRatio(const QPainter& painter, qreal windowRatio);

// A flat graph changes only with its data, yet is painted on every exposure and every move of a
// window over it: its widget keeps the last frame and shows that again until what the frame was
// drawn from changes.
template <class Data>
class CachedFrame {
public:
    // The frame for this data on this widget, drawn anew by draw(painter) only when needed.
    template <class Draw>
    const QPixmap& frame(const QPainter& target, const QWidget& widget, const Data& data, Draw draw)
    {
        // The copy costs next to nothing beside a frame.
        Source source{data, widget.size(), paintPixelRatio(target, widget.devicePixelRatioF()), widget.font(),
                      QLocale()};
        if (m_frame.isNull() || !(source == m_drawnFrom)) {
            m_frame = QPixmap(widget.size() * source.pixelRatio);
            m_frame.setDevicePixelRatio(source.pixelRatio);
            QPainter framePainter(&m_frame);
            framePainter.setFont(widget.font());
            draw(framePainter);
            m_drawnFrom = std::move(source);
        }
        return m_frame;
    }
    const QPixmap& pixmap() const { return m_frame; }

private:
    // Everything the frame's pixels depend on.
    struct Source {
        Data data;
        QSize size;
        qreal pixelRatio = 0;
        QFont font;
        QLocale locale;
        friend bool operator==(const Source&, const Source&) = default;
    };
    QPixmap m_frame;
    Source m_drawnFrom;
};

// The contour graph, kept as its last frame (see CachedFrame).
class ContourChart : public QWidget {
    Q_OBJECT
public:
    explicit ContourChart(ContourSeries::Palette palette = ContourSeries::Palette::NormalPage,
                          QWidget* parent = nullptr);
    ContourSeries& series() { return m_series; }
    const ContourSeries& series() const { return m_series; }
    // Call after changing the series.
    void refresh() { update(); }
    void setColours(GraphColours colours);
    // The frame the next paint shows unless the series, the size, the device pixel ratio, the
    // font or the regional settings have changed since it was drawn.
    const QPixmap& frame() const { return m_frame.pixmap(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ContourSeries m_series;
    CachedFrame<ContourSeries> m_frame;
};

// The Comparison page's map of what changed from the left test to the right one, or why there
// is none; kept as its last frame like the contour graph.
class ChangeChart : public QWidget {
    Q_OBJECT
public:
    explicit ChangeChart(QWidget* parent = nullptr);
    void setMap(ChangeMap map);
    const ChangeMap& map() const { return m_map; }
    // Kept for every map set later too.
    void setColours(GraphColours colours);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChangeMap m_map;
    CachedFrame<ChangeMap> m_frame;
    GraphColours m_colours = GraphColours::Standard;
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
    void setColours(GraphColours colours);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceSeries m_series;
    View3D m_view;
};
