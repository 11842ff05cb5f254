// Builds the row/column structure of a graph's points, whatever their order and spacing.
#include "TrayGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Too many distinct positions would make the grid's memory grow with their product.
constexpr size_t MaxGridCells = 1u << 20;

// Compares each value with the last one kept, not with its neighbour, so the smallest of a close
// group stands for it. Values must be finite, since NaN would break the sort's ordering.
std::vector<double> distinctSorted(std::vector<double> values, double tolerance)
{
    std::sort(values.begin(), values.end());
    std::vector<double> result;
    for (double v : values) {
        if (result.empty() || v - result.back() > tolerance)
            result.push_back(v);
    }
    return result;
}

// Finds the kept position that stands for v, which lies at most the tolerance below it. Works only
// for values that went into the sorted list; a larger one would give an index past the end.
int indexOf(const std::vector<double>& sorted, double v, double tolerance)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), v - tolerance);
    return static_cast<int>(it - sorted.begin());
}

}  // namespace

TrayGrid buildTrayGrid(const std::vector<GraphPoint>& points)
{
    TrayGrid grid;
    std::vector<double> xs, zs;
    xs.reserve(points.size());
    zs.reserve(points.size());
    double extent = 0.0;
    for (const GraphPoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.z))
            continue;
        xs.push_back(p.x);
        zs.push_back(p.z);
        extent = std::max({extent, std::abs(p.x), std::abs(p.z)});
    }
    // Scales with the largest absolute coordinate: 10 m gives 1e-8 m, on both axes.
    const double tolerance = extent * 1e-9;
    grid.xs = distinctSorted(std::move(xs), tolerance);
    grid.zs = distinctSorted(std::move(zs), tolerance);
    // 1024 by 1024 positions still pass; 1025 by 1025 return an empty grid, for which hasCells()
    // is false.
    if (grid.xs.size() * grid.zs.size() > MaxGridCells) {
        grid.xs.clear();
        grid.zs.clear();
        return grid;
    }
    grid.values.assign(grid.xs.size() * grid.zs.size(), std::numeric_limits<double>::quiet_NaN());
    // Must skip the same points as the first pass, as an infinite position has no column or row.
    for (const GraphPoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.z))
            continue;
        const int c = indexOf(grid.xs, p.x, tolerance);
        const int r = indexOf(grid.zs, p.z, tolerance);
        grid.values[static_cast<size_t>(r) * grid.xs.size() + c] = p.y;
    }
    return grid;
}

// Leaves low and high untouched when it returns false, so callers set them beforehand.
bool rateRange(const std::vector<GraphPoint>& points, double& low, double& high)
{
    bool any = false;
    for (const GraphPoint& p : points) {
        if (!std::isfinite(p.y))
            continue;
        if (!any) {
            low = high = p.y;
            any = true;
        } else {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    }
    return any;
}

RowEnds rowEnds(const std::vector<GraphPoint>& points, const TrayGrid& grid)
{
    if (points.empty() || grid.rows() < 2 || grid.rows() > 26)
        return {};
    const double first = points.front().z, last = points.back().z;
    if (!std::isfinite(first) || !std::isfinite(last) || first == last)
        return {};
    const QString rowA = QStringLiteral("a");
    // Five rows give "e".
    const QString lastRow = QString(QChar(char16_t(u'a' + grid.rows() - 1)));
    // Fed from z = 0 up to z = 4 in five rows, the low end is "e" and the high end "a".
    return last > first ? RowEnds {lastRow, rowA} : RowEnds {rowA, lastRow};
}
