// TResultsDlg: the Tray Results window, the rate of every tray as a whole number.
// Also the 12 x 12 tray grid that it shares with the main window, and the rule that shows its
// active block.
#pragma once

#include "CatchTest.h"

#include <QDialog>
#include <QPoint>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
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

}  // namespace traygrid

class TResultsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TResultsDlg(QWidget* parent = nullptr);

    std::array<TExtendEdit*, core::TrayFieldCount> ExtendEdit{};   // ExtendEdit[k - 1] is ExtendEdit k
    std::array<QLabel*, 24> GridLabel{};                            // GridLabel[i - 1] is Label i
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QLabel* LowQuarterKey = nullptr;     // the one-line key to the framed trays
    QLabel* OutOfDateNotice = nullptr;   // shown while the rates are out of date

    // Frames the trays of the low quarter ([k - 1] for ExtendEdit k) and tints their fields.
    void markLowQuarter(const std::array<bool, core::TrayFieldCount>& marked);
    bool isMarkedLowQuarter(int k) const { return m_lowQuarter[k - 1]; }
    // Greys the rates and shows the notice while they are out of date.
    void setOutOfDate(bool outOfDate);
    bool isOutOfDate() const { return m_outOfDate; }

    // Shows the window in the middle of the given one (when hidden) and brings it to the front.
    void showCentredOn(const QWidget* window);

public slots:
    void OKBtnClick();

private:
    std::array<bool, core::TrayFieldCount> m_lowQuarter{};
    bool m_outOfDate = false;
    QWidget* m_frames = nullptr;
};
