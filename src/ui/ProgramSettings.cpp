// The program's settings in an INI file of its own.
#include "ProgramSettings.h"

#include "RunTime.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStringList>

namespace settings {
namespace {

// Keeps each choice under its own key in a per-user INI file and turns the stored text back into
// typed values. Each call opens the file through kept() as a short-lived QSettings, whose
// destructor writes what was set, so no state is held here between calls. Colours, units and date
// orders are stored as words, which the getters match exactly. Unknown text gives a default, or no
// answer in dateOrderOf().
const QString TargetDepthKey = QStringLiteral("RunTime/targetDepthMm");
const QString EnterOrderKey = QStringLiteral("Grid/enterMovesAlongRows");
const QString GraphColoursKey = QStringLiteral("Graphs/colours");
const QString UnitsKey = QStringLiteral("Display/units");

// One key per file: its full path hashed, as a path holds characters a key may not.
QString dateOrderKey(const QString& fileName)
{
    // The absolute path gives a file one key whether it is named relatively or in full; a file
    // moved or renamed gets a new key.
    const QByteArray path = QFileInfo(fileName).absoluteFilePath().toUtf8();
    return QStringLiteral("DatesRead/") + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex());
}

QSettings kept()
{
    // QSettings cannot be copied or moved. Returning an unnamed object builds it directly in the
    // caller; a named local here would not compile.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cordale"),
                     QStringLiteral("Traywise"));
}

}  // namespace

QString fileName()
{
    return kept().fileName();
}

int targetDepth()
{
    bool ok = false;
    const int depth = kept().value(TargetDepthKey).toInt(&ok);
    // A depth outside the limits is replaced by the default, not moved to the nearest limit.
    return ok && depth >= core::MinTargetDepth && depth <= core::MaxTargetDepth ? depth
                                                                                : core::DefaultTargetDepth;
}

void setTargetDepth(int depthMm)
{
    QSettings settings = kept();
    settings.setValue(TargetDepthKey, depthMm);
}

bool enterMovesAlongRows()
{
    return kept().value(EnterOrderKey, true).toBool();
}

void setEnterMovesAlongRows(bool alongRows)
{
    QSettings settings = kept();
    settings.setValue(EnterOrderKey, alongRows);
}

GraphColours graphColours()
{
    return kept().value(GraphColoursKey).toString() == QLatin1String("colourBlindSafe") ? GraphColours::ColourBlindSafe
                                                                                       : GraphColours::Standard;
}

void setGraphColours(GraphColours colours)
{
    QSettings settings = kept();
    settings.setValue(GraphColoursKey, colours == GraphColours::ColourBlindSafe ? QStringLiteral("colourBlindSafe")
                                                                                : QStringLiteral("standard"));
}

core::Units units()
{
    const QString kept = settings::kept().value(UnitsKey).toString();
    // A stored word wins over the system's locale, which is why setUnits() writes "metric" out as
    // well: a metric choice then holds on a US system.
    if (kept == QLatin1String("us"))
        return core::Units::UsCustomary;
    if (kept == QLatin1String("metric"))
        return core::Units::Metric;
    // The C locale (no regional setting at all) reports the US system too; it names no region.
    const QLocale locale;
    return locale.language() != QLocale::C && locale.measurementSystem() == QLocale::ImperialUSSystem
        ? core::Units::UsCustomary
        : core::Units::Metric;
}

void setUnits(core::Units units)
{
    QSettings settings = kept();
    settings.setValue(UnitsKey, units == core::Units::UsCustomary ? QStringLiteral("us") : QStringLiteral("metric"));
}

std::optional<regional::DateOrder> dateOrderOf(const QString& fileName, const QString& dateLine)
{
    const QStringList kept = settings::kept().value(dateOrderKey(fileName)).toStringList();
    // The size is tested first, so that at() is never called on the empty list a missing key
    // gives.
    if (kept.size() != 2 || kept.at(0) != dateLine)
        return std::nullopt;
    if (kept.at(1) == QLatin1String("day"))
        return regional::DateOrder::DayFirst;
    if (kept.at(1) == QLatin1String("month"))
        return regional::DateOrder::MonthFirst;
    return std::nullopt;
}

void rememberDateOrder(const QString& fileName, const QString& dateLine, regional::DateOrder order)
{
    QSettings settings = kept();
    // The date line is stored beside the answer for dateOrderOf() to compare; a later answer for
    // the same file replaces both.
    settings.setValue(dateOrderKey(fileName),
                      QStringList{dateLine, order == regional::DateOrder::DayFirst ? QStringLiteral("day")
                                                                                    : QStringLiteral("month")});
}

}  // namespace settings
