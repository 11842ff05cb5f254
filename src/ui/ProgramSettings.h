// The program's own settings, kept between runs and apart from any test file: today the target
// depth of the run times. An INI file in the user's configuration folder; a test points
// QSettings::setPath (IniFormat, UserScope) at a folder of its own.
#pragma once

#include <QString>

namespace settings {

// The file they are kept in.
QString fileName();

// The depth kept last; the default when none is kept or the kept one is not a depth.
int targetDepth();
void setTargetDepth(int depthMm);

}  // namespace settings
