// TSplashScreen: the welcome picture shown over the main window at its first activation.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget* parent = nullptr);

    QWidget* GreyPanel = nullptr;   // covers the whole window, larger than it
    QLabel* Image1 = nullptr;       // the 769 x 593 picture, placed at (-1, -2) on the panel
    QTimer* Timer1 = nullptr;       // 3000 ms, running from creation

public slots:
    void Timer1Timer();
};
