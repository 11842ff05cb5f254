// The one evaluation of a catch test: rate factor, walk of the active block and uniformity.
// Calculate All, a comparison side, the command-line evaluator and the report all go through it.
#pragma once

#include "CatchTest.h"
#include "Expected.h"
#include "Uniformity.h"
#include "VolumeGrid.h"

#include <string>
#include <vector>

namespace core {

struct Evaluation {
    double rateFactor = 0.0;           // mm/hr per ml
    std::vector<TrayPoint> trays;      // the active block's trays that caught, in calculation
                                       // order; empty when the tray counts lie outside 1..12
    std::vector<TrayPoint> missingTrays;  // where the active block's missing trays stood, rate 0
    UniformityResult uniformity;       // MAR, CU, SCmin, SC5% of those trays
    RateList sortedRates{};            // entries 0..n-1 sorted ascending
};

// The indicators as the results panel shows them, 3 significant digits each. A figure without a
// value shows "–" (MissingFigureText). SCmin divides MAR by the driest tray's rate: when a tray
// caught nothing it has none and `scMinMissing` says why. SC5% divides it by the 5th-percentile
// rate, so it has a value as long as that rate is above 0 (`sc5Missing` otherwise). DUlh and CV
// have none when MAR is not above 0, CV none for a single tray. The reasons are empty when the
// figure is there.
struct IndicatorTexts {
    std::string mar, cu, scMin, sc5, duLq, duLh, cv;
    std::string scMinMissing, sc5Missing;
    friend bool operator==(const IndicatorTexts&, const IndicatorTexts&) = default;
};
IndicatorTexts indicatorTexts(const UniformityResult& result, const std::string& decimalSeparator);

// Fails with DivisionByZero (tray diameter or test duration 0) or TooFewTrays (fewer than half
// the active block's trays left once the missing ones are taken out).
Expected<Evaluation> evaluate(const CatchTest& test);

// The bed as its pictures show it: the whole active block in calculation order, each missing
// tray given the mean rate of the nearest trays that caught (its four neighbours, or else the
// nearest ring of trays around it that holds any), so that isolines and the surface pass over
// the place smoothly rather than dipping to a dry tray that never was.
std::vector<TrayPoint> interpolatedBlock(const Evaluation& evaluation);

// The walked trays, the missing ones put back in their places: the whole active block in
// calculation order, as the graphs of the bed need it.
std::vector<TrayPoint> wholeBlock(const Evaluation& evaluation);

// How many times evaluate has run in this process, on any thread: lets a test see that a way a
// test comes in evaluates it once.
long evaluationCount();

// The value a tray volume field holds once it has been given `ml`: the field writes the number
// with 15 significant digits and shows that text as a whole number, a tie going away from zero
// (2.4999999999999996 is written "2.5" and shows 3). A file's volume and a typed one both end
// up as this value.
double shownVolume(double ml);

}  // namespace core
