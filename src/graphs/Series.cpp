// The contour and surface series: their points, the fixed level colours and the level rule.
#include "Series.h"

#include <cmath>

namespace {

// Red to azure to chartreuse in equal steps; the comparison graphs differ only in level 20.
constexpr int LevelRgb[ContourLevelCount][3] = {
    {255, 0, 0},    {229, 13, 26},  {204, 26, 51},  {179, 38, 76},  {153, 51, 102},
    {127, 64, 128}, {102, 77, 153}, {77, 90, 178},  {51, 102, 204}, {25, 115, 230},
    {0, 128, 255},  {13, 141, 229}, {26, 153, 204}, {38, 166, 178}, {51, 179, 153},
    {64, 192, 127}, {77, 204, 102}, {90, 217, 77},  {102, 230, 51}, {115, 242, 25},
};

double levelStep(double span)
{
    // Each band includes its lower bound: a span of exactly 5 takes 0.5.
    if (span < 5.0)
        return 0.25;
    if (span < 10.0)
        return 0.5;
    if (span < 20.0)
        return 1.0;
    if (span < 40.0)
        return 2.0;
    if (span < 60.0)
        return 4.0;
    if (span < 80.0)
        return 6.0;
    if (span < 100.0)
        return 8.0;
    return 10.0;
}

}  // namespace

ContourSeries::ContourSeries(Palette palette)
{
    for (int i = 0; i < ContourLevelCount; ++i)
        m_levels[i].color = QColor(LevelRgb[i][0], LevelRgb[i][1], LevelRgb[i][2]);
    if (palette == Palette::ComparisonPage)
        m_levels[ContourLevelCount - 1].color = QColor(115, 242, 26);
}

void ContourSeries::clear()
{
    m_points.clear();
    m_missing.clear();
}

void ContourSeries::addMissing(double x, double z)
{
    m_missing.push_back({x, 0.0, z});
}

void ContourSeries::setIrregularGrid(bool irregular)
{
    m_irregular = irregular;
}

void ContourSeries::addXYZ(double x, double y, double z)
{
    m_points.push_back({x, y, z});
}

void SurfaceSeries::clear()
{
    m_points.clear();
    m_missing.clear();
}

void SurfaceSeries::addMissing(double x, double z)
{
    m_missing.push_back({x, 0.0, z});
}

void SurfaceSeries::setIrregularGrid(bool irregular)
{
    m_irregular = irregular;
}

void SurfaceSeries::addXYZ(double x, double y, double z)
{
    m_points.push_back({x, y, z});
}

void SetLevels(ContourSeries& series, double max, double min)
{
    const double base = std::trunc(min);
    const double step = levelStep(max - base);
    // Repeated addition, level by level, so every value is the previous one plus the step.
    double value = base;
    for (ContourLevel& level : series.levels()) {
        level.UpToValue = value;
        value += step;
    }
}
