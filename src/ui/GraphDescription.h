// A graph of the bed told in words, for a screen reader, the Help window and the report's caption:
// the range of rates, the driest and the wettest tray, and the trays of the driest quarter.
#pragma once

#include "VolumeGrid.h"

#include <QString>

#include <vector>

// A tray's name as the grid shows it: row letter and column number ("b7").
QString trayName(int fieldNumber);

// "Rates from 3.7 to 12.2 mm/hr. Driest tray a1, 3.7 mm/hr; wettest tray f6, 12.2 mm/hr. Driest
// quarter: a1, a2, b1." For trays in walk order; a sentence that says so when there are none.
QString describeRates(const std::vector<core::TrayPoint>& trays);
