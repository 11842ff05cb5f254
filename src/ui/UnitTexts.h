// The units as the windows show them: the unit captions and the texts of lengths and rates in
// the units now chosen (settings::units()). The numbers come from core/Units.h.
#pragma once

#include "Units.h"

#include <QString>

class SpinEdit;

namespace unittext {

// "mm/hr" or "in/hr".
QString rate(core::Units units);
// Tray diameter and target depth: "mm" or "in".
QString millimetres(core::Units units);
// Tray spacing: "cm" or "ft".
QString centimetres(core::Units units);

// A rate as an indicator text, in the user's regional form.
QString rateValue(double mmPerHour, core::Units units);
// A whole mm or cm as shown: "170" or "6.69" (in the user's decimal separator).
QString millimetreValue(int mm, core::Units units);
QString centimetreValue(int cm, core::Units units);

// Makes a diameter or depth field (whole mm held) or a spacing field (whole cm held) show and
// take the units.
void showMillimetres(SpinEdit& field, core::Units units);
void showCentimetres(SpinEdit& field, core::Units units);

}  // namespace unittext
