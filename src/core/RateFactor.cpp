#include "RateFactor.h"

namespace core {

Expected<double> computeRateFactor(double diameterMm, double runTimeMinutes)
{
    // A zero divisor is reported the way the arithmetic unit would have reported it.
    const Error divisionByZero{ErrorCode::DivisionByZero, DivisionByZeroText};
    if (runTimeMinutes == 0.0)
        return divisionByZero;
    const double timeFactor = 60.0 / runTimeMinutes;
    const double r = diameterMm / 2.0;
    const double mouth = r * r * 3.141592654;
    if (mouth == 0.0)
        return divisionByZero;
    const double areaFactor = 1000.0 / mouth;
    return timeFactor * areaFactor;
}

}  // namespace core
