// The welcome window's timing and picture, and the about box's look and dismissal.
#include "About.h"
#include "Splash.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cmath>

// Checks a welcome window that hides itself on a timer and an about box that can be dismissed and
// shown again. Each case builds its own window, so the slots share no state and may run in any
// order. The welcome window draws its picture in the background, so its cases poll for the pixmap
// and reach straight into the timer and image label. The about box cases compare fonts, colours
// and positions with fixed numbers, then run one show, dismiss, show cycle per data row. Several
// steps wait for a window to be exposed, so a working window platform is needed.
class TestSplashAbout : public QObject {
    Q_OBJECT

private slots:
    void splashTimerCountsFromCreation();
    void splashTickHidesAndLaterTicksKeepItHidden();
    void splashWindow();
    void splashShowsUpperLeftOfPicture();
    void splashShownWhenReadyCarriesItsPicture();
    void splashNotShownOnceItsTimeIsOver();
    void aboutBoxLook();
    void aboutBoxDismissAndShowAgain_data();
    void aboutBoxDismissAndShowAgain();
};

void TestSplashAbout::splashTimerCountsFromCreation()
{
    TSplashScreen splash;
    // Neither show() nor showWhenReady() has been called yet, so the constructor itself must have
    // started the timer.
    QVERIFY(splash.Timer1->isActive());
    QCOMPARE(splash.Timer1->interval(), 3000);
    QVERIFY(!splash.Timer1->isSingleShot());

    // Shown a while after creation, the window must not get a fresh three seconds.
    QTest::qWait(400);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QVERIFY(splash.Timer1->isActive());
    // After the 400 ms wait at most about 2600 ms can be left; the bound of 2800 leaves slack for
    // a coarse timer. A timer restarted by show() would still have close to 3000. remainingTime()
    // gives -1 for a stopped timer, hence the lower bound.
    QVERIFY2(splash.Timer1->remainingTime() >= 0 && splash.Timer1->remainingTime() <= 2800,
             qPrintable(QString::number(splash.Timer1->remainingTime())));
}

void TestSplashAbout::splashTickHidesAndLaterTicksKeepItHidden()
{
    // Created on the heap and watched through a QPointer, so a window that deleted itself on a
    // tick would show up as a null pointer.
    auto* splash = new TSplashScreen;
    QPointer<TSplashScreen> alive(splash);
    // Changing the interval of a running timer restarts it, so the first tick comes about 50 ms
    // from here.
    splash->Timer1->setInterval(50);
    splash->show();
    QTRY_VERIFY_WITH_TIMEOUT(!splash->isVisible(), 2000);

    // Long enough for about four more ticks, which must neither show the window again nor delete
    // it.
    QTest::qWait(200);
    QVERIFY(alive);
    QVERIFY(!splash->isVisible());
    QVERIFY(splash->Timer1->isActive());
    delete splash;
}

void TestSplashAbout::splashWindow()
{
    TSplashScreen splash;
    QCOMPARE(splash.windowTitle(), QStringLiteral("Welcome"));
    QCOMPARE(splash.size(), QSize(701, 538));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(splash.cursor().shape(), Qt::WaitCursor);

    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QPoint offset = splash.geometry().center() - splash.screen()->availableGeometry().center();
    // QRect::center() works in whole pixels, so an even and an odd size can differ by one in each
    // direction; 2 allows for both.
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestSplashAbout::splashShowsUpperLeftOfPicture()
{
    TSplashScreen splash;
    QVERIFY(splash.GreyPanel->geometry().contains(splash.rect()));
    // With the line above, this makes the panel larger than the window: it covers it entirely and
    // sticks out somewhere.
    QVERIFY(splash.GreyPanel->geometry() != splash.rect());
    // The picture starts one pixel left of the window and two above it, so window pixel (0,0)
    // shows picture pixel (1,2). Of 769 by 593 pixels, 67 columns at the right and 53 rows at the
    // bottom are cut off.
    QCOMPARE(splash.Image1->mapTo(&splash, QPoint(0, 0)), QPoint(-1, -2));
    QCOMPARE(splash.Image1->size(), QSize(769, 593));

    // The picture is rendered in the background and arrives without the window being shown.
    splash.preparePicture();
    QTRY_VERIFY(!splash.Image1->pixmap().isNull());
    const QImage picture = splash.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(769, 593));
    // A missing or unreadable picture would leave a plain grey field.
    QVERIFY(picture.pixel(30, 30) != picture.pixel(350, 480));

    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The copied rectangle starts at (1,2) to match the label's offset of (-1,-2). Both images
    // were converted to one format first, because QImage's equality also compares the format.
    QCOMPARE(shown, picture.copy(1, 2, 701, 538));
}

// Asked to show while its picture is still being drawn, the window comes up later, never as a
// grey field, and the caller does not wait.
void TestSplashAbout::splashShownWhenReadyCarriesItsPicture()
{
    TSplashScreen splash;
    splash.showWhenReady();
    // Both outcomes are allowed straight after the call: still hidden, or already visible if the
    // picture is there. Visible without a picture is the one state that fails.
    QVERIFY(splash.isHidden() || !splash.Image1->pixmap().isNull());
    QTRY_VERIFY(splash.isVisible());
    QVERIFY(!splash.Image1->pixmap().isNull());
}

void TestSplashAbout::splashNotShownOnceItsTimeIsOver()
{
    TSplashScreen splash;
    splash.showWhenReady();
    // Calling the tick handler directly stands for the display time running out. No events are
    // processed since showWhenReady(), so the tick comes before the picture is seen to arrive.
    splash.Timer1Timer();
    QTRY_VERIFY(!splash.Image1->pixmap().isNull());
    // Gives a show that was queued behind the picture's arrival time to happen before the window
    // is checked.
    QTest::qWait(50);
    QVERIFY(splash.isHidden());
}

void TestSplashAbout::aboutBoxLook()
{
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Cordale Traywise"));
    QCOMPARE(box.size(), QSize(290, 280));
    // Equal minimum and maximum sizes mean the user cannot resize the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(!box.isModal());

    QCOMPARE(box.ProductName->text(), QStringLiteral("Traywise"));
    QCOMPARE(box.ProductName->font().pixelSize(), 21);
    // Arial asked for; the face really drawn is Arial or its metric twin, not a wider one.
    QVERIFY(box.ProductName->font().families().contains(QStringLiteral("Arial")));
    const QFontInfo face(box.ProductName->font());
    QVERIFY2(face.family() == QLatin1String("Arial") || face.family() == QLatin1String("Liberation Sans"),
             qPrintable(face.family()));
    QCOMPARE(face.pixelSize(), 21);
    // In Arial's widths (2048 units an em) "Traywise" is 8193 units: 84 pixels at 21 pixels an em.
    const double width = QFontMetricsF(box.ProductName->font()).horizontalAdvance(box.ProductName->text());
    // The tolerance takes up hinting and rounding over eight letters, while a clearly wider face
    // still fails.
    QVERIFY2(std::abs(width - 84.0) < 2.5, qPrintable(QString::number(width)));
    QCOMPARE(box.ProductName->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(box.Version->text(), QStringLiteral("Version 1.1"));  // as the caption says
    QCOMPARE(box.OKButton->text(), QStringLiteral("OK"));
    QVERIFY(box.OKButton->isDefault());

    // Everything but the button sits on the panel, top to bottom, logos at their corners.
    const QRect panel = box.Panel1->rect();
    for (QWidget* w : {static_cast<QWidget*>(box.ProductName), static_cast<QWidget*>(box.Version),
                       static_cast<QWidget*>(box.Image1), static_cast<QWidget*>(box.Image2)}) {
        // geometry() is relative to the parent, so the containment test below means something only
        // once the parent is known to be the panel.
        QCOMPARE(w->parentWidget(), box.Panel1);
        QVERIFY2(panel.contains(w->geometry()), qPrintable(w->objectName()));
    }
    QVERIFY(box.ProductName->y() < box.Version->y());
    QCOMPARE(box.Image1->size(), QSize(65, 54));
    QCOMPARE(box.Image2->size(), QSize(94, 28));
    // First logo at the upper right, second at the lower left, each within 20 pixels of its two
    // edges.
    QVERIFY(box.Image1->geometry().right() > panel.width() - 20 && box.Image1->y() < 20);
    QVERIFY(box.Image2->x() < 20 && box.Image2->geometry().bottom() > panel.height() - 20);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(!box.Image1->pixmap().isNull());
    QVERIFY(!box.Image2->pixmap().isNull());
    QVERIFY(box.OKButton->y() > box.Panel1->geometry().bottom());
}

void TestSplashAbout::aboutBoxDismissAndShowAgain_data()
{
    // The number selects the branch of the switch in the test body; 2 falls to its default branch.
    QTest::addColumn<int>("way");
    QTest::newRow("OK button") << 0;
    QTest::newRow("Return key") << 1;
    QTest::newRow("closing the window") << 2;
}

void TestSplashAbout::aboutBoxDismissAndShowAgain()
{
    QFETCH(int, way);
    auto* box = new TAboutBox;
    QPointer<TAboutBox> alive(box);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));

    switch (way) {
    case 0: QTest::mouseClick(box->OKButton, Qt::LeftButton); break;
    // The key goes to the box and not to the button, so the box itself has to turn Return into a
    // dismissal.
    case 1: QTest::keyClick(box, Qt::Key_Return); break;
    default: box->close(); break;
    }
    QVERIFY(!box->isVisible());

    // Deferred deletions normally wait for the event loop. Delivering them now, for every object,
    // means a box that deletes itself on closing is already gone when the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY(box->isVisible());
    delete box;
}

QTEST_MAIN(TestSplashAbout)
#include "tst_splash_about.moc"
