// The tray grid behind a graph: the points of a series arranged by their distinct x and z positions.
#pragma once

#include "Series.h"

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
