// The field the benchmarks draw and open: two sprinklers' overlapping throw on a 12 x 12 bed, trays
// 0.5 m apart across and 1 m along, with a small unevenness. bench/compare-matplotlib computes the
// very same rates.
#pragma once

#include <algorithm>
#include <cmath>

// The rate at tray (row, column), row 0 at z = 0; `variant` moves the unevenness, so that a run can
// change what the graphs show.
inline double sprinklerRate(int row, int column, int variant = 0)
{
    const double x = column * 0.5, z = row * 1.0;
    const double d1 = std::hypot(x - 2.75, z - 1.0), d2 = std::hypot(x - 2.75, z - 10.0);
    return 12.0 * std::max(0.0, 1.0 - d1 / 9.0) + 12.0 * std::max(0.0, 1.0 - d2 / 9.0)
        + std::sin(column * 1.7 + row * 2.3 + variant);
}

// The field's rates fed to a graph series in walk order (x across, z along).
template <class SeriesT> void feedSprinklers(SeriesT& series)
{
    series.clear();
    series.setIrregularGrid(true);
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 12; ++column)
            series.addXYZ(column * 0.5, sprinklerRate(row, column), row * 1.0);
}
