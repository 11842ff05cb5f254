// Unit captions and the texts of lengths and rates in the chosen units.
#include "UnitTexts.h"

#include "NumberText.h"
#include "SpinEdit.h"

#include <QCoreApplication>
#include <QLocale>

namespace unittext {
namespace {

// Reads the default locale anew at each call, so a text made after that locale changes takes the
// new decimal mark.
std::string separator()
{
    return QLocale().decimalPoint().toStdString();
}

}  // namespace

QString rate(core::Units units)
{
    // Units other than UsCustomary fall to the metric caption. The literals stay inside
    // translate() because lupdate collects them from there.
    return units == core::Units::UsCustomary ? QCoreApplication::translate("Units", "in/hr")
                                             : QCoreApplication::translate("Units", "mm/hr");
}

QString millimetres(core::Units units)
{
    return units == core::Units::UsCustomary ? QCoreApplication::translate("Units", "in")
                                             : QCoreApplication::translate("Units", "mm");
}

QString centimetres(core::Units units)
{
    // Feet here, not the inches of millimetres(): this caption belongs only beside numbers from
    // shownCentimetres().
    return units == core::Units::UsCustomary ? QCoreApplication::translate("Units", "ft")
                                             : QCoreApplication::translate("Units", "cm");
}

QString rateValue(double mmPerHour, core::Units units)
{
    // indicatorText() is not told the units, so shownRate() must convert the rate first.
    return QString::fromStdString(core::indicatorText(core::shownRate(mmPerHour, units), separator()));
}

QString millimetreValue(int mm, core::Units units)
{
    return QString::fromStdString(core::lengthText(core::shownMillimetres(mm, units), units, separator()));
}

QString centimetreValue(int cm, core::Units units)
{
    return QString::fromStdString(core::lengthText(core::shownCentimetres(cm, units), units, separator()));
}

void showMillimetres(SpinEdit& field, core::Units units)
{
    // Both directions capture the same units by value, so they outlive this call but keep these
    // units; a change of units needs another call.
    field.setShown({[units](int mm) { return core::shownMillimetres(mm, units); },
                    [units](double shown) { return core::millimetresFrom(shown, units); },
                    core::lengthDecimals(units)});
}

void showCentimetres(SpinEdit& field, core::Units units)
{
    // The millimetre functions would compile here too, since both lengths are plain int.
    field.setShown({[units](int cm) { return core::shownCentimetres(cm, units); },
                    [units](double shown) { return core::centimetresFrom(shown, units); },
                    core::lengthDecimals(units)});
}

}  // namespace unittext
