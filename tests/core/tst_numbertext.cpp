// The indicator text, the volume text and the two roundings to whole numbers.
#include "NumberText.h"

#include <QtTest>

// Checks number texts and roundings against tables of values with their expected results.
// indicatorText keeps three significant digits and volumeText four, both dropping trailing zeros
// and changing to E form for very large or small values; pointDecimalText keeps a fixed number of
// decimals and has no exponent. In all three a tie goes away from zero, judged on the double as
// stored, not on the decimal typed. The two whole-number roundings differ from each other only on
// ties.
class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void indicatorText_data();
    void indicatorText();
    void volumeText_data();
    void volumeText();
    void pointDecimalText_data();
    void pointDecimalText();
    void roundHalfEven_data();
    void roundHalfEven();
    void roundHalfAwayFromZero_data();
    void roundHalfAwayFromZero();
};

void NumberTextTest::indicatorText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");   // with a point; the comma form is derived
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero must not reach the text.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("9.8") << 9.8 << "9.8";
    QTest::newRow("96.0816") << 96.0816 << "96.1";
    QTest::newRow("1.96") << 1.96 << "1.96";
    QTest::newRow("0.98") << 0.98 << "0.98";
    QTest::newRow("5.7778") << 5.7778 << "5.78";
    QTest::newRow("100") << 100.0 << "100";
    QTest::newRow("52") << 52.0 << "52";
    QTest::newRow("-92") << -92.0 << "-92";
    QTest::newRow("999.4") << 999.4 << "999";
    // 999.5 is stored exactly, so it is a true tie and rounds to 1000. That no longer fits three
    // whole digits, hence E form, with 1.00 cut to 1.
    QTest::newRow("999.5 rounds up into E form") << 999.5 << "1E3";
    QTest::newRow("999.6") << 999.6 << "1E3";
    QTest::newRow("1234.5") << 1234.5 << "1.23E3";
    QTest::newRow("0.00012345") << 0.00012345 << "0.000123";
    // Below 0.0001 the text changes to E form; the row above, just over that limit, stays plain.
    QTest::newRow("0.00001234") << 0.00001234 << "1.23E-5";
    // 1.125 has an exact double, so this is a real tie; rounding half to even would give 1.12.
    QTest::newRow("tie away from zero") << 1.125 << "1.13";
    QTest::newRow("negative tie away from zero") << -1.125 << "-1.13";
    QTest::newRow("tie below half stays") << 2.675 << "2.67";   // exact double lies below 2.675
    QTest::newRow("0.0001 is plain") << 0.0001 << "0.0001";
    // The form is chosen after rounding: the value itself lies below 0.0001, but three digits make
    // it 0.000100.
    QTest::newRow("0.000099996 rounds to plain 0.0001") << 0.000099996 << "0.0001";
    QTest::newRow("9.995 is stored just below the tie") << 9.995 << "9.99";
    // 9.9951 rounds to 10.0: the carry adds a whole digit, and the zero after the point is
    // dropped.
    QTest::newRow("carry through nines") << 9.9951 << "10";
    QTest::newRow("carry into a new digit") << 99.96 << "100";
    QTest::newRow("large") << 123456789.0 << "1.23E8";
    QTest::newRow("tiny negative") << -0.0000015 << "-1.5E-6";
    QTest::newRow("cu of equal rates") << 100.00000000000001 << "100";
    QTest::newRow("96.08") << 96.08 << "96.1";
    QTest::newRow("0.5") << 0.5 << "0.5";
    QTest::newRow("10") << 10.0 << "10";
}

void NumberTextTest::indicatorText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(core::indicatorText(value, ".")), expected);
    // Only the separator may differ between the two forms, so rows without a point must give the
    // same text for both.
    QString comma = expected;
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    QCOMPARE(QString::fromStdString(core::indicatorText(value, ",")), comma);
}

void NumberTextTest::volumeText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("12.5") << 12.5 << "12.5";
    QTest::newRow("100") << 100.0 << "100";
    QTest::newRow("0.05") << 0.05 << "0.05";
    // Four digits give 1000, which stays plain here, where indicatorText would already write 1E3.
    QTest::newRow("999.95") << 999.95 << "1000";
    QTest::newRow("1234.56") << 1234.56 << "1235";
    // An exact tie at the fourth digit, 1.2345E4, goes up to 1.235E4; five whole digits are too
    // many for the plain form.
    QTest::newRow("12345") << 12345.0 << "1.235E4";
    QTest::newRow("0.00002") << 0.00002 << "2E-5";
    // Rounding carries 9999.5 to 10000, five whole digits, so it ends up in E form although the
    // value itself has four.
    QTest::newRow("9999.5") << 9999.5 << "1E4";
    QTest::newRow("999") << 999.0 << "999";
    QTest::newRow("-7") << -7.0 << "-7";
    QTest::newRow("-12.25") << -12.25 << "-12.25";
    QTest::newRow("tie 1.0005 is below the tie") << 1.0005 << "1";   // stored as 1.000499999...
    QTest::newRow("exact tie 2.0625 -> 2.063") << 2.0625 << "2.063";
}

void NumberTextTest::volumeText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(core::volumeText(value, ".")), expected);
    QString comma = expected;
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    QCOMPARE(QString::fromStdString(core::volumeText(value, ",")), comma);
}

void NumberTextTest::pointDecimalText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // Unlike the two texts above, trailing zeros stay, so the number of decimals is constant.
    QTest::newRow("zero") << 0.0 << 2 << "0.00";
    QTest::newRow("whole") << 3.0 << 2 << "3.00";
    // The sum is stored slightly above 0.3, and that error must not show in two decimals.
    QTest::newRow("repeated additions of 0.1") << 0.1 + 0.1 + 0.1 << 2 << "0.30";
    QTest::newRow("exact tie 1.125 goes up") << 1.125 << 2 << "1.13";
    QTest::newRow("exact tie -1.125 goes away from zero") << -1.125 << 2 << "-1.13";
    QTest::newRow("2.675 is stored below the tie") << 2.675 << 2 << "2.67";
    QTest::newRow("0.005 is stored above the tie") << 0.005 << 2 << "0.01";
    QTest::newRow("carry into a new digit") << 999.996 << 2 << "1000.00";
    // Rounding leaves nothing but zeros, so the minus sign has to go as well.
    QTest::newRow("small negative is no -0") << -0.001 << 2 << "0.00";
    // 1.5e20 is beyond a 64-bit integer, so scaling the value into one would not pass this row.
    QTest::newRow("no exponent for large values") << 1.5e20 << 2 << "150000000000000000000.00";
    // With 0 decimals the point goes too, and the tie goes up to 3, where roundHalfEven would give
    // 2.
    QTest::newRow("no decimals") << 2.5 << 0 << "3";
    // 100 ml x (60 / 16) x 1000 / (pi x 85 x 85) = 16.52 mm/hr.
    QTest::newRow("rate of 100 ml at 170 mm / 16 min") << 16.52127436724367 << 2 << "16.52";
}

void NumberTextTest::pointDecimalText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    // The same under every regional setting: the locale runs of this test have a decimal comma.
    QCOMPARE(QString::fromStdString(core::pointDecimalText(value, decimals)), expected);
}

void NumberTextTest::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // A tie goes to the even neighbour, so 16.5 falls to 16 while 17.5 rises to 18.
    QTest::newRow("16.5") << 16.5 << 16.0;
    QTest::newRow("17.5") << 17.5 << 18.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("16.52 (100 ml at 170 mm / 16 min)") << 16.521274 << 17.0;
    QTest::newRow("8.26") << 8.26 << 8.0;
    // QCOMPARE accepts -0.0 as 0.0, so this row does not settle the sign of the zero.
    QTest::newRow("-0.4") << -0.4 << 0.0;
}

void NumberTextTest::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(core::roundHalfEven(value), expected);
}

void NumberTextTest::roundHalfAwayFromZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("2.5") << 2.5 << 3.0;
    QTest::newRow("2.4") << 2.4 << 2.0;
    QTest::newRow("-2.5") << -2.5 << -3.0;
    // The same 16.5 that roundHalfEven takes down to 16; swapping the two functions would fail
    // here.
    QTest::newRow("16.5") << 16.5 << 17.0;
}

void NumberTextTest::roundHalfAwayFromZero()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(core::roundHalfAwayFromZero(value), expected);
}

QTEST_APPLESS_MAIN(NumberTextTest)
#include "tst_numbertext.moc"
