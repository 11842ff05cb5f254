// TResultsDlg: the Tray Results window, the rate of every tray as a whole number.
#pragma once

#include "CatchTest.h"
#include "TrayFieldGrid.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class TExtendEdit;

class TResultsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TResultsDlg(QWidget* parent = nullptr);

    std::array<TExtendEdit*, core::TrayFieldCount> ExtendEdit{};   // ExtendEdit[k - 1] is ExtendEdit k
    std::array<QLabel*, 24> GridLabel{};                            // GridLabel[i - 1] is Label i
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* OKBtn = nullptr;

    // Shows the window in the middle of the given one (when hidden) and brings it to the front.
    void showCentredOn(const QWidget* window);

public slots:
    void OKBtnClick();
};
