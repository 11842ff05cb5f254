// Metric and US customary units: lengths and rates as shown, typed values brought back to the
// whole millimetres and centimetres a test holds, and the texts that follow the units.
#include "Evaluation.h"
#include "NumberText.h"
#include "TrayTable.h"
#include "Units.h"

#include "../common/SampleTests.h"

#include <QTest>

#include <charconv>

using core::Units;

Q_DECLARE_METATYPE(Units)
Q_DECLARE_METATYPE(core::CatchTest)

namespace {

// A point-decimal text as a double, whatever the C library's regional setting.
double readBack(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

class UnitsTest : public QObject {
    Q_OBJECT
private slots:
    void lengthsShown_data();
    void lengthsShown();
    void typedLengthsHeld_data();
    void typedLengthsHeld();
    void everyWholeLengthReadsBackAsItself();
    void indicatorsFollowTheUnits_data();
    void indicatorsFollowTheUnits();
    void trayTableInUsUnits();
};

void UnitsTest::lengthsShown_data()
{
    QTest::addColumn<bool>("spacing");   // centimetres held, else millimetres
    QTest::addColumn<int>("held");
    QTest::addColumn<Units>("units");
    QTest::addColumn<QString>("text");

    QTest::newRow("170 mm diameter, metric") << false << 170 << Units::Metric << "170";
    // 170 / 25.4 = 6.6929 in.
    QTest::newRow("170 mm diameter in inches") << false << 170 << Units::UsCustomary << "6.69";
    // 85 / 25.4 = 3.3465 in.
    QTest::newRow("85 mm diameter in inches") << false << 85 << Units::UsCustomary << "3.35";
    // Target depth 10 mm: 10 / 25.4 = 0.3937 in; 25 mm: 0.98425 in.
    QTest::newRow("10 mm depth in inches") << false << 10 << Units::UsCustomary << "0.39";
    QTest::newRow("25 mm depth in inches") << false << 25 << Units::UsCustomary << "0.98";
    // The largest diameter: 1000 / 25.4 = 39.370 in.
    QTest::newRow("1000 mm in inches") << false << 1000 << Units::UsCustomary << "39.37";
    QTest::newRow("100 cm spacing, metric") << true << 100 << Units::Metric << "100";
    // 100 / 30.48 = 3.2808 ft; 45 cm: 1.4764 ft.
    QTest::newRow("100 cm spacing in feet") << true << 100 << Units::UsCustomary << "3.28";
    QTest::newRow("45 cm spacing in feet") << true << 45 << Units::UsCustomary << "1.48";
}

void UnitsTest::lengthsShown()
{
    QFETCH(bool, spacing);
    QFETCH(int, held);
    QFETCH(Units, units);
    QFETCH(QString, text);
    const double shown = spacing ? core::shownCentimetres(held, units) : core::shownMillimetres(held, units);
    QCOMPARE(QString::fromStdString(core::lengthText(shown, units, ",")), QString(text).replace(QLatin1Char('.'), QLatin1Char(',')));
    QCOMPARE(QString::fromStdString(core::lengthText(shown, units, ".")), text);
}

void UnitsTest::typedLengthsHeld_data()
{
    QTest::addColumn<bool>("spacing");
    QTest::addColumn<double>("typed");
    QTest::addColumn<Units>("units");
    QTest::addColumn<int>("held");

    // 6.69 x 25.4 = 169.926 mm; 6.7 x 25.4 = 170.18; 6.75 x 25.4 = 171.45; 0.4 x 25.4 = 10.16.
    QTest::newRow("6.69 in") << false << 6.69 << Units::UsCustomary << 170;
    QTest::newRow("6.7 in") << false << 6.7 << Units::UsCustomary << 170;
    QTest::newRow("6.75 in") << false << 6.75 << Units::UsCustomary << 171;
    QTest::newRow("0.4 in") << false << 0.4 << Units::UsCustomary << 10;
    // 2.5 x 25.4 = 63.5 exactly, a tie: away from zero, though the double product falls short.
    QTest::newRow("2.5 in, a tie") << false << 2.5 << Units::UsCustomary << 64;
    // 3.28 x 30.48 = 99.9744 cm; 1.07 x 30.48 = 32.6136; 6.25 x 30.48 = 190.5, a tie.
    QTest::newRow("3.28 ft") << true << 3.28 << Units::UsCustomary << 100;
    QTest::newRow("1.07 ft") << true << 1.07 << Units::UsCustomary << 33;
    QTest::newRow("6.25 ft, a tie") << true << 6.25 << Units::UsCustomary << 191;
    QTest::newRow("0 ft") << true << 0.0 << Units::UsCustomary << 0;
    QTest::newRow("metric whole") << false << 170.0 << Units::Metric << 170;
}

void UnitsTest::typedLengthsHeld()
{
    QFETCH(bool, spacing);
    QFETCH(double, typed);
    QFETCH(Units, units);
    QFETCH(int, held);
    QCOMPARE(spacing ? core::centimetresFrom(typed, units) : core::millimetresFrom(typed, units), held);
}

void UnitsTest::everyWholeLengthReadsBackAsItself()
{
    // Two decimals are enough for every whole mm and cm to show a text of its own: a field that
    // shows a held value and reads it back must not change the test.
    for (int held = 0; held <= 5000; ++held) {
        const double inches =
            readBack(core::lengthText(core::shownMillimetres(held, Units::UsCustomary), Units::UsCustomary, "."));
        const double feet =
            readBack(core::lengthText(core::shownCentimetres(held, Units::UsCustomary), Units::UsCustomary, "."));
        QCOMPARE(core::millimetresFrom(inches, Units::UsCustomary), held);
        QCOMPARE(core::centimetresFrom(feet, Units::UsCustomary), held);
    }
}

void UnitsTest::indicatorsFollowTheUnits_data()
{
    QTest::addColumn<core::CatchTest>("test");
    QTest::addColumn<QString>("marMetric");
    QTest::addColumn<QString>("marUs");

    // Rate factor 0.165213 (170 mm trays, 16 minutes). MAR 107.75 ml = 17.8017 mm/hr, and
    // 17.8017 / 25.4 = 0.700853 in/hr.
    QTest::newRow("published cans tiled") << samples::publishedCansTiled() << "17.8" << "0.701";
    // MAR 13 ml = 2.14777 mm/hr; 2.14777 / 25.4 = 0.0845579 in/hr.
    QTest::newRow("1 to 25 ml") << samples::onePerTray() << "2.15" << "0.0846";
    QTest::newRow("dry bed") << samples::bed(5, 5) << "0" << "0";
}

void UnitsTest::indicatorsFollowTheUnits()
{
    QFETCH(core::CatchTest, test);
    QFETCH(QString, marMetric);
    QFETCH(QString, marUs);
    const core::Expected<core::Evaluation> evaluation = core::evaluate(test);
    QVERIFY(evaluation);
    const core::IndicatorTexts metric = core::indicatorTexts(evaluation->uniformity, ".", Units::Metric);
    const core::IndicatorTexts us = core::indicatorTexts(evaluation->uniformity, ".", Units::UsCustomary);
    QCOMPARE(metric, core::indicatorTexts(evaluation->uniformity, "."));
    QCOMPARE(QString::fromStdString(metric.mar), marMetric);
    QCOMPARE(QString::fromStdString(us.mar), marUs);
    // Ratios of rates: the same in any unit.
    QCOMPARE(us.cu, metric.cu);
    QCOMPARE(us.scMin, metric.scMin);
    QCOMPARE(us.sc5, metric.sc5);
    QCOMPARE(us.duLq, metric.duLq);
    QCOMPARE(us.scMinMissing, metric.scMinMissing);
    QCOMPARE(us.sc5Missing, metric.sc5Missing);
    QCOMPARE(us.duLh, metric.duLh);
    QCOMPARE(us.cv, metric.cv);
}

void UnitsTest::trayTableInUsUnits()
{
    // 5 x 5 trays of 1..25 ml, 1 m apart: tray a1 (1 ml, 0.165213 mm/hr = 0.00650 in/hr) lies
    // 0 across and 4 m = 13.12 ft along; a2 is 1 m = 3.28 ft across.
    const core::Expected<core::Evaluation> evaluation = core::evaluate(samples::onePerTray());
    QVERIFY(evaluation);
    const QStringList lines = QString::fromStdString(core::trayCsv(*evaluation, Units::UsCustomary)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(0), QStringLiteral("tray,row,column,across_ft,along_ft,volume_ml,rate_in_per_hr,low_quarter,missing"));
    QCOMPARE(lines.at(1), QStringLiteral("a1,a,1,0.00,13.12,1,0.007,yes,no"));
    QCOMPARE(lines.at(2), QStringLiteral("a2,a,2,3.28,13.12,2,0.013,yes,no"));
    // Metric as before.
    QCOMPARE(QString::fromStdString(core::trayCsv(*evaluation)).split(QStringLiteral("\r\n")).at(0),
             QStringLiteral("tray,row,column,across_m,along_m,volume_ml,rate_mm_per_hr,low_quarter,missing"));
}

QTEST_APPLESS_MAIN(UnitsTest)
#include "tst_units.moc"
