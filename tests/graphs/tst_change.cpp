// The change map of two tests: its values for a hand-worked pair, when there is none, its scale and
// colours, and where the drawing puts the drier and the wetter trays.
#include "BedFrame.h"
#include "ChangeMap.h"
#include "Evaluation.h"
#include "GraphDrawing.h"
#include "SampleTests.h"
#include "TrayGrid.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// 5 x 5 trays, 1 m apart each way, 40 ml each but where `changed` says.
core::CatchTest bedOf(std::map<int, double> changed = {}, int across = 5, int along = 5,
                      int spacingAcross = 100)
{
    core::CatchTest t = samples::bed(across, along, [](int, int) { return 40; });
    t.spacingAcross = spacingAcross;
    for (const auto& [field, ml] : changed)
        t.volumes[std::size_t(field - 1)] = ml;
    return t;
}

ChangeSide sideOf(const core::CatchTest& test)
{
    const core::Expected<core::Evaluation> evaluation = core::evaluate(test);
    return {evaluation->trays, test.traysAcross, test.traysAlong, test.spacingAcross, test.spacingAlong, {}};
}

// At the tray diameter and duration of a new test (170 mm, 16 minutes): mm/hr per ml.
constexpr double Factor = (60.0 / 16) * (1000.0 / (3.141592654 * 85 * 85));

bool bluish(QRgb c)
{
    return qBlue(c) > qRed(c) + 40;
}
bool brownish(QRgb c)
{
    return qRed(c) > qBlue(c) + 40 && qRed(c) > 150;
}

template <class Accept> QRect boundingBox(const QImage& image, Accept accept)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (accept(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class TestChangeMap : public QObject {
    Q_OBJECT

private slots:
    void valuesOfAHandWorkedPair();
    void noMapUnlessTheTraysLieAlike_data();
    void noMapUnlessTheTraysLieAlike();
    void stepFitsTheLargestChange_data();
    void stepFitsTheLargestChange();
    void bandOfAChange_data();
    void bandOfAChange();
    void coloursDivergeFromWhite();
    void regionsMeetTheirIsolines_data();
    void regionsMeetTheirIsolines();
    void drawingPutsDrierAndWetterWhereTheTraysAre();
    void reasonIsDrawnInPlaceOfTheMap();
};

// Left: 40 ml everywhere. Right: tray a1 (far end, first column: x 0 m, z 4 m) caught 52 ml, tray
// e5 (near end, last column: x 4 m, z 0 m) 31 ml. Right minus left: +12 and -9 ml, that is
// +1.98256 and -1.48692 mm/hr, 0 elsewhere. The largest, 1.98 mm/hr, needs bands of 0.5 mm/hr:
// +1.98 lies in band 4 (1.75 to 2.25), -1.49 in band -3 (-1.75 to -1.25).
void TestChangeMap::valuesOfAHandWorkedPair()
{
    const ChangeSide left = sideOf(bedOf());
    const ChangeSide right = sideOf(bedOf({{core::fieldNumber(0, 0), 52}, {core::fieldNumber(4, 4), 31}}));
    const ChangeMap map = changeMap(left, right);
    QVERIFY(map.available());
    QCOMPARE(map.points.size(), std::size_t(25));
    int unchanged = 0;
    for (const GraphPoint& p : map.points) {
        if (p.x == 0.0 && p.z == 4.0)
            QVERIFY(std::abs(p.y - 12 * Factor) < 1e-9 && std::abs(p.y - 1.98256) < 1e-5);
        else if (p.x == 4.0 && p.z == 0.0)
            QVERIFY(std::abs(p.y + 9 * Factor) < 1e-9 && std::abs(p.y + 1.48692) < 1e-5);
        else if (p.y == 0.0)
            ++unchanged;
    }
    QCOMPARE(unchanged, 23);
    QCOMPARE(map.step, 0.5);
    QCOMPARE(changeBand(12 * Factor, map.step), 4);
    QCOMPARE(changeBand(-9 * Factor, map.step), -3);

    // The other way round, the signs turn.
    const ChangeMap back = changeMap(right, left);
    for (size_t i = 0; i < map.points.size(); ++i)
        QCOMPARE(back.points[i].y, -map.points[i].y);
}

void TestChangeMap::noMapUnlessTheTraysLieAlike_data()
{
    QTest::addColumn<core::CatchTest>("left");
    QTest::addColumn<core::CatchTest>("right");
    QTest::addColumn<bool>("rightLoaded");
    QTest::addColumn<QString>("says");
    QTest::newRow("other counts") << bedOf() << bedOf({}, 6, 5) << true
                                  << QStringLiteral(
                                         "left 5 x 5 trays, 100 x 100 cm apart, right 6 x 5 trays");
    QTest::newRow("other spacing") << bedOf() << bedOf({}, 5, 5, 120) << true
                                   << QStringLiteral("right 5 x 5 trays, 120 x 100 cm apart");
    QTest::newRow("one side empty") << bedOf() << bedOf() << false
                                    << QStringLiteral("Load a test on each side");
}

void TestChangeMap::noMapUnlessTheTraysLieAlike()
{
    QFETCH(core::CatchTest, left);
    QFETCH(core::CatchTest, right);
    QFETCH(bool, rightLoaded);
    QFETCH(QString, says);
    const ChangeMap map = changeMap(sideOf(left), rightLoaded ? sideOf(right) : ChangeSide {});
    QVERIFY(!map.available());
    QVERIFY(map.points.empty());
    QVERIFY2(map.reason.contains(says), qPrintable(map.reason));
}

void TestChangeMap::stepFitsTheLargestChange_data()
{
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("step");
    QTest::newRow("no change") << 0.0 << 0.1;
    QTest::newRow("tiny") << 1e-9 << 0.1;
    QTest::newRow("within the smallest bands") << 0.55 << 0.1;
    QTest::newRow("just beyond them") << 0.56 << 0.2;
    QTest::newRow("hand-worked pair") << 1.98256 << 0.5;
    QTest::newRow("5.5 fills bands of 1") << 5.5 << 1.0;
    QTest::newRow("11 fills bands of 2") << 11.0 << 2.0;
    QTest::newRow("a little more takes 2.5") << 11.01 << 2.5;
    QTest::newRow("27.5 fills bands of 5") << 27.5 << 5.0;
    QTest::newRow("beyond takes 10") << 30.0 << 10.0;
}

void TestChangeMap::stepFitsTheLargestChange()
{
    QFETCH(double, largest);
    QFETCH(double, step);
    QCOMPARE(changeStep(largest), step);
    // The largest change lies within the outermost band, never beyond it.
    QVERIFY(largest <= (ChangeBandsEachSide + 0.5) * changeStep(largest) + 1e-12);
}

void TestChangeMap::bandOfAChange_data()
{
    QTest::addColumn<double>("change");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("band");
    QTest::newRow("none") << 0.0 << 0.5 << 0;
    QTest::newRow("within the white band") << 0.24 << 0.5 << 0;
    QTest::newRow("on its upper edge") << 0.25 << 0.5 << 1;
    QTest::newRow("on its lower edge") << -0.25 << 0.5 << 0;
    QTest::newRow("just below it") << -0.26 << 0.5 << -1;
    QTest::newRow("far wetter") << 100.0 << 1.0 << ChangeBandsEachSide;
    QTest::newRow("far drier") << -100.0 << 1.0 << -ChangeBandsEachSide;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0 << 0;
}

void TestChangeMap::bandOfAChange()
{
    QFETCH(double, change);
    QFETCH(double, step);
    QFETCH(int, band);
    QCOMPARE(changeBand(change, step), band);
}

void TestChangeMap::coloursDivergeFromWhite()
{
    QCOMPARE(changeColor(0), QColor(Qt::white));
    QCOMPARE(changeColor(ChangeBandsEachSide), QColor(33, 102, 172));
    QCOMPARE(changeColor(-ChangeBandsEachSide), QColor(166, 97, 26));
    for (int band = 1; band <= ChangeBandsEachSide; ++band) {
        const QColor wetter = changeColor(band);
        const QColor drier = changeColor(-band);
        QVERIFY(wetter.blue() > wetter.red());
        QVERIFY(drier.red() > drier.blue());
        // Deeper with every band.
        QVERIFY(wetter.lightness() < changeColor(band - 1).lightness());
        QVERIFY(drier.lightness() < changeColor(-band + 1).lightness());
    }
}

void TestChangeMap::regionsMeetTheirIsolines_data()
{
    QTest::addColumn<std::vector<double>>("rates");  // 3 x 3, row by row from z = 0
    QTest::addColumn<double>("level");
    QTest::newRow("slope") << std::vector<double> {0, 1, 2, 1, 2, 3, 2, 3, 4} << 1.5;
    QTest::newRow("saddle, centre inside") << std::vector<double> {3, 0, 3, 0, 3, 0, 3, 0, 3} << 1.0;
    QTest::newRow("saddle, centre outside") << std::vector<double> {3, 0, 3, 0, 3, 0, 3, 0, 3} << 2.0;
    QTest::newRow("level on a corner") << std::vector<double> {0, 1, 2, 1, 2, 3, 2, 3, 4} << 2.0;
}

// The filled bands and the lines between them agree: every isoline segment is an edge of a region
// at or above its level, and no region reaches below the level.
void TestChangeMap::regionsMeetTheirIsolines()
{
    QFETCH(std::vector<double>, rates);
    QFETCH(double, level);
    std::vector<GraphPoint> points;
    for (int i = 0; i < 9; ++i)
        points.push_back({double(i % 3), rates[size_t(i)], double(i / 3)});
    const TrayGrid grid = buildTrayGrid(points);
    const std::vector<QLineF> lines = isolines(grid, {level}).front();
    const std::vector<QPolygonF> regions = regionsAtOrAbove(grid, level);
    QVERIFY(!lines.empty());
    QVERIFY(!regions.empty());
    const auto same = [](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) < 1e-12 && std::abs(a.y() - b.y()) < 1e-12;
    };
    for (const QLineF& line : lines) {
        bool found = false;
        for (const QPolygonF& region : regions)
            for (qsizetype i = 0; i < region.size() && !found; ++i) {
                const QPointF a = region[i], b = region[(i + 1) % region.size()];
                found =
                    (same(a, line.p1()) && same(b, line.p2())) || (same(a, line.p2()) && same(b, line.p1()));
            }
        QVERIFY2(found,
                 qPrintable(QStringLiteral("(%1, %2) - (%3, %4)")
                                .arg(line.p1().x())
                                .arg(line.p1().y())
                                .arg(line.p2().x())
                                .arg(line.p2().y())));
    }
    // A region's corners are crossings (on the level) or grid corners at or above it.
    for (const QPolygonF& region : regions)
        for (const QPointF& p : region) {
            const double x = p.x(), z = p.y();
            if (x == std::round(x) && z == std::round(z))
                QVERIFY(rates[size_t(z * 3 + x)] >= level);
        }
}

// Drawn as the Comparison page shows it: the wetter tray (far end, first column) at the top left
// of the plot in blue, the drier one (near end, last column) at the bottom right in brown.
void TestChangeMap::drawingPutsDrierAndWetterWhereTheTraysAre()
{
    const ChangeMap map = changeMap(
        sideOf(bedOf()), sideOf(bedOf({{core::fieldNumber(0, 0), 52}, {core::fieldNumber(4, 4), 31}})));
    QImage image(700, 460, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        drawChangeGraph(painter, QRectF(image.rect()), map);
    }
    if (const QString shots = qEnvironmentVariable("TRAYWISE_SHOT_DIR"); !shots.isEmpty())
        image.save(shots + QStringLiteral("/change-map.png"));
    // The key at the right holds every colour: look at the plot only, left of it. The deepest
    // wetter colour is in the key alone.
    const int keyLeft =
        boundingBox(image, [](QRgb c) { return c == changeColor(ChangeBandsEachSide).rgb(); }).left();
    QVERIFY(keyLeft > image.width() / 2);
    const QImage plot = image.copy(0, 0, keyLeft - 1, image.height());
    const QRect wetter = boundingBox(plot, bluish);
    const QRect drier = boundingBox(plot, brownish);
    QVERIFY(!wetter.isEmpty());
    QVERIFY(!drier.isEmpty());
    QVERIFY2(wetter.center().x() < drier.center().x() && wetter.center().y() < drier.center().y(),
             qPrintable(QStringLiteral("wetter at (%1, %2), drier at (%3, %4)")
                            .arg(wetter.center().x())
                            .arg(wetter.center().y())
                            .arg(drier.center().x())
                            .arg(drier.center().y())));
    // Each is a corner patch; most of the bed is white.
    QVERIFY(wetter.width() < plot.width() / 3 && drier.width() < plot.width() / 3);
    QCOMPARE(plot.pixel(plot.width() / 2, plot.height() / 2), qRgb(255, 255, 255));
    // The deepest bands are those of the two trays: 4 wetter, -3 drier, and none beyond.
    const auto shows = [&plot](int band) {
        return !boundingBox(plot, [band](QRgb c) { return c == changeColor(band).rgb(); }).isEmpty();
    };
    QVERIFY(shows(4));
    QVERIFY(!shows(5));
    QVERIFY(shows(-3));
    QVERIFY(!shows(-4));
}

void TestChangeMap::reasonIsDrawnInPlaceOfTheMap()
{
    const ChangeMap map = changeMap(sideOf(bedOf()), sideOf(bedOf({}, 6, 5)));
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        drawChangeGraph(painter, QRectF(image.rect()), map);
    }
    // White ground with dark text in the middle, no colour.
    QCOMPARE(image.pixel(2, 2), qRgb(255, 255, 255));
    const QRect text = boundingBox(image, [](QRgb c) { return qGray(c) < 128; });
    QVERIFY(!text.isEmpty());
    QVERIFY(text.contains(image.rect().center(), false)
            || std::abs(text.center().y() - image.height() / 2) < 40);
    QVERIFY(boundingBox(image, [](QRgb c) { return bluish(c) || brownish(c); }).isEmpty());
}

QTEST_MAIN(TestChangeMap)
#include "tst_change.moc"
