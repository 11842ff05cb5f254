// The tray grid shared by the Normal page and the Tray Results window.
#include "TrayFieldGrid.h"

#include "TextEdit.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include <algorithm>

namespace traygrid {

namespace {

constexpr int FirstRuledNumber = 6;   // counts never go below 5, so rows and columns 1..5 always show

// Takes a zero-based row: 0 gives "a", 11 gives "l".
QString rowLetter(int row)
{
    return QString(QChar(u'a' + row));
}

}  // namespace

// Fills every slot of both arrays. The widgets are children of parent, which deletes them, so the
// arrays hold plain pointers that must not be used once parent is gone.
void build(QWidget* parent, QPoint origin, int maxLength, Fields& fields, Labels& labels)
{
    const QColor window = QApplication::palette().color(QPalette::Base);
    for (int k = 1; k <= core::TrayFieldCount; ++k) {
        // k counts from 1 along each row, hence the k - 1: k = 14 gives row 1, column 1, one pitch
        // right of and one pitch below origin.
        const int row = (k - 1) / core::GridSize;
        const int column = (k - 1) % core::GridSize;
        auto* field = new TExtendEdit(parent);
        field->setObjectName(QStringLiteral("ExtendEdit%1").arg(k));
        field->setGeometry(origin.x() + column * ColumnPitch, origin.y() + row * RowPitch, FieldWidth,
                           FieldHeight);
        // Set up while the field still shows plain text, so that only the last step writes its text:
        // each write lays the text out anew, and 288 fields are built before the first paint.
        field->setDecimalPlaces(0);
        field->setActiveFocus(true);
        // With 0 the field keeps its own default limit of 32767.
        if (maxLength > 0)
            field->setMaxLength(maxLength);
        field->Range().setMinValue(-100);
        field->Range().setMaxValue(100);
        field->Range().setEnforce(false);
        field->Range().setColor(window);
        field->Alert().setActive(false);
        field->Alert().setColor(window);
        field->setEditStyle(esFloat);   // the empty text shows as the value 0
        fields[k - 1] = field;
    }
    // Labels 1 to 12 are the column numbers and 13 to 24 the row letters, so i = 18 is row 5, "f".
    for (int i = 1; i <= 24; ++i) {
        auto* label = new QLabel(parent);
        label->setObjectName(QStringLiteral("Label%1").arg(i));
        if (i <= 12) {
            label->setText(QString::number(i));
            label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            label->setGeometry(origin.x() + (i - 1) * ColumnPitch, origin.y() - 16, FieldWidth, 14);
        } else {
            label->setText(rowLetter(i - 13));
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setGeometry(origin.x() - 16, origin.y() + (i - 13) * RowPitch, 12, FieldHeight);
        }
        labels[i - 1] = label;
    }
}

// The two disable functions only ever hide and grey, so when the block grows this has to run
// before them, or rows and columns hidden earlier stay hidden.
void enableAll(const Fields& fields, const Labels& labels)
{
    for (int n = FirstRuledNumber; n <= core::GridSize; ++n) {
        labels[n - 1]->setEnabled(true);
        labels[12 + n - 1]->setEnabled(true);
    }
    for (TExtendEdit* field : fields)
        field->setVisible(true);
}

// With traysAlong = 8, n runs through 9 to 12 here and rows "i" to "l" go.
void disableAlong(const Fields& fields, const Labels& labels, int traysAlong)
{
    for (int n = FirstRuledNumber; n <= core::GridSize; ++n) {
        if (traysAlong < n) {
            labels[12 + n - 1]->setEnabled(false);
            for (int column = 0; column < core::GridSize; ++column)
                fields[core::fieldNumber(n - 1, column) - 1]->setVisible(false);
        }
    }
}

// May follow disableAlong or precede it: a field beyond both limits is simply hidden twice.
void disableAcross(const Fields& fields, const Labels& labels, int traysAcross)
{
    for (int n = FirstRuledNumber; n <= core::GridSize; ++n) {
        if (traysAcross < n) {
            labels[n - 1]->setEnabled(false);
            for (int row = 0; row < core::GridSize; ++row)
                fields[core::fieldNumber(row, n - 1) - 1]->setVisible(false);
        }
    }
}

int neighbour(int index, Move move, int traysAcross, int traysAlong)
{
    const int columns = std::clamp(traysAcross, core::MinTrays, core::MaxTrays);
    const int rows = std::clamp(traysAlong, core::MinTrays, core::MaxTrays);
    // An index outside the block is first pulled to its nearest edge, then moved. With 10 across
    // and 8 along, 143 becomes row 7, column 9, and Right wraps from there to field 0.
    int row = std::min(index / core::GridSize, rows - 1);
    int column = std::min(index % core::GridSize, columns - 1);
    switch (move) {
    case Move::Down:
        if (++row == rows) {
            row = 0;
            column = (column + 1) % columns;
        }
        break;
    case Move::Up:
        if (--row < 0) {
            row = rows - 1;
            // Adding columns first keeps the remainder from going negative: from column 0 of 10,
            // (0 + 10 - 1) % 10 is 9.
            column = (column + columns - 1) % columns;
        }
        break;
    case Move::Right:
        if (++column == columns) {
            column = 0;
            row = (row + 1) % rows;
        }
        break;
    case Move::Left:
        if (--column < 0) {
            column = columns - 1;
            row = (row + rows - 1) % rows;
        }
        break;
    }
    // The index counts in full grid rows however narrow the block is: row 1, column 0 is 12.
    return core::fieldNumber(row, column) - 1;
}

}  // namespace traygrid
