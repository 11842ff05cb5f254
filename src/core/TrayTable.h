// The active trays in the grid's order, named as the grid names them (a1, a2, ... then b1, ...),
// and the comma-separated text of them that a spreadsheet opens.
#pragma once

#include "CatchTest.h"
#include "Evaluation.h"
#include "Units.h"

#include <string>
#include <vector>

namespace core {

struct TrayRow {
    int row = 0;  // 0 is "a", the top row of the grid
    int column = 0;  // 0 is "1", the left column
    double acrossM = 0.0;  // position as the graphs place it: m across from column "1"
    double alongM = 0.0;  // m along from the last active row (row "a" lies furthest along)
    double volumeMl = 0.0;
    double rate = 0.0;  // mm/hr
    bool lowQuarter = false;  // among the driest quarter, as Tray Results marks it
    bool missing = false;  // knocked over: no volume, no rate, in no figure

    std::string name() const;  // "a1"
    friend bool operator==(const TrayRow&, const TrayRow&) = default;
};

// "a".."l" for rows 0..11.
std::string rowLetter(int row);

// The evaluation's trays row by row from "a", each row from column "1", the missing ones among
// them in their places; empty when it walked none.
std::vector<TrayRow> traysInGridOrder(const Evaluation& evaluation);

// UTF-8, comma-separated, point decimals whatever the user's settings, CR LF line ends, a header
//   tray,row,column,across_m,along_m,volume_ml,rate_mm_per_hr,low_quarter,missing
// and one line per tray in the grid's order. Positions and rates have two decimals, volumes as
// many as they need, low_quarter and missing are "yes" or "no". A missing tray has neither a
// volume nor a rate: both are empty, so that no spreadsheet averages it in as dry. In US units
// the headings say so (across_ft, along_ft, rate_in_per_hr), the positions in feet with two
// decimals and the rates in in/hr with three, about as fine as the metric ones.
std::string trayCsv(const Evaluation& evaluation, Units units = Units::Metric);

}  // namespace core
