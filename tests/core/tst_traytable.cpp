// The trays in the grid's order and their comma-separated text, also under a decimal comma.
#include "TrayTable.h"

#include "SampleTests.h"

#include <QLocale>
#include <QtTest>

#include <clocale>

using namespace core;

namespace {

// 3 across at 75 cm by 2 along at 150 cm, 170 mm trays for 16 minutes (rate factor 0.1652127):
// row a 100, 50, 0 ml, row b 120, 80, 60 ml, everything outside the block 700 ml.
CatchTest smallBed()
{
    static constexpr double Rows[2][3] = {{100, 50, 0}, {120, 80, 60}};
    const auto fromRows = [](int row, int column) { return Rows[row][column]; };
    CatchTest test = samples::bed(3, 2, fromRows, 700);
    test.spacingAcross = 75;
    test.spacingAlong = 150;
    return test;
}

}  // namespace

class TrayTableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void gridOrderNamesAndPositions();
    void csvText();
    void csvOfTheWholeGrid();
    void nothingWalked();
};

void TrayTableTest::initTestCase()
{
    // Whatever formats numbers by the user's settings would show a comma here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TrayTableTest::cleanupTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void TrayTableTest::gridOrderNamesAndPositions()
{
    const Expected<Evaluation> evaluation = evaluate(smallBed());
    QVERIFY(evaluation);
    const std::vector<TrayRow> rows = traysInGridOrder(*evaluation);
    QCOMPARE(int(rows.size()), 6);
    const char* const names[6] = {"a1", "a2", "a3", "b1", "b2", "b3"};
    const double volumes[6] = {100, 50, 0, 120, 80, 60};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(rows[size_t(i)].name(), std::string(names[i]));
        QCOMPARE(rows[size_t(i)].row, i / 3);
        QCOMPARE(rows[size_t(i)].column, i % 3);
        QCOMPARE(rows[size_t(i)].volumeMl, volumes[i]);
        QCOMPARE(rows[size_t(i)].rate, volumes[i] * evaluation->rateFactor);
        // The graphs' positions: row "a" lies furthest along the bed.
        QCOMPARE(rows[size_t(i)].acrossM, (i % 3) * 0.75);
        QCOMPARE(rows[size_t(i)].alongM, i < 3 ? 1.5 : 0.0);
    }
    // Six trays: the quarter is one and a half, so the 0 and half of the 50 ml tray.
    QCOMPARE(rows[1].lowQuarter, true);
    QCOMPARE(rows[2].lowQuarter, true);
    QCOMPARE(int(std::count_if(rows.begin(), rows.end(), [](const TrayRow& r) { return r.lowQuarter; })), 2);
}

void TrayTableTest::csvText()
{
    const Expected<Evaluation> evaluation = evaluate(smallBed());
    QVERIFY(evaluation);
    // 100 ml x 0.1652127 = 16.521, 50 ml 8.261, 120 ml 19.826, 80 ml 13.217, 60 ml 9.913.
    const std::string expected = "tray,row,column,across_m,along_m,volume_ml,rate_mm_per_hr,low_quarter,missing\r\n"
                                 "a1,a,1,0.00,1.50,100,16.52,no,no\r\n"
                                 "a2,a,2,0.75,1.50,50,8.26,yes,no\r\n"
                                 "a3,a,3,1.50,1.50,0,0.00,yes,no\r\n"
                                 "b1,b,1,0.00,0.00,120,19.83,no,no\r\n"
                                 "b2,b,2,0.75,0.00,80,13.22,no,no\r\n"
                                 "b3,b,3,1.50,0.00,60,9.91,no,no\r\n";
    QCOMPARE(QString::fromStdString(trayCsv(*evaluation)), QString::fromStdString(expected));
}

void TrayTableTest::csvOfTheWholeGrid()
{
    CatchTest test;
    test.spacingAcross = 10;  // 0.1 m added up twelve times
    test.spacingAlong = 33;
    test.volumes = samples::fieldVolumes([](int k) { return k % 5 == 0 ? 12.5 : k; });
    const Expected<Evaluation> evaluation = evaluate(test);
    QVERIFY(evaluation);
    const QStringList lines = QString::fromStdString(trayCsv(*evaluation)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 1 + TrayFieldCount + 1);
    QCOMPARE(lines.last(), QString());
    for (int k = 1; k <= TrayFieldCount; ++k) {
        const QStringList fields = lines.at(k).split(u',');
        QCOMPARE(fields.size(), 9);
        const int row = (k - 1) / 12;
        const int column = (k - 1) % 12;
        QCOMPARE(fields.at(0), QString(QChar(u'a' + row)) + QString::number(column + 1));
        QCOMPARE(fields.at(1), QString(QChar(u'a' + row)));
        QCOMPARE(fields.at(2), QString::number(column + 1));
        QCOMPARE(fields.at(3), QString::asprintf("%d.%02d", column / 10, column * 10 % 100));
        QCOMPARE(fields.at(4), QString::asprintf("%d.%02d", (11 - row) * 33 / 100, (11 - row) * 33 % 100));
        QCOMPARE(fields.at(5), (k - 1) % 5 == 0 ? QStringLiteral("12.5") : QString::number(k - 1));
        QVERIFY(fields.at(7) == QStringLiteral("yes") || fields.at(7) == QStringLiteral("no"));
        QCOMPARE(fields.at(8), QStringLiteral("no"));
    }
}

void TrayTableTest::nothingWalked()
{
    CatchTest test = smallBed();
    test.traysAlong = 13;  // a count still being typed
    const Expected<Evaluation> evaluation = evaluate(test);
    QVERIFY(evaluation);
    QVERIFY(traysInGridOrder(*evaluation).empty());
    QCOMPARE(trayCsv(*evaluation),
             std::string("tray,row,column,across_m,along_m,volume_ml,rate_mm_per_hr,low_quarter,missing\r\n"));
}

QTEST_APPLESS_MAIN(TrayTableTest)
#include "tst_traytable.moc"
