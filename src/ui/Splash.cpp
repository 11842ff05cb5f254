// The welcome window: a borderless picture that hides itself three seconds after it was created.
#include "Splash.h"

#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QThread>
#include <QTimer>

namespace {

constexpr QSize clientSize(701, 538);
constexpr QSize pictureSize(769, 593);

// The picture is rendered once; parsing and painting it again on every paint would cost more
// than the whole window's life is worth. Rendering it took a fifth of the time to the main
// window's first paint, so it runs on a thread of its own, started once that paint is done.
QImage renderPicture(qreal ratio)
{
    QImage image(pictureSize * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0xc0, 0xc0, 0xc0));
    QSvgRenderer renderer(QStringLiteral(":/pictures/splash.svg"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), pictureSize));
    return image;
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
    // (-1, -2) from the window's corner, so the window shows the picture's upper left part.
    Image1->setGeometry(QRect(QPoint(-1, -2) - GreyPanel->pos(), pictureSize));

    centreOnScreen(this, screen);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    // Precise: a coarse timer may fire up to 5 % late, and the splash is promised for 3 s.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TSplashScreen::Timer1Timer);
    Timer1->start();
}

TSplashScreen::~TSplashScreen()
{
    if (m_renderer) {
        m_renderer->wait();
        delete m_renderer;
    }
}

void TSplashScreen::preparePicture()
{
    if (m_renderer || !Image1->pixmap().isNull())
        return;
    const qreal ratio = devicePixelRatio();
    m_renderer = QThread::create([this, ratio] { m_picture = renderPicture(ratio); });
    // Queued to this thread: the label takes the picture as soon as it is ready.
    connect(m_renderer, &QThread::finished, this, &TSplashScreen::pictureReady);
    m_renderer->start();
}

void TSplashScreen::takePicture()
{
    preparePicture();
    if (!m_renderer)
        return;
    m_renderer->wait();
    delete m_renderer;
    m_renderer = nullptr;
    Image1->setPixmap(QPixmap::fromImage(std::move(m_picture)));
    m_picture = QImage();
}

void TSplashScreen::pictureReady()
{
    takePicture();
    if (m_showWhenReady) {
        m_showWhenReady = false;
        show();
        raise();
    }
}

void TSplashScreen::showWhenReady()
{
    preparePicture();
    if (m_renderer && !m_renderer->isFinished()) {
        m_showWhenReady = true;
        return;
    }
    show();
    raise();
}

void TSplashScreen::showEvent(QShowEvent* event)
{
    // Never show the grey field alone: a splash shown before the picture is ready waits for it.
    takePicture();
    QWidget::showEvent(event);
}

void TSplashScreen::Timer1Timer()
{
    // Its three seconds are over, shown or not.
    m_showWhenReady = false;
    close();
}

void TSplashScreen::welcome(QWidget* over)
{
    centreOnScreen(this, screen(), false);
    entrustPlacement(this, over);
    // A welcome picture: it must not take the keyboard from the window the user types into.
    setAttribute(Qt::WA_ShowWithoutActivating);
    showWhenReady();
}
