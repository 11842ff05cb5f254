// MAR, CU, SCmin, SC5%, DUlq, DUlh and CV of the active block of a test.
#pragma once

#include "VolumeGrid.h"

#include <array>
#include <optional>
#include <vector>

namespace core {

// Rates of the last calculation; after it, entries 0..n-1 are sorted ascending.
using RateList = std::array<double, TrayFieldCount>;

struct UniformityResult {
    int n = 0;
    double sum = 0.0;
    double highest = 0.0;         // starts at 0, replaced only by a strictly greater rate
    double lowest = 1000000.0;    // starts at one million, replaced only by a strictly smaller rate
    double mar = 0.0;
    double deviationSum = 0.0;
    double cu = 0.0;
    double scMin = 0.0;               // 0 when a tray caught nothing
    double sc5 = 0.0;                 // 0 when the 5th percentile (or MAR) is not above 0
    double fifthPercentile = 0.0;
    double lowQuarterRate = 0.0;      // mean rate of the driest quarter of the bed's area
    double lowQuarterBoundary = 0.0;  // rate of the tray on the low quarter's edge
    double duLq = 0.0;                // low-quarter distribution uniformity, percent
    double lowHalfRate = 0.0;         // mean rate of the driest half, counted as the quarter is
    // Low-half distribution uniformity and coefficient of variation, percent; none when MAR is
    // not above 0, and no CV for a single tray (its deviation divides by n - 1).
    std::optional<double> duLh;
    std::optional<double> cv;
    std::vector<double> ascendingRates;   // the n rates, lowest first
};

// The driest part of the bed, 1 / parts of its trays: the n / parts lowest rates, the tray on
// the edge counted by the fraction of it that lies inside.
struct LowShare {
    double rate = 0.0;       // mean over the share's n / parts trays
    double boundary = 0.0;   // rate of the tray on its edge (the last one it touches)
};
LowShare lowShare(std::vector<double> rates, int parts);

// The driest quarter of the bed: the n / 4 lowest rates, the tray on the edge counted by the
// fraction of it that lies inside (with 25 trays: the 6 driest and a quarter of the 7th).
using LowQuarter = LowShare;

// Any order of rates; 0 and 0 for none.
LowQuarter lowQuarter(std::vector<double> rates);
// The driest half, as the quarter (with 5 trays: the 2 driest and half of the 3rd).
LowShare lowHalf(std::vector<double> rates);

// 100 x low-quarter rate / MAR; 0 when MAR is not above 0, as CU.
double distributionUniformity(double lowQuarterRate, double mar);

// Which of the trays lie in the low quarter, in the order given: every tray whose rate is at or
// below the boundary rate, so trays tied with the edge tray are all in.
std::vector<bool> lowQuarterTrays(const std::vector<TrayPoint>& trays);

// Selection sort of entries 0..n-1, then linear interpolation at index n / 20. Needs n >= 2.
double CalcFifthPercentile(RateList& rates, int n);

// The two passes over the walked trays (in the order walkActiveBlock gives).
// With no tray (counts outside 1..12) every result stays at its start value and MAR is 0.
UniformityResult calculateUniformity(const std::vector<TrayPoint>& trays, RateList& rates);

}  // namespace core
