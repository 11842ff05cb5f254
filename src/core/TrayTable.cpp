// The active trays in the grid's order and their comma-separated text.
#include "TrayTable.h"

#include "NumberText.h"
#include "Uniformity.h"

#include <algorithm>
#include <charconv>

namespace core {
namespace {

std::string wholeText(int value)
{
    // Sixteen characters hold a 32-bit int, at most a sign and ten digits; the end pointer bounds
    // the text, so no terminator is needed.
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// As few digits as give the value back, never an exponent: a volume of 120 stays "120".
std::string shortestText(double value)
{
    // Without an exponent the tiniest doubles need well over 300 characters, which still fit here.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : pointDecimalText(value, 0);
}

}  // namespace

std::string rowLetter(int row)
{
    return std::string(1, static_cast<char>('a' + row));
}

std::string TrayRow::name() const
{
    // Both indices count from 0, so row 2, column 4 is named "c5".
    return rowLetter(row) + wholeText(column + 1);
}

std::vector<TrayRow> traysInGridOrder(const Evaluation& evaluation)
{
    const std::vector<TrayPoint>& trays = evaluation.trays;
    // The marks run parallel to `trays`, so both must keep the same order until each mark is
    // copied into its row below. Missing trays take no part in choosing the driest quarter.
    const std::vector<bool> marked = lowQuarterTrays(trays);
    std::vector<TrayRow> rows;
    rows.reserve(trays.size() + evaluation.missingTrays.size());
    for (const TrayPoint& tray : evaluation.missingTrays) {
        TrayRow row;
        // Stored rows count from the opposite end of the grid: GridSize - 1 becomes 0, row "a".
        row.row = GridSize - 1 - tray.storedRow;
        row.column = tray.column;
        row.acrossM = tray.x;
        row.alongM = tray.z;
        // Volume and rate are not set here; the flag tells trayCsv to leave their cells blank.
        row.missing = true;
        rows.push_back(row);
    }
    for (size_t i = 0; i < trays.size(); ++i) {
        const TrayPoint& tray = trays[i];
        TrayRow row;
        row.row = GridSize - 1 - tray.storedRow;
        row.column = tray.column;
        row.acrossM = tray.x;
        row.alongM = tray.z;
        row.rate = tray.rate;
        row.volumeMl = tray.volume;
        row.lowQuarter = marked[i];
        rows.push_back(row);
    }
    // The walk runs from the last active row up to "a"; the grid reads from "a" down.
    std::stable_sort(rows.begin(), rows.end(), [](const TrayRow& a, const TrayRow& b) {
        // This also puts the missing trays, pushed first, back among their neighbours.
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return rows;
}

std::string trayCsv(const Evaluation& evaluation, Units units)
{
    const std::string metre = metreKey(units);
    std::string text = "tray,row,column,across_" + metre + ",along_" + metre + ",volume_ml,rate_" + rateKey(units)
        + ",low_quarter,missing\r\n";
    const int rateDecimals = units == Units::UsCustomary ? 3 : 2;
    for (const TrayRow& tray : traysInGridOrder(evaluation)) {
        // Numbers use a point whatever the locale, so commas only separate cells. A missing tray's
        // blank cells keep their commas, leaving nine columns in each line.
        text += tray.name() + ',' + rowLetter(tray.row) + ',' + wholeText(tray.column + 1) + ','
            + pointDecimalText(shownMetres(tray.acrossM, units), 2) + ','
            + pointDecimalText(shownMetres(tray.alongM, units), 2) + ','
            + (tray.missing ? std::string() : shortestText(tray.volumeMl)) + ','
            + (tray.missing ? std::string() : pointDecimalText(shownRate(tray.rate, units), rateDecimals)) + ','
            + (tray.lowQuarter ? "yes" : "no") + ',' + (tray.missing ? "yes" : "no") + "\r\n";
    }
    return text;
}

}  // namespace core
