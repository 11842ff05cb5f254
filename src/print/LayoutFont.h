// The sans face the windows and the printed report are laid out for.
#pragma once

#include <QFont>
#include <QStringList>

// Liberation Sans has the widths of Arial, for which the captions, the fixed control sizes and the
// report's lines were made; scripts/setup installs it. Asking for it by name keeps the layout and
// the report the same on every machine instead of taking whatever sans face fontconfig offers
// (on a bare Debian that is the much wider DejaVu Sans). The other names are faces with the same
// widths, then the face that is always there.
const QStringList& layoutFamilies();

// The layout face at a size in pixels.
QFont layoutFont(int pixelSize);

// The printed pages' type, in points: each page's heading and its body text.
constexpr int HeadingPointSize = 14;
constexpr int BodyPointSize = 10;

// `face` at a size in points, bold or not.
QFont sizedFont(const QFont& face, double points, bool bold = false);
