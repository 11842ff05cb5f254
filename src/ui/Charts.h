// The chart widgets: each keeps its series and draws it with the shared drawing functions.
#pragma once

#include "GraphView.h"
#include "Series.h"

#include <QWidget>

class ContourChart : public QWidget {
    Q_OBJECT
public:
    explicit ContourChart(ContourSeries::Palette palette = ContourSeries::Palette::NormalPage,
                          QWidget* parent = nullptr);
    ContourSeries& series() { return m_series; }
    const ContourSeries& series() const { return m_series; }
    // Call after changing the series.
    void refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ContourSeries m_series;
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
