// Run times for a target depth and the extra water that the driest quarter costs.
#include "RunTime.h"

#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace core {
namespace {

// The rates come out of sums and divisions, so a bed that should run exactly 120 minutes may
// work out at 120.00000000000003: within a billionth of a whole minute counts as that minute.
constexpr double WholeMinuteTolerance = 1e-9;
// Percent: an extra below this is rounding in the sums of an even bed.
constexpr double EvenBedTolerance = 1e-9;

std::optional<int> minutesRoundedUp(int depthMm, double rate)
{
    const double exact = 60.0 * depthMm / rate;
    if (!std::isfinite(exact) || exact > MaxRunMinutes)
        return std::nullopt;
    const double nearest = std::round(exact);
    if (std::fabs(exact - nearest) <= WholeMinuteTolerance * nearest)
        return static_cast<int>(nearest);
    return static_cast<int>(std::ceil(exact));
}

// The trays that get less than the depth in `minutes`: a tray run for the average's minutes
// (rounded up) may get a depth equal to the target, short only by rounding in the last bit.
double underTargetPercent(const std::vector<double>& rates, int depthMm, int minutes)
{
    const double enough = depthMm * (1.0 - WholeMinuteTolerance);
    const auto under = std::count_if(rates.begin(), rates.end(),
                                     [&](double rate) { return rate * minutes / 60.0 < enough; });
    return 100.0 * static_cast<double>(under) / static_cast<double>(rates.size());
}

std::string wholeText(int value)
{
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

}  // namespace

RunTimes runTimes(const UniformityResult& uniformity, int depthMm)
{
    RunTimes out;
    out.depthMm = depthMm;
    if (depthMm < MinTargetDepth || depthMm > MaxTargetDepth) {
        out.reason = "the target depth must be a whole number of mm from 1 to 99";
        return out;
    }
    const double mar = uniformity.mar;
    const double lowQuarter = uniformity.lowQuarterRate;
    if (!(mar > 0.0) || !std::isfinite(mar)) {
        out.reason = "no water was caught, so MAR is 0";
        return out;
    }
    out.minutesAverage = minutesRoundedUp(depthMm, mar);
    if (!out.minutesAverage) {
        out.reason = "too little water was caught to give a run time";
        return out;
    }
    if (!uniformity.ascendingRates.empty())
        out.underTargetPercent = underTargetPercent(uniformity.ascendingRates, depthMm, *out.minutesAverage);
    if (!(lowQuarter > 0.0) || !std::isfinite(lowQuarter)) {
        out.reason = "the driest quarter of the bed caught no water";
        return out;
    }
    out.minutesLowQuarter = minutesRoundedUp(depthMm, lowQuarter);
    if (!out.minutesLowQuarter) {
        out.reason = "the driest quarter caught too little water to give a run time";
        return out;
    }
    // The low quarter's mean is never above the bed's: below 0, or a trace above it, is rounding.
    const double extra = 100.0 * (mar / lowQuarter - 1.0);
    out.extraWaterPercent = extra < EvenBedTolerance ? 0.0 : extra;
    return out;
}

RunTimeTexts runTimeTexts(const RunTimes& times, const std::string& decimalSeparator)
{
    RunTimeTexts texts;
    texts.minutesAverage = times.minutesAverage ? wholeText(*times.minutesAverage) : MissingFigureText;
    texts.minutesLowQuarter =
        times.minutesLowQuarter ? wholeText(*times.minutesLowQuarter) : MissingFigureText;
    texts.extraWaterPercent = times.extraWaterPercent
        ? indicatorText(*times.extraWaterPercent, decimalSeparator)
        : MissingFigureText;
    texts.underTargetPercent = times.underTargetPercent
        ? indicatorText(*times.underTargetPercent, decimalSeparator)
        : MissingFigureText;
    return texts;
}

}  // namespace core
