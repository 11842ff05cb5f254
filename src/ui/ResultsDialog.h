// TResultsDlg: the Tray Results window, the rate of every tray as a whole number.
#pragma once

#include "CatchTest.h"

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

public slots:
    void OKBtnClick();
};
