// The record of one catch-container test, as the main window's entry controls hold it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace core {

constexpr int GridSize = 12;               // rows "a".."l", columns "1".."12"
constexpr int TrayFieldCount = GridSize * GridSize;
constexpr int MinTrays = 5;                // limits of the tray count fields
constexpr int MaxTrays = 12;

// A plain calendar date and time of day; no time zone.
struct DateTime {
    int year = 2005;
    int month = 4;
    int day = 12;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool hasTimeOfDay() const { return hour != 0 || minute != 0 || second != 0; }
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

struct CatchTest {
    std::string nursery;                   // UTF-8
    std::string block;                     // UTF-8
    DateTime date;                         // 12 April 2005, midnight
    std::vector<std::string> notes;        // displayed lines, UTF-8
    int diameter = 170;                    // mm
    int runTime = 16;                      // minutes
    int traysAcross = 12;                  // Nc
    int spacingAcross = 100;               // cm
    int traysAlong = 12;                   // Na
    int spacingAlong = 100;                // cm
    std::array<double, TrayFieldCount> volumes{};  // ml; index k - 1 is field ExtendEdit k
    int graphType = 1;                     // 0 contour, 2 distribution, otherwise 3-D (-1 selects nothing)
    // A tray knocked over (or spoilt) measured nothing: it is left out of every figure rather
    // than counted as dry. Its volume is 0. Index as `volumes`.
    std::array<bool, TrayFieldCount> missing{};

    friend bool operator==(const CatchTest&, const CatchTest&) = default;
};

// Field k (1..144) sits in grid row (k - 1) / 12 (0 = "a") and column (k - 1) % 12 (0 = "1").
constexpr int fieldNumber(int row, int column) { return row * GridSize + column + 1; }

// How many trays of the active block (the tray counts' top-left block) are marked missing.
int missingInActiveBlock(const CatchTest& test);

}  // namespace core
