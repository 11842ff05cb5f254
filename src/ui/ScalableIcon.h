// Icons drawn from the program's scalable pictures.
#pragma once

#include <QIcon>
#include <QString>

// An icon that draws the picture in fileName (a scalable picture in the resources) at whatever
// size and pixel ratio it is shown. It reads the picture once, on first use, where Qt's own engine
// for such files is a plugin that reads each picture again to check it, to size it and to draw it;
// the greyed and highlighted forms are the style's, as for any icon.
QIcon scalableIcon(const QString& fileName);
