// The units a grower reads lengths and rates in. Only a way of showing: a test holds whole
// millimetres, centimetres and minutes whatever is shown, so a value typed in inches or feet is
// brought to the nearest whole metric value before it is kept.
#pragma once

#include "Evaluation.h"

#include <string>

namespace core {

enum class Units { Metric, UsCustomary };

constexpr double MillimetresPerInch = 25.4;
constexpr double CentimetresPerFoot = 30.48;

// A rate of mm/hr as shown: mm/hr or in/hr.
double shownRate(double mmPerHour, Units units);
// A whole-millimetre length (tray diameter, target depth) as shown: mm or inches.
double shownMillimetres(int mm, Units units);
// A whole-centimetre tray spacing as shown: cm or feet.
double shownCentimetres(int cm, Units units);
// A position along or across the bed in metres as shown: m or feet.
double shownMetres(double m, Units units);

// The nearest whole metric value of a length as shown, a tie going away from zero.
int millimetresFrom(double shown, Units units);
int centimetresFrom(double shown, Units units);

// Decimals a length field shows: none for whole mm and cm; two for inches and feet, fine enough
// that every whole mm or cm has a text of its own and reads back as itself.
int lengthDecimals(Units units);

// The indicator texts with MAR as shown; CU, SC and DU are ratios and do not change.
IndicatorTexts indicatorTexts(const UniformityResult& result, const std::string& decimalSeparator, Units units);

// Unit symbols as a table's heading carries them ("mm/hr" or "in/hr"; "mm" or "in"; "cm" or "ft";
// "m" or "ft").
const char* rateSymbol(Units units);
const char* millimetreSymbol(Units units);
const char* centimetreSymbol(Units units);
const char* metreSymbol(Units units);

// The same, in a machine heading: "mm_per_hr" or "in_per_hr"; "m" or "ft".
const char* rateKey(Units units);
const char* metreKey(Units units);

// A length as shown with lengthDecimals decimals, trailing zeros kept, a tie away from zero.
std::string lengthText(double shown, Units units, const std::string& decimalSeparator);

}  // namespace core
