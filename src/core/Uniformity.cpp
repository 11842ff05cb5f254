// The uniformity indicators: two passes over the walked trays and the 5th percentile.
#include "Uniformity.h"

#include <cmath>
#include <utility>

namespace core {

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
    if (r.lowest > 0.0) {
        r.scMin = r.mar / r.lowest;
        r.sc5 = r.mar / CalcFifthPercentile(rates, r.n);
    }
    return r;
}

}  // namespace core
