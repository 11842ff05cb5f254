// Filling the stored volume grid and walking its active block.
#include "VolumeGrid.h"

namespace core {

VolumeGrid fillVolumeGrid(const std::array<double, TrayFieldCount>& volumes)
{
    VolumeGrid grid{};
    // fieldNumber counts from 1 and the array from 0, hence the - 1.
    for (int row = 0; row < GridSize; ++row)
        for (int column = 0; column < GridSize; ++column)
            grid[GridSize - 1 - row][column] = volumes[fieldNumber(row, column) - 1];
    return grid;
}

bool countsWalkable(int traysAlong, int traysAcross)
{
    return traysAlong >= 1 && traysAlong <= GridSize && traysAcross >= 1 && traysAcross <= GridSize;
}

std::vector<TrayPoint> walkActiveBlock(const VolumeGrid& grid, const BedLayout& layout, double rateFactor)
{
    std::vector<TrayPoint> trays;
    // Checked before the counts are used: a count above 12 would make the first stored row
    // negative, and a negative product would turn into a huge size in reserve.
    if (!countsWalkable(layout.traysAlong, layout.traysAcross))
        return trays;
    trays.reserve(static_cast<size_t>(layout.traysAlong * layout.traysAcross));
    double z = 0.0;
    // With 5 trays along, this runs from stored row 7 (row "e", z = 0) to 11 (row "a").
    for (int storedRow = GridSize - layout.traysAlong; storedRow < GridSize; ++storedRow) {
        double x = 0.0;
        for (int column = 0; column < layout.traysAcross; ++column) {
            const double volume = grid[storedRow][column];
            // The values follow TrayPoint's field order; x, rate and z are all doubles, so a swap
            // would still compile.
            trays.push_back({x, volume * rateFactor, z, storedRow, column, volume});
            // Repeated addition, not multiplication: the positions must match to the last bit.
            x = x + layout.spacingAcrossM;
        }
        z = z + layout.spacingAlongM;
    }
    return trays;
}

}  // namespace core
