// The tray grid behind a graph: the points of a series arranged by their distinct x and z positions.
#pragma once

#include "Series.h"

#include <QString>

#include <vector>

struct TrayGrid {
    std::vector<double> xs;       // distinct positions across, ascending (m)
    std::vector<double> zs;       // distinct positions along, ascending (m)
    std::vector<double> values;   // zs.size() rows of xs.size() rates; NaN where no point lies

    int columns() const { return static_cast<int>(xs.size()); }
    int rows() const { return static_cast<int>(zs.size()); }
    double at(int column, int row) const { return values[static_cast<size_t>(row) * xs.size() + column]; }
    // Cells need at least two positions each way; a spacing of 0 collapses the grid to a line.
    bool hasCells() const { return xs.size() >= 2 && zs.size() >= 2; }
};

// Positions closer than a billionth of the extent count as one, so sums of a repeated spacing
// land on the same column whatever row they were built in. Points with a non-finite position are
// left out; a later point at the same position replaces an earlier one.
TrayGrid buildTrayGrid(const std::vector<GraphPoint>& points);

// Smallest and largest finite rate; false when there is none.
bool rateRange(const std::vector<GraphPoint>& points, double& low, double& high);

// The letters of the grid rows at the two ends of the along axis, so that a grower can find a
// tray of the map on the bed. A series is fed from the last row to row a, so row a lies where its
// last point lies; empty texts where that cannot be told (a single row, more rows than letters).
struct RowEnds {
    QString atLow;  // the row at the smallest position along
    QString atHigh;  // the row at the largest
};
RowEnds rowEnds(const std::vector<GraphPoint>& points, const TrayGrid& grid);
