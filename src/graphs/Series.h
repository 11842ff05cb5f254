// The data behind a graph: its points, and for a contour graph its 20 levels.
#pragma once

#include <QColor>

#include <array>
#include <vector>

struct GraphPoint {
    double x = 0.0;   // m across
    double y = 0.0;   // rate, mm/hr
    double z = 0.0;   // m along

    friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

struct ContourLevel {
    double UpToValue = 0.0;
    QColor color;

    friend bool operator==(const ContourLevel&, const ContourLevel&) = default;
};

constexpr int ContourLevelCount = 20;

class ContourSeries {
public:
    enum class Palette { NormalPage, ComparisonPage };   // level 20 differs in its blue channel
    explicit ContourSeries(Palette palette = Palette::NormalPage);

    void clear();
    void setIrregularGrid(bool irregular);
    void addXYZ(double x, double y, double z);
    // Where a missing tray stood (its point, fed with addXYZ, holds a rate from its neighbours):
    // the graph marks the place.
    void addMissing(double x, double z);

    const std::vector<GraphPoint>& points() const { return m_points; }
    const std::vector<GraphPoint>& missingPoints() const { return m_missing; }
    bool irregularGrid() const { return m_irregular; }
    std::array<ContourLevel, ContourLevelCount>& levels() { return m_levels; }
    const std::array<ContourLevel, ContourLevelCount>& levels() const { return m_levels; }

    // Whether two series draw the same graph (a rate that is not a number never equals itself).
    friend bool operator==(const ContourSeries&, const ContourSeries&) = default;

private:
    std::vector<GraphPoint> m_points;
    std::vector<GraphPoint> m_missing;
    std::array<ContourLevel, ContourLevelCount> m_levels;
    bool m_irregular = false;
};

class SurfaceSeries {
public:
    void clear();
    void setIrregularGrid(bool irregular);
    void addXYZ(double x, double y, double z);
    void addMissing(double x, double z);   // as ContourSeries::addMissing

    const std::vector<GraphPoint>& points() const { return m_points; }
    const std::vector<GraphPoint>& missingPoints() const { return m_missing; }
    bool irregularGrid() const { return m_irregular; }

    // Lowest rate, middle and highest rate colours of the range.
    QColor endColor() const { return QColor(255, 0, 128); }
    QColor midColor() const { return QColor(0, 128, 255); }
    QColor startColor() const { return QColor(128, 255, 0); }

private:
    std::vector<GraphPoint> m_points;
    std::vector<GraphPoint> m_missing;
    bool m_irregular = false;
};

// Base = Min truncated toward zero; the step from the span Max - Base; 20 levels from Base.
void SetLevels(ContourSeries& series, double max, double min);
