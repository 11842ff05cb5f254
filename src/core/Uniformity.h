// MAR, CU, SCmin and SC5% of the active block of a test.
#pragma once

#include "VolumeGrid.h"

#include <array>

namespace core {

// Rates of the last calculation; after it, entries 0..n-1 are sorted ascending when lowest > 0.
using RateList = std::array<double, TrayFieldCount>;

struct UniformityResult {
    int n = 0;
    double sum = 0.0;
    double highest = 0.0;         // starts at 0, replaced only by a strictly greater rate
    double lowest = 1000000.0;    // starts at one million, replaced only by a strictly smaller rate
    double mar = 0.0;
    double deviationSum = 0.0;
    double cu = 0.0;
    double scMin = 0.0;
    double sc5 = 0.0;
};

// Selection sort of entries 0..n-1, then linear interpolation at index n / 20. Needs n >= 2.
double CalcFifthPercentile(RateList& rates, int n);

// The two passes over the walked trays (in the order walkActiveBlock gives).
// With no tray (counts outside 1..12) every result stays at its start value and MAR is 0.
UniformityResult calculateUniformity(const std::vector<TrayPoint>& trays, RateList& rates);

}  // namespace core
