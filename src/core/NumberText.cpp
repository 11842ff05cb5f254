// Significant-digit texts rounded on the exact decimal value of a double.
#include "NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {
namespace {

// Rounds |value| to `digits` significant digits, a tie going away from zero. The C library rounds
// ties to even, so the exact expansion is printed (767 digits cover every double) and rounded here.
void roundSignificant(double magnitude, int digits, std::string& mantissa, int& exponent)
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%.767e", magnitude);
    std::string all;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            all.push_back(*p);
    exponent = std::atoi(p + 1);

    mantissa = all.substr(0, static_cast<size_t>(digits));
    if (all[static_cast<size_t>(digits)] >= '5') {
        int i = digits - 1;
        while (i >= 0 && mantissa[static_cast<size_t>(i)] == '9') {
            mantissa[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++mantissa[static_cast<size_t>(i)];
        } else {
            mantissa.insert(mantissa.begin(), '1');
            mantissa.pop_back();
            ++exponent;
        }
    }
}

std::string withoutTrailingZeros(std::string digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

std::string significantText(double value, int digits, int largestPlainExponent, const std::string& separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0.0)
        return "0";

    std::string mantissa;
    int exponent = 0;
    roundSignificant(std::fabs(value), digits, mantissa, exponent);

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= largestPlainExponent) {
        if (exponent >= 0) {
            text += mantissa.substr(0, static_cast<size_t>(exponent) + 1);
            const std::string fraction = withoutTrailingZeros(mantissa.substr(static_cast<size_t>(exponent) + 1));
            if (!fraction.empty())
                text += separator + fraction;
        } else {
            text += "0" + separator + std::string(static_cast<size_t>(-exponent - 1), '0')
                    + withoutTrailingZeros(mantissa);
        }
    } else {
        text += mantissa.substr(0, 1);
        const std::string rest = withoutTrailingZeros(mantissa.substr(1));
        if (!rest.empty())
            text += separator + rest;
        text += "E";
        if (exponent < 0)
            text += "-";
        text += std::to_string(std::abs(exponent));
    }
    return text;
}

}  // namespace

std::string indicatorText(double value, const std::string& decimalSeparator)
{
    return significantText(value, 3, 2, decimalSeparator);
}

std::string volumeText(double value, const std::string& decimalSeparator)
{
    return significantText(value, 4, 3, decimalSeparator);
}

double roundHalfEven(double value)
{
    // The default floating-point environment rounds to nearest with ties to even.
    return std::nearbyint(value);
}

double roundHalfAwayFromZero(double value)
{
    return std::round(value);
}

}  // namespace core
