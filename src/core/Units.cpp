// Metric and US customary units: the conversions and the symbols.
#include "Units.h"

#include "NumberText.h"

#include <cmath>
#include <cstdlib>

namespace core {

double shownRate(double mmPerHour, Units units)
{
    return units == Units::UsCustomary ? mmPerHour / MillimetresPerInch : mmPerHour;
}

double shownMillimetres(int mm, Units units)
{
    return units == Units::UsCustomary ? mm / MillimetresPerInch : double(mm);
}

double shownCentimetres(int cm, Units units)
{
    return units == Units::UsCustomary ? cm / CentimetresPerFoot : double(cm);
}

double shownMetres(double m, Units units)
{
    return units == Units::UsCustomary ? m * 100.0 / CentimetresPerFoot : m;
}

namespace {

constexpr long long Largest = 1000000000;  // past what any field takes; keeps the sums in range

// The nearest whole number of numerator / denominator, a tie going away from zero: in whole
// numbers, as a typed 0.01 in or ft is no exact double and a tie must stay a tie.
int wholeQuotient(long long numerator, long long denominator)
{
    const long long magnitude = (std::llabs(numerator) * 2 + denominator) / (2 * denominator);
    return int(numerator < 0 ? -magnitude : magnitude);
}

// A value as typed, in hundredths: the fields take at most two decimals.
long long hundredths(double shown)
{
    return std::llround(std::fmax(-double(Largest), std::fmin(double(Largest), shown * 100.0)));
}

}  // namespace

int millimetresFrom(double shown, Units units)
{
    // 1 in = 25.4 mm exactly: hundredths of an inch x 254 / 1000.
    return units == Units::UsCustomary ? wholeQuotient(hundredths(shown) * 254, 1000)
                                       : wholeQuotient(hundredths(shown), 100);
}

int centimetresFrom(double shown, Units units)
{
    // 1 ft = 30.48 cm exactly: hundredths of a foot x 3048 / 10000.
    return units == Units::UsCustomary ? wholeQuotient(hundredths(shown) * 3048, 10000)
                                       : wholeQuotient(hundredths(shown), 100);
}

int lengthDecimals(Units units)
{
    return units == Units::UsCustomary ? 2 : 0;
}

IndicatorTexts indicatorTexts(const UniformityResult& result, const std::string& decimalSeparator, Units units)
{
    IndicatorTexts texts = indicatorTexts(result, decimalSeparator);
    texts.mar = indicatorText(shownRate(result.mar, units), decimalSeparator);
    return texts;
}

const char* rateSymbol(Units units)
{
    return units == Units::UsCustomary ? "in/hr" : "mm/hr";
}

const char* millimetreSymbol(Units units)
{
    return units == Units::UsCustomary ? "in" : "mm";
}

const char* centimetreSymbol(Units units)
{
    return units == Units::UsCustomary ? "ft" : "cm";
}

const char* metreSymbol(Units units)
{
    return units == Units::UsCustomary ? "ft" : "m";
}

const char* rateKey(Units units)
{
    return units == Units::UsCustomary ? "in_per_hr" : "mm_per_hr";
}

const char* metreKey(Units units)
{
    return units == Units::UsCustomary ? "ft" : "m";
}

std::string lengthText(double shown, Units units, const std::string& decimalSeparator)
{
    std::string text = pointDecimalText(shown, lengthDecimals(units));
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

}  // namespace core
