// TAboutBox: the about box, modeless, hidden by its OK button.
#pragma once

#include <QDialog>

class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QPushButton* OKButton = nullptr;

public slots:
    void OKButtonClick();
};
