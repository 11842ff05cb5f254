// The contour levels: the level rule, the fixed colour table, the legend texts and the perspective rule.
#include "GraphDrawing.h"
#include "GraphView.h"
#include "Series.h"

#include <QLocale>
#include <QTest>

// Table-driven checks of the contour drawing's level, colour, text and perspective functions. Qt
// Test runs each slot ending in _data first and then feeds its rows, one at a time, to the slot of
// the same name, which picks them up with QFETCH. The level tests pass a fresh ContourSeries to
// SetLevels and read the result back through levels(), so values and colours are checked apart.
// The text test changes the process-wide default locale and then sets it to the C locale.
class TestLevels : public QObject {
    Q_OBJECT
private slots:
    void setLevels_data();
    void setLevels();
    void setLevelsKeepsColours();
    void colourTable();
    void levelText_data();
    void levelText();
    void perspectiveForElevation_data();
    void perspectiveForElevation();
};

void TestLevels::setLevels_data()
{
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("step");

    // The base is min without its fraction, and the step follows from max minus that base. Here
    // 12.2 - 3 = 9.2 lies between 5 and 10, so the step is 0.5.
    QTest::newRow("3.7..12.2") << 12.2 << 3.7 << 3.0 << 0.5;
    QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << 0.25;
    QTest::newRow("min fraction dropped") << 4.0 << 3.9 << 3.0 << 0.25;
    QTest::newRow("span just under 5") << 4.999 << 0.0 << 0.0 << 0.25;
    QTest::newRow("span exactly 5") << 5.0 << 0.0 << 0.0 << 0.5;
    QTest::newRow("span just under 10") << 12.99 << 3.2 << 3.0 << 0.5;
    // A limit belongs to the wider step, and the span counts from the base: 13.0 - 3 = 10 gives
    // 1.0, although max - min is just 9.8.
    QTest::newRow("span exactly 10") << 13.0 << 3.2 << 3.0 << 1.0;
    QTest::newRow("span exactly 20") << 20.0 << 0.0 << 0.0 << 2.0;
    QTest::newRow("span exactly 40") << 41.0 << 1.5 << 1.0 << 4.0;
    QTest::newRow("span exactly 60") << 60.0 << 0.0 << 0.0 << 6.0;
    QTest::newRow("span exactly 80") << 80.0 << 0.0 << 0.0 << 8.0;
    QTest::newRow("span just under 100") << 99.9 << 0.0 << 0.0 << 8.0;
    QTest::newRow("span exactly 100") << 100.0 << 0.0 << 0.0 << 10.0;
    // The step stays at 10 however wide the span, so the last level is 19 * 10 = 190 and this max
    // lies above it.
    QTest::newRow("span above 190") << 250.0 << 0.0 << 0.0 << 10.0;
    // -2.7 becomes -2, a span of 4 and a step of 0.25. Rounding down to -3 would make the span 5
    // and the step 0.5.
    QTest::newRow("negative min truncates toward zero") << 2.0 << -2.7 << -2.0 << 0.25;
    QTest::newRow("negative min, wide span") << 8.0 << -0.5 << 0.0 << 0.5;
    // The span is negative, 2.5 - 3 = -0.5, and still gets the smallest step.
    QTest::newRow("max below base") << 2.5 << 3.9 << 3.0 << 0.25;
}

void TestLevels::setLevels()
{
    QFETCH(double, max);
    QFETCH(double, min);
    QFETCH(double, base);
    QFETCH(double, step);

    ContourSeries series;
    SetLevels(series, max, min);
    for (int i = 0; i < ContourLevelCount; ++i)
        QCOMPARE(series.levels()[i].UpToValue, base + i * step);
}

void TestLevels::setLevelsKeepsColours()
{
    // The comparison palette has its own last colour, so a SetLevels that put the normal palette
    // back would fail here.
    ContourSeries series(ContourSeries::Palette::ComparisonPage);
    const auto before = series.levels();
    SetLevels(series, 250.0, 7.0);
    SetLevels(series, 0.0, 0.0);
    for (int i = 0; i < ContourLevelCount; ++i)
        QCOMPARE(series.levels()[i].color, before[i].color);
    // The second call alone decides the values: base 0, step 0.25, so 19 * 0.25 = 4.75.
    QCOMPARE(series.levels()[19].UpToValue, 4.75);
}

void TestLevels::colourTable()
{
    const ContourSeries normal;
    const ContourSeries comparison(ContourSeries::Palette::ComparisonPage);
    QCOMPARE(normal.levels()[0].color, QColor(255, 0, 0));
    QCOMPARE(normal.levels()[1].color, QColor(229, 13, 26));
    QCOMPARE(normal.levels()[5].color, QColor(127, 64, 128));
    QCOMPARE(normal.levels()[10].color, QColor(0, 128, 255));
    QCOMPARE(normal.levels()[15].color, QColor(64, 192, 127));
    QCOMPARE(normal.levels()[18].color, QColor(102, 230, 51));
    QCOMPARE(normal.levels()[19].color, QColor(115, 242, 25));
    QCOMPARE(comparison.levels()[19].color, QColor(115, 242, 26));
    for (int i = 0; i < ContourLevelCount - 1; ++i)
        QCOMPARE(comparison.levels()[i].color, normal.levels()[i].color);
    // Every level must be told apart from its neighbours.
    for (int i = 1; i < ContourLevelCount; ++i)
        QVERIFY(normal.levels()[i].color != normal.levels()[i - 1].color);
}

void TestLevels::levelText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("group and point") << "en_US" << 1234.5 << "1,234.5";
    QTest::newRow("group and comma") << "de_DE" << 1234.5 << "1.234,5";
    QTest::newRow("quarter") << "en_US" << 3.25 << "3.25";
    QTest::newRow("quarter, comma") << "de_DE" << 3.25 << "3,25";
    QTest::newRow("zero") << "en_US" << 0.0 << "0";
    QTest::newRow("whole") << "en_US" << 12.0 << "12";
    QTest::newRow("three decimals") << "en_US" << 12.125 << "12.125";
    QTest::newRow("beyond three decimals") << "en_US" << 2.0004 << "2";
    // Rounded to three decimals this is a negative zero, which must not show its minus sign.
    QTest::newRow("tiny negative is zero") << "en_US" << -0.0001 << "0";
    QTest::newRow("negative") << "de_DE" << -2.5 << "-2,5";
    QTest::newRow("millions") << "en_US" << 1000000.0 << "1,000,000";
    // Qt's C locale omits group separators by default, so the comma has to be asked for
    // explicitly.
    QTest::newRow("C locale still groups") << "C" << 1234.5 << "1,234.5";
}

void TestLevels::levelText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    // The :: is needed because the slot of the same name hides the free function.
    QCOMPARE(::levelText(value), text);
    QLocale::setDefault(QLocale::c());
}

void TestLevels::perspectiveForElevation_data()
{
    QTest::addColumn<int>("elevation");
    QTest::addColumn<int>("perspective");
    QTest::newRow("270") << 270 << 0;
    QTest::newRow("271") << 271 << 1;
    QTest::newRow("300") << 300 << 30;
    QTest::newRow("304") << 304 << 34;
    // The result is elevation - 270, held between 0 and 35: 305 is the first elevation to reach
    // the cap.
    QTest::newRow("305") << 305 << 35;
    QTest::newRow("310") << 310 << 35;
    QTest::newRow("360") << 360 << 35;
    QTest::newRow("below the bar never negative") << 200 << 0;
}

void TestLevels::perspectiveForElevation()
{
    QFETCH(int, elevation);
    QFETCH(int, perspective);
    QCOMPARE(::perspectiveForElevation(elevation), perspective);
}

QTEST_GUILESS_MAIN(TestLevels)
#include "tst_levels.moc"
