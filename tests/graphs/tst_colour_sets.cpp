// The colour-blind safe set: its order reads as lightness alone, and a grower with red-green colour
// blindness still tells each colour from the next. Also that each graph draws in the set chosen.
#include "ChangeMap.h"
#include "GraphDrawing.h"
#include "Series.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <array>
#include <cmath>
#include <vector>

namespace {

struct Lab {
    double l, a, b;
};

double toLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB under D65 from linear sRGB.
Lab labOfLinear(double r, double g, double b)
{
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

Lab lab(const QColor& c)
{
    return labOfLinear(toLinear(c.red()), toLinear(c.green()), toLinear(c.blue()));
}

// How a deuteranope (severity 1) sees a colour: the matrix Machado, Oliveira and Fernandes
// published in 2009 for their physiologically based model, applied to linear RGB.
Lab labSeenByDeuteranope(const QColor& c)
{
    const double r = toLinear(c.red()), g = toLinear(c.green()), b = toLinear(c.blue());
    const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return labOfLinear(clamp(0.367322 * r + 0.860646 * g - 0.227968 * b),
                       clamp(0.280085 * r + 0.672501 * g + 0.047413 * b),
                       clamp(-0.011820 * r + 0.042940 * g + 0.968881 * b));
}

double deltaE(const Lab& p, const Lab& q)
{
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

std::vector<QColor> contourColours(GraphColours colours)
{
    ContourSeries series;
    series.setColours(colours);
    std::vector<QColor> out;
    for (const ContourLevel& level : series.levels())
        out.push_back(level.color);
    return out;
}

// The surface at twenty evenly spaced rates, lowest first.
std::vector<QColor> surfaceColours(GraphColours colours)
{
    SurfaceSeries series;
    series.setColours(colours);
    std::vector<QColor> out;
    for (int i = 0; i < ContourLevelCount; ++i)
        out.push_back(surfaceColor(series, i, 0.0, ContourLevelCount - 1.0));
    return out;
}

// Drier bands from the deepest to none, then wetter.
std::vector<QColor> changeColours(GraphColours colours)
{
    std::vector<QColor> out;
    for (int band = -ChangeBandsEachSide; band <= ChangeBandsEachSide; ++band)
        out.push_back(changeColor(band, colours));
    return out;
}

// A difference most people see at a glance is about 2.3; this leaves room for the rounding to
// whole channel values.
constexpr double LeastApart = 3.0;

}  // namespace

Q_DECLARE_METATYPE(std::vector<QColor>)

class TestColourSets : public QObject {
    Q_OBJECT
private slots:
    void lighterAsTheRateRises_data();
    void lighterAsTheRateRises();
    void neighboursApartForDeuteranopes_data();
    void neighboursApartForDeuteranopes();
    void standardLevelsComeBack();
    void drawingsUseTheChosenSet();
};

void TestColourSets::lighterAsTheRateRises_data()
{
    QTest::addColumn<std::vector<QColor>>("sequence");
    QTest::newRow("contour levels") << contourColours(GraphColours::ColourBlindSafe);
    QTest::newRow("3-D surface") << surfaceColours(GraphColours::ColourBlindSafe);
}

void TestColourSets::lighterAsTheRateRises()
{
    QFETCH(std::vector<QColor>, sequence);
    QCOMPARE(sequence.size(), size_t(ContourLevelCount));
    for (size_t i = 1; i < sequence.size(); ++i) {
        const double below = lab(sequence[i - 1]).l, above = lab(sequence[i]).l;
        QVERIFY2(above > below + 1.0, qPrintable(QStringLiteral("colour %1 is L* %2, colour %3 L* %4")
                                                     .arg(i).arg(below).arg(i + 1).arg(above)));
    }
}

void TestColourSets::neighboursApartForDeuteranopes_data()
{
    QTest::addColumn<std::vector<QColor>>("sequence");
    QTest::newRow("contour levels") << contourColours(GraphColours::ColourBlindSafe);
    QTest::newRow("3-D surface") << surfaceColours(GraphColours::ColourBlindSafe);
    QTest::newRow("change map") << changeColours(GraphColours::ColourBlindSafe);
}

void TestColourSets::neighboursApartForDeuteranopes()
{
    QFETCH(std::vector<QColor>, sequence);
    for (size_t i = 1; i < sequence.size(); ++i) {
        const double apart = deltaE(labSeenByDeuteranope(sequence[i - 1]), labSeenByDeuteranope(sequence[i]));
        QVERIFY2(apart >= LeastApart,
                 qPrintable(QStringLiteral("colours %1 and %2 are %3 apart").arg(i).arg(i + 1).arg(apart)));
    }
    // The two ends of the change map (drier, wetter) must not merge either.
    const double ends = deltaE(labSeenByDeuteranope(sequence.front()), labSeenByDeuteranope(sequence.back()));
    QVERIFY2(ends >= 10 * LeastApart, qPrintable(QString::number(ends)));
}

void TestColourSets::standardLevelsComeBack()
{
    // Switching to the safe set and back leaves each page's own table, level 20 included.
    for (auto palette : {ContourSeries::Palette::NormalPage, ContourSeries::Palette::ComparisonPage}) {
        const ContourSeries untouched(palette);
        ContourSeries series(palette);
        series.setColours(GraphColours::ColourBlindSafe);
        QVERIFY(series.levels()[0].color != untouched.levels()[0].color);
        series.setColours(GraphColours::Standard);
        QVERIFY(series == untouched);
    }
}

void TestColourSets::drawingsUseTheChosenSet()
{
    // A bed rising from 0 to 19 mm/hr across: every level is drawn somewhere.
    ContourSeries contour;
    SurfaceSeries surface;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 12; ++col) {
            contour.addXYZ(col * 0.5, col * 19.0 / 11.0, row * 0.5);
            surface.addXYZ(col * 0.5, col * 19.0 / 11.0, row * 0.5);
        }
    contour.setIrregularGrid(true);
    surface.setIrregularGrid(true);
    SetLevels(contour, 19.0, 0.0);
    contour.setColours(GraphColours::ColourBlindSafe);
    surface.setColours(GraphColours::ColourBlindSafe);

    const auto colours = [](const std::function<void(QPainter&, const QRectF&)>& draw) {
        QImage image(500, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(painter, QRectF(image.rect()));
        painter.end();
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y) & 0xffffff);
        return seen;
    };
    const QRgb standardLowest = QColor(255, 0, 0).rgb() & 0xffffff;
    const QRgb standardSurfaceLowest = QColor(255, 0, 128).rgb() & 0xffffff;
    const QSet<QRgb> contourPixels = colours([&](QPainter& p, const QRectF& r) { drawContourGraph(p, r, contour); });
    QVERIFY(contourPixels.contains(colourBlindSafeLevels().front().rgb() & 0xffffff));
    QVERIFY(contourPixels.contains(colourBlindSafeLevels().back().rgb() & 0xffffff));
    QVERIFY(!contourPixels.contains(standardLowest));
    const QSet<QRgb> surfacePixels
        = colours([&](QPainter& p, const QRectF& r) { drawSurfaceGraph(p, r, surface, View3D{}); });
    QVERIFY(!surfacePixels.contains(standardSurfaceLowest));
    QVERIFY(surfacePixels.contains(surfaceColor(surface, 19.0 * 0.5 / 11.0, 0.0, 19.0).rgb() & 0xffffff));
}

QTEST_MAIN(TestColourSets)
#include "tst_colour_sets.moc"
