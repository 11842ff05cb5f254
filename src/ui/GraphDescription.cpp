// The words a graph of the bed is described in.
#include "GraphDescription.h"

#include "CatchTest.h"
#include "Uniformity.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("GraphDescription", source);
}

int fieldOf(const core::TrayPoint& tray)
{
    return core::fieldNumber(core::GridSize - 1 - tray.storedRow, tray.column);
}

QString rateText(double rate)
{
    return QLocale().toString(rate, 'g', 3);
}

}  // namespace

QString trayName(int fieldNumber)
{
    const int index = fieldNumber - 1;
    return QChar(QLatin1Char('a').unicode() + index / core::GridSize) + QString::number(index % core::GridSize + 1);
}

QString describeRates(const std::vector<core::TrayPoint>& trays)
{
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
    std::sort(quarter.begin(), quarter.end());
    QStringList quarterNames;
    for (int field : quarter)
        quarterNames << trayName(field);

    QString description = text("Rates from %1 to %2 mm/hr. Driest tray %3, %4 mm/hr; wettest tray %5, %6 mm/hr.")
                              .arg(rateText(driest->rate), rateText(wettest->rate), trayName(fieldOf(*driest)),
                                   rateText(driest->rate), trayName(fieldOf(*wettest)), rateText(wettest->rate));
    if (!quarterNames.isEmpty())
        description += QLatin1Char(' ') + text("Driest quarter: %1.").arg(quarterNames.join(QStringLiteral(", ")));
    return description;
}
