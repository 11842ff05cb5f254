// The program's settings in an INI file of its own.
#include "ProgramSettings.h"

#include "RunTime.h"

#include <QSettings>

namespace settings {
namespace {

const QString TargetDepthKey = QStringLiteral("RunTime/targetDepthMm");
const QString EnterOrderKey = QStringLiteral("Grid/enterMovesAlongRows");

QSettings kept()
{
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

}  // namespace settings
