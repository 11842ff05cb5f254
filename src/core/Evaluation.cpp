// The evaluation of a catch test and the value a volume field shows.
#include "Evaluation.h"

#include "NumberText.h"
#include "RateFactor.h"
#include "RunTime.h"

#include <algorithm>
#include <array>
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
    std::vector<TrayPoint> block = walkActiveBlock(fillVolumeGrid(test.volumes), layout, out.rateFactor);
    out.trays.reserve(block.size());
    for (TrayPoint& tray : block) {
        const int field = fieldNumber(GridSize - 1 - tray.storedRow, tray.column);
        if (test.missing[std::size_t(field - 1)]) {
            // Measured nothing: where it stood, not what it caught.
            tray.rate = 0.0;
            tray.volume = 0.0;
            out.missingTrays.push_back(tray);
        } else {
            out.trays.push_back(tray);
        }
    }
    // Figures made from less than half the bed would describe trays that are not there.
    if (!out.missingTrays.empty() && out.trays.size() * 2 < block.size())
        return Error{ErrorCode::TooFewTrays,
                     "Fewer than half the trays are left once the missing trays are taken out: "
                     + std::to_string(out.trays.size()) + " of " + std::to_string(block.size())};
    out.uniformity = calculateUniformity(out.trays, out.sortedRates);
    return out;
}

std::vector<TrayPoint> wholeBlock(const Evaluation& evaluation)
{
    std::vector<TrayPoint> all;
    all.reserve(evaluation.trays.size() + evaluation.missingTrays.size());
    all.insert(all.end(), evaluation.trays.begin(), evaluation.trays.end());
    all.insert(all.end(), evaluation.missingTrays.begin(), evaluation.missingTrays.end());
    // Calculation order: rows from the last active one up, each from column "1".
    std::stable_sort(all.begin(), all.end(), [](const TrayPoint& a, const TrayPoint& b) {
        return a.storedRow != b.storedRow ? a.storedRow < b.storedRow : a.column < b.column;
    });
    return all;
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

std::vector<TrayPoint> interpolatedBlock(const Evaluation& evaluation)
{
    std::vector<TrayPoint> all = wholeBlock(evaluation);
    if (evaluation.missingTrays.empty() || evaluation.trays.empty())
        return all;
    // Rates of the trays that caught by grid place; NaN where none caught.
    std::array<std::array<double, GridSize>, GridSize> caught;
    for (auto& row : caught)
        row.fill(std::nan(""));
    for (const TrayPoint& tray : evaluation.trays)
        caught[std::size_t(tray.storedRow)][std::size_t(tray.column)] = tray.rate;
    const auto rateAt = [&caught](int row, int column) {
        return row < 0 || row >= GridSize || column < 0 || column >= GridSize
                   ? std::nan("")
                   : caught[std::size_t(row)][std::size_t(column)];
    };
    for (TrayPoint& tray : all) {
        const int r = tray.storedRow, c = tray.column;
        if (!std::isnan(rateAt(r, c)))
            continue;
        double sum = 0.0;
        int count = 0;
        const auto add = [&](double rate) {
            if (!std::isnan(rate)) {
                sum += rate;
                ++count;
            }
        };
        for (const auto& [dr, dc] : {std::pair(-1, 0), std::pair(1, 0), std::pair(0, -1), std::pair(0, 1)})
            add(rateAt(r + dr, c + dc));
        for (int ring = 1; count == 0 && ring < GridSize; ++ring)
            for (int dr = -ring; dr <= ring; ++dr)
                for (int dc = -ring; dc <= ring; ++dc)
                    if (std::max(std::abs(dr), std::abs(dc)) == ring)
                        add(rateAt(r + dr, c + dc));
        tray.rate = count > 0 ? sum / count : 0.0;
    }
    return all;
}

int missingInActiveBlock(const CatchTest& test)
{
    if (!countsWalkable(test.traysAlong, test.traysAcross))
        return 0;
    int count = 0;
    for (int row = 0; row < test.traysAlong; ++row)
        for (int column = 0; column < test.traysAcross; ++column)
            count += test.missing[std::size_t(fieldNumber(row, column) - 1)] ? 1 : 0;
    return count;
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
