// The program's own settings, kept between runs and apart from any test file: the target depth of
// the run times, the order the Enter key takes through the tray grid and the graphs' colours. An
// INI file in the user's configuration folder; a test points QSettings::setPath (IniFormat,
// UserScope) at a folder of its own.
#pragma once

#include "RegionalForms.h"
#include "Series.h"
#include "Units.h"

#include <QString>

#include <optional>

namespace settings {

// The file they are kept in.
QString fileName();

// The depth kept last; the default when none is kept or the kept one is not a depth.
int targetDepth();
void setTargetDepth(int depthMm);

// Whether Enter moves along the rows of the grid (a1, a2 ... then b1), as the field sheet is read
// and Tab goes; otherwise down the columns (a1, b1 ...). Along the rows unless chosen otherwise.
bool enterMovesAlongRows();
void setEnterMovesAlongRows(bool alongRows);

// The colours the graphs, the report and the screen print are drawn in; Standard unless chosen.
GraphColours graphColours();
void setGraphColours(GraphColours colours);
// The units lengths and rates are shown in: US customary where the system measures in them,
// metric elsewhere, unless chosen otherwise. Tests keep their metric values either way.
core::Units units();
void setUnits(core::Units units);

// The order of day and month the grower said a file's date line is written in, kept so that the
// file is never asked about again and a folder of its files reads the same way. Only for the line
// as it was: a file whose date line changed is asked about anew.
std::optional<regional::DateOrder> dateOrderOf(const QString& fileName, const QString& dateLine);
void rememberDateOrder(const QString& fileName, const QString& dateLine, regional::DateOrder order);

}  // namespace settings
