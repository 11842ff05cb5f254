// The evaluation of a catch test and the value a volume field shows.
#include "Evaluation.h"

#include "NumberText.h"
#include "RateFactor.h"
#include "RunTime.h"

#include <atomic>
#include <charconv>
#include <cmath>

namespace core {
namespace {

// The folder reader evaluates on a thread of its own.
std::atomic<long> evaluations {0};

}  // namespace

long evaluationCount()
{
    return evaluations.load();
}

Expected<Evaluation> evaluate(const CatchTest& test)
{
    ++evaluations;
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
    IndicatorTexts texts;
    texts.mar = indicatorText(result.mar, decimalSeparator);
    texts.cu = indicatorText(result.cu, decimalSeparator);
    texts.scMin = indicatorText(result.scMin, decimalSeparator);
    texts.sc5 = indicatorText(result.sc5, decimalSeparator);
    texts.duLq = indicatorText(result.duLq, decimalSeparator);
    texts.duLh = result.duLh ? indicatorText(*result.duLh, decimalSeparator) : MissingFigureText;
    texts.cv = result.cv ? indicatorText(*result.cv, decimalSeparator) : MissingFigureText;
    if (result.n == 0)
        return texts;
    // Where the calculation leaves a coefficient at 0, a grower would read 0 as a value.
    if (!(result.lowest > 0.0)) {
        texts.scMin = MissingFigureText;
        texts.scMinMissing = "No value: a tray caught no water, and SCmin divides MAR by the rate of the "
                             "driest tray";
    }
    if (!(result.fifthPercentile > 0.0) || !(result.mar > 0.0)) {
        texts.sc5 = MissingFigureText;
        texts.sc5Missing = "No value: the driest 5 % of the trays caught no water, and SC5% divides MAR "
                           "by their rate";
    }
    return texts;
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
