// traywise-eval --history: a folder's tests bed by bed and oldest first, files that give no test on
// standard error, and the exit status.
#include "EvalRun.h"
#include "SampleTests.h"
#include "TestFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using core::CatchTest;

namespace {

// 5 x 5 trays of 40 ml and more; `extra` on every tray tells the tests apart.
CatchTest testOf(const std::string& nursery, const std::string& block, core::DateTime date, double extra = 0)
{
    CatchTest t = samples::bed(5, 5, [extra](int row, int column) { return 40 + row * column + extra; });
    t.nursery = nursery;
    t.block = block;
    t.date = date;
    return t;
}

// The file column of each CSV row after the header.
QStringList filesOfRows(const QString& csv)
{
    QStringList files;
    const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(1))
        files << QFileInfo(line.section(QLatin1Char(','), 0, 0)).fileName();
    return files;
}

}  // namespace

class EvalHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void bedsThenDates_data();
    void bedsThenDates();
    void datesOfAnotherMachine_data();
    void datesOfAnotherMachine();
    void everyFileReadGivesStatusZero();
    void folderThatCannotBeRead();
    void usage_data();
    void usage();

private:
    void write(const QDir& dir, const QString& name, const QByteArray& bytes);
};

void EvalHistoryTest::write(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void EvalHistoryTest::bedsThenDates_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_GB") << QStringLiteral("en_GB");
    QTest::newRow("de_DE") << QStringLiteral("de_DE");
}

// Three tests of one bed and two of another, the same block name in a second nursery, written
// under the regional settings in an order that is neither their names' nor their dates'.
void EvalHistoryTest::bedsThenDates()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    write(folder, QStringLiteral("k.cuf"), testFileBytes(testOf("Hill Farm", "Block 2", {2024, 1, 3}, 1)));
    write(folder, QStringLiteral("b.cuf"),
          testFileBytes(testOf("hill farm ", "Block 1", {2024, 6, 1, 15, 0, 0}, 2)));
    write(folder, QStringLiteral("x.cuf"), testFileBytes(testOf("Hill Farm", "block 1", {2023, 12, 30}, 3)));
    write(folder, QStringLiteral("a.cuf"), testFileBytes(testOf("Hill Farm", "Block 2", {2023, 11, 9}, 4)));
    write(folder, QStringLiteral("m.cuf"), testFileBytes(testOf(" HILL FARM", "BLOCK 1", {2024, 6, 1}, 5)));
    write(folder, QStringLiteral("c.cuf"), testFileBytes(testOf("Dale Farm", "Block 2", {2025, 1, 1}, 6)));
    write(folder, QStringLiteral("broken.cuf"), QByteArray("Hill Farm\r\nBlock 1\r\nnot a date\r\n"));
    QVERIFY(folder.mkdir(QStringLiteral("2019")));
    write(QDir(folder.filePath(QStringLiteral("2019"))), QStringLiteral("old.cuf"),
          testFileBytes(testOf("Hill Farm", "Block 1", {2019, 1, 1})));

    const EvalRun run = runEval({QStringLiteral("--csv"), QStringLiteral("--history"), dir.path()}, locale);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.out.startsWith(QStringLiteral("file,nursery,block,date,trays_across,")),
             qPrintable(run.out));
    // Dale Farm before Hill Farm; Block 1 before Block 2; within a bed by date and time of day.
    QCOMPARE(filesOfRows(run.out),
             (QStringList {QStringLiteral("c.cuf"), QStringLiteral("x.cuf"), QStringLiteral("m.cuf"),
                           QStringLiteral("b.cuf"), QStringLiteral("a.cuf"), QStringLiteral("k.cuf")}));
    QVERIFY2(run.out.contains(dir.path() + QStringLiteral("/x.cuf,Hill Farm,block 1,2023-12-30,5,5,")),
             qPrintable(run.out));
    // The file that gave no test: on standard error with its reason, never as a row.
    QCOMPARE(run.err,
             dir.filePath(QStringLiteral("broken.cuf"))
                 + QStringLiteral(": line 3: \"not a date\" is not a date\n"));
    QVERIFY(!run.out.contains(QStringLiteral("broken")));

    // The same order as plain lines.
    const EvalRun plain = runEval({QStringLiteral("--history=") + dir.path()}, locale);
    QCOMPARE(plain.status, 1);
    QStringList files;
    for (const QString& line : plain.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        files << QFileInfo(line.section(QStringLiteral(" | "), 0, 0)).fileName();
    QCOMPARE(files, filesOfRows(run.out));
    QLocale::setDefault(QLocale::c());
}

void EvalHistoryTest::datesOfAnotherMachine_data()
{
    QTest::addColumn<bool>("withThirteenth");  // a file dated 4/13/2026, which reads one way only
    QTest::newRow("the folder shows month first") << true;
    QTest::newRow("the folder does not say") << false;
}

// Ten tests of one bed saved under en_US and read under de_DE: where a date of the folder shows
// the month first, every date reads so and the history is in order; otherwise each date that
// reads two ways is read as before, and every one is named.
void EvalHistoryTest::datesOfAnotherMachine()
{
    QFETCH(bool, withThirteenth);
    QList<core::DateTime> dates {{2026, 4, 2}, {2026, 8, 4}, {2026, 3, 10}, {2026, 5, 12}, {2026, 1, 7},
                                 {2026, 6, 3}, {2026, 2, 9}, {2026, 11, 5}, {2026, 7, 1}};
    if (withThirteenth)
        dates << core::DateTime {2026, 4, 13};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    for (qsizetype i = 0; i < dates.size(); ++i)
        write(folder, QStringLiteral("t%1.cuf").arg(i), testFileBytes(testOf("Nursery", "B1", dates.at(i))));
    QLocale::setDefault(QLocale::c());

    const EvalRun run =
        runEval({QStringLiteral("--csv"), QStringLiteral("--history"), dir.path()}, QStringLiteral("de_DE"));
    QCOMPARE(run.status, 0);
    const QStringList rows = run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
    QCOMPARE(rows.size(), dates.size());
    QStringList csvDates;
    for (const QString& row : rows)
        csvDates << row.section(u',', 3, 3);
    QStringList expected;
    for (const core::DateTime& d : dates) {
        const QDate date(d.year, d.month, d.day);
        // Without the 13th, the dates are read day first, as a lone file under de_DE is.
        expected << (withThirteenth ? date : QDate(d.year, d.day, d.month)).toString(Qt::ISODate);
    }
    std::sort(expected.begin(), expected.end());
    QCOMPARE(csvDates, expected);

    // One line on standard error and a note in the last column for each date that read two ways.
    const QString reason = withThirteenth
        ? QStringLiteral("month first (as the folder's other dates are written)")
        : QStringLiteral("day first (the folder's dates do not say which)");
    int noted = 0;
    for (const QString& row : rows) {
        const QString file = row.section(u',', 0, 0);
        // The note is date_note, the last of the old columns: three figures and the count of
        // missing trays (0 here) follow it.
        QVERIFY2(row.endsWith(u",0"_qs), qPrintable(row));
        const bool twoWays = row.contains(QStringLiteral(" read as "));
        if (!twoWays) {
            QVERIFY2(row.section(u',', 3, 3) == QStringLiteral("2026-04-13"), qPrintable(row));
            QVERIFY(!run.err.contains(file + QStringLiteral(": ")));
            continue;
        }
        ++noted;
        QVERIFY2(row.contains(QStringLiteral(" read as ") + row.section(u',', 3, 3) + QStringLiteral(", ")
                              + reason),
                 qPrintable(row));
        QVERIFY2(run.err.contains(file + QStringLiteral(": \"")), qPrintable(run.err));
    }
    QCOMPARE(noted, int(dates.size()) - (withThirteenth ? 1 : 0));
    QCOMPARE(int(run.err.count(u'\n')), noted);
}

void EvalHistoryTest::everyFileReadGivesStatusZero()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    write(QDir(dir.path()), QStringLiteral("one.cuf"), testFileBytes(testOf("N", "B", {2024, 1, 1})));
    CatchTest noDuration = testOf("N", "B", {2024, 2, 1});
    noDuration.runTime = 0;

    const EvalRun good = runEval({QStringLiteral("--csv"), QStringLiteral("--depth"), QStringLiteral("20"),
                              QStringLiteral("--history"), dir.path()},
                             QStringLiteral("en_GB"));
    QCOMPARE(good.err, QString());
    QCOMPARE(good.status, 0);
    QCOMPARE(filesOfRows(good.out), QStringList {QStringLiteral("one.cuf")});

    // A test that cannot be evaluated gives no row either.
    write(QDir(dir.path()), QStringLiteral("zero.cuf"), testFileBytes(noDuration));
    const EvalRun zero =
        runEval({QStringLiteral("--csv"), QStringLiteral("--history"), dir.path()}, QStringLiteral("en_GB"));
    QCOMPARE(zero.status, 1);
    QCOMPARE(filesOfRows(zero.out), QStringList {QStringLiteral("one.cuf")});
    QCOMPARE(zero.err,
             dir.filePath(QStringLiteral("zero.cuf"))
                 + QStringLiteral(": Floating point division by zero.\n"));

    // An empty folder is read, and has nothing to print.
    QTemporaryDir empty;
    const EvalRun none = runEval({QStringLiteral("--csv"), QStringLiteral("--history"), empty.path()},
                             QStringLiteral("en_GB"));
    QCOMPARE(none.status, 0);
    QCOMPARE(filesOfRows(none.out), QStringList());
}

void EvalHistoryTest::folderThatCannotBeRead()
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone"));
    const EvalRun run =
        runEval({QStringLiteral("--csv"), QStringLiteral("--history"), gone}, QStringLiteral("en_GB"));
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, gone + QStringLiteral(": no such folder\n"));
}

void EvalHistoryTest::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("history and a file")
        << QStringList {QStringLiteral("--history"), QStringLiteral("."), QStringLiteral("a.cuf")} << 2 << ""
        << "--history takes a folder and no test file or --trays";
    QTest::newRow("history and trays")
        << QStringList {QStringLiteral("--trays"), QStringLiteral("--history"), QStringLiteral(".")} << 2
        << ""
        << "--history takes a folder and no test file or --trays";
    QTest::newRow("history without a folder")
        << QStringList {QStringLiteral("--csv"), QStringLiteral("--history")} << 2 << ""
        << "--history needs a folder";
    QTest::newRow("two histories") << QStringList {QStringLiteral("--history=a"),
                                                   QStringLiteral("--history=b")}
                                   << 2 << ""
                                   << "--history takes one folder";
    QTest::newRow("help names it") << QStringList {QStringLiteral("--help")} << 0 << "--history FOLDER"
                                   << "";
}

void EvalHistoryTest::usage()
{
    checkUsageRow();
}

QTEST_GUILESS_MAIN(EvalHistoryTest)
#include "tst_eval_history.moc"
