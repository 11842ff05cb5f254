// Each way a test comes in (Open, the command line, a Comparison side, a folder's history and a
// test opened from it, traywise-eval, recovery) opens each file once and evaluates each test once:
// one reading gives the record, how far it got and the evaluation together.
#include "EvalCommand.h"
#include "HistoryPage.h"
#include "MainWindowHarness.h"
#include "Evaluation.h"
#include "RecoveryFile.h"
#include "SampleTests.h"
#include "TestDataFolder.h"
#include "TestFile.h"
#include "TestFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// While it lives, every test file the reader opens is counted by name.
class CountedOpens {
public:
    // Puts a counting opener in place of the one in use and keeps the old one for the destructor.
    // The mutex and the map stand before m_previous in the class, so they are built before its
    // initialiser installs the lambda that uses them.
    CountedOpens()
        : m_previous(setTestFileOpener([this](const QString& name) -> std::unique_ptr<QIODevice> {
              const QMutexLocker lock(&m_mutex);
              // Counted when the device is asked for, before it is opened, so a file that then
              // cannot be read counts as well. The cleaned path lets two spellings of one file
              // share an entry.
              ++m_opens[QDir::cleanPath(name)];
              return std::make_unique<QFile>(name);
          }))
    {}
    ~CountedOpens() { setTestFileOpener(m_previous); }
    // The lambda holds the address of this one object, and a copy's destructor would put the old
    // opener back while the first still counts.
    CountedOpens(const CountedOpens&) = delete;
    CountedOpens& operator=(const CountedOpens&) = delete;

    // Gives a copy taken under the lock, so the caller can keep the counts after the counter is
    // gone.
    QMap<QString, int> opens() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_opens;
    }

private:
    mutable QMutex m_mutex;
    QMap<QString, int> m_opens;
    TestFileOpener m_previous;
};

// Makes a small bed of catches from ml to ml + 4: with ml 40, row 0 and column 2 give 40 + 4 = 44,
// row 1 and column 2 give 40 + 5 % 5 = 40. The nursery is the same for every test made here, so
// the block decides which tests belong to one bed.
core::CatchTest bedTest(const std::string& block, int day, double ml)
{
    core::CatchTest t = samples::bed(6, 5, [ml](int row, int column) { return ml + (row + 2 * column) % 5; });
    t.nursery = "Hill Farm";
    t.block = block;
    t.date = {2024, 5, day};
    return t;
}

// What traywise-eval printed goes nowhere; only its exit status is looked at.
int runQuietly(const QStringList& arguments)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = runEvalCommand(arguments, out, err);
    std::fclose(out);
    std::fclose(err);
    return status;
}

}  // namespace

// Both tests note the evaluation count, run one way of reading under a CountedOpens, and then
// compare the number of evaluations, the files opened and the opens of each. The first calls the
// reading functions and the command directly, the second goes through the main window.
class TestOneReading : public QObject {
    Q_OBJECT
private slots:
    // Both tests delete the recovery folder with all it holds, so the data folder has to be the
    // tests' own before either runs.
    void initTestCase() { useOwnDataFolder(); }
    void init() { QLocale::setDefault(QLocale::c()); }
    void eachFileOpenedAndEvaluatedOnce_data();
    void eachFileOpenedAndEvaluatedOnce();
    void windowsOpenAndEvaluateOnce_data();
    void windowsOpenAndEvaluateOnce();
};

void TestOneReading::eachFileOpenedAndEvaluatedOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("folder's history") << QStringLiteral("folder");
    QTest::newRow("traywise-eval FILE...") << QStringLiteral("eval");
    QTest::newRow("traywise-eval --csv FILE...") << QStringLiteral("eval csv");
    QTest::newRow("traywise-eval --history") << QStringLiteral("eval history");
    QTest::newRow("traywise-eval --trays") << QStringLiteral("eval trays");
    QTest::newRow("recovery, two copies left behind") << QStringLiteral("recovery");
}

void TestOneReading::eachFileOpenedAndEvaluatedOnce()
{
    QFETCH(QString, way);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString north = QDir::cleanPath(dir.filePath(QStringLiteral("north.cuf")));
    const QString south = QDir::cleanPath(dir.filePath(QStringLiteral("south.cuf")));
    const QString later = QDir::cleanPath(dir.filePath(QStringLiteral("south later.cuf")));
    const QString empty = QDir::cleanPath(dir.filePath(QStringLiteral("empty.cuf")));
    QVERIFY(writeTestFile(north, bedTest("North", 3, 40)));
    QVERIFY(writeTestFile(south, bedTest("South", 4, 50)));
    QVERIFY(writeTestFile(later, bedTest("South", 9, 55)));
    QVERIFY(QFile(empty).open(QIODevice::WriteOnly));   // opened, refused, not evaluated

    // The files each way should open, once each, and how many tests it should evaluate.
    QStringList files {north, south, later, empty};
    long tests = 3;
    if (way == QLatin1String("recovery")) {
        QDir(RecoveryFile::folder()).removeRecursively();
        // Two programs gone without removing their copies, as killed programs are; returns the
        // copy's file.
        QStringList seen;
        // Keeps a test, lets the object go, and finds the note that was not there before by
        // comparing the folder with the names seen. An empty path means that keeping failed or no
        // new note turned up.
        const auto leaveBehind = [&seen](const core::CatchTest& test, const QDateTime& kept) {
            {
                // The inner block destroys the object before the folder is listed, which is what
                // leaves the copy without an owner.
                RecoveryFile file;
                if (!file.keep(test, QString()))
                    return QString();
            }
            const QDir folder(RecoveryFile::folder());
            for (const QString& note : folder.entryList({QStringLiteral("*.ini")})) {
                if (seen.contains(note))
                    continue;
                seen << note;
                // Both copies are kept within moments, so their times are set apart by hand. The
                // temporary QSettings writes its change to the file when it is destroyed, at the
                // end of this statement.
                QSettings(folder.filePath(note), QSettings::IniFormat)
                    .setValue(QStringLiteral("kept"), kept.toString(Qt::ISODate));
                const QString copy = QFileInfo(note).completeBaseName() + QStringLiteral(".cuf");
                return QDir::cleanPath(folder.filePath(copy));
            }
            return QString();
        };
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(!leaveBehind(bedTest("Older", 1, 30), now.addSecs(-3600)).isEmpty());
        // Only the newer copy is read.
        files = {leaveBehind(bedTest("Newer", 2, 35), now.addSecs(-60))};
        QVERIFY(!files.first().isEmpty());
        tests = 1;
    } else if (way == QLatin1String("eval trays")) {
        files = {north};
        tests = 1;
    }

    // Only the growth from here on is compared, so writing the files and earlier rows do not
    // matter.
    const long evaluationsBefore = core::evaluationCount();
    QMap<QString, int> opens;
    {
        // A failed check returns from the test at once; the destructor still puts the old opener
        // back for the rows that follow.
        CountedOpens counted;
        if (way == QLatin1String("folder")) {
            const FolderHistory history = readFolderHistory(dir.path());
            // North is one bed, and south and south later share the block South, so three readable
            // tests make two beds; the empty file is the one unreadable.
            QCOMPARE(history.beds.size(), std::size_t(2));
            QCOMPARE(history.unreadable.size(), std::size_t(1));
        } else if (way == QLatin1String("eval")) {
            QCOMPARE(runQuietly(files), 1);   // the empty file gives no figures
        } else if (way == QLatin1String("eval csv")) {
            QCOMPARE(runQuietly(QStringList {QStringLiteral("--csv")} + files), 1);
        } else if (way == QLatin1String("eval history")) {
            QCOMPARE(runQuietly({QStringLiteral("--history"), dir.path()}), 1);
        } else if (way == QLatin1String("eval trays")) {
            QCOMPARE(runQuietly({QStringLiteral("--trays"), north}), 0);
        } else {
            const std::optional<RecoveryFile::LeftBehind> left = RecoveryFile::findLeftBehind();
            QVERIFY(left);
            QCOMPARE(left->test.block, std::string("Newer"));
            QVERIFY(left->evaluation.has_value());
        }
        opens = counted.opens();
    }
    QCOMPARE(core::evaluationCount() - evaluationsBefore, tests);
    QStringList opened = opens.keys();
    // QMap gives its keys in ascending order, so the expected list is sorted to match: a space
    // sorts before a dot, which puts south later.cuf ahead of south.cuf.
    files.sort();
    QCOMPARE(opened, files);
    for (auto it = opens.cbegin(); it != opens.cend(); ++it)
        QVERIFY2(it.value() == 1,
                 qPrintable(QStringLiteral("%1 opened %2 times").arg(it.key()).arg(it.value())));
}

void TestOneReading::windowsOpenAndEvaluateOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("files");   // files the way reads
    QTest::newRow("Open") << QStringLiteral("open") << 1;
    QTest::newRow("command line, one file") << QStringLiteral("command line") << 1;
    QTest::newRow("command line, two files") << QStringLiteral("command line two") << 2;
    QTest::newRow("Comparison side") << QStringLiteral("side") << 1;
    // Nothing is expected to be read here: the page has the tests from reading the folder, which
    // ends before the counting starts.
    QTest::newRow("History double-click") << QStringLiteral("history open") << 0;
    QTest::newRow("History Compare") << QStringLiteral("history compare") << 0;
    QTest::newRow("recovery restored") << QStringLiteral("restore") << 1;
}

void TestOneReading::windowsOpenAndEvaluateOnce()
{
    QFETCH(QString, way);
    QFETCH(int, files);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString north = QDir::cleanPath(dir.filePath(QStringLiteral("north.cuf")));
    const QString south = QDir::cleanPath(dir.filePath(QStringLiteral("south.cuf")));
    QVERIFY(writeTestFile(north, bedTest("North", 3, 40)));
    QVERIFY(writeTestFile(south, bedTest("North", 4, 50)));
    QDir(RecoveryFile::folder()).removeRecursively();
    if (way == QLatin1String("restore")) {
        RecoveryFile left;
        QVERIFY(left.keep(bedTest("Kept", 5, 45), QString()));
        // Left as a killed program leaves it: the copy stays, its lock goes with the object.
    }

    MainWindowHarness h;
    HistoryPage* page = nullptr;
    if (way.startsWith(QLatin1String("history"))) {
        // The page reads the folder first; what follows reads nothing more.
        h.w->openFromCommandLine({dir.path()});
        page = h.w->findChild<HistoryPage*>(QStringLiteral("historyPage"));
        // Waits up to 30 seconds with events running; the pointer is checked first, as the lambda
        // uses it.
        QVERIFY(page && QTest::qWaitFor([page] { return !page->isReading(); }, 30000));
        // Both files carry the block North, so they form one bed with the two tests that the
        // compare row indexes.
        QCOMPARE(page->history().beds.size(), std::size_t(1));
    }
    const long evaluationsBefore = core::evaluationCount();
    QMap<QString, int> opens;
    {
        CountedOpens counted;
        if (way == QLatin1String("open")) {
            h.dialogs.openAnswers = {north};
            h.w->OpenSBClick();
        } else if (way == QLatin1String("command line")) {
            h.w->openFromCommandLine({north});
        } else if (way == QLatin1String("command line two")) {
            h.w->openFromCommandLine({north, south});
        } else if (way == QLatin1String("side")) {
            h.dialogs.openAnswers = {south};
            h.w->LoadLeftFileBtnClick();
        } else if (way == QLatin1String("history open")) {
            emit page->openTestRequested(page->history().beds[0].tests[0]);   // as a double-click does
        } else if (way == QLatin1String("history compare")) {
            const std::vector<FolderTest>& tests = page->history().beds[0].tests;
            emit page->compareRequested(tests[0], tests[1]);
        } else {
            h.dialogs.choiceAnswers = {QStringLiteral("Restore")};
            h.w->offerRecovery();
        }
        opens = counted.opens();
    }
    QCOMPARE(h.dialogs.errors, QStringList());
    // Each test that came in was evaluated once, the two of a comparison once each.
    const long tests = way.endsWith(QLatin1String("compare")) || way.endsWith(QLatin1String("two")) ? 2 : 1;
    // The two history rows expect 0 evaluations as well as 0 files, as the page got the
    // evaluations with the reading. For the others it is one per test: two for the two files of
    // the command line, else one.
    QCOMPARE(core::evaluationCount() - evaluationsBefore, files == 0 ? 0 : tests);
    QCOMPARE(opens.size(), files);
    for (auto it = opens.cbegin(); it != opens.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1 opened %2 times").arg(it.key()).arg(it.value())));
    // The test is there to be seen.
    if (way == QLatin1String("history open") || way == QLatin1String("open") || way == QLatin1String("command line"))
        QCOMPARE(control<QLineEdit>(h.w, "BlockEdit")->text(), QStringLiteral("North"));
    if (way == QLatin1String("restore"))
        QCOMPARE(control<QLineEdit>(h.w, "BlockEdit")->text(), QStringLiteral("Kept"));
}

QTEST_MAIN(TestOneReading)
#include "tst_one_reading.moc"
