// The view of a 3-D graph and the perspective that the elevation bar gives.
#include "GraphView.h"

#include <algorithm>

int perspectiveForElevation(int elevation)
{
    // A bar below its range would give a negative strength; treat it as parallel.
    return std::clamp(elevation - 270, 0, 35);
}
