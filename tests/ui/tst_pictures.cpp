// Every picture the program shows is in its resources, readable, and draws something at its size.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void drawsAtItsSize_data();
    void drawsAtItsSize();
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
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 0;
    // An empty or mostly empty drawing means a broken file or a viewBox that misses the shapes.
    QVERIFY2(covered * 5 > size.width() * size.height(), qPrintable(QString::number(covered)));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
