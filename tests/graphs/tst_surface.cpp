// The surface colours, read back from rendered images, and the 3-D drawing's robustness.
#include "GraphDrawing.h"
#include "GraphFixtures.h"
#include "GraphView.h"
#include "Series.h"
#include "TextRecorder.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QPainter>
#include <QTest>

#include <cstdlib>
#include <limits>

namespace {

QImage render(const SurfaceSeries& series, const View3D& view, QSize size = QSize(460, 460))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    drawSurfaceGraph(painter, QRectF(image.rect()), series, view);
    return image;
}

View3D viewOf(int rotation, int elevation)
{
    View3D view;
    view.rotation = rotation;
    view.elevation = elevation;
    view.perspective = perspectiveForElevation(elevation);
    return view;
}

bool isGrey(QRgb p)
{
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
}

// Highest image row holding a pixel of the given colour, or -1.
int topRowOf(const QImage& image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour.rgb())
                return y;
        }
    }
    return -1;
}

// Bounding box of the pixels of the given colour (empty when there are none).
QRect boundsOf(const QImage& image, QColor colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour.rgb())
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

int countIn(const QImage& image, const QRect& box, QColor colour)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    }
    return count;
}

// A solid rectangle of the colour: at least 97 % of its bounding box, and not a sliver.
bool solidBlock(const QImage& image, QColor colour, QRect* box = nullptr)
{
    const QRect b = boundsOf(image, colour);
    if (box)
        *box = b;
    return b.width() > 20 && b.height() > 20 && countIn(image, b, colour) >= 0.97 * b.width() * b.height();
}

// Pixels not white, grey or black, inside the 2-pixel bevel (whose inner light edge is tinted).
int colouredPixels(const QImage& image)
{
    int coloured = 0;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x)
            coloured += !isGrey(image.pixel(x, y));
    }
    return coloured;
}

}  // namespace

class TestSurface : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void colourRange_data();
    void colourRange();
    void allZeroTestIsLowestColour_data();
    void allZeroTestIsLowestColour();
    void cellTakesMeanOfItsCorners();
    void fixedMaximumLowersTheSurface();
    void degenerateSeries_data();
    void degenerateSeries();
    void rateAxisRunsToTheLargestRate_data();
    void rateAxisRunsToTheLargestRate();
    void rowLettersWhereTheRowsAre_data();
    void rowLettersWhereTheRowsAre();
};

void TestSurface::colourRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QColor>("colour");
    const double nan = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("lowest") << 2.0 << 2.0 << 10.0 << QColor(255, 0, 128);
    QTest::newRow("middle") << 6.0 << 2.0 << 10.0 << QColor(0, 128, 255);
    QTest::newRow("highest") << 10.0 << 2.0 << 10.0 << QColor(128, 255, 0);
    // Halves of a channel step round to the nearer whole number, away from zero on a tie.
    QTest::newRow("quarter") << 4.0 << 2.0 << 10.0 << QColor(128, 64, 192);
    QTest::newRow("three quarters") << 8.0 << 2.0 << 10.0 << QColor(64, 192, 128);
    QTest::newRow("just below middle") << 5.99 << 2.0 << 10.0 << QColor(1, 128, 255);
    QTest::newRow("high equals low") << 7.0 << 7.0 << 7.0 << QColor(255, 0, 128);
    QTest::newRow("negative range") << -5.0 << -10.0 << 0.0 << QColor(0, 128, 255);
    QTest::newRow("above the range") << 50.0 << 2.0 << 10.0 << QColor(128, 255, 0);
    QTest::newRow("not a number") << nan << 2.0 << 10.0 << QColor(255, 0, 128);
}

void TestSurface::colourRange()
{
    QFETCH(double, value);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QColor, colour);
    QCOMPARE(surfaceColor(SurfaceSeries(), value, low, high), colour);
}

void TestSurface::allZeroTestIsLowestColour_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("elevation");
    QTest::newRow("initial view") << 345 << 310;
    QTest::newRow("straight down") << 360 << 270;
    QTest::newRow("quarter turn, straight down") << 270 << 270;
    QTest::newRow("quarter turn, tilted") << 270 << 310;
}

void TestSurface::allZeroTestIsLowestColour()
{
    QFETCH(int, rotation);
    QFETCH(int, elevation);
    SurfaceSeries series;
    feedWalkOrder(series, uniformRates(12, 12, 0.0), 1.0, 1.0);
    const QImage image = render(series, viewOf(rotation, elevation));
    // Every pixel inside the coloured area (not touching white, grey or black, which the axis
    // lines blend into its border) is the lowest-rate colour.
    int surface = 0;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            bool interior = true;
            for (int dy = -1; dy <= 1 && interior; ++dy) {
                for (int dx = -1; dx <= 1 && interior; ++dx)
                    interior = !isGrey(image.pixel(x + dx, y + dy));
            }
            if (!interior)
                continue;
            QCOMPARE(QColor(image.pixel(x, y)), QColor(255, 0, 128));
            ++surface;
        }
    }
    QVERIFY(surface > 10000);
    // Looking straight down on a square bed, turned or not, shows a solid square.
    QRect box;
    if (elevation == 270) {
        QVERIFY(solidBlock(image, QColor(255, 0, 128), &box));
        QVERIFY2(std::abs(box.width() - box.height()) <= 2, qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
    }
}

void TestSurface::cellTakesMeanOfItsCorners()
{
    // Three trays across, two along: the left cell's corners are all 0, the right cell's are
    // 0, 0, 10, 10 (mean 5, halfway between 0 and 10): lowest and middle colour.
    SurfaceSeries series;
    feedWalkOrder(series, {{0, 0, 10}, {0, 0, 10}}, 1.0, 1.0);
    const QImage image = render(series, viewOf(360, 270));
    // Seen from straight above: two solid cells side by side, the left one in the lowest colour,
    // of equal size.
    QRect left, right;
    QVERIFY(solidBlock(image, QColor(255, 0, 128), &left));
    QVERIFY(solidBlock(image, QColor(0, 128, 255), &right));
    QVERIFY2(left.right() < right.left() && right.left() - left.right() <= 2,
             qPrintable(QStringLiteral("%1..%2 and %3..%4").arg(left.left()).arg(left.right()).arg(right.left()).arg(right.right())));
    QVERIFY(std::abs(left.top() - right.top()) <= 1 && std::abs(left.bottom() - right.bottom()) <= 1);
    QVERIFY(std::abs(left.width() - right.width()) <= 2);
    // Apart from axis lines blending into their edges, the two cells are all the colour there is.
    const int inCells = countIn(image, left, QColor(255, 0, 128)) + countIn(image, right, QColor(0, 128, 255));
    QVERIFY2(inCells >= 0.95 * colouredPixels(image), qPrintable(QStringLiteral("%1 of %2").arg(inCells).arg(colouredPixels(image))));
    // The panel's border is the grey and white bevel.
    for (int x = 0; x < image.width(); ++x)
        QVERIFY(isGrey(image.pixel(x, 0)) && isGrey(image.pixel(x, image.height() - 1)));
    for (int y = 0; y < image.height(); ++y)
        QVERIFY(isGrey(image.pixel(0, y)) && isGrey(image.pixel(image.width() - 1, y)));
}

void TestSurface::fixedMaximumLowersTheSurface()
{
    // A flat test at 10 mm/hr touches the top of an automatic axis; with the axis fixed at 20
    // (as the comparison sets it) the same surface stands lower on the screen.
    SurfaceSeries series;
    feedWalkOrder(series, uniformRates(5, 5, 10.0), 1.0, 1.0);
    View3D automatic = viewOf(345, 310);
    View3D fixed = automatic;
    fixed.fixedMaximum = 20.0;
    const int autoTop = topRowOf(render(series, automatic), QColor(255, 0, 128));
    const int fixedTop = topRowOf(render(series, fixed), QColor(255, 0, 128));
    QVERIFY(autoTop > 0);
    QVERIFY2(fixedTop > autoTop + 20, qPrintable(QStringLiteral("%1 vs %2").arg(fixedTop).arg(autoTop)));
}

void TestSurface::degenerateSeries_data()
{
    QTest::addColumn<double>("spacingAcross");
    QTest::addColumn<double>("spacingAlong");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("expectSurface");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("spacing across 0") << 0.0 << 1.0 << 5.0 << false;
    QTest::newRow("both spacings 0") << 0.0 << 0.0 << 5.0 << false;
    QTest::newRow("negative spacings") << -1.0 << -0.5 << 5.0 << true;
    QTest::newRow("negative rates") << 1.0 << 1.0 << -5.0 << true;
    QTest::newRow("rates not numbers") << 1.0 << 1.0 << nan << false;
    QTest::newRow("infinite rates") << 1.0 << 1.0 << inf << false;
    QTest::newRow("huge rates") << 1.0 << 1.0 << 1e300 << true;
}

void TestSurface::degenerateSeries()
{
    QFETCH(double, spacingAcross);
    QFETCH(double, spacingAlong);
    QFETCH(double, rate);
    QFETCH(bool, expectSurface);
    SurfaceSeries series;
    std::vector<std::vector<double>> rates = uniformRates(5, 5, rate);
    rates[0][0] = 1.0;   // one ordinary tray, so the range is not a single odd value
    feedWalkOrder(series, rates, spacingAcross, spacingAlong);
    for (auto [r, e] : {std::pair(345, 310), std::pair(270, 270), std::pair(360, 360), std::pair(270, 360)}) {
        const QImage image = render(series, viewOf(r, e));
        const int coloured = colouredPixels(image);
        QVERIFY2((coloured > 100) == expectSurface,
                 qPrintable(QStringLiteral("view %1 / %2: %3 coloured pixels").arg(r).arg(e).arg(coloured)));
    }
    // At any size, even one too small for a box, nothing is drawn outside the given rectangle.
    for (QSize size : {QSize(460, 460), QSize(30, 20), QSize(1, 1)}) {
        QImage image(size + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            drawSurfaceGraph(painter, QRectF(QPointF(10, 10), QSizeF(size)), series, viewOf(345, 310));
        }
        const QRect inside(QPoint(10, 10), size);
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                outside += !inside.contains(x, y) && image.pixel(x, y) != qRgb(0, 0, 0);
        }
        QCOMPARE(outside, 0);
        QVERIFY(image.pixel(10, 10) != qRgb(0, 0, 0));
    }
    SurfaceSeries empty;
    const QImage nothing = render(empty, viewOf(345, 310));
    QCOMPARE(colouredPixels(nothing), 0);
    QVERIFY(isGrey(nothing.pixel(0, 0)));
}

void TestSurface::rateAxisRunsToTheLargestRate_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QStringList>("labels");  // the rate axis's, from the floor up
    QTest::newRow("1.4 to 3.8") << 1.4 << 3.8 << QStringList {u"0"_qs, u"1"_qs, u"2"_qs, u"3"_qs};
    QTest::newRow("0.2 to 0.9") << 0.2 << 0.9 << QStringList {u"0.0"_qs, u"0.5"_qs};
    QTest::newRow("3 to 27") << 3.0 << 27.0
                             << QStringList {u"0"_qs, u"5"_qs, u"10"_qs, u"15"_qs, u"20"_qs, u"25"_qs};
    QTest::newRow("5 to 9") << 5.0 << 9.0 << QStringList {u"0"_qs, u"5"_qs};
    QTest::newRow("0.1 to 0.3") << 0.1 << 0.3 << QStringList {u"0.0"_qs, u"0.1"_qs, u"0.2"_qs, u"0.3"_qs};
}

// The rate axis stands from 0 to the largest rate, labelled at least twice, at steps of 5 where
// the rates reach 5, of 1 or 0.5 below.
void TestSurface::rateAxisRunsToTheLargestRate()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QStringList, labels);
    // A bed 4 cm square: its across and along labels have two decimals, the rate labels fewer.
    std::vector<std::vector<double>> rates = uniformRates(5, 5, low);
    rates[2][2] = high;
    SurfaceSeries series;
    feedWalkOrder(series, rates, 0.01, 0.01);
    const View3D view = viewOf(345, 310);
    TextRecorder recorder(QSize(460, 460));
    {
        QPainter painter(&recorder);
        drawSurfaceGraph(painter, QRectF(0, 0, 460, 460), series, view);
    }
    QStringList rateLabels;
    std::vector<QPointF> at;
    for (const DrawnText& t : recorder.texts()) {
        bool number = false;
        t.text.toDouble(&number);
        if (number && !t.text.contains(QRegularExpression(QStringLiteral("\\.\\d\\d")))) {
            rateLabels << t.text;
            at.push_back(t.at);
        }
    }
    QCOMPARE(rateLabels, labels);
    for (size_t i = 1; i < at.size(); ++i)
        QVERIFY2(at[i].y() < at[i - 1].y(), qPrintable(rateLabels.join(u' ')));

    // The axis ends level with the top of the surface, not below it: where the rate of the top
    // label's line would reach the largest rate is no lower on the screen than the peak.
    QVERIFY(at.size() >= 2);
    const double step = rateLabels[1].toDouble() - rateLabels[0].toDouble();
    const double topY = at[0].y() + (at[1].y() - at[0].y()) * (high / step);
    const QImage image = render(series, view);
    int peakY = -1;
    for (int y = 2; y < image.height() - 2 && peakY < 0; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            if (!isGrey(image.pixel(x, y))) {
                peakY = y;
                break;
            }
        }
    }
    QVERIFY(peakY > 0);
    QVERIFY2(topY <= peakY + 2, qPrintable(QStringLiteral("axis top %1, peak %2").arg(topY).arg(peakY)));
    if (const QByteArray folder = qgetenv("TRAYWISE_PICTURES"); !folder.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(folder))
                       .filePath(QStringLiteral("surface-%1.png")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'))));
}

void TestSurface::rowLettersWhereTheRowsAre_data()
{
    // Looking straight down, so that the height of row a's cells does not move them on the screen.
    QTest::addColumn<int>("rotation");
    QTest::addColumn<double>("spacingAlong");
    QTest::newRow("turned a little") << 345 << 1.0;
    QTest::newRow("square on") << 360 << 1.0;
    QTest::newRow("a quarter turn") << 270 << 1.0;
    QTest::newRow("turned halfway") << 315 << 1.0;
    QTest::newRow("measured the other way along") << 345 << -1.0;
}

// The letters "a" and "h" stand at the ends of the along axis of a bed of 8 rows, "a" at the end
// where row a's trays are drawn: the cells between rows a and b, the only ones in the middle
// colour when row a alone caught water.
void TestSurface::rowLettersWhereTheRowsAre()
{
    QFETCH(int, rotation);
    QFETCH(double, spacingAlong);
    SurfaceSeries series;
    feedWalkOrder(series, wetRowA(8, 6), 1.0, spacingAlong);
    const View3D view = viewOf(rotation, 270);
    TextRecorder recorder(QSize(460, 460));
    {
        QPainter painter(&recorder);
        drawSurfaceGraph(painter, QRectF(0, 0, 460, 460), series, view);
    }
    const std::optional<QPointF> rowA = recorder.positionOf(QStringLiteral("a"));
    const std::optional<QPointF> rowH = recorder.positionOf(QStringLiteral("h"));
    QVERIFY(rowA && rowH);

    const QImage image = render(series, view);
    if (const QByteArray folder = qgetenv("TRAYWISE_PICTURES"); !folder.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(folder))
                       .filePath(QStringLiteral("surface-rows-%1.png")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'))));
    const QRect strip = boundsOf(image, QColor(0, 128, 255));
    QVERIFY(!strip.isEmpty());
    const QPointF centre = QRectF(strip).center();
    const double toA = QLineF(*rowA, centre).length(), toH = QLineF(*rowH, centre).length();
    QVERIFY2(toA < toH, qPrintable(QStringLiteral("a %1 px from row a's cells, h %2 px").arg(toA).arg(toH)));
}

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
