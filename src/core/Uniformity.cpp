// The uniformity indicators: two passes over the walked trays, the 5th percentile, the low quarter
// and half, and the spread of the rates.
#include "Uniformity.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace core {
namespace {

// Percent: a spread below this is rounding in the sums of an even bed.
constexpr double EvenBedTolerance = 1e-9;

}  // namespace

double CalcFifthPercentile(RateList& rates, int n)
{
    if (n < 1)
        return 0.0;
    if (n > TrayFieldCount)
        n = TrayFieldCount;
    for (int i = 0; i < n; ++i) {
        int smallest = i;
        for (int j = i + 1; j < n; ++j)
            if (rates[j] < rates[smallest])
                smallest = j;
        if (smallest != i)
            std::swap(rates[i], rates[smallest]);
    }
    const double p = n * 0.05;
    const int k = n / 20;
    // With a single tray the neighbour does not exist; interpolating towards itself keeps the value.
    const double next = k + 1 < n ? rates[k + 1] : rates[k];
    return rates[k] + (next - rates[k]) * (p - k);
}

UniformityResult calculateUniformity(const std::vector<TrayPoint>& trays, RateList& rates)
{
    UniformityResult r;
    for (const TrayPoint& tray : trays) {
        if (r.n >= TrayFieldCount)
            break;
        rates[r.n] = tray.rate;
        r.sum = r.sum + tray.rate;
        if (tray.rate > r.highest)
            r.highest = tray.rate;
        if (tray.rate < r.lowest)
            r.lowest = tray.rate;
        r.n = r.n + 1;
    }
    if (r.n == 0)
        return r;   // no tray to average: every indicator stays 0

    r.mar = r.sum / r.n;
    for (int i = 0; i < r.n; ++i)
        r.deviationSum = r.deviationSum + std::fabs(r.mar - trays[i].rate);

    r.cu = r.mar > 0.0 ? (1.0 - (r.deviationSum / r.n) / r.mar) * 100.0 : 0.0;
    // From their own copy of the rates, so the rate list is left as the scheduling coefficients leave it.
    const std::vector<double> walked(rates.begin(), rates.begin() + r.n);
    const LowQuarter quarter = lowQuarter(walked);
    r.lowQuarterRate = quarter.rate;
    r.lowQuarterBoundary = quarter.boundary;
    r.duLq = distributionUniformity(quarter.rate, r.mar);
    r.lowHalfRate = lowHalf(walked).rate;
    if (r.mar > 0.0 && std::isfinite(r.mar)) {
        r.duLh = distributionUniformity(r.lowHalfRate, r.mar);
        if (r.n > 1) {
            double squares = 0.0;
            for (int i = 0; i < r.n; ++i)
                squares += (trays[i].rate - r.mar) * (trays[i].rate - r.mar);
            const double cv = 100.0 * std::sqrt(squares / (r.n - 1)) / r.mar;
            // An even bed's rates differ from their mean by rounding in the last bit alone.
            r.cv = cv < EvenBedTolerance ? 0.0 : cv;
        }
    }
    // SC5% rests on the driest 5 %, not on one tray: a single dry tray takes SCmin away but not it.
    r.fifthPercentile = CalcFifthPercentile(rates, r.n);
    if (r.lowest > 0.0)
        r.scMin = r.mar / r.lowest;
    if (r.fifthPercentile > 0.0 && r.mar > 0.0)
        r.sc5 = r.mar / r.fifthPercentile;
    r.ascendingRates.assign(rates.begin(), rates.begin() + r.n);
    return r;
}

LowShare lowShare(std::vector<double> rates, int parts)
{
    LowShare out;
    if (rates.empty() || parts < 1)
        return out;
    // A rate that is not a number goes last: plain < would break the sort's ordering rule.
    std::sort(rates.begin(), rates.end(),
              [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
    const std::size_t n = rates.size();
    const double share = static_cast<double>(n) / parts;
    const std::size_t whole = n / static_cast<std::size_t>(parts);   // trays wholly inside
    const double fraction = share - static_cast<double>(whole);   // a multiple of 1 / parts, exactly
    double sum = 0.0;
    for (std::size_t i = 0; i < whole; ++i)
        sum += rates[i];
    if (fraction > 0.0) {
        sum += fraction * rates[whole];
        out.boundary = rates[whole];
    } else {
        out.boundary = rates[whole - 1];
    }
    out.rate = sum / share;
    return out;
}

LowQuarter lowQuarter(std::vector<double> rates)
{
    return lowShare(std::move(rates), 4);
}

LowShare lowHalf(std::vector<double> rates)
{
    return lowShare(std::move(rates), 2);
}

double distributionUniformity(double lowQuarterRate, double mar)
{
    return mar > 0.0 ? 100.0 * lowQuarterRate / mar : 0.0;
}

std::vector<bool> lowQuarterTrays(const std::vector<TrayPoint>& trays)
{
    std::vector<double> rates;
    rates.reserve(trays.size());
    for (const TrayPoint& tray : trays)
        rates.push_back(tray.rate);
    const double boundary = lowQuarter(rates).boundary;
    std::vector<bool> marked;
    marked.reserve(trays.size());
    for (const TrayPoint& tray : trays)
        marked.push_back(tray.rate <= boundary);
    return marked;
}

}  // namespace core
