// The welcome window: a borderless picture that hides itself three seconds after it was created.
#include "Splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

namespace {

constexpr QSize clientSize(701, 538);
constexpr QSize pictureSize(769, 593);

// The picture is rendered once here; parsing and painting it again on every paint would cost
// more than the whole window's life is worth.
QPixmap renderPicture(qreal ratio)
{
    QPixmap pixmap(pictureSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor(0xc0, 0xc0, 0xc0));
    QSvgRenderer renderer(QStringLiteral(":/pictures/splash.svg"));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), pictureSize));
    return pixmap;
}

} // namespace

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Welcome"));
    setFixedSize(clientSize);
    setCursor(Qt::WaitCursor);

    GreyPanel = new QWidget(this);
    GreyPanel->setObjectName(QStringLiteral("GreyPanel"));
    GreyPanel->setAutoFillBackground(true);
    QPalette grey = GreyPanel->palette();
    grey.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    GreyPanel->setPalette(grey);
    GreyPanel->setGeometry(-4, -4, pictureSize.width() + 8, pictureSize.height() + 8);

    QScreen* screen = QGuiApplication::primaryScreen();
    Image1 = new QLabel(GreyPanel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(renderPicture(screen ? screen->devicePixelRatio() : 1.0));
    // (-1, -2) from the window's corner, so the window shows the picture's upper left part.
    Image1->setGeometry(QRect(QPoint(-1, -2) - GreyPanel->pos(), pictureSize));

    if (screen)
        move(screen->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &TSplashScreen::Timer1Timer);
    Timer1->start();
}

void TSplashScreen::Timer1Timer()
{
    close();
}
