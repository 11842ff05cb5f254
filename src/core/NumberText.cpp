// Significant-digit texts rounded on the exact decimal value of a double.
#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace core {
namespace {

// Rounds |value| to `digits` significant digits, a tie going away from zero. The C library rounds
// ties to even, so the exact expansion is printed (767 digits cover every double) and rounded here.
// std::to_chars, unlike the C library's printf, ignores the user's LC_NUMERIC.
void roundSignificant(double magnitude, int digits, std::string& mantissa, int& exponent)
{
    char buffer[1024];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 767);
    std::string all;
    const char* p = buffer;
    for (; p != printed.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            all.push_back(*p);
    exponent = 0;
    if (p != printed.ptr) {
        ++p;
        if (*p == '+')
            ++p;   // from_chars takes a minus but no plus
        std::from_chars(p, printed.ptr, exponent);
    }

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
        char digitsOfExponent[12];
        const auto end = std::to_chars(digitsOfExponent, digitsOfExponent + sizeof digitsOfExponent, std::abs(exponent)).ptr;
        text.append(digitsOfExponent, end);
    }
    return text;
}

}  // namespace

std::string pointDecimalText(double value, int decimals)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    decimals = std::clamp(decimals, 0, 1000);
    // Every fraction digit of a double (at most 1074) after up to 309 integer digits: the exact value.
    char buffer[1500];
    const auto printed =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 1074);
    const std::string all(buffer, printed.ptr);
    const size_t point = all.find('.');
    std::string digits = all.substr(0, point) + all.substr(point + 1, static_cast<size_t>(decimals));
    if (all[point + 1 + static_cast<size_t>(decimals)] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i > 0)
            ++digits[i - 1];
        else
            digits.insert(digits.begin(), '1');
    }
    const size_t whole = digits.size() - static_cast<size_t>(decimals);
    std::string text = digits.substr(0, whole);
    if (decimals > 0)
        text += "." + digits.substr(whole);
    // No "-0.00" for a small negative value.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return value < 0 && !zero ? "-" + text : text;
}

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
