// TSplashScreen: the welcome picture shown over the main window at its first activation.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QThread;
class QTimer;

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget* parent = nullptr);
    ~TSplashScreen() override;

    // Starts drawing the picture in the background (once). Left out of the constructor: at start
    // the drawing would take a processor from the main window's first paint.
    void preparePicture();
    // Puts the picture into Image1 now if it is not there yet, waiting for it if need be.
    void takePicture();
    // Shows the window, raised, once the picture is in it: at once when it is ready, else when it
    // arrives, so that showing never holds up the caller (the main window's first moments).
    void showWhenReady();
    // The welcome on the main window's first activation: over it, without taking its keyboard.
    void welcome(QWidget* over);

    QWidget* GreyPanel = nullptr;   // covers the whole window, larger than it
    QLabel* Image1 = nullptr;       // the 769 x 593 picture, placed at (-1, -2) on the panel
    QTimer* Timer1 = nullptr;       // 3000 ms, running from creation

public slots:
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pictureReady();

    QThread* m_renderer = nullptr;
    QImage m_picture;
    bool m_showWhenReady = false;
};
