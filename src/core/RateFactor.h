// Turns a caught volume (ml) into an application rate (mm/hr) for a given tray and run time.
#pragma once

#include <string>

namespace core {

inline constexpr const char* DivisionByZeroText = "Floating point division by zero";

struct RateFactor {
    double value = 0.0;     // mm/hr per ml
    std::string error;      // empty on success, else DivisionByZeroText

    bool ok() const { return error.empty(); }
};

// (60 / runTime) x (1000 / (r x r x 3.141592654)), r = diameter / 2, each step rounded to a double.
// A diameter or run time of 0 is a failure, returned rather than thrown.
RateFactor computeRateFactor(double diameterMm, double runTimeMinutes);

}  // namespace core
