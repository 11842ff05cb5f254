// The spread of a test's rates over the bed: the share of the bed that gets less than each rate,
// the driest quarter on it, the rate that the target depth needs in the average's run time, and
// a histogram of the tray rates, all on one rate scale that two tests can share.
#pragma once

#include "Evaluation.h"
#include "RunTime.h"

#include <optional>
#include <vector>

namespace core {

// A point of the cumulative curve: `percent` of the bed gets `rate` (mm/hr) or less.
struct SharePoint {
    double rate = 0.0;
    double percent = 0.0;
    friend bool operator==(const SharePoint&, const SharePoint&) = default;
};

struct Distribution {
    std::vector<double> rates;          // the trays that caught, ascending
    double lowQuarterBoundary = 0.0;    // rate of the tray on the driest quarter's edge
    int depthMm = DefaultTargetDepth;
    std::optional<int> minutesAverage;  // the average's run time, whole minutes as shown
    // depth x 60 / minutesAverage: what the bed gets per hour at the run time shown; none
    // without a run time.
    std::optional<double> targetRate;
};

// From the trays of an evaluation (those that caught; never the whole grid) and its uniformity.
Distribution distribution(const std::vector<TrayPoint>& trays, const UniformityResult& uniformity, int depthMm);
Distribution distribution(const Evaluation& evaluation, int depthMm);

// Each tray stands for an equal share of the bed, so at its rate the curve rises by 100 / n:
// a staircase from (lowest, 0) to (highest, 100). This is the share the driest quarter is
// counted from, so the curve crosses 25 % at the quarter's edge tray. Empty for no tray.
std::vector<SharePoint> cumulativeCurve(const std::vector<double>& ascendingRates);

// The curve from (lowest, 0) up to where it reaches 25 %, ending at (boundary, 25).
std::vector<SharePoint> lowQuarterEdge(const std::vector<double>& ascendingRates);

// The rates a picture must show: the trays' from lowest to highest, and up to `top` the target
// rate as well.
struct RateSpan {
    double lowest = 0.0;
    double highest = 0.0;
    double top = 0.0;
    bool empty = true;
};
RateSpan rateSpan(const Distribution& distribution);
RateSpan merged(const RateSpan& a, const RateSpan& b);

// The rate axis (from 0, ticks at 1, 2 or 5 times a power of ten) and the histogram's bins
// (a round width over the trays' own span, so that a narrow spread still gets a dozen bars).
struct DistributionScale {
    double axisTop = 1.0;
    double tickStep = 0.5;
    double binStart = 0.0;
    double binWidth = 0.1;
    int binCount = 10;
    friend bool operator==(const DistributionScale&, const DistributionScale&) = default;
};
DistributionScale distributionScale(const RateSpan& span);

// How many of the rates fall in each bin [start + i w, start + (i + 1) w); a rate outside
// the bins counts in the nearest one, so the counts always add up to the number of rates.
std::vector<int> histogram(const std::vector<double>& rates, const DistributionScale& scale);

}  // namespace core
