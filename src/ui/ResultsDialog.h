// TResultsDlg: the Tray Results window, the rate of every tray as a whole number.
#pragma once

#include "CatchTest.h"
#include "TrayFieldGrid.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class TestDocument;
class TExtendEdit;

class TResultsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TResultsDlg(QWidget* parent = nullptr);

    // Every tray's rate in mm/hr ([k - 1] for ExtendEdit k), shown as a whole number rounded half
    // to even, and the trays of the low quarter framed and tinted.
    void showRates(const std::array<double, core::TrayFieldCount>& rates,
                   const std::array<bool, core::TrayFieldCount>& lowQuarter);
    bool isMarkedLowQuarter(int k) const { return m_lowQuarter[k - 1]; }
    // The missing trays ([k - 1] for ExtendEdit k) show a dash on a hatched field: no rate.
    void markMissing(const std::array<bool, core::TrayFieldCount>& missing);
    // Only the trays of the active block shown, as on the Normal page.
    void showActiveBlock(int traysAcross, int traysAlong);
    // Greys the rates and shows the notice while they are out of date.
    void setOutOfDate(bool outOfDate);
    bool isOutOfDate() const { return m_outOfDate; }

    // Shows the document from now on: its active block, every tray's rate and the driest quarter
    // of its results, greyed while they are out of date. Not owned.
    void follow(const TestDocument* document);

    // Shows the window in the middle of the given one (when hidden) and brings it to the front.
    void showCentredOn(const QWidget* window);

public slots:
    void OKBtnClick();

private:
    void markLowQuarter(const std::array<bool, core::TrayFieldCount>& marked);
    // The rate field's accessible name: its tray, and whether it is in the driest quarter.
    void nameRate(int index);

    // Controls, named as their objectName.
    std::array<TExtendEdit*, core::TrayFieldCount> ExtendEdit{};   // ExtendEdit[k - 1] is ExtendEdit k
    std::array<QLabel*, 24> GridLabel{};                            // GridLabel[i - 1] is Label i
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QLabel* LowQuarterKey = nullptr;     // the one-line key to the framed trays
    QLabel* OutOfDateNotice = nullptr;   // shown while the rates are out of date

    std::array<bool, core::TrayFieldCount> m_lowQuarter{};
    bool m_outOfDate = false;
    QWidget* m_frames = nullptr;
};
