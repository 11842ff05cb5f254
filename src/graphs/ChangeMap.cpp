// The change map's values, its band width and its colours.
#include "ChangeMap.h"

#include <algorithm>
#include <cmath>

namespace {

// The full-strength ends of the scale: changeColor mixes white towards them, and the outermost
// bands show them unmixed.
const QColor Drier(166, 97, 26);
const QColor Wetter(33, 102, 172);
const QColor SafeDrier(179, 88, 6);
const QColor SafeWetter(84, 39, 136);

QString layoutText(const ChangeSide& side)
{
    return QStringLiteral("%1 x %2 trays, %3 x %4 cm apart")
        .arg(side.traysAcross)
        .arg(side.traysAlong)
        .arg(side.spacingAcross)
        .arg(side.spacingAlong);
}

}  // namespace

ChangeMap changeMap(const ChangeSide& left, const ChangeSide& right)
{
    ChangeMap map;
    // Tested before the layouts: two empty sides could match in every count and pass as an
    // available map without points.
    if (left.trays.empty() || right.trays.empty()) {
        map.reason = QStringLiteral(
            "Load a test on each side to see what changed from the left one to the right one.");
        return map;
    }
    // The sizes are compared as well as the counts, since the loop below indexes both sides with
    // one i.
    if (left.traysAcross != right.traysAcross || left.traysAlong != right.traysAlong
        || left.spacingAcross != right.spacingAcross || left.spacingAlong != right.spacingAlong
        || left.trays.size() != right.trays.size()) {
        map.reason =
            QStringLiteral("No change map: the trays of the two tests do not lie alike (left %1, right %2 "
                           "across x along). Only tests with the same tray counts and spacings can be "
                           "compared tray by tray.")
                .arg(layoutText(left), layoutText(right));
        return map;
    }
    // The same counts and spacings give the same walk: the trays pair up in order.
    double largest = 0.0;
    map.points.reserve(left.trays.size());
    for (size_t i = 0; i < left.trays.size(); ++i) {
        const core::TrayPoint& l = left.trays[i];
        const core::TrayPoint& r = right.trays[i];
        const double change = r.rate - l.rate;
        map.points.push_back({l.x, change, l.z});
        // The flags may be fewer than the trays or absent; a tray without a flag counts as
        // present.
        const auto missingIn = [i](const ChangeSide& side) { return i < side.missing.size() && side.missing[i]; };
        if (missingIn(left) || missingIn(right))
            map.missingPoints.push_back({l.x, 0.0, l.z});
        // A non-finite change keeps its point but has no say in the step, which an infinite one
        // would make infinite.
        if (std::isfinite(change))
            largest = std::max(largest, std::abs(change));
    }
    map.step = changeStep(largest);
    return map;
}

double changeStep(double largestChange)
{
    constexpr double Smallest = 0.1;
    // The outermost band reaches (bands + 1/2) steps from 0.
    const double wanted = largestChange / (ChangeBandsEachSide + 0.5);
    // Written as a negation so that NaN also ends here; zero must not reach the logarithm.
    if (!(wanted > Smallest))
        return Smallest;
    double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (;;) {
        // A largest change of 12 wants 12 / 5.5 = 2.18: 1 and 2 are too small, so the step is 2.5.
        // The tolerance keeps a rounding error from pushing an exact fit to the next factor.
        for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
            if (factor * power >= wanted * (1 - 1e-12))
                return factor * power;
        }
        power *= 10.0;
    }
}

int changeBand(double change, double step)
{
    if (!std::isfinite(change) || !(step > 0))
        return 0;
    // A change right on the edge between two bands belongs to the upper one, as the map's filled
    // regions take everything at or above an edge.
    const double band = std::floor(change / step + 0.5);
    // Clamped before the cast, as a huge quotient would not fit an int. With step 2.5, 3.75 gives
    // band 2 and -3.75 gives band -1.
    return static_cast<int>(std::clamp<double>(band, -ChangeBandsEachSide, ChangeBandsEachSide));
}

QColor changeColor(int band, GraphColours colours)
{
    const double t = std::min(1.0, std::abs(band) / double(ChangeBandsEachSide));
    const bool safe = colours == GraphColours::ColourBlindSafe;
    // Band 0 takes the wetter end, but with t = 0 it stays white.
    const QColor& end = band < 0 ? (safe ? SafeDrier : Drier) : (safe ? SafeWetter : Wetter);
    const auto mix = [t](int white, int full) {
        return static_cast<int>(std::lround(white + (full - white) * t));
    };
    return QColor(mix(255, end.red()), mix(255, end.green()), mix(255, end.blue()));
}
