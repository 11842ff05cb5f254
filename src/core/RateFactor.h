// Turns a caught volume (ml) into an application rate (mm/hr) for a given tray and run time.
#pragma once

#include "Expected.h"

namespace core {

inline constexpr const char* DivisionByZeroText = "Floating point division by zero";

// (60 / runTime) x (1000 / (r x r x 3.141592654)), r = diameter / 2, each step rounded to a double,
// in mm/hr per ml. A diameter or run time of 0 is a DivisionByZero error, returned rather than thrown.
Expected<double> computeRateFactor(double diameterMm, double runTimeMinutes);

}  // namespace core
