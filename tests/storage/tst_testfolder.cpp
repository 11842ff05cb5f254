// A folder of test files read as bed histories: which files, how they are grouped and ordered,
// what becomes of a file that gives no test, and stopping part-way.
#include "SampleTests.h"
#include "TestFile.h"
#include "TestFolder.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

using core::CatchTest;

Q_DECLARE_METATYPE(std::optional<regional::DateOrder>)
Q_DECLARE_METATYPE(regional::DateOrder)

namespace {

struct Written {
    QString name;
    std::string nursery, block;
    core::DateTime date;
};

CatchTest testOf(const std::string& nursery, const std::string& block, core::DateTime date, double ml = 40)
{
    CatchTest t = samples::bed(5, 5, [ml](int row, int column) { return ml + row + column; });
    t.nursery = nursery;
    t.block = block;
    t.date = date;
    return t;
}

void writeFile(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// a.cuf, b.cuf, ...
QString fileNameOf(qsizetype i)
{
    return QString(QChar(char16_t(u'a' + i))) + QStringLiteral(".cuf");
}

QStringList namesOf(const Bed& bed)
{
    QStringList names;
    for (const FolderTest& t : bed.tests)
        names << QFileInfo(t.fileName).fileName();
    return names;
}

// The regional settings a test writes its files under, put back afterwards.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_before); }

private:
    QLocale m_before;
};

}  // namespace

class TestFolderHistory : public QObject {
    Q_OBJECT

private slots:
    void bedsByNurseryThenBlock();
    void testsInDateOrder_data();
    void testsInDateOrder();
    void datesOfAnotherMachine_data();
    void datesOfAnotherMachine();
    void onlyTestFilesOfTheFolderItself();
    void filesThatGiveNoTestAreListed();
    void unreadableByPermission();
    void folderThatCannotBeRead();
    void progressAndCancel();
};

// The same block name in two nurseries is two beds; the case of a letter and blanks around a name
// make no other bed. Beds come by nursery, then block, without regard to case.
void TestFolderHistory::bedsByNurseryThenBlock()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    const std::vector<Written> files {
        {QStringLiteral("1.cuf"), "South Farm", "Block 3", {2024, 5, 1}},
        {QStringLiteral("2.cuf"), "north farm", "block 3", {2024, 6, 1}},
        {QStringLiteral("3.cuf"), "  North Farm ", "Block 3 ", {2023, 6, 1}},
        {QStringLiteral("4.cuf"), "North Farm", "Block 10", {2024, 1, 1}},
        {QStringLiteral("5.cuf"), "north farm", "block 2", {2022, 1, 1}},
        {QStringLiteral("6.cuf"), "", "", {2021, 1, 1}},
        {QStringLiteral("7.cuf"), "NORTH FARM", "BLOCK 3", {2025, 2, 3}},
    };
    for (const Written& w : files)
        writeFile(folder, w.name, testFileBytes(testOf(w.nursery, w.block, w.date)));

    const FolderHistory history = readFolderHistory(dir.path());
    QVERIFY(!history.folderError);
    QVERIFY(!history.cancelled);
    QCOMPARE(history.fileCount, 7);
    QVERIFY(history.unreadable.empty());
    QCOMPARE(history.beds.size(), std::size_t(5));
    // Names compared as written, case-folded: "" < "north farm" < "south farm"; "block 10" < "block 2"
    // < "block 3" (text order, as a spreadsheet sorts).
    QCOMPARE(namesOf(history.beds[0]), QStringList {QStringLiteral("6.cuf")});
    QCOMPARE(namesOf(history.beds[1]), QStringList {QStringLiteral("4.cuf")});
    QCOMPARE(namesOf(history.beds[2]), QStringList {QStringLiteral("5.cuf")});
    QCOMPARE(namesOf(history.beds[3]),
             (QStringList {QStringLiteral("3.cuf"), QStringLiteral("2.cuf"), QStringLiteral("7.cuf")}));
    QCOMPARE(namesOf(history.beds[4]), QStringList {QStringLiteral("1.cuf")});
    // A bed is named as its latest test writes it, without the blanks around.
    QCOMPARE(history.beds[3].nursery, QStringLiteral("NORTH FARM"));
    QCOMPARE(history.beds[3].block, QStringLiteral("BLOCK 3"));
    QCOMPARE(bedName(history.beds[0]), QStringLiteral("(no nursery) \u2013 (no block)"));
    QCOMPARE(bedName(history.beds[4]), QStringLiteral("South Farm \u2013 Block 3"));

    QVERIFY(sameBed(testOf(" Nursery ", "b1", {}), testOf("nursery", " B1", {})));
    QVERIFY(!sameBed(testOf("North Farm", "Block 3", {}), testOf("South Farm", "Block 3", {})));
    QVERIFY(!sameBed(testOf("North Farm", "Block 3", {}), testOf("North Farm", "Block 30", {})));
}

void TestFolderHistory::testsInDateOrder_data()
{
    QTest::addColumn<QString>("locale");  // empty: the regional settings of the run
    QTest::addColumn<QList<core::DateTime>>("dates");  // of files a.cuf, b.cuf, ... in that order
    QTest::addColumn<QStringList>("expected");

    const QList<core::DateTime> yearEnd {{2024, 1, 5}, {2023, 12, 31}, {2023, 12, 30}, {2024, 1, 1}};
    const QStringList yearEndOrder {QStringLiteral("c.cuf"), QStringLiteral("b.cuf"), QStringLiteral("d.cuf"),
                                    QStringLiteral("a.cuf")};
    QTest::newRow("across a year boundary") << QString() << yearEnd << yearEndOrder;
    // Day first with points: as text, "05.01.2024" would come before "30.12.2023".
    QTest::newRow("across a year boundary, de_DE") << QStringLiteral("de_DE") << yearEnd << yearEndOrder;
    QTest::newRow("across a year boundary, en_US") << QStringLiteral("en_US") << yearEnd << yearEndOrder;
    const QList<core::DateTime> timesOfDay {{2024, 5, 1, 14, 0, 0}, {2024, 5, 1}, {2024, 5, 1, 9, 30, 0},
                                            {2024, 4, 30, 23, 59, 0}};
    const QStringList timesOfDayOrder {QStringLiteral("d.cuf"), QStringLiteral("b.cuf"), QStringLiteral("c.cuf"),
                                       QStringLiteral("a.cuf")};
    QTest::newRow("a time of day") << QString() << timesOfDay << timesOfDayOrder;
    QTest::newRow("a time of day, de_DE") << QStringLiteral("de_DE") << timesOfDay << timesOfDayOrder;
    QTest::newRow("same day and time, by file name")
        << QString() << QList<core::DateTime> {{2024, 5, 1}, {2020, 1, 1}, {2024, 5, 1}}
        << QStringList {QStringLiteral("b.cuf"), QStringLiteral("a.cuf"), QStringLiteral("c.cuf")};
}

// Written and read under the same regional settings, as the grower's own files are.
void TestFolderHistory::testsInDateOrder()
{
    QFETCH(QString, locale);
    QFETCH(QList<core::DateTime>, dates);
    QFETCH(QStringList, expected);
    const DefaultLocale settings(locale.isEmpty() ? QLocale() : QLocale(locale));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (qsizetype i = 0; i < dates.size(); ++i)
        writeFile(QDir(dir.path()), fileNameOf(i), testFileBytes(testOf("Nursery", "B1", dates.at(i))));

    const FolderHistory history = readFolderHistory(dir.path());
    QVERIFY(history.unreadable.empty());
    QCOMPARE(history.beds.size(), std::size_t(1));
    QCOMPARE(namesOf(history.beds[0]), expected);
    for (const FolderTest& t : history.beds[0].tests)
        QCOMPARE(t.test.date, dates.at(QFileInfo(t.fileName).fileName().front().unicode() - u'a'));
}

void TestFolderHistory::datesOfAnotherMachine_data()
{
    QTest::addColumn<QString>("writer");  // the regional settings the files were saved under
    QTest::addColumn<QString>("reader");  // those of the machine that reads the folder
    QTest::addColumn<QList<core::DateTime>>("dates");  // of files a.cuf, b.cuf, ...
    // The order of day and month the folder shows by itself; none: it leaves the dates open.
    QTest::addColumn<std::optional<regional::DateOrder>>("shown");
    QTest::addColumn<regional::DateOrder>("written");  // the order the writer puts them in

    // Ten tests of one bed: 4/2, 8/4, 3/10 and 5/12 read day first would be 4 February,
    // 8 April, 3 October and 5 December, and out of order.
    const QList<core::DateTime> spring {{2026, 4, 2}, {2026, 8, 4}, {2026, 3, 10}, {2026, 5, 12},
                                        {2026, 1, 7}, {2026, 6, 3}, {2026, 2, 9},  {2026, 11, 5},
                                        {2026, 7, 1}, {2026, 4, 13}};
    const auto monthFirst = std::optional(regional::DateOrder::MonthFirst);
    const auto dayFirst = std::optional(regional::DateOrder::DayFirst);
    const std::optional<regional::DateOrder> open;
    QTest::newRow("en_US files read under de_DE, 4/13 says month first")
        << QStringLiteral("en_US") << QStringLiteral("de_DE") << spring << monthFirst
        << regional::DateOrder::MonthFirst;
    QTest::newRow("en_GB files read under en_US, 13/04 says day first")
        << QStringLiteral("en_GB") << QStringLiteral("en_US") << spring << dayFirst
        << regional::DateOrder::DayFirst;
    QList<core::DateTime> undecided = spring;
    undecided.removeLast();
    QTest::newRow("en_US files read under de_DE, no day above 12")
        << QStringLiteral("en_US") << QStringLiteral("de_DE") << undecided << open
        << regional::DateOrder::MonthFirst;
}

// Files saved on one machine and read on another whose regional settings put day and month the
// other way round: the folder's dates that read one way only settle the others.
void TestFolderHistory::datesOfAnotherMachine()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    QFETCH(QList<core::DateTime>, dates);
    QFETCH(std::optional<regional::DateOrder>, shown);
    QFETCH(regional::DateOrder, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        const DefaultLocale settings {QLocale(writer)};
        for (qsizetype i = 0; i < dates.size(); ++i)
            writeFile(QDir(dir.path()), fileNameOf(i), testFileBytes(testOf("Nursery", "B1", dates.at(i))));
    }
    QList<core::DateTime> sorted = dates;
    std::sort(sorted.begin(), sorted.end(), [](const core::DateTime& a, const core::DateTime& b) {
        return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
    });

    const DefaultLocale settings {QLocale(reader)};
    FolderHistory history = readFolderHistory(dir.path());
    QVERIFY(history.unreadable.empty());
    QCOMPARE(history.dateOrder, shown);
    QCOMPARE(history.hasOpenDates(), !shown);
    if (!shown) {
        // The grower's answer for the folder settles every open date at once.
        history = settleDates(std::move(history), written);
        QVERIFY(!history.hasOpenDates());
    }
    QCOMPARE(history.beds.size(), std::size_t(1));
    QList<core::DateTime> read;
    int settled = 0;
    for (const FolderTest& t : history.beds[0].tests) {
        read << t.test.date;
        QVERIFY(!t.ambiguousDate);
        if (t.settledDate) {
            ++settled;
            QCOMPARE(t.settledDate->taken, t.test.date);
            QCOMPARE(t.settledDate->takenOrder, written);
        }
    }
    QCOMPARE(read, sorted);
    // Every date whose day is 12 or less read two ways and was settled; the 13th was read one way.
    int twoWays = 0;
    for (const core::DateTime& d : dates)
        twoWays += d.day <= 12 && d.day != d.month;
    QCOMPARE(settled, twoWays);
}

// Test files of any case of the extension; nothing from subfolders or other files.
void TestFolderHistory::onlyTestFilesOfTheFolderItself()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir folder(dir.path());
    const QByteArray bytes = testFileBytes(testOf("N", "B", {2024, 1, 1}));
    writeFile(folder, QStringLiteral("one.cuf"), bytes);
    writeFile(folder, QStringLiteral("TWO.CUF"), bytes);
    writeFile(folder, QStringLiteral("notes.txt"), bytes);
    writeFile(folder, QStringLiteral("one.cuf.bak"), bytes);
    QVERIFY(folder.mkdir(QStringLiteral("old")));
    writeFile(QDir(folder.filePath(QStringLiteral("old"))), QStringLiteral("three.cuf"), bytes);
    QVERIFY(folder.mkdir(QStringLiteral("dir.cuf")));

    QCOMPARE(testFilesIn(dir.path()), (QStringList {QStringLiteral("TWO.CUF"), QStringLiteral("one.cuf")}));
    const FolderHistory history = readFolderHistory(dir.path());
    QCOMPARE(history.fileCount, 2);
    QCOMPARE(history.beds.size(), std::size_t(1));
    QCOMPARE(history.beds[0].tests.size(), std::size_t(2));
    QCOMPARE(history.beds[0].tests[0].fileName, folder.filePath(QStringLiteral("TWO.CUF")));
}

// A file whose reading stops, or whose test cannot be evaluated, is listed with the reason; the
// others are read all the same. Half a test never joins a bed.
void TestFolderHistory::filesThatGiveNoTestAreListed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    writeFile(folder, QStringLiteral("good.cuf"), testFileBytes(testOf("N", "B", {2024, 1, 1})));
    const QByteArray whole = testFileBytes(testOf("N", "B", {2024, 2, 1}));
    writeFile(folder, QStringLiteral("cut.cuf"), whole.left(whole.indexOf("\r\n", 100)));
    QByteArray badDate = whole;
    badDate.replace(badDate.indexOf("\r\n", badDate.indexOf("\r\n") + 2) + 2, 0, "x");
    writeFile(folder, QStringLiteral("date.cuf"), badDate);
    CatchTest noDiameter = testOf("N", "B", {2024, 3, 1});
    noDiameter.diameter = 0;
    writeFile(folder, QStringLiteral("zero.cuf"), testFileBytes(noDiameter));
    writeFile(folder, QStringLiteral("empty.cuf"), QByteArray());

    const FolderHistory history = readFolderHistory(dir.path());
    QCOMPARE(history.fileCount, 5);
    QCOMPARE(history.beds.size(), std::size_t(1));
    QCOMPARE(namesOf(history.beds[0]), QStringList {QStringLiteral("good.cuf")});
    QCOMPARE(history.unreadable.size(), std::size_t(4));
    QStringList listed;
    for (const UnreadableFile& file : history.unreadable)
        listed << QFileInfo(file.fileName).fileName() + QStringLiteral(": ") + unreadableReason(file.error);
    QCOMPARE(listed.size(), 4);
    QVERIFY2(listed[0].startsWith(QStringLiteral("cut.cuf: line ")), qPrintable(listed[0]));
    QVERIFY2(listed[1].startsWith(QStringLiteral("date.cuf: line 3: ")), qPrintable(listed[1]));
    // An empty file has a blank nursery and block; its date line is missing.
    QVERIFY2(listed[2].startsWith(QStringLiteral("empty.cuf: line 3: ")), qPrintable(listed[2]));
    QCOMPARE(listed[3], QStringLiteral("zero.cuf: Floating point division by zero"));
    QCOMPARE(history.unreadable[3].error.code, core::ErrorCode::DivisionByZero);
}

void TestFolderHistory::unreadableByPermission()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    writeFile(folder, QStringLiteral("closed.cuf"), testFileBytes(testOf("N", "B", {2024, 1, 1})));
    QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("closed.cuf")), QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                      | QFile::WriteOwner));
    FolderHistory history;
    {
        const Unprivileged user;
        if (!user.effective() || !user.reaches(dir.path()))
            QSKIP("cannot take an ordinary user's rights here");
        history = readFolderHistory(dir.path());
    }
    QCOMPARE(history.fileCount, 1);
    QVERIFY(history.beds.empty());
    QCOMPARE(history.unreadable.size(), std::size_t(1));
    QCOMPARE(history.unreadable[0].error.code, core::ErrorCode::CannotOpen);
}

void TestFolderHistory::folderThatCannotBeRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FolderHistory missing = readFolderHistory(dir.filePath(QStringLiteral("gone")));
    QVERIFY(missing.folderError);
    QCOMPARE(missing.folderError->message, std::string("no such folder"));

    writeFile(QDir(dir.path()), QStringLiteral("a.cuf"), testFileBytes(testOf("N", "B", {2024, 1, 1})));
    const FolderHistory file = readFolderHistory(dir.filePath(QStringLiteral("a.cuf")));
    QVERIFY(file.folderError);
    QCOMPARE(file.folderError->message, std::string("it is not a folder"));

    const FolderHistory empty = readFolderHistory(QTemporaryDir().path());
    QVERIFY(!empty.folderError);
    QCOMPARE(empty.fileCount, 0);
    QVERIFY(empty.beds.empty());
}

// Progress after every file; answering no stops the reading and leaves nothing half-read behind.
void TestFolderHistory::progressAndCancel()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int i = 0; i < 5; ++i)
        writeFile(QDir(dir.path()), QStringLiteral("%1.cuf").arg(i),
                  testFileBytes(testOf("N", "B", {2024, 1, 1 + i})));
    writeFile(QDir(dir.path()), QStringLiteral("bad.cuf"), QByteArray("N\r\n"));

    QList<QPair<int, int>> calls;
    const FolderHistory whole = readFolderHistory(dir.path(), [&calls](int read, int count) {
        calls << qMakePair(read, count);
        return true;
    });
    QCOMPARE(calls.size(), 7);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(calls[i], qMakePair(i, 6));
    QCOMPARE(whole.beds[0].tests.size(), std::size_t(5));

    int asked = 0;
    const FolderHistory stopped = readFolderHistory(dir.path(), [&asked](int read, int) {
        ++asked;
        return read < 3;
    });
    QCOMPARE(asked, 4);
    QVERIFY(stopped.cancelled);
    QCOMPARE(stopped.fileCount, 6);
    QVERIFY(stopped.beds.empty());
    QVERIFY(stopped.unreadable.empty());
}

QTEST_GUILESS_MAIN(TestFolderHistory)
#include "tst_testfolder.moc"
