// Isolines on small tray grids, and what the contour drawing puts on an image.
#include "GraphDrawing.h"
#include "GraphFixtures.h"
#include "Series.h"
#include "TextRecorder.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>

namespace {

// Levels far above any fixture's rates, so a test switches on only the ones it names.
void parkLevels(ContourSeries& series)
{
    for (ContourLevel& level : series.levels())
        level.UpToValue = 1000.0;
}

bool samePoint(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-12 && std::abs(a.y() - b.y()) < 1e-12;
}

int colourDistance(QRgb a, const QColor& b)
{
    return std::max({std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()), std::abs(qBlue(a) - b.blue())});
}

QImage render(const ContourSeries& series, QSize size = QSize(460, 460))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    drawContourGraph(painter, QRectF(image.rect()), series);
    return image;
}

// Around the rectangle: a colour the graph never draws in. On black, the graph's black text and
// axes would go unseen wherever they spilled out.
const QRgb Surround = qRgb(90, 30, 60);

// Draws into a rectangle of the given size set 10 pixels into a larger image of the surround colour.
QImage renderInset(const ContourSeries& series, QSize size)
{
    QImage image(size + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    image.fill(Surround);
    QPainter painter(&image);
    drawContourGraph(painter, QRectF(QPointF(10, 10), QSizeF(size)), series);
    return image;
}

// Pixels outside the rectangle at (10, 10) of the given size that are no longer the surround colour.
int pixelsOutside(const QImage& image, QSize size)
{
    const QRect inside(QPoint(10, 10), size);
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            changed += !inside.contains(x, y) && image.pixel(x, y) != Surround;
    }
    return changed;
}

// The plot's frame in device pixels, found as drawn: the bottom axis is the row with the longest
// run of black (where a red isoline crosses it, red), from the left axis's tick mark to the plot's
// right end; the left axis is the column at its left end with the longest run of black up from it.
struct PlotBox {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

bool isBlack(QRgb p)
{
    return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
}

bool isRed(QRgb p)
{
    return qRed(p) >= qGreen(p) + 20 && qGreen(p) == qBlue(p);
}

PlotBox findPlot(const QImage& image)
{
    PlotBox box;
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            int end = x;
            while (end < image.width() && (isBlack(image.pixel(end, y)) || isRed(image.pixel(end, y))))
                ++end;
            if (end - x > longest) {
                longest = end - x;
                box = {x, end - 1, -1, y};
            }
            x = end + 1;
        }
    }
    if (longest == 0)
        return box;
    const int tickEnd = box.left + std::min(longest, 20);
    box.top = box.bottom;
    for (int x = box.left; x < tickEnd; ++x) {
        int top = box.bottom;
        while (top > 0 && isBlack(image.pixel(x, top - 1)))
            --top;
        if (top < box.top) {
            box.top = top;
            box.left = x;
        }
    }
    return box;
}

// Where a red line crosses row y between the columns from and to, and how wide it is: its
// coverage of each pixel, read from how far the green channel went from white towards red.
struct Crossing {
    double centre = 0;
    double width = 0;
};

Crossing redCrossing(const QImage& image, int y, int from, int to)
{
    double sum = 0, weighted = 0;
    for (int x = from; x <= to; ++x) {
        const QRgb p = image.pixel(x, y);
        if (!isRed(p))
            continue;
        const double coverage = 1.0 - qGreen(p) / 255.0;
        sum += coverage;
        weighted += coverage * (x + 0.5);
    }
    return {sum > 0 ? weighted / sum : -1, sum};
}

}  // namespace

class TestContour : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void crossingOnTrayEdge_data();
    void crossingOnTrayEdge();
    void levelOutsideDataDrawsNothing_data();
    void levelOutsideDataDrawsNothing();
    void saddleFollowsCellMean_data();
    void saddleFollowsCellMean();
    void closedRingAroundPeak();
    void inputOrderDoesNotMatter();
    void negativeSpacingMirrors();
    void degenerateGrids_data();
    void degenerateGrids();
    void onlyLevelsInRangeAppear_data();
    void onlyLevelsInRangeAppear();
    void legendListsEveryLevel();
    void isolineRunsWhereItsLevelIs_data();
    void isolineRunsWhereItsLevelIs();
    void rowLettersWhereTheRowsAre_data();
    void rowLettersWhereTheRowsAre();
};

void TestContour::crossingOnTrayEdge_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("expectedX");

    QTest::newRow("quarter way") << 0.0 << 10.0 << 2.5 << 1.0 << 0.25;
    QTest::newRow("wide spacing") << 0.0 << 10.0 << 2.5 << 2.0 << 0.5;
    QTest::newRow("falling") << 12.0 << 4.0 << 10.0 << 0.8 << 0.2;
    QTest::newRow("fractional rates") << 3.7 << 12.2 << 5.0 << 1.0 << (5.0 - 3.7) / (12.2 - 3.7);
}

void TestContour::crossingOnTrayEdge()
{
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, level);
    QFETCH(double, spacing);
    QFETCH(double, expectedX);

    // Two rows of two trays, the rate changing across only: the isoline runs straight along.
    ContourSeries series;
    feedWalkOrder(series, {{left, right}, {left, right}}, spacing, 1.0);
    parkLevels(series);
    series.levels()[4].UpToValue = level;
    const auto segments = contourSegments(series);
    QCOMPARE(segments[4].size(), size_t(1));
    const QLineF s = segments[4].front();
    QCOMPARE(s.p1().x(), expectedX);
    QCOMPARE(s.p2().x(), expectedX);
    QCOMPARE(std::min(s.p1().y(), s.p2().y()), 0.0);
    QCOMPARE(std::max(s.p1().y(), s.p2().y()), 1.0);
    for (int i = 0; i < ContourLevelCount; ++i) {
        if (i != 4)
            QVERIFY(segments[i].empty());
    }
}

void TestContour::levelOutsideDataDrawsNothing_data()
{
    QTest::addColumn<double>("level");
    QTest::newRow("below the lowest") << 1.0;
    QTest::newRow("at the lowest") << 2.0;
    QTest::newRow("at a lone highest") << 9.0;
    QTest::newRow("above the highest") << 9.5;
    QTest::newRow("far above") << 1e9;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestContour::levelOutsideDataDrawsNothing()
{
    QFETCH(double, level);
    ContourSeries series;
    feedWalkOrder(series, {{2, 3, 4}, {3, 9, 5}, {2, 4, 3}}, 1.0, 1.0);
    parkLevels(series);
    series.levels()[0].UpToValue = level;
    const auto segments = contourSegments(series);
    for (const auto& level : segments)
        QVERIFY(level.empty());
}

void TestContour::saddleFollowsCellMean_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<bool>("highCornersJoined");
    // Corners 10 at (0, 0) and (1, 1), 0 at the other two: the mean is 5.
    QTest::newRow("mean above the level") << 4.0 << true;
    QTest::newRow("mean at the level") << 5.0 << true;
    QTest::newRow("mean below the level") << 6.0 << false;
}

void TestContour::saddleFollowsCellMean()
{
    QFETCH(double, level);
    QFETCH(bool, highCornersJoined);
    ContourSeries series;
    feedWalkOrder(series, {{0, 10}, {10, 0}}, 1.0, 1.0);
    parkLevels(series);
    series.levels()[0].UpToValue = level;
    const auto segments = contourSegments(series)[0];
    QCOMPARE(segments.size(), size_t(2));
    // Joined high corners leave the low corners (1, 0) and (0, 1) cut off, each by its own segment;
    // otherwise the high corners are cut off.
    const QPointF lowA = highCornersJoined ? QPointF(1, 0) : QPointF(0, 0);
    const QPointF lowB = highCornersJoined ? QPointF(0, 1) : QPointF(1, 1);
    for (QPointF corner : {lowA, lowB}) {
        const bool found = std::any_of(segments.begin(), segments.end(), [&](const QLineF& s) {
            const QPointF mid = (s.p1() + s.p2()) / 2;
            return QLineF(mid, corner).length() < 0.5;
        });
        QVERIFY2(found, qPrintable(QStringLiteral("no segment cuts off corner (%1, %2)").arg(corner.x()).arg(corner.y())));
    }
}

void TestContour::closedRingAroundPeak()
{
    // A peak in the middle of 3 x 3 trays: the isoline is a closed diamond, every end shared by two segments.
    ContourSeries series;
    feedWalkOrder(series, {{1, 1, 1}, {1, 9, 1}, {1, 1, 1}}, 0.5, 0.7);
    parkLevels(series);
    series.levels()[3].UpToValue = 5.0;
    const auto segments = contourSegments(series)[3];
    QCOMPARE(segments.size(), size_t(4));
    for (const QLineF& s : segments) {
        for (QPointF end : {s.p1(), s.p2()}) {
            int shared = 0;
            for (const QLineF& t : segments)
                shared += samePoint(end, t.p1()) + samePoint(end, t.p2());
            QCOMPARE(shared, 2);
        }
    }
    // Halfway between the peak (0.5, 0.7) and its neighbours.
    std::vector<QPointF> ends;
    for (const QLineF& s : segments)
        ends.push_back(s.p1());
    for (QPointF expected : {QPointF(0.25, 0.7), QPointF(0.75, 0.7), QPointF(0.5, 0.35), QPointF(0.5, 1.05)}) {
        QVERIFY(std::any_of(ends.begin(), ends.end(), [&](QPointF p) { return QLineF(p, expected).length() < 1e-12; }));
    }
}

void TestContour::inputOrderDoesNotMatter()
{
    ContourSeries walked;
    feedWalkOrder(walked, {{2, 5, 7, 3}, {4, 8, 6, 2}, {1, 3, 9, 4}}, 0.5, 1.0);
    SetLevels(walked, 9.0, 1.0);
    ContourSeries reversed;
    for (auto p = walked.points().rbegin(); p != walked.points().rend(); ++p)
        reversed.addXYZ(p->x, p->y, p->z);
    SetLevels(reversed, 9.0, 1.0);
    const auto a = contourSegments(walked);
    const auto b = contourSegments(reversed);
    size_t total = 0;
    for (int i = 0; i < ContourLevelCount; ++i) {
        QCOMPARE(a[i].size(), b[i].size());
        total += a[i].size();
        // Every segment of one lies, in either direction, at the same place in the other.
        for (const QLineF& s : a[i]) {
            const bool same = std::any_of(b[i].begin(), b[i].end(), [&](const QLineF& t) {
                return (QLineF(s.p1(), t.p1()).length() < 1e-9 && QLineF(s.p2(), t.p2()).length() < 1e-9)
                       || (QLineF(s.p1(), t.p2()).length() < 1e-9 && QLineF(s.p2(), t.p1()).length() < 1e-9);
            });
            QVERIFY2(same, qPrintable(QStringLiteral("level %1: (%2, %3) - (%4, %5) moved")
                                          .arg(i + 1).arg(s.x1()).arg(s.y1()).arg(s.x2()).arg(s.y2())));
        }
    }
    QVERIFY(total > 10);
}

void TestContour::negativeSpacingMirrors()
{
    const std::vector<std::vector<double>> rates{{2, 5, 7}, {4, 8, 6}, {1, 3, 9}};
    ContourSeries forward, backward;
    feedWalkOrder(forward, rates, 1.0, 1.0);
    feedWalkOrder(backward, rates, -1.0, 1.0);
    SetLevels(forward, 9.0, 1.0);
    SetLevels(backward, 9.0, 1.0);
    const auto a = contourSegments(forward);
    const auto b = contourSegments(backward);
    for (int i = 0; i < ContourLevelCount; ++i) {
        QCOMPARE(a[i].size(), b[i].size());
        for (size_t k = 0; k < a[i].size(); ++k) {
            const bool mirrored = std::any_of(b[i].begin(), b[i].end(), [&](const QLineF& s) {
                const QPointF p(-a[i][k].p1().x(), a[i][k].p1().y()), q(-a[i][k].p2().x(), a[i][k].p2().y());
                return (QLineF(s.p1(), p).length() < 1e-9 && QLineF(s.p2(), q).length() < 1e-9)
                       || (QLineF(s.p1(), q).length() < 1e-9 && QLineF(s.p2(), p).length() < 1e-9);
            });
            QVERIFY(mirrored);
        }
    }
}

void TestContour::degenerateGrids_data()
{
    QTest::addColumn<double>("spacingAcross");
    QTest::addColumn<double>("spacingAlong");
    QTest::addColumn<double>("oddRate");
    QTest::addColumn<bool>("expectLines");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("spacing across 0") << 0.0 << 1.0 << 5.0 << false;
    QTest::newRow("spacing along 0") << 1.0 << 0.0 << 5.0 << false;
    QTest::newRow("both spacings 0") << 0.0 << 0.0 << 5.0 << false;
    QTest::newRow("tiny spacings") << 1e-12 << 1e-12 << 5.0 << true;
    QTest::newRow("huge spacings") << 1e12 << 1e12 << 5.0 << true;
    QTest::newRow("infinite spacing") << inf << 1.0 << 5.0 << false;
    QTest::newRow("rate not a number") << 1.0 << 1.0 << nan << true;
    QTest::newRow("infinite rate") << 1.0 << 1.0 << inf << true;
    QTest::newRow("negative rates") << 1.0 << 1.0 << -50.0 << true;
}

void TestContour::degenerateGrids()
{
    QFETCH(double, spacingAcross);
    QFETCH(double, spacingAlong);
    QFETCH(double, oddRate);
    QFETCH(bool, expectLines);

    // A 5 x 5 test with a ridge across, and one odd tray in a corner.
    std::vector<std::vector<double>> rates = uniformRates(5, 5, 2.0);
    for (double& r : rates[2])
        r = 8.0;
    rates[4][4] = oddRate;
    ContourSeries series;
    feedWalkOrder(series, rates, spacingAcross, spacingAlong);
    SetLevels(series, 8.0, 2.0);
    const auto segments = contourSegments(series);
    size_t total = 0;
    for (const auto& level : segments) {
        total += level.size();
        for (const QLineF& s : level)
            QVERIFY(std::isfinite(s.x1()) && std::isfinite(s.y1()) && std::isfinite(s.x2()) && std::isfinite(s.y2()));
    }
    QCOMPARE(total > 0, expectLines);
    // Drawing copes as well: at a normal size the isolines show in the plot exactly when there
    // are any, and at every size, even one too small for a plot, nothing lands outside the rectangle.
    for (QSize size : {QSize(460, 460), QSize(40, 30), QSize(1, 1)}) {
        const QImage image = renderInset(series, size);
        QCOMPARE(pixelsOutside(image, size), 0);
        QCOMPARE(image.pixel(10, 10), qRgb(255, 255, 255));
        if (size.width() < 100)
            continue;
        int levelPixels = 0;
        for (int y = 10; y < 10 + size.height(); ++y) {
            for (int x = 10; x < 10 + size.width() / 2; ++x) {   // the plot, left of the legend
                for (const ContourLevel& level : series.levels())
                    levelPixels += colourDistance(image.pixel(x, y), level.color) <= 3;
            }
        }
        QVERIFY2((levelPixels > 50) == expectLines, qPrintable(QString::number(levelPixels)));
    }
}

void TestContour::onlyLevelsInRangeAppear_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("level 1, red") << 0;
    QTest::newRow("level 11, azure") << 10;
    QTest::newRow("level 20, chartreuse") << 19;
}

void TestContour::onlyLevelsInRangeAppear()
{
    QFETCH(int, level);
    // Same extent (0..1 m each way) with and without points, so only the isolines differ.
    ContourSeries series, empty;
    feedWalkOrder(series, {{0, 10}, {0, 10}}, 1.0, 1.0);
    parkLevels(series);
    parkLevels(empty);
    series.levels()[level].UpToValue = 5.0;
    empty.levels()[level].UpToValue = 5.0;
    const QImage with = render(series);
    const QImage without = render(empty);

    std::map<int, int> near;   // level -> changed pixels close to its colour
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QRgb p = with.pixel(x, y);
            if (p == without.pixel(x, y))
                continue;
            for (int i = 0; i < ContourLevelCount; ++i) {
                if (colourDistance(p, series.levels()[i].color) <= 3)
                    ++near[i];
            }
        }
    }
    QVERIFY2(near[level] > 100, "the level inside the data draws its isoline in its colour");
    // Neighbouring colours lie close together; those further off than a few steps must be absent.
    for (int i = 0; i < ContourLevelCount; ++i) {
        if (std::abs(i - level) > 3)
            QVERIFY2(near[i] == 0, qPrintable(QStringLiteral("level %1 drew something").arg(i + 1)));
    }
}

void TestContour::legendListsEveryLevel()
{
    // All zero: the levels are 0..4.75 and none is crossed, so the plot shows no colour at all,
    // while the legend at the right still lists all 20 levels, the highest at the top.
    ContourSeries series;
    feedWalkOrder(series, uniformRates(5, 5, 0.0), 1.0, 1.0);
    SetLevels(series, 0.0, 0.0);
    const QImage image = render(series);
    int leftOfLegend = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width() / 2; ++x) {
            const QRgb p = image.pixel(x, y);
            leftOfLegend += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    }
    QCOMPARE(leftOfLegend, 0);

    // Each level's swatch: a solid block of its own colour in the right half, below the one above it.
    int previousTop = -1;
    for (int i = ContourLevelCount - 1; i >= 0; --i) {
        const QRgb colour = series.levels()[i].color.rgb();
        int top = -1, count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = image.width() / 2; x < image.width(); ++x) {
                if (image.pixel(x, y) == colour) {
                    if (top < 0)
                        top = y;
                    ++count;
                }
            }
        }
        QVERIFY2(count >= 20, qPrintable(QStringLiteral("level %1 has %2 pixels of its colour").arg(i + 1).arg(count)));
        QVERIFY2(top > previousTop, qPrintable(QStringLiteral("level %1 is not below level %2").arg(i + 1).arg(i + 2)));
        previousTop = top;
    }
}

void TestContour::isolineRunsWhereItsLevelIs_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("dpi");

    QTest::newRow("at the image's corner") << QPointF(0, 0) << 1.0 << 96;
    QTest::newRow("inset") << QPointF(37, 21) << 1.0 << 96;
    QTest::newRow("device pixel ratio 2") << QPointF(13, 9) << 2.0 << 96;
    // A printer's page: sizes grow with the resolution.
    QTest::newRow("300 dpi") << QPointF(0, 0) << 1.0 << 300;
}

void TestContour::isolineRunsWhereItsLevelIs()
{
    QFETCH(QPointF, offset);
    QFETCH(qreal, ratio);
    QFETCH(int, dpi);

    // Rates rising across from 0 to 8 m/hr over 0..4 m: level 1 at 4.6 runs straight along at 2.3 m.
    ContourSeries series;
    feedWalkOrder(series, {{0, 2, 4, 6, 8}, {0, 2, 4, 6, 8}}, 1.0, 1.0);
    parkLevels(series);
    series.levels()[0].UpToValue = 4.6;
    QCOMPARE(series.levels()[0].color, QColor(255, 0, 0));

    const QSizeF size(460, 460);
    const double scale = ratio * dpi / 96.0;  // device pixels per pixel of the drawing
    QImage image(((size + QSizeF(offset.x() + 20, offset.y() + 20)) * scale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.setDevicePixelRatio(ratio);
    image.fill(Surround);
    {
        QPainter painter(&image);
        drawContourGraph(painter, QRectF(offset * dpi / 96.0, size * dpi / 96.0), series);
    }

    const PlotBox plot = findPlot(image);
    QVERIFY2(plot.right - plot.left > 150 * scale && plot.bottom - plot.top > 300 * scale,
             qPrintable(QStringLiteral("plot %1..%2 by %3..%4")
                            .arg(plot.left)
                            .arg(plot.right)
                            .arg(plot.top)
                            .arg(plot.bottom)));
    const double expected = plot.left + 0.5 + (plot.right - plot.left) * 2.3 / 4.0;
    // Along its whole length: a line two pixels wide (at 96 dpi), at its place within a pixel.
    for (double along : {0.1, 0.5, 0.9}) {
        const int y = plot.top + qRound((plot.bottom - plot.top) * along);
        const Crossing crossing = redCrossing(image, y, plot.left + 1, plot.right - 1);
        const QString figures = QStringLiteral("row %1: centre %2 (expected %3), width %4 (expected %5)")
                                    .arg(y)
                                    .arg(crossing.centre)
                                    .arg(expected)
                                    .arg(crossing.width)
                                    .arg(2 * scale);
        QVERIFY2(std::abs(crossing.centre - expected) <= 1.0, qPrintable(figures));
        QVERIFY2(std::abs(crossing.width - 2 * scale) <= 0.25 * scale, qPrintable(figures));
    }
}

void TestContour::rowLettersWhereTheRowsAre_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("spacingAlong");
    QTest::addColumn<QString>("lastRow");
    QTest::newRow("8 rows at 1 m") << 8 << 6 << 1.0 << QStringLiteral("h");
    QTest::newRow("5 rows at 0.5 m") << 5 << 5 << 0.5 << QStringLiteral("e");
    QTest::newRow("12 rows at 0.75 m") << 12 << 7 << 0.75 << QStringLiteral("l");
    // Measured the other way along: row a at the bottom of the graph.
    QTest::newRow("8 rows at -1 m") << 8 << 6 << -1.0 << QStringLiteral("h");
}

// The letters "a" and the last row's stand at the ends of the along axis, "a" at the end where row
// a's trays are drawn: all the isolines of a bed where only row a caught water lie next to it.
void TestContour::rowLettersWhereTheRowsAre()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(double, spacingAlong);
    QFETCH(QString, lastRow);
    ContourSeries series;
    feedWalkOrder(series, wetRowA(rows, columns), 1.0, spacingAlong);
    SetLevels(series, 10.0, 0.0);

    TextRecorder recorder(QSize(460, 460));
    {
        QPainter painter(&recorder);
        drawContourGraph(painter, QRectF(0, 0, 460, 460), series);
    }
    const std::optional<QPointF> rowA = recorder.positionOf(QStringLiteral("a"));
    const std::optional<QPointF> last = recorder.positionOf(lastRow);
    const std::optional<QPointF> key = recorder.positionOf(QStringLiteral("mm/hr"));
    QVERIFY(rowA && last && key);

    QImage image(460, 460, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        drawContourGraph(painter, QRectF(image.rect()), series);
    }
    if (const QByteArray folder = qgetenv("TRAYWISE_PICTURES"); !folder.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(folder))
                       .filePath(QStringLiteral("contour-rows-%1.png")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'))));
    // Where the isolines are: the coloured pixels left of the key.
    double sumY = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < int(key->x()) - 4; ++x) {
            const QRgb p = image.pixel(x, y);
            if (!(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))) {
                sumY += y;
                ++count;
            }
        }
    }
    QVERIFY(count > 50);
    const double linesY = sumY / count;
    QVERIFY2(std::abs(rowA->y() - linesY) < std::abs(last->y() - linesY),
             qPrintable(QStringLiteral("a at %1, %2 at %3, isolines around %4")
                            .arg(rowA->y())
                            .arg(lastRow)
                            .arg(last->y())
                            .arg(linesY)));
    // Row a at the top when it lies furthest along, as on the tray grid.
    QCOMPARE(rowA->y() < last->y(), spacingAlong > 0);
}

QTEST_MAIN(TestContour)
#include "tst_contour.moc"
