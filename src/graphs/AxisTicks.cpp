// Tick placement and tick texts for the graph axes.
#include "AxisTicks.h"

#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// A pathological range must not make an endless list.
constexpr int MaxTicks = 200;

AxisTicks ticksWithStep(double low, double high, double step)
{
    AxisTicks ticks;
    ticks.step = step;
    ticks.decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    // A step like 0.25 needs one more digit than its power of ten.
    if (std::abs(std::round(step * std::pow(10.0, ticks.decimals)) - step * std::pow(10.0, ticks.decimals)) > 1e-6)
        ++ticks.decimals;
    const double first = std::ceil(low / step - 1e-9);
    for (int i = 0; i < MaxTicks; ++i) {
        const double v = (first + i) * step;
        if (v > high + step * 1e-9)
            break;
        ticks.values.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    }
    return ticks;
}

bool usableRange(double low, double high, double minStep)
{
    return std::isfinite(low) && std::isfinite(high) && std::isfinite(minStep) && high >= low && minStep > 0.0;
}

}  // namespace

AxisTicks niceTicks(double low, double high, double minStep)
{
    if (!usableRange(low, high, minStep))
        return {};
    const double power = std::pow(10.0, std::floor(std::log10(minStep)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= minStep * (1 - 1e-12))
            return ticksWithStep(low, high, factor * power);
    }
    return ticksWithStep(low, high, 10.0 * power);
}

AxisTicks multipleTicks(double low, double high, double base, double minStep)
{
    if (!usableRange(low, high, minStep) || !(base > 0.0))
        return {};
    double step = base;
    for (int i = 0; step < minStep && i < 60; ++i) {
        static constexpr double Factors[] = {2.0, 2.0, 2.5};   // x1, x2, x4, x10, x20, x40, x100
        step *= Factors[i % 3];
    }
    return ticksWithStep(low, high, step);
}

AxisTicks rateAxisTicks(double top, double minStep)
{
    if (!usableRange(0.0, top, minStep) || !(top > 0.0))
        return {};
    const double base = top >= 5.0 ? 5.0 : top >= 1.0 ? 1.0 : top >= 0.5 ? 0.5 : 0.1;
    if (top >= base) {
        AxisTicks ticks = multipleTicks(0.0, top, base, minStep);
        // Crowded labels are better than a lone "0" that says nothing of the height.
        if (ticks.values.size() < 2)
            ticks = ticksWithStep(0.0, top, base);
        return ticks;
    }
    // Hardly any water: a round step that still gives two ticks (at most a third of the top).
    return niceTicks(0.0, top, top / 3.0);
}

QString tickText(double value, int decimals)
{
    QString text = QLocale().toString(value, 'f', decimals);
    if (std::round(value * std::pow(10.0, decimals)) == 0.0)
        text = QLocale().toString(0.0, 'f', decimals);
    return text;
}

double devicePixel(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device || device->logicalDpiY() <= 0)
        return 1.0;
    return std::max(1.0, device->logicalDpiY() / 96.0);
}
