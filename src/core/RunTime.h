// How long to run the irrigation for a target depth, and what the bed's unevenness costs in water.
#pragma once

#include "Uniformity.h"

#include <optional>
#include <string>

namespace core {

constexpr int MinTargetDepth = 1;  // mm, whole numbers only
constexpr int MaxTargetDepth = 99;
constexpr int DefaultTargetDepth = 10;

// Longer than any irrigation run: a figure beyond it comes from a rate that is all but 0.
constexpr int MaxRunMinutes = 1000000;

// The figures for one target depth. A figure that cannot be worked out is empty, and
// `reason` says why (empty when all are there).
struct RunTimes {
    int depthMm = DefaultTargetDepth;
    std::optional<int> minutesAverage;  // 60 x depth / MAR, rounded up
    std::optional<int> minutesLowQuarter;  // 60 x depth / low-quarter rate, rounded up
    std::optional<double> extraWaterPercent;  // 100 x (MAR / low-quarter rate - 1)
    // Share of the trays, percent, that get less than the depth in the average's whole minutes
    // (a tray gets rate x minutes / 60 mm); there whenever minutesAverage is.
    std::optional<double> underTargetPercent;
    std::string reason;

    friend bool operator==(const RunTimes&, const RunTimes&) = default;
};

// From the unrounded MAR and low-quarter rate (the one DUlq is made of), and the trays' rates.
// Minutes are rounded up to the next whole minute, as a controller takes them: rounding down
// would leave the driest quarter short.
RunTimes runTimes(const UniformityResult& uniformity, int depthMm);

// The figures as the program shows them: whole minutes, the percentage as an indicator text,
// "–" for a missing figure.
struct RunTimeTexts {
    std::string minutesAverage, minutesLowQuarter, extraWaterPercent, underTargetPercent;
    friend bool operator==(const RunTimeTexts&, const RunTimeTexts&) = default;
};
inline constexpr const char* MissingFigureText = "\u2013";
RunTimeTexts runTimeTexts(const RunTimes& times, const std::string& decimalSeparator);

}  // namespace core
