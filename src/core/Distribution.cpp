// The cumulative curve, the histogram and their common scale.
#include "Distribution.h"

#include <algorithm>
#include <cmath>

namespace core {

// Turns tray rates into the data of a distribution graph. The rates are sorted first, because the
// curve, the low quarter edge and the rate span read them as ascending. Spans can be merged before
// the scale is derived, which gives several distributions one axis and one set of bins, and the
// histogram then counts rates into those bins.
Distribution distribution(const std::vector<TrayPoint>& trays, const UniformityResult& uniformity, int depthMm)
{
    Distribution out;
    out.rates.reserve(trays.size());
    for (const TrayPoint& tray : trays)
        out.rates.push_back(tray.rate);
    std::sort(out.rates.begin(), out.rates.end());
    out.lowQuarterBoundary = uniformity.lowQuarterBoundary;
    out.depthMm = depthMm;
    if (!out.rates.empty()) {
        out.minutesAverage = runTimes(uniformity, depthMm).minutesAverage;
        // Without a positive run time the target rate stays unset, which avoids a division by
        // zero; 10 mm in 30 minutes gives 20.
        if (out.minutesAverage && *out.minutesAverage > 0)
            out.targetRate = depthMm * 60.0 / *out.minutesAverage;
    }
    return out;
}

Distribution distribution(const Evaluation& evaluation, int depthMm)
{
    return distribution(evaluation.trays, evaluation.uniformity, depthMm);
}

// Two points per tray at one rate make a vertical step: with four trays the first climbs from 0 to
// 25 percent, the second from 25 to 50.
std::vector<SharePoint> cumulativeCurve(const std::vector<double>& ascendingRates)
{
    std::vector<SharePoint> curve;
    const std::size_t n = ascendingRates.size();
    curve.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        curve.push_back({ascendingRates[i], 100.0 * double(i) / double(n)});
        curve.push_back({ascendingRates[i], 100.0 * double(i + 1) / double(n)});
    }
    return curve;
}

// Follows the curve to the first point at 25 percent or more and ends at exactly 25; with six
// trays that is partway up the second tray's step.
std::vector<SharePoint> lowQuarterEdge(const std::vector<double>& ascendingRates)
{
    std::vector<SharePoint> edge;
    for (const SharePoint& point : cumulativeCurve(ascendingRates)) {
        if (point.percent >= 25.0) {
            edge.push_back({point.rate, 25.0});
            break;
        }
        edge.push_back(point);
    }
    return edge;
}

RateSpan rateSpan(const Distribution& distribution)
{
    RateSpan span;
    if (distribution.rates.empty())
        return span;
    span.lowest = distribution.rates.front();
    span.highest = distribution.rates.back();
    span.top = span.highest;
    if (distribution.targetRate)
        span.top = std::max(span.top, *distribution.targetRate);
    span.empty = false;
    return span;
}

RateSpan merged(const RateSpan& a, const RateSpan& b)
{
    if (a.empty)
        return b;
    if (b.empty)
        return a;
    return {std::min(a.lowest, b.lowest), std::max(a.highest, b.highest), std::max(a.top, b.top), false};
}

namespace {

// The smallest of 1, 2, 2.5 or 5 times a power of ten that is at least `least`.
double roundStepAtLeast(double least, bool quarters)
{
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (m == 2.5 && !quarters)
            continue;
        // The tolerance keeps rounding noise from skipping an exact step; 4.5 yields 5, and 7 goes
        // on to 10.
        if (m * power >= least * (1 - 1e-12))
            return m * power;
    }
    return 10.0 * power;
}

}  // namespace

DistributionScale distributionScale(const RateSpan& span)
{
    DistributionScale scale;
    if (span.empty || !std::isfinite(span.top) || span.top <= 0.0)
        return scale;
    // About five ticks from 0 to the top.
    scale.tickStep = roundStepAtLeast(span.top / 6.0, false);
    scale.axisTop = std::ceil(span.top / scale.tickStep * (1 - 1e-12)) * scale.tickStep;
    // Bars no narrower than a tenth of a tick, so that trays alike stand in one visible bar.
    const double spread = std::max(span.highest - span.lowest, 0.0);
    scale.binWidth = roundStepAtLeast(std::max(spread / 12.0, scale.tickStep / 10.0), true);
    scale.binStart = std::floor(span.lowest / scale.binWidth) * scale.binWidth;
    // Rates 14 to 28 in bins of 2 give 7 bins ending at 28, so the test below adds an eighth to
    // hold 28 itself.
    scale.binCount = std::max(1, int(std::ceil((span.highest - scale.binStart) / scale.binWidth * (1 - 1e-12))));
    // Bins are closed below and open above: the highest rate on an edge opens a bin of its own.
    if (scale.binStart + scale.binCount * scale.binWidth <= span.highest)
        ++scale.binCount;
    const double binEnd = scale.binStart + scale.binCount * scale.binWidth;
    // Rates 16 to 30 with a tick of 5 end the last bin at 32, past the axis top of 30, which then
    // grows to 35.
    if (binEnd > scale.axisTop)
        scale.axisTop = std::ceil(binEnd / scale.tickStep * (1 - 1e-12)) * scale.tickStep;
    return scale;
}

std::vector<int> histogram(const std::vector<double>& rates, const DistributionScale& scale)
{
    std::vector<int> counts(std::size_t(std::max(scale.binCount, 1)), 0);
    const int last = int(counts.size()) - 1;
    for (const double rate : rates) {
        const double at = (rate - scale.binStart) / scale.binWidth;
        // Finite rates outside the bins count in the nearest end bin and non-finite ones in the
        // last, so the counts add up to the number of rates.
        const int bin = std::isfinite(at) ? int(std::clamp(std::floor(at), 0.0, double(last))) : last;
        ++counts[std::size_t(bin)];
    }
    return counts;
}

}  // namespace core
