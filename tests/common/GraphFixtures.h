// Small graph series for the graph tests, fed in the walk order the calculation uses.
#pragma once

#include <vector>

// rates[row][column] with row 0 the row at the far end (row "a"); the last row is fed first at
// z = 0, and positions grow by repeated addition of the spacings, as the walk builds them.
template <class SeriesT>
void feedWalkOrder(SeriesT& series, const std::vector<std::vector<double>>& rates, double spacingAcross,
                   double spacingAlong)
{
    series.clear();
    series.setIrregularGrid(true);
    double z = 0.0;
    for (auto row = rates.rbegin(); row != rates.rend(); ++row) {
        double x = 0.0;
        for (double rate : *row) {
            series.addXYZ(x, rate, z);
            x += spacingAcross;
        }
        z += spacingAlong;
    }
}

inline std::vector<std::vector<double>> uniformRates(int rows, int columns, double rate)
{
    return std::vector<std::vector<double>>(static_cast<size_t>(rows), std::vector<double>(static_cast<size_t>(columns), rate));
}

// Rates of a bed whose row a alone caught water: `rows` rows of `columns` trays, row a at 10 and
// every other row at 0, so that whatever the graph draws differently lies next to row a.
inline std::vector<std::vector<double>> wetRowA(int rows, int columns)
{
    std::vector<std::vector<double>> rates = uniformRates(rows, columns, 0.0);
    rates.front().assign(static_cast<size_t>(columns), 10.0);
    return rates;
}
