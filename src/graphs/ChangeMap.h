// What changed between two tests of one bed: the right test's rate minus the left test's, tray by
// tray, and the diverging scale it is drawn on (no change in white, drier and wetter either side).
#pragma once

#include "Series.h"
#include "VolumeGrid.h"

#include <QColor>
#include <QString>

#include <vector>

// One test as the change map needs it.
struct ChangeSide {
    std::vector<core::TrayPoint> trays;  // the active block in walk order; empty: no test
    int traysAcross = 0;
    int traysAlong = 0;
    int spacingAcross = 0;  // cm
    int spacingAlong = 0;  // cm
    std::vector<bool> missing;  // per tray of `trays`: missing, its rate from its neighbours; empty: none
};

// Bands each side of the white one around 0.
constexpr int ChangeBandsEachSide = 5;

struct ChangeMap {
    std::vector<GraphPoint> points;  // (x across, right - left rate in mm/hr, z along) per tray
    std::vector<GraphPoint> missingPoints;  // where a tray was missing on either side (y 0)
    QString reason;  // why there is no map; empty when there is one
    double step = 0.0;  // mm/hr per band: band b holds changes within b x step +- step / 2
    GraphColours colours = GraphColours::Standard;

    bool available() const { return reason.isEmpty(); }
    friend bool operator==(const ChangeMap&, const ChangeMap&) = default;
};

// The map, when both sides hold a test with the same tray counts and spacings; otherwise the
// reason, in words for the user.
ChangeMap changeMap(const ChangeSide& left, const ChangeSide& right);

// The smallest band width (1, 2, 2.5 or 5 times a power of ten, at least 0.1 mm/hr) that puts the
// largest change, up or down, within the outermost bands.
double changeStep(double largestChange);

// The band of a change: 0 for none, negative drier, positive wetter, at most ChangeBandsEachSide
// either way. A change on the edge between two bands is in the upper one.
int changeBand(double change, double step);

// White for band 0, deepening to brown for drier bands and to blue for wetter ones; in the
// colour-blind safe set to orange and to purple, which red-green colour blindness keeps apart.
QColor changeColor(int band, GraphColours colours = GraphColours::Standard);
