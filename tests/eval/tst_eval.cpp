// traywise-eval run as a consultant runs it: files made by the writer, broken files, exit status.
#include "EvalRun.h"
#include "SampleTests.h"
#include "TestFile.h"
#include "TrayTable.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using core::CatchTest;

Q_DECLARE_METATYPE(core::DateTime)

namespace {

// The one-ml-per-tray bed under a nursery's name that the CSV must quote.
CatchTest onePerTray()
{
    CatchTest t = samples::onePerTray();
    t.nursery = "Green, \"Acres\"";
    t.block = "B1";
    return t;
}

// A CSV field as the evaluator writes it: quoted when it holds a comma, a quote or a line end.
QString csvQuoted(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// A row without its last `count` fields (the figures after date_note), quoted fields kept whole.
QString withoutLastFields(const QString& row, int count)
{
    bool quoted = false;
    for (qsizetype i = row.size() - 1; i >= 0; --i) {
        if (row.at(i) == u'"')
            quoted = !quoted;
        else if (row.at(i) == u',' && !quoted && --count == 0)
            return row.left(i);
    }
    return {};
}

const QString CsvHeader = QStringLiteral(
    "file,nursery,block,date,trays_across,trays_along,mar_mm_per_hr,cu_percent,sc_min,sc_5pct,du_lq_percent,"
    "run_min_average,run_min_low_quarter,extra_water_percent,read_status,date_note,du_lh_percent,cv_percent,"
    "under_target_percent,missing_trays\r\n");

}  // namespace

class EvalTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void csvOfGoodFile_data();
    void csvOfGoodFile();
    void csvCountsMissingTrays();
    void plainLineOfGoodFile();
    void fileFromOtherRegion_data();
    void fileFromOtherRegion();
    void dateThatReadsTwoWays_data();
    void dateThatReadsTwoWays();
    void lowQuarterOfPublishedCans_data();
    void lowQuarterOfPublishedCans();
    void targetDepth_data();
    void targetDepth();
    void usUnits_data();
    void usUnits();
    void figuresThatCannotBeWorkedOut_data();
    void figuresThatCannotBeWorkedOut();
    void newColumnsOfSeveralFiles();
    void traysOfOneFile_data();
    void traysOfOneFile();
    void traysOfAFileThatCannotBeEvaluated_data();
    void traysOfAFileThatCannotBeEvaluated();
    void brokenFiles_data();
    void brokenFiles();
    void oneBadFileAmongGoodOnes();
    void usage_data();
    void usage();

private:
    QString write(const QString& name, const CatchTest& test, const QString& locale, int keepLines = -1);
    QTemporaryDir m_dir;
};

void EvalTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString EvalTest::write(const QString& name, const CatchTest& test, const QString& locale, int keepLines)
{
    QLocale::setDefault(QLocale(locale));
    const QString path = m_dir.filePath(name);
    QByteArray bytes = testFileBytes(test);
    if (keepLines >= 0) {
        QList<QByteArray> lines = bytes.split('\n').mid(0, keepLines);
        bytes = lines.join('\n') + '\n';
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void EvalTest::csvOfGoodFile_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("indicators");
    QTest::addColumn<QString>("newFigures");   // DUlh, CV, bed under target (tst_runtime reckons them)
    QTest::newRow("en_GB") << "en_GB" << "2.15,52,13,5.78,28,280,998,257" << "52,56.6,48";
    QTest::newRow("en_US") << "en_US" << "2.15,52,13,5.78,28,280,998,257" << "52,56.6,48";
    QTest::newRow("de_DE") << "de_DE" << "\"2,15\",52,13,\"5,78\",28,280,998,257" << "52,\"56,6\",48";
    QTest::newRow("C") << "C" << "2.15,52,13,5.78,28,280,998,257" << "52,56.6,48";
}

void EvalTest::csvCountsMissingTrays()
{
    // Two of the 25 trays knocked over: the last column counts them and the figures are those of
    // the 23 left (1..25 ml without 1 and 25: SCmin = 13 / 2, as 2 ml is now the driest).
    CatchTest test = onePerTray();
    for (const int k : {core::fieldNumber(0, 0), core::fieldNumber(4, 4)}) {
        test.missing[std::size_t(k - 1)] = true;
        test.volumes[std::size_t(k - 1)] = 0.0;
    }
    const QString path = write(QStringLiteral("missing.cuf"), test, QStringLiteral("en_US"));
    const EvalRun run = runEval({QStringLiteral("--csv"), path}, QStringLiteral("en_US"));
    QCOMPARE(run.status, 0);
    const QStringList rows = run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].section(u',', -1), QStringLiteral("2"));
    // Counted from the end (the nursery holds a comma): CU of 2..24 ml is 100 x (1 - (132 / 23) / 13).
    QCOMPARE(rows[1].section(u',', -13, -13), QStringLiteral("55.9"));
    QCOMPARE(rows[1].section(u',', -12, -12), QStringLiteral("6.5"));
    // The text form says so too, and --trays lists them with no volume.
    const EvalRun text = runEval({path}, QStringLiteral("en_US"));
    QVERIFY2(text.out.contains(QStringLiteral("Missing trays 2")), qPrintable(text.out));
    const EvalRun trays = runEval({QStringLiteral("--trays"), path}, QStringLiteral("en_US"));
    QVERIFY2(trays.out.contains(QStringLiteral("\r\na1,a,1,0.00,4.00,,,no,yes\r\n")), qPrintable(trays.out));
}

void EvalTest::csvOfGoodFile()
{
    QFETCH(QString, locale);
    QFETCH(QString, indicators);
    QFETCH(QString, newFigures);
    CatchTest test = onePerTray();
    test.date = {2006, 7, 8, 9, 10, 11};
    const QString path = write(QStringLiteral("good-%1.cuf").arg(locale), test, locale);
    const EvalRun run = runEval({QStringLiteral("--csv"), path}, locale);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             CsvHeader + path + QStringLiteral(",\"Green, \"\"Acres\"\"\",B1,2006-07-08,5,5,") + indicators
                 + QStringLiteral(",,,") + newFigures + QStringLiteral(",0\r\n"));
}

void EvalTest::plainLineOfGoodFile()
{
    const QString path = write(QStringLiteral("plain.cuf"), onePerTray(), QStringLiteral("de_DE"));
    const EvalRun run = runEval({path}, QStringLiteral("de_DE"));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, path
                          + QStringLiteral(" | Green, \"Acres\" | B1 | 12.04.2005 | 5 x 5 | MAR 2,15 mm/hr | CU 52 % | "
                                           "SCmin 13 | SC5% 5,78 | DUlq 28 % | Minutes for 10 mm: average 280, "
                                           "driest quarter 998 | Extra water 257 % | DUlh 52 % | CV 56,6 % | "
                                           "Under target 48 %\n"));
}

void EvalTest::fileFromOtherRegion_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("indicators");
    QTest::addColumn<QString>("newFigures");
    QTest::newRow("de_DE file under en_US") << "de_DE" << "en_US" << "2.15,52,13,5.78,28" << "52,56.6,48";
    QTest::newRow("en_US file under de_DE") << "en_US" << "de_DE" << "\"2,15\",52,13,\"5,78\",28"
                                            << "52,\"56,6\",48";
}

// A file from a consultant abroad gives the same figures as one made at home.
void EvalTest::fileFromOtherRegion()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    QFETCH(QString, indicators);
    QFETCH(QString, newFigures);
    CatchTest test = onePerTray();
    test.date = {2006, 7, 18, 9, 10, 11};
    test.volumes[143] = 12.5;   // outside the active block: the file's own decimal separator
    const QString path = write(QStringLiteral("from-%1.cuf").arg(writer), test, writer);
    const EvalRun run = runEval({QStringLiteral("--csv"), path}, reader);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             CsvHeader + path + QStringLiteral(",\"Green, \"\"Acres\"\"\",B1,2006-07-18,5,5,") + indicators
                 + QStringLiteral(",280,998,257,,,") + newFigures + QStringLiteral(",0\r\n"));
}

void EvalTest::dateThatReadsTwoWays_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<core::DateTime>("date");
    QTest::addColumn<QString>("csvDate");
    QTest::addColumn<QString>("note");  // empty: the date reads one way only
    QTest::newRow("4/2/2026 under de_DE") << "en_US"
                                          << "de_DE" << core::DateTime {2026, 4, 2} << "2026-02-04"
                                          << "\"4/2/2026\" read as 2026-02-04, day first (the file does not "
                                             "say which); the other way it is 2026-04-02";
    QTest::newRow("02/04/2026 under en_US") << "en_GB"
                                            << "en_US" << core::DateTime {2026, 4, 2} << "2026-02-04"
                                            << "\"02/04/2026\" read as 2026-02-04, month first (the file "
                                               "does not say which); the other way it is 2026-04-02";
    QTest::newRow("4/13/2026 under de_DE") << "en_US"
                                           << "de_DE" << core::DateTime {2026, 4, 13} << "2026-04-13"
                                           << "";
    QTest::newRow("4/4/2026 under de_DE") << "en_US"
                                          << "de_DE" << core::DateTime {2026, 4, 4} << "2026-04-04"
                                          << "";
}

// A date the evaluator had to choose is named in the last column and on standard error.
void EvalTest::dateThatReadsTwoWays()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    QFETCH(core::DateTime, date);
    QFETCH(QString, csvDate);
    QFETCH(QString, note);
    CatchTest test = onePerTray();
    test.nursery = "Nursery";
    test.date = date;
    const QString path = write(QStringLiteral("two-ways-%1.cuf")
                                   .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u'/', u'-')),
                               test, writer);
    const EvalRun run = runEval({QStringLiteral("--csv"), path}, reader);
    QCOMPARE(run.status, 0);
    const QStringList rows = run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[1].startsWith(path + QStringLiteral(",Nursery,B1,") + csvDate + u','), qPrintable(rows[1]));
    // The note is date_note, the last of the old columns, before DUlh, CV, the bed under target and the missing trays.
    QVERIFY2(withoutLastFields(rows[1], 4).endsWith(u',' + csvQuoted(note)), qPrintable(rows[1]));
    QCOMPARE(run.err, note.isEmpty() ? QString() : path + QStringLiteral(": ") + note + u'\n');
}

void EvalTest::lowQuarterOfPublishedCans_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("ending");
    // The 16 cans' halves: (85 + 87 + 90 + 92 + 101 + 103 + 105 + 108) / 8 = 96.375 ml against a
    // mean of 107.75, DUlh 89.44. Their squared deviations from 107.75 add up to 2681, four times
    // over 64 trays 10724, / 63 = 170.22, sd 13.047 ml, CV 12.11. Under target: 43.75 % (7 cans of
    // 16 get less than 10 mm in 34 minutes, reckoned in tst_runtime).
    QTest::newRow("plain, en_GB") << "en_GB" << false
                                  << " | CU 89.4 % | SCmin 1.27 | SC5% 1.26 | DUlq 82.1 % | "
                                     "Minutes for 10 mm: average 34, driest quarter 42 | Extra water 21.8 % | "
                                     "DUlh 89.4 % | CV 12.1 % | Under target 43.8 %\n";
    QTest::newRow("plain, de_DE") << "de_DE" << false
                                  << " | CU 89,4 % | SCmin 1,27 | SC5% 1,26 | DUlq 82,1 % | "
                                     "Minutes for 10 mm: average 34, driest quarter 42 | Extra water 21,8 % | "
                                     "DUlh 89,4 % | CV 12,1 % | Under target 43,8 %\n";
    QTest::newRow("csv, en_GB") << "en_GB" << true << ",89.4,1.27,1.26,82.1,34,42,21.8,,,89.4,12.1,43.8,0\r\n";
    QTest::newRow("csv, de_DE") << "de_DE" << true
                                << ",\"89,4\",\"1,27\",\"1,26\",\"82,1\",34,42,\"21,8\",,,\"89,4\",\"12,1\","
                                   "\"43,8\",0\r\n";
}

void EvalTest::lowQuarterOfPublishedCans()
{
    QFETCH(QString, locale);
    QFETCH(bool, csv);
    QFETCH(QString, ending);
    const QString path =
        write(QStringLiteral("cans-%1.cuf").arg(locale), samples::publishedCansTiled(), locale);
    const EvalRun run = runEval(csv ? QStringList{QStringLiteral("--csv"), path} : QStringList{path}, locale);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.endsWith(ending), qPrintable(run.out));
}

void EvalTest::targetDepth_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("csvEnding");
    QTest::addColumn<QString>("plainEnding");
    // 60 x 25 / 17.80 = 84.3 -> 85, 1500 / 14.62 = 102.6 -> 103; the extra water, DUlh and CV
    // need no depth. A tray of v ml gets v x 0.165213 x minutes / 60 mm: in 85 minutes under
    // 25 mm below 106.8 ml, the same 7 cans of 16 as for 10 mm in 34 minutes (43.75 %).
    QTest::newRow("--depth 25")
        << QStringList {QStringLiteral("--depth"), QStringLiteral("25")} << ",85,103,21.8,,,89.4,12.1,43.8,0\r\n"
        << " | Minutes for 25 mm: average 85, driest quarter 103 | Extra water 21.8 % | DUlh 89.4 % | CV 12.1 % | "
           "Under target 43.8 %\n";
    // In 4 minutes under 1 mm below 90.8 ml: the cans 87, 90 and 85, 3 of 16 (18.75 %).
    QTest::newRow("--depth=1") << QStringList {QStringLiteral("--depth=1")} << ",4,5,21.8,,,89.4,12.1,18.8,0\r\n"
                               << " | Minutes for 1 mm: average 4, driest quarter 5 | Extra water 21.8 % | "
                                  "DUlh 89.4 % | CV 12.1 % | Under target 18.8 %\n";
    // 5940 / 17.80 = 333.7, 5940 / 14.62 = 406.3. In 334 minutes under 99 mm below 107.6 ml: 7 of 16.
    QTest::newRow("--depth 99, the last given counts")
        << QStringList {QStringLiteral("--depth"), QStringLiteral("7"), QStringLiteral("--depth"),
                        QStringLiteral("99")}
        << ",334,407,21.8,,,89.4,12.1,43.8,0\r\n"
        << " | Minutes for 99 mm: average 334, driest quarter 407 | Extra water 21.8 % | DUlh 89.4 % | "
           "CV 12.1 % | Under target 43.8 %\n";
    QTest::newRow("no --depth is 10 mm")
        << QStringList {} << ",34,42,21.8,,,89.4,12.1,43.8,0\r\n"
        << " | Minutes for 10 mm: average 34, driest quarter 42 | Extra water 21.8 % | DUlh 89.4 % | "
           "CV 12.1 % | Under target 43.8 %\n";
}

void EvalTest::targetDepth()
{
    QFETCH(QStringList, options);
    QFETCH(QString, csvEnding);
    QFETCH(QString, plainEnding);
    const QString gb = QStringLiteral("en_GB");
    const QString path = write(QStringLiteral("depth.cuf"), samples::publishedCansTiled(), gb);
    const EvalRun csv = runEval(QStringList{QStringLiteral("--csv")} + options + QStringList{path}, gb);
    QCOMPARE(csv.status, 0);
    QVERIFY2(csv.out.endsWith(csvEnding), qPrintable(csv.out));
    // The option may also come after the file.
    const EvalRun plain = runEval(QStringList{path} + options, gb);
    QCOMPARE(plain.status, 0);
    QVERIFY2(plain.out.endsWith(plainEnding), qPrintable(plain.out));
}

void EvalTest::usUnits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("ending");
    // The published cans tiled: MAR 17.8017 mm/hr / 25.4 = 0.700853 in/hr; the depth 10 mm /
    // 25.4 = 0.3937 in. CU, SC, DU and the minutes as in metric (lowQuarterOfPublishedCans).
    const QString usHeader = QStringLiteral(
        "file,nursery,block,date,trays_across,trays_along,mar_in_per_hr,cu_percent,sc_min,sc_5pct,du_lq_percent,"
        "run_min_average,run_min_low_quarter,extra_water_percent,read_status,date_note,du_lh_percent,cv_percent,"
        "under_target_percent,missing_trays\r\n");
    const QStringList us{QStringLiteral("--units"), QStringLiteral("us")};
    QTest::newRow("plain, en_GB") << "en_GB" << us << ""
                                  << " | 8 x 8 | MAR 0.701 in/hr | CU 89.4 % | SCmin 1.27 | SC5% 1.26 | DUlq 82.1 % | "
                                     "Minutes for 0.39 in: average 34, driest quarter 42 | Extra water 21.8 % | DUlh 89.4 % | "
                                     "CV 12.1 % | Under target 43.8 %\n";
    QTest::newRow("plain, de_DE") << "de_DE" << QStringList{QStringLiteral("--units=us")} << ""
                                  << " | 8 x 8 | MAR 0,701 in/hr | CU 89,4 % | SCmin 1,27 | SC5% 1,26 | DUlq 82,1 % | "
                                     "Minutes for 0,39 in: average 34, driest quarter 42 | Extra water 21,8 % | DUlh 89,4 % | "
                                     "CV 12,1 % | Under target 43,8 %\n";
    QTest::newRow("csv, en_GB") << "en_GB" << (us + QStringList{QStringLiteral("--csv")}) << usHeader
                                << ",8,8,0.701,89.4,1.27,1.26,82.1,34,42,21.8,,,89.4,12.1,43.8,0\r\n";
    QTest::newRow("csv, de_DE") << "de_DE" << (QStringList{QStringLiteral("--csv")} + us) << usHeader
                                << ",8,8,\"0,701\",\"89,4\",\"1,27\",\"1,26\",\"82,1\",34,42,\"21,8\",,,\"89,4\",\"12,1\",\"43,8\",0\r\n";
    QTest::newRow("metric named") << "en_GB" << QStringList{QStringLiteral("--units"), QStringLiteral("metric")} << ""
                                  << " | 8 x 8 | MAR 17.8 mm/hr | CU 89.4 % | SCmin 1.27 | SC5% 1.26 | DUlq 82.1 % | "
                                     "Minutes for 10 mm: average 34, driest quarter 42 | Extra water 21.8 % | DUlh 89.4 % | "
                                     "CV 12.1 % | Under target 43.8 %\n";
    // Tray a1 holds 120 ml: 120 x 0.165213 = 19.8255 mm/hr = 0.780533 in/hr; it lies 7 m along,
    // 700 / 30.48 = 22.97 ft.
    QTest::newRow("trays") << "en_GB" << (us + QStringList{QStringLiteral("--trays")})
                           << "tray,row,column,across_ft,along_ft,volume_ml,rate_in_per_hr,low_quarter,missing\r\n"
                              "a1,a,1,0.00,22.97,120,0.781,no,no\r\n"
                           << "\r\n";
}

void EvalTest::usUnits()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, options);
    QFETCH(QString, start);
    QFETCH(QString, ending);
    const QString path = write(QStringLiteral("us-%1.cuf").arg(locale), samples::publishedCansTiled(), locale);
    const EvalRun run = runEval(options + QStringList{path}, locale);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(start), qPrintable(run.out));
    QVERIFY2(run.out.endsWith(ending), qPrintable(run.out));
}

void EvalTest::figuresThatCannotBeWorkedOut_data()
{
    QTest::addColumn<int>("dryTrays");
    QTest::addColumn<QString>("csvEnding");
    QTest::addColumn<QString>("plainEnding");
    const QString dash = QStringLiteral("\u2013");
    // 25 trays, q = 6.25: with 7 dry the low quarter caught nothing, but the bed did:
    // MAR 18 x 10 ml / 25 x 0.165213 = 1.18953 mm/hr, 600 / 1.18953 = 504.4 -> 505 minutes.
    // A dry tray leaves SCmin without a value, and with the 5th percentile at 0 (the 2nd and 3rd
    // driest trays are dry) SC5% too: empty, not 0.
    // DUlh: 7 dry trays, 5 at 10 and half of one in the driest 12.5, 55 / 12.5 = 4.4 ml against
    // 7.2 ml, 61.1. CV: 7 x 7.2^2 + 18 x 2.8^2 = 504, / 24 = 21, sd 4.583 ml, 63.6. Under target:
    // in 505 minutes a 10 ml tray gets 13.9 mm, the 7 dry ones nothing, 28 %.
    QTest::newRow("driest quarter dry")
        << 7 << ",\"1,19\",44,,,0,505,,,,,\"61,1\",\"63,6\",28,0\r\n"
        << QStringLiteral(" | SCmin %1 | SC5% %1 | DUlq 0 % | Minutes for 10 mm: average 505, "
                          "driest quarter %1 | Extra water %1 | DUlh 61,1 % | CV 63,6 % | Under target 28 %\n")
               .arg(dash);
    QTest::newRow("nothing caught")
        << 25 << ",0,0,,,0,,,,,,,,,0\r\n"
        << QStringLiteral(" | SCmin %1 | SC5% %1 | DUlq 0 % | Minutes for 10 mm: average %1, "
                          "driest quarter %1 | Extra water %1 | DUlh %1 | CV %1 | Under target %1\n")
               .arg(dash);
    // One dry tray of 25: MAR 9.6 ml, CU 92, the low quarter (0 + 5 x 10 + 2.5) / 6.25 = 8.4 ml,
    // DUlq 87.5. SCmin has no value; SC5% has one, as the 5th percentile is a 10 ml tray's rate:
    // 9.6 / 10 = 0.96 (it used to be empty too). DUlh (0 + 11 x 10 + 5) / 12.5 = 9.2 ml, 95.8;
    // CV 24 x 0.4^2 + 9.6^2 = 96, / 24 = 4, sd 2 ml, 20.8; in 379 minutes a 10 ml tray gets
    // 10.4 mm: 1 tray of 25 under, 4 %.
    QTest::newRow("one tray dry")
        << 1 << ",\"1,59\",92,,\"0,96\",\"87,5\",379,433,\"14,3\",,,\"95,8\",\"20,8\",4,0\r\n"
        << QStringLiteral(" | SCmin %1 | SC5% 0,96 | DUlq 87,5 % | Minutes for 10 mm: average 379, "
                          "driest quarter 433 | Extra water 14,3 % | DUlh 95,8 % | CV 20,8 % | Under target 4 %\n")
               .arg(dash);
}

void EvalTest::figuresThatCannotBeWorkedOut()
{
    QFETCH(int, dryTrays);
    QFETCH(QString, csvEnding);
    QFETCH(QString, plainEnding);
    const CatchTest test = samples::bed(
        5, 5, [dryTrays](int row, int column) { return row * 5 + column < dryTrays ? 0.0 : 10.0; });
    const QString de = QStringLiteral("de_DE");
    const QString path = write(QStringLiteral("dry-%1.cuf").arg(dryTrays), test, de);
    const EvalRun csv = runEval({QStringLiteral("--csv"), path}, de);
    QCOMPARE(csv.status, 0);
    QVERIFY2(csv.out.endsWith(csvEnding), qPrintable(QString(csv.out).replace(u'\r', QStringLiteral("\\r"))));
    const EvalRun plain = runEval({path}, de);
    QCOMPARE(plain.status, 0);
    QVERIFY2(plain.out.endsWith(plainEnding), qPrintable(plain.out));
}

// One run over several files: every row has the three new columns at its end, after the old
// columns (which keep their places), empty where a figure has no value or the file was not read.
void EvalTest::newColumnsOfSeveralFiles()
{
    const QString gb = QStringLiteral("en_GB");
    const CatchTest allDry = samples::bed(5, 5, [](int, int) { return 0.0; });
    const CatchTest oneDry =
        samples::bed(5, 5, [](int row, int column) { return row == 0 && column == 0 ? 0.0 : 10.0; });
    const QStringList files {write(QStringLiteral("several-1.cuf"), onePerTray(), gb),
                             write(QStringLiteral("several-2.cuf"), samples::publishedCansTiled(), gb),
                             write(QStringLiteral("several-3.cuf"), allDry, gb),
                             write(QStringLiteral("several-4.cuf"), oneDry, gb),
                             write(QStringLiteral("several-5.cuf"), onePerTray(), gb, 40)};
    const EvalRun run = runEval(QStringList {QStringLiteral("--csv")} + files, gb);
    QCOMPARE(run.status, 1);   // the cut file
    const QStringList rows = run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[0] + QStringLiteral("\r\n"), CsvHeader);
    const int columns = int(CsvHeader.count(u',')) + 1;
    // 1 to 25 ml (MAR 13 ml): the driest 12.5 trays hold 1 + ... + 12 + 6.5 = 84.5 ml, 6.76 ml
    // a tray, DUlh 52; the sample variance of 1 to 25 is 25 x 26 / 12 = 54.17, sd 7.36, CV 56.6;
    // 600 / (13 x 0.165213) = 279.4 -> 280 minutes, under 10 mm below 12.97 ml: 12 of 25, 48 %.
    // The 16 cans 89.4, 12.1, 43.8 (lowQuarterOfPublishedCans); a dry bed none; one dry tray
    // among 24 of 10 ml 95.8, 20.8, 4 (figuresThatCannotBeWorkedOut).
    const QStringList expected {QStringLiteral("52,56.6,48"), QStringLiteral("89.4,12.1,43.8"),
                                QStringLiteral(",,"), QStringLiteral("95.8,20.8,4"), QStringLiteral(",,")};
    for (int i = 0; i < files.size(); ++i) {
        const QString& row = rows[i + 1];
        QVERIFY2(row.startsWith(files[i] + u','), qPrintable(row));
        // The nursery of onePerTray holds a comma and quotes: count from the end.
        const QStringList fields = row.split(u',');
        QVERIFY2(fields.size() >= columns, qPrintable(row));
        QCOMPARE(fields.mid(fields.size() - 4, 3).join(u','), expected[i]);  // before missing_trays
    }
    // The cut file's row names where its reading stopped, in read_status, before the new columns.
    QVERIFY2(rows[5].endsWith(QStringLiteral(",,,,")) && rows[5].contains(QStringLiteral("line")), qPrintable(rows[5]));
}

void EvalTest::traysOfOneFile_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_GB") << "en_GB";
    QTest::newRow("de_DE, decimal comma") << "de_DE";
}

void EvalTest::traysOfOneFile()
{
    QFETCH(QString, locale);
    const CatchTest test = onePerTray();
    const QString path = write(QStringLiteral("trays-%1.cuf").arg(locale), test, locale);
    const EvalRun run = runEval({QStringLiteral("--trays"), path}, locale);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // The same text as the window exports.
    const core::Expected<core::Evaluation> evaluation = core::evaluate(test);
    QVERIFY(evaluation);
    QCOMPARE(run.out, QString::fromStdString(core::trayCsv(*evaluation)));
    const QStringList lines = run.out.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 27);
    QCOMPARE(lines.at(0), QStringLiteral("tray,row,column,across_m,along_m,volume_ml,rate_mm_per_hr,low_quarter,missing"));
    // 1 ml x 0.165213 = 0.17 mm/hr; the quarter is the trays of 1 to 7 ml.
    QCOMPARE(lines.at(1), QStringLiteral("a1,a,1,0.00,4.00,1,0.17,yes,no"));
    QCOMPARE(lines.at(7), QStringLiteral("b2,b,2,1.00,3.00,7,1.16,yes,no"));
    QCOMPARE(lines.at(8), QStringLiteral("b3,b,3,2.00,3.00,8,1.32,no,no"));
    QCOMPARE(lines.at(25), QStringLiteral("e5,e,5,4.00,0.00,25,4.13,no,no"));
    QCOMPARE(lines.at(26), QString());
}

void EvalTest::traysOfAFileThatCannotBeEvaluated_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    QTest::newRow("missing") << "missing" << ": the file could not be opened: No such file or directory\n" << 0;
    QTest::newRow("duration 0") << "duration0" << ": Floating point division by zero.\n" << 0;
    // Half a file gives no trays that could pass for a test's.
    QTest::newRow("partial") << "partial" << ": line 101: \"\" is not a number\n" << 0;
}

void EvalTest::traysOfAFileThatCannotBeEvaluated()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(int, rows);
    const QString gb = QStringLiteral("en_GB");
    CatchTest test = onePerTray();
    QString path;
    if (kind == QStringLiteral("missing")) {
        path = m_dir.filePath(QStringLiteral("absent.cuf"));
    } else if (kind == QStringLiteral("duration0")) {
        test.runTime = 0;
        path = write(QStringLiteral("trays-t0.cuf"), test, gb);
    } else {
        path = write(QStringLiteral("trays-partial.cuf"), test, gb, 100);
    }
    const EvalRun run = runEval({QStringLiteral("--trays"), path}, gb);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, path + QString(message).replace(QStringLiteral("%1"), path));
    QCOMPARE(int(run.out.count(QStringLiteral("\r\n"))), rows == 0 ? 0 : rows + 1);
}

void EvalTest::brokenFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");   // %1 stands for the file's path
    QTest::addColumn<bool>("row");
    QTest::newRow("partial") << "partial" << ": line 101: \"\" is not a number\n" << true;
    QTest::newRow("missing") << "missing" << ": the file could not be opened: No such file or directory\n" << true;
    // A zero is read like any value; the evaluation after the whole file fails.
    QTest::newRow("diameter 0") << "diameter0" << ": Floating point division by zero.\n" << false;
    QTest::newRow("duration 0") << "duration0" << ": Floating point division by zero.\n" << false;
}

void EvalTest::brokenFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(bool, row);
    const QString gb = QStringLiteral("en_GB");
    CatchTest test = onePerTray();
    QString path;
    if (kind == QStringLiteral("partial")) {
        path = write(QStringLiteral("partial.cuf"), test, gb, 100);
    } else if (kind == QStringLiteral("missing")) {
        path = m_dir.filePath(QStringLiteral("absent.cuf"));
    } else if (kind == QStringLiteral("diameter0")) {
        test.diameter = 0;
        path = write(QStringLiteral("d0.cuf"), test, gb);
    } else {
        test.runTime = 0;
        path = write(QStringLiteral("t0.cuf"), test, gb);
    }
    QVERIFY(!path.isEmpty());

    for (const bool csv : {false, true}) {
        const EvalRun run = runEval(csv ? QStringList{QStringLiteral("--csv"), path} : QStringList{path}, gb);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, path + QString(message).replace(QStringLiteral("%1"), path));
        const QString rows = csv ? run.out.mid(CsvHeader.size()) : run.out;
        // No figures for a file not read whole: in CSV a row with its name and read status only.
        QCOMPARE(rows.isEmpty(), !(row && csv));
        if (row && csv) {
            const QString status = message.mid(2, message.size() - 3);
            // date_note, the three figures and the missing trays after it empty.
            QCOMPARE(rows,
                     path + QStringLiteral(",,,,,,,,,,,,,,") + csvQuoted(status) + QStringLiteral(",,,,,\r\n"));
        }
    }
}

void EvalTest::oneBadFileAmongGoodOnes()
{
    const QString gb = QStringLiteral("en_GB");
    const QString a = write(QStringLiteral("a.cuf"), onePerTray(), gb);
    const QString b = m_dir.filePath(QStringLiteral("gone.cuf"));
    // A file name that looks like an option, after "--".
    const QString c = write(QStringLiteral("-c.cuf"), CatchTest{}, gb);
    QDir::setCurrent(m_dir.path());
    const EvalRun run = runEval({QStringLiteral("--csv"), a, b, QStringLiteral("--"), QStringLiteral("-c.cuf")}, gb);
    QCOMPARE(run.status, 1);
    const QStringList rows = run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 4);
    QVERIFY(rows[1].startsWith(a + u','));
    QVERIFY(rows[2].startsWith(b + QStringLiteral(",,,,,,,,,,,,,,the file could not be opened")));
    // Nothing caught: no SC, no DUlh, CV or bed under target.
    QCOMPARE(rows[3], QStringLiteral("-c.cuf,,,2005-04-12,12,12,0,0,,,0,,,,,,,,,0"));
    QVERIFY(run.err.startsWith(b + QStringLiteral(": the file could not be opened")));
    Q_UNUSED(c);
}

void EvalTest::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("no file") << QStringList{} << 2 << "" << "no test file given";
    QTest::newRow("only --csv") << QStringList{QStringLiteral("--csv")} << 2 << "" << "no test file given";
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--tsv"), QStringLiteral("x.cuf")} << 2 << ""
                                    << "unknown option --tsv";
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << "Exit status" << "";
    QTest::newRow("units unknown") << QStringList{QStringLiteral("--units"), QStringLiteral("imperial"),
                                                  QStringLiteral("x.cuf")}
                                   << 2 << "" << "the units must be metric or us, not \"imperial\"";
    QTest::newRow("units without a value") << QStringList{QStringLiteral("--units")} << 2 << ""
                                           << "--units needs a value: metric or us";
    QTest::newRow("help names the low-quarter column") << QStringList{QStringLiteral("--help")} << 0
                                                      << "sc_5pct,du_lq_percent" << "";
    QTest::newRow("help names the columns after date_note")
        << QStringList {QStringLiteral("--help")} << 0
        << "date_note,du_lh_percent,cv_percent,under_target_percent,missing_trays\n" << "";
    QTest::newRow("depth 0") << QStringList{QStringLiteral("--depth"), QStringLiteral("0"), QStringLiteral("x.cuf")}
                             << 2 << "" << "the target depth must be a whole number of mm from 1 to 99, not \"0\"";
    QTest::newRow("depth 100") << QStringList{QStringLiteral("--depth=100"), QStringLiteral("x.cuf")} << 2 << ""
                               << "from 1 to 99, not \"100\"";
    QTest::newRow("depth with decimals") << QStringList{QStringLiteral("--depth=12.5"), QStringLiteral("x.cuf")}
                                         << 2 << "" << "from 1 to 99, not \"12.5\"";
    QTest::newRow("depth negative") << QStringList{QStringLiteral("--depth"), QStringLiteral("-5"), QStringLiteral("x.cuf")}
                                    << 2 << "" << "from 1 to 99, not \"-5\"";
    QTest::newRow("depth empty") << QStringList{QStringLiteral("--depth="), QStringLiteral("x.cuf")} << 2 << ""
                                 << "from 1 to 99, not \"\"";
    QTest::newRow("depth without value") << QStringList{QStringLiteral("x.cuf"), QStringLiteral("--depth")} << 2
                                         << "" << "--depth needs a value";
    QTest::newRow("trays of two files") << QStringList{QStringLiteral("--trays"), QStringLiteral("a.cuf"),
                                                       QStringLiteral("b.cuf")}
                                        << 2 << "" << "--trays takes exactly one test file and no --csv";
    QTest::newRow("trays as csv") << QStringList{QStringLiteral("--csv"), QStringLiteral("--trays"), QStringLiteral("a.cuf")}
                                  << 2 << "" << "--trays takes exactly one test file and no --csv";
    QTest::newRow("trays of nothing") << QStringList{QStringLiteral("--trays")} << 2 << "" << "no test file given";
    QTest::newRow("help names the tray columns") << QStringList{QStringLiteral("--help")} << 0
                                                 << "tray,row,column,across_m,along_m,volume_ml,rate_mm_per_hr,"
                                                    "low_quarter,missing\n" << "";
    QTest::newRow("help names the run-time columns") << QStringList {QStringLiteral("--help")} << 0
                                                     << "du_lq_percent,run_min_average,run_min_low_quarter,"
                                                        "extra_water_percent,read_status,date_note,"
                                                     << "";
    QTest::newRow("help among files") << QStringList{QStringLiteral("x.cuf"), QStringLiteral("--help")} << 0
                                      << "--csv" << "";
}

void EvalTest::usage()
{
    checkUsageRow();
}

QTEST_GUILESS_MAIN(EvalTest)
#include "tst_eval.moc"
