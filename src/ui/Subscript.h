// A subscript label set into the blanks a caption leaves for it before its closing bracket, as in
// "Scheduling Coefficient (SC    )" with "min" below the line.
#pragma once

class QLabel;

// Moves `subscript` into the blanks before the last ")" of `caption`, its top at `top` (in the
// caption's parent), a pixel clear of the letters on each side: a subscript wider than the blanks
// is set narrower, so it never runs into the bracket whatever the faces' widths.
void placeSubscript(QLabel* caption, QLabel* subscript, int top);
