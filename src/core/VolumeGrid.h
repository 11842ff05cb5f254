// The 12 x 12 volume grid, stored bottom row first, and the walk of the active block.
#pragma once

#include "CatchTest.h"

#include <array>
#include <vector>

namespace core {

// Stored row r holds grid row 11 - r (stored row 0 is row "l"); position j is column j.
using VolumeGrid = std::array<std::array<double, GridSize>, GridSize>;

// Fills all 144 cells from the volumes in field order, whatever the tray counts.
VolumeGrid fillVolumeGrid(const std::array<double, TrayFieldCount>& volumes);

struct BedLayout {
    int traysAlong = 12;          // Na
    int traysAcross = 12;         // Nc
    double spacingAlongM = 1.0;   // m
    double spacingAcrossM = 1.0;  // m
};

// One active tray as the walk meets it.
struct TrayPoint {
    double x = 0.0;       // m across from column "1"
    double rate = 0.0;    // mm/hr
    double z = 0.0;       // m along from the Na-th row
    int storedRow = 0;
    int column = 0;
    double volume = 0.0;  // ml, the value the rate was made from
};

// The walk reads the grid only for counts from 1 to 12; while a count being typed lies outside
// that range the walk yields no tray at all, so nothing ever reads outside the grid.
bool countsWalkable(int traysAlong, int traysAcross);

// The active block in calculation order: stored rows 12 - Na .. 11, each from column 0 to Nc - 1.
// Positions are built by repeated addition of the spacing, as the graphs expect.
std::vector<TrayPoint> walkActiveBlock(const VolumeGrid& grid, const BedLayout& layout, double rateFactor);

}  // namespace core
