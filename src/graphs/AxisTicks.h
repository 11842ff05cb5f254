// Readable axis ticks and their texts, shared by the contour and surface graphs.
#pragma once

#include <QString>

#include <vector>

struct AxisTicks {
    double step = 0.0;
    int decimals = 0;              // enough to show the step
    std::vector<double> values;    // multiples of the step from low to high
};

// Ticks at 1, 2 or 5 times a power of ten, at least minStep apart. Nothing for an empty,
// reversed or non-finite range.
AxisTicks niceTicks(double low, double high, double minStep);

// Ticks at a multiple of base times 1, 2, 4, 10, 20, 40, ... at least minStep apart, from low.
AxisTicks multipleTicks(double low, double high, double base, double minStep);

// Ticks of the 3-D graph's rate axis from 0 to top: every 5 mm/hr where the rates reach 5, every 1
// below that, every 0.5 below 1 and 0.1 below 0.5, at a coarser multiple of that when labels minStep apart
// would not fit; always at least two ticks, so the axis says what its height means.
AxisTicks rateAxisTicks(double top, double minStep);

// A tick value with the regional separators; never "-0".
QString tickText(double value, int decimals);

// Size of a unit pixel on the painter's device: 1 on screens and images, more on a printer.
class QPainter;
double devicePixel(const QPainter& painter);
