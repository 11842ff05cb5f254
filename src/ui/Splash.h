// TSplashScreen: the welcome picture shown over the main window at its first activation.
#pragma once

#include <QWidget>

class QTimer;

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget* parent = nullptr);

    QTimer* Timer1 = nullptr;   // 3000 ms, running from creation

public slots:
    void Timer1Timer();
};
