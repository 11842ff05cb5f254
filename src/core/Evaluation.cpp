// The evaluation of a catch test and the value a volume field shows.
#include "Evaluation.h"

#include "NumberText.h"
#include "RateFactor.h"

#include <charconv>
#include <cmath>

namespace core {

Expected<Evaluation> evaluate(const CatchTest& test)
{
    const Expected<double> factor = computeRateFactor(test.diameter, test.runTime);
    if (!factor)
        return factor.error();
    Evaluation out;
    out.rateFactor = *factor;
    const BedLayout layout{test.traysAlong, test.traysAcross, test.spacingAlong / 100.0,
                           test.spacingAcross / 100.0};
    out.trays = walkActiveBlock(fillVolumeGrid(test.volumes), layout, out.rateFactor);
    out.uniformity = calculateUniformity(out.trays, out.sortedRates);
    return out;
}

IndicatorTexts indicatorTexts(const UniformityResult& result, const std::string& decimalSeparator)
{
    return {indicatorText(result.mar, decimalSeparator), indicatorText(result.cu, decimalSeparator),
            indicatorText(result.scMin, decimalSeparator), indicatorText(result.sc5, decimalSeparator),
            indicatorText(result.duLq, decimalSeparator)};
}

double shownVolume(double ml)
{
    if (!std::isfinite(ml))
        return 0.0;   // the field writes "0" for a value it cannot show
    // 15 significant digits, as the field writes a value into its text; std::to_chars rounds on
    // the exact binary value and never depends on the C library's locale.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, ml, std::chars_format::scientific, 14);
    double written15 = 0.0;
    std::from_chars(buffer, written.ptr, written15);
    const double whole = roundHalfAwayFromZero(written15);
    return whole == 0.0 ? 0.0 : whole;   // no "-0"
}

}  // namespace core
