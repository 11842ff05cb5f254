// The 12 x 12 grid of tray fields with its column numbers and row letters, shared by the main
// window's Normal page and the Tray Results window, and the rule that shows its active block.
#pragma once

#include "CatchTest.h"

#include <QPoint>

#include <array>

class QLabel;
class QWidget;
class TExtendEdit;

namespace traygrid {

using Fields = std::array<TExtendEdit*, core::TrayFieldCount>;   // [k - 1] is ExtendEdit k
using Labels = std::array<QLabel*, 24>;                           // [i - 1] is Label i

constexpr int FieldWidth = 25;
constexpr int FieldHeight = 21;
constexpr int ColumnPitch = 33;
constexpr int RowPitch = 29;
constexpr int Width = 11 * ColumnPitch + FieldWidth;    // from the left edge of column "1"
constexpr int Height = 11 * RowPitch + FieldHeight;     // from the top edge of row "a"

// Builds the 144 fields (float style, 0 decimals, range -100..100 not enforced, "0") with the
// column numbers above and the row letters to the left of the field at origin.
// maxLength 0 means no limit on typing.
void build(QWidget* parent, QPoint origin, int maxLength, Fields& fields, Labels& labels);

// Every field shown and the labels of columns and rows 6..12 enabled.
void enableAll(const Fields& fields, const Labels& labels);
// Rows "f".."l" beyond traysAlong hidden, their letters greyed.
void disableAlong(const Fields& fields, const Labels& labels, int traysAlong);
// Columns 6..12 beyond traysAcross hidden, their numbers greyed.
void disableAcross(const Fields& fields, const Labels& labels, int traysAcross);

// A step from one field of the active block to the next, as in a spreadsheet.
enum class Move { Down, Up, Right, Left };
// The field (0..143) a move from field `index` reaches inside the active block of traysAlong rows
// by traysAcross columns (each taken as 5..12): down the column and on at the top of the next one
// from its foot, up and on at the foot of the one before, along the row and on to the next or the
// previous row; from the block's last field to its first and back.
int neighbour(int index, Move move, int traysAcross, int traysAlong);

}  // namespace traygrid
