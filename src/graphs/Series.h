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

// The colours every graph is drawn in: the program's original levels (red through blue to
// green), or a sequence from dark blue to yellow whose lightness rises with the rate, so that the
// order reads in grey and for the red-green colour blind.
enum class GraphColours { Standard, ColourBlindSafe };

// The colour-blind safe sequence, lowest rate first.
const std::array<QColor, ContourLevelCount>& colourBlindSafeLevels();

class ContourSeries {
public:
    enum class Palette { NormalPage, ComparisonPage };   // level 20 differs in its blue channel
    explicit ContourSeries(Palette palette = Palette::NormalPage);

    // Recolours the 20 levels; their values stay.
    void setColours(GraphColours colours);
    GraphColours colours() const { return m_colours; }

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
    Palette m_palette = Palette::NormalPage;
    GraphColours m_colours = GraphColours::Standard;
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

    void setColours(GraphColours colours) { m_colours = colours; }
    GraphColours colours() const { return m_colours; }

    // Lowest rate, middle and highest rate colours of the range.
    QColor endColor() const;
    QColor midColor() const;
    QColor startColor() const;

private:
    std::vector<GraphPoint> m_points;
    std::vector<GraphPoint> m_missing;
    bool m_irregular = false;
    GraphColours m_colours = GraphColours::Standard;
};

// Base = Min truncated toward zero; the step from the span Max - Base; 20 levels from Base.
void SetLevels(ContourSeries& series, double max, double min);
