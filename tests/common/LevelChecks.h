// The contour levels of a graph, checked against a first level and a step worked out by hand.
#pragma once

#include "Series.h"

#include <QTest>

inline void checkLevels(const ContourSeries& series, double base, double step)
{
    for (int i = 0; i < ContourLevelCount; ++i)
        QCOMPARE(series.levels()[i].UpToValue, base + i * step);
}
