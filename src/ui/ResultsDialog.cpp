// The Tray Results window.
#include "ResultsDialog.h"

#include "TextEdit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

TResultsDlg::TResultsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ResultsDlg"));
    setWindowTitle(QStringLiteral("Tray Results"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(452, 433);

    GroupBox1 = new QGroupBox(QStringLiteral("Application Rate (mm/hr)"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(6, 4, 440, 388);
    // The grid centred in the group, the row letters to its left.
    traygrid::build(GroupBox1, QPoint(40, 38), 0, ExtendEdit, GridLabel);

    OKBtn = new QPushButton(QStringLiteral("Hide"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(366, 400, 80, 26);
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TResultsDlg::OKBtnClick);
}

void TResultsDlg::showCentredOn(const QWidget* window)
{
    if (!isVisible() && window) {
        const QRect frame = window->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void TResultsDlg::OKBtnClick()
{
    close();
}
