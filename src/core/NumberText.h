// The number texts shared by the results panel, the test file and the Tray Results grid.
#pragma once

#include <string>

namespace core {

// 3 significant digits, a tie rounded away from zero on the exact value of the double;
// plain notation for rounded magnitudes from 0.0001 to below 1000, else "1.23E3" / "1.23E-5".
std::string indicatorText(double value, const std::string& decimalSeparator);

// 4 significant digits, same rules; plain from 0.0001 to below 10000 ("1.235E4", "2E-5").
std::string volumeText(double value, const std::string& decimalSeparator);

// Machine text with exactly `decimals` digits after a point, whatever the user's settings, no
// thousands separator, a tie rounded away from zero on the exact value (1.125 -> "1.13" with 2).
std::string pointDecimalText(double value, int decimals);

// Nearest whole number, a value exactly halfway going to the even neighbour (16.5 -> 16).
double roundHalfEven(double value);

// Nearest whole number, a value exactly halfway going away from zero (2.5 -> 3, -2.5 -> -3).
double roundHalfAwayFromZero(double value);

}  // namespace core
