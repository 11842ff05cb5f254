// The words a graph of the bed is described in.
#include "GraphDescription.h"

#include "CatchTest.h"
#include "Uniformity.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

// Free functions have no tr(), so the translation context is named here and every sentence of the
// description is looked up under it.
QString text(const char* source)
{
    return QCoreApplication::translate("GraphDescription", source);
}

// Stored rows run opposite to the field numbers' rows: stored row GridSize - 1 is passed on as row
// 0, stored row 0 as the last one.
int fieldOf(const core::TrayPoint& tray)
{
    return core::fieldNumber(core::GridSize - 1 - tray.storedRow, tray.column);
}

QString rateText(double rate)
{
    // Three significant digits in the user's number format, so 12.24 reads 12.2.
    return QLocale().toString(rate, 'g', 3);
}

}  // namespace

QString trayName(int fieldNumber)
{
    // Field numbers start at 1 and run along the rows: field GridSize is the last tray of row a,
    // and GridSize + 1 gives index GridSize, hence b1.
    const int index = fieldNumber - 1;
    return QChar(QLatin1Char('a').unicode() + index / core::GridSize) + QString::number(index % core::GridSize + 1);
}

QString describeRates(const std::vector<core::TrayPoint>& trays)
{
    // The extremes below start from the first tray, so an empty list has to be answered before
    // them.
    if (trays.empty())
        return text("No rates to show: nothing has been calculated.");
    // The first of equal extremes in the grid's reading order, as a grower scans the field sheet.
    const auto readingOrder = [](const core::TrayPoint& t) { return fieldOf(t); };
    const core::TrayPoint* driest = &trays.front();
    const core::TrayPoint* wettest = &trays.front();
    for (const core::TrayPoint& tray : trays) {
        if (tray.rate < driest->rate || (tray.rate == driest->rate && readingOrder(tray) < readingOrder(*driest)))
            driest = &tray;
        if (tray.rate > wettest->rate || (tray.rate == wettest->rate && readingOrder(tray) < readingOrder(*wettest)))
            wettest = &tray;
    }
    const std::vector<bool> inLowQuarter = core::lowQuarterTrays(trays);
    std::vector<int> quarter;
    for (std::size_t i = 0; i < trays.size(); ++i)
        if (i < inLowQuarter.size() && inLowQuarter[i])
            quarter.push_back(fieldOf(trays[i]));
    // The trays arrive in walk order; the run search below needs ascending field numbers to find
    // neighbours side by side.
    std::sort(quarter.begin(), quarter.end());
    // Neighbours along a row as one run ("a1 to a4"), so a whole row is not read tray by tray.
    QStringList quarterNames;
    for (std::size_t i = 0; i < quarter.size();) {
        std::size_t end = i;
        // The last tray of one row and the first of the next have consecutive numbers too, so the
        // row is compared as well and a run ends with its row.
        while (end + 1 < quarter.size() && quarter[end + 1] == quarter[end] + 1
               && (quarter[end + 1] - 1) / core::GridSize == (quarter[i] - 1) / core::GridSize)
            ++end;
        // A run needs three trays or more: a1, a2, a3 becomes "a1 to a3", while a1, a2 has end - i
        // == 1 and is listed as two names.
        quarterNames << (end - i >= 2 ? text("%1 to %2").arg(trayName(quarter[i]), trayName(quarter[end]))
                                      : trayName(quarter[i]));
        if (end - i == 1)
            quarterNames << trayName(quarter[end]);
        i = end + 1;
    }
    // With equal extremes no tray is drier than another, so neither a driest tray nor a quarter is
    // named.
    if (driest->rate == wettest->rate)
        return text("Every tray %1 mm/hr.").arg(rateText(driest->rate));

    QString description = text("Rates from %1 to %2 mm/hr. Driest tray %3, %4 mm/hr; wettest tray %5, %6 mm/hr.")
                              .arg(rateText(driest->rate), rateText(wettest->rate), trayName(fieldOf(*driest)),
                                   rateText(driest->rate), trayName(fieldOf(*wettest)), rateText(wettest->rate));
    if (!quarterNames.isEmpty())
        description += QLatin1Char(' ') + text("Driest quarter: %1.").arg(quarterNames.join(QStringLiteral(", ")));
    return description;
}
