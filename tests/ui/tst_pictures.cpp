// Every picture the program shows is in its resources, readable, and draws something at its size;
// the program's icons look as Qt's own engine for scalable pictures would draw them.
#include "ScalableIcon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

// Draws the pictures in the resources offscreen and checks what comes out pixel by pixel. One test
// renders each picture with QSvgRenderer at the size its row gives and measures how much of it is
// covered. Another takes a resource through scalableIcon and through a plain QIcon, and expects
// identical pixmaps in four modes, also when asked twice. The last asks for a picture that is not
// there. The tests share no state; the rows of the first two come from their _data functions.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void drawsAtItsSize_data();
    void drawsAtItsSize();
    void iconsDrawnAsQtDrawsThem_data();
    void iconsDrawnAsQtDrawsThem();
    void missingPictureGivesANullIcon();
};

void TestPictures::drawsAtItsSize_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    for (const char* icon : {"new", "open", "save", "print", "printscreen", "help", "reset"})
        QTest::newRow(icon) << QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)) << QSize(16, 16);
    QTest::newRow("calculate") << QStringLiteral(":/icons/calculate.svg") << QSize(32, 32);
    QTest::newRow("load") << QStringLiteral(":/icons/load.svg") << QSize(24, 24);
    QTest::newRow("program icon") << QStringLiteral(":/icons/traywise.svg") << QSize(48, 48);
    QTest::newRow("welcome picture") << QStringLiteral(":/pictures/splash.svg") << QSize(769, 593);
    QTest::newRow("Traywise mark") << QStringLiteral(":/pictures/traywise-mark.svg") << QSize(65, 54);
    QTest::newRow("Cordale wordmark") << QStringLiteral(":/pictures/cordale.svg") << QSize(94, 28);
}

void TestPictures::drawsAtItsSize()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QSvgRenderer renderer(resource);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);

    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which would count as covered below.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    // Counts the pixels with some opacity, soft edges included. More than a fifth must be covered:
    // of 16 x 16 = 256 pixels at least 52, as 52 x 5 = 260 while 51 x 5 = 255.
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 0;
    // An empty or mostly empty drawing means a broken file or a viewBox that misses the shapes.
    QVERIFY2(covered * 5 > size.width() * size.height(), qPrintable(QString::number(covered)));
}

void TestPictures::iconsDrawnAsQtDrawsThem_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("tool bar") << QStringLiteral(":/icons/save.svg") << QSize(16, 16) << 1.0;
    QTest::newRow("tool bar, high density screen") << QStringLiteral(":/icons/print.svg") << QSize(16, 16) << 2.0;
    QTest::newRow("Calculate All") << QStringLiteral(":/icons/calculate.svg") << QSize(32, 32) << 1.0;
    // A ratio of 1.5 asks for 32 x 1.5 = 48 pixels a side that still count as 32.
    QTest::newRow("Calculate All, fractional ratio") << QStringLiteral(":/icons/calculate.svg") << QSize(32, 32) << 1.5;
    QTest::newRow("Load File") << QStringLiteral(":/icons/load.svg") << QSize(24, 24) << 1.0;
    // The size asked for is taller than wide, so the two icons must also agree on how a drawing
    // fits a box of other proportions.
    QTest::newRow("asked for in other proportions") << QStringLiteral(":/icons/reset.svg") << QSize(16, 40) << 1.0;
    QTest::newRow("program icon, large") << QStringLiteral(":/icons/traywise.svg") << QSize(128, 128) << 1.0;
}

void TestPictures::iconsDrawnAsQtDrawsThem()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    const QIcon qts(resource);
    QVERIFY(!qts.isNull());
    const QIcon ours = scalableIcon(resource);
    QVERIFY(!ours.isNull());
    QCOMPARE(ours.actualSize(size), qts.actualSize(size));
    // The greyed form of a button that is off, the highlighted one of a selected item: the style's.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        // Qt's pixmap is taken once per mode and serves as the measure for both of our drawings.
        const QPixmap expected = qts.pixmap(size, ratio, mode);
        for (int again = 0; again < 2; ++again) {   // the second time from what was drawn first
            const QPixmap drawn = ours.pixmap(size, ratio, mode);
            QCOMPARE(drawn.size(), expected.size());
            QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
            // Both are brought to one format, as pixmaps may differ in how they store equal
            // pixels; after that the match has to be exact.
            QCOMPARE(drawn.toImage().convertToFormat(QImage::Format_ARGB32),
                     expected.toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }
}

void TestPictures::missingPictureGivesANullIcon()
{
    QVERIFY(scalableIcon(QStringLiteral(":/icons/no-such-picture.svg")).isNull());
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
