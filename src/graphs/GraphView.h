// How a 3-D graph is seen, and how its rate axis is scaled.
#pragma once

#include <optional>

struct View3D {
    int rotation = 345;      // 270..360
    int elevation = 310;     // 270..360
    int perspective = 30;    // percent, 0 = parallel
    int zoom = 70;           // percent of the size that would fill the panel
    std::optional<double> fixedMaximum;   // rate axis top; automatic (largest rate) when empty
};

// Perspective that an elevation bar position gives: position - 270, at most 35.
int perspectiveForElevation(int elevation);
