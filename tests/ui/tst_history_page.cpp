// The History page through the real main window: a folder's tests bed by bed, the folder it reads,
// opening and comparing from its table, and a folder of 500 tests read while the window keeps
// answering, cancelled, or left behind by a window that closes.
#include "BedTimeLine.h"
#include "Charts.h"
#include "ComparisonPage.h"
#include "Controls.h"
#include "Evaluation.h"
#include "HistoryPage.h"
#include "MainWindowHarness.h"
#include "PdfTools.h"
#include "ProgramSettings.h"
#include "RegionalForms.h"
#include "RunTime.h"
#include "SampleTests.h"
#include "TestFile.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDateTimeAxis>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QValueAxis>
#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// 8 x 6 trays 1 m apart; `volume` gives each tray's millilitres.
template <class Volume>
core::CatchTest bedTest(const std::string& nursery, const std::string& block, core::DateTime date,
                        Volume volume)
{
    core::CatchTest t = samples::bed(8, 6, volume);
    t.nursery = nursery;
    t.block = block;
    t.date = date;
    return t;
}

core::CatchTest plainTest(const std::string& nursery, const std::string& block, core::DateTime date,
                          double ml = 50)
{
    return bedTest(nursery, block, date,
                   [ml](int row, int column) { return ml + (row * 3 + column * 5) % 4; });
}

// Reading slowed down as a busy network share would be, counting the files it opens; while it
// lives, every test file is read through it.
class SlowReading {
public:
    explicit SlowReading(int millisecondsPerFile)
        : m_previous(
            setTestFileOpener([this, millisecondsPerFile](const QString& name) -> std::unique_ptr<QIODevice> {
                ++opened;
                if (QThread::currentThread() == QCoreApplication::instance()->thread())
                    ++openedOnWindowThread;
                QThread::msleep(static_cast<unsigned long>(millisecondsPerFile));
                return std::make_unique<QFile>(name);
            }))
    {}
    ~SlowReading() { setTestFileOpener(m_previous); }
    SlowReading(const SlowReading&) = delete;
    SlowReading& operator=(const SlowReading&) = delete;

    std::atomic<int> opened {0};
    std::atomic<int> openedOnWindowThread {0};

private:
    TestFileOpener m_previous;
};

// How the event loop turned while `running` held: a 5 ms timer's ticks, and the longest time
// between two of them.
struct LoopTurns {
    int ticks = 0;
    qint64 longestStall = 0;
};

template <class Running> LoopTurns watchEventLoop(Running running, int timeoutMs)
{
    QElapsedTimer since;
    since.start();
    LoopTurns turns;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        ++turns.ticks;
        turns.longestStall = std::max(turns.longestStall, since.restart());
    });
    tick.start();
    (void)QTest::qWaitFor([&] { return !running(); }, timeoutMs);
    turns.longestStall = std::max(turns.longestStall, since.elapsed());
    return turns;
}

// Types into the Normal page's target depth field as a grower does: everything in it replaced.
void typeDepth(TMainWin* w, const QString& text)
{
    auto* depth = control<SpinEdit>(w, "TargetDepthSE");
    depth->setFocus();
    depth->selectAll();
    QTest::keyClicks(depth, text);
}

// Threads of this process that go by the name (Linux).
int threadsNamed(const QByteArray& name)
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            ++count;
    }
    return count;
}

}  // namespace

class TestHistoryPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void folderFromTheCommandLineShowsEachBedInDateOrder();
    void datesOfAnotherMachine_data();
    void datesOfAnotherMachine();
    void answerWhenOpeningStandsForTheFileAndItsFolder();
    void openFileFolderIsTheDefault();
    void openFolderCommand();
    void targetDepthFollowsTheNormalPage();
    void doubleClickOpensOnTheNormalPage();
    void compareFillsBothSidesAndShowsTheChange();
    void changeViewPrintsWithPrintScreen();
    void eventLoopKeepsTurningWhile500FilesAreRead();
    void cancelStopsTheReading();
    void closingTheWindowMidReadEndsTheReading();

private:
    // Three tests of Block 3 and two of Block 7, written in a file order that is not their date
    // order, a file that cannot be read, and a test of another nursery's Block 3.
    QString writeSamples();
    void write(const QString& name, const core::CatchTest& test);
    HistoryPage* waitForHistory(MainWindowHarness& h);
    static QStringList column(const QTableView* table, int column);

    std::unique_ptr<QTemporaryDir> m_dir;
    QTemporaryDir m_settings;
};

void TestHistoryPage::initTestCase()
{
    // The program's settings, in a folder of the test's own.
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void TestHistoryPage::init()
{
    QLocale::setDefault(QLocale::c());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestHistoryPage::cleanup()
{
    QFile::remove(settings::fileName());
}

void TestHistoryPage::write(const QString& name, const core::CatchTest& test)
{
    QVERIFY(writeTestFile(m_dir->filePath(name), test));
}

QString TestHistoryPage::writeSamples()
{
    // Block 3: a dry left edge before the repair, a drier top right corner after it.
    write(QStringLiteral("q7.cuf"),
          bedTest("Greenfield Nursery", "Block 3", {2023, 11, 2},
                  [](int, int column) { return column < 2 ? 30.0 : 50.0; }));
    write(QStringLiteral("a2.cuf"),
          bedTest("greenfield nursery ", " BLOCK 3", {2024, 3, 15},
                  [](int row, int column) { return row < 2 && column >= 6 ? 35.0 : 50.0; }));
    write(QStringLiteral("m9.cuf"), plainTest("Greenfield Nursery", "Block 3", {2024, 9, 20, 14, 30, 0}, 52));
    write(QStringLiteral("z1.cuf"), plainTest("Greenfield Nursery", "Block 7", {2024, 1, 10}, 45));
    write(QStringLiteral("c4.cuf"), plainTest("Greenfield Nursery", "Block 7", {2023, 12, 28}, 44));
    write(QStringLiteral("h5.cuf"), plainTest("Hillside", "Block 3", {2022, 5, 5}, 60));
    QFile broken(m_dir->filePath(QStringLiteral("broken.cuf")));
    if (broken.open(QIODevice::WriteOnly))
        broken.write("Greenfield Nursery\r\nBlock 3\r\nnot a date\r\n");
    return m_dir->path();
}

HistoryPage* TestHistoryPage::waitForHistory(MainWindowHarness& h)
{
    auto* page = h.w->findChild<HistoryPage*>(QStringLiteral("historyPage"));
    if (!page || !QTest::qWaitFor([page] { return !page->isReading(); }, 30000))
        return nullptr;
    return page;
}

QStringList TestHistoryPage::column(const QTableView* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

void TestHistoryPage::folderFromTheCommandLineShowsEachBedInDateOrder()
{
    const QString folder = writeSamples();
    MainWindowHarness h;
    h.w->openFromCommandLine({folder});
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->currentWidget(),
             control<QWidget>(h.w, "HistoryTabSheet"));
    HistoryPage* page = waitForHistory(h);
    QVERIFY(page);
    // Its own page, so the file commands are off as on the Comparison page.
    QVERIFY(!control<QAction>(h.w, "Open1")->isEnabled());
    QVERIFY(control<QAction>(h.w, "OpenFolder1")->isEnabled());

    auto* beds = control<QComboBox>(page, "BedCB");
    QCOMPARE(beds->count(), 3);
    QCOMPARE(beds->itemText(0), QStringLiteral("Greenfield Nursery \u2013 Block 3 (3 tests)"));
    QCOMPARE(beds->itemText(1), QStringLiteral("Greenfield Nursery \u2013 Block 7 (2 tests)"));
    QCOMPARE(beds->itemText(2), QStringLiteral("Hillside \u2013 Block 3 (1 test)"));
    QCOMPARE(beds->currentIndex(), 0);

    auto* table = control<QTableView>(page, "HistoryGrid");
    QCOMPARE(column(table, 0),
             (QStringList {QStringLiteral("2 Nov 2023"), QStringLiteral("15 Mar 2024"),
                           QStringLiteral("20 Sep 2024 14:30:00")}));
    QCOMPARE(column(table, 1),
             (QStringList {QStringLiteral("q7.cuf"), QStringLiteral("a2.cuf"), QStringLiteral("m9.cuf")}));
    QCOMPARE(column(table, 2), QStringList(3, QStringLiteral("8 x 6")));
    // The figures as the results panel shows them: the first test's left two columns caught 30 ml.
    const core::Evaluation first =
        core::evaluate(readTestRecord(m_dir->filePath(QStringLiteral("q7.cuf"))).test).value();
    const core::IndicatorTexts texts = core::indicatorTexts(first.uniformity, ".");
    QCOMPARE(table->model()->index(0, 3).data().toString(), QString::fromStdString(texts.mar));
    QCOMPARE(table->model()->index(0, 4).data().toString(), QString::fromStdString(texts.cu));
    QCOMPARE(table->model()->index(0, 5).data().toString(), QString::fromStdString(texts.duLq));
    QCOMPARE(table->model()->index(0, 6).data().toString(), QString::fromStdString(texts.scMin));
    QCOMPARE(table->model()->index(0, 7).data().toString(), QString::fromStdString(texts.sc5));
    QCOMPARE(table->model()->headerData(8, Qt::Horizontal).toString(),
             QStringLiteral("Min. for 10 mm, driest quarter"));
    QCOMPARE(table->model()->index(0, 8).data().toString(),
             QString::number(*core::runTimes(first.uniformity, 10).minutesLowQuarter));
    // The first test reckoned by hand: 12 trays at 30 ml and 36 at 50, a mean of 45 ml. The
    // driest half, 24 trays, holds 12 x 30 + 12 x 50 = 960 ml, 40 a tray: DUlh 88.9 %. Squares
    // 12 x 15^2 + 36 x 5^2 = 3600, / 47 = 76.6, sd 8.75 ml: CV 19.4 %. MAR 45 x 0.165213 =
    // 7.43 mm/hr: 81 minutes for 10 mm, in which a 30 ml tray gets 6.7 mm and a 50 ml one 11.2:
    // the 12 trays of 30 ml, 25 % of the bed, are under target.
    QCOMPARE(table->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Bed under 10 mm %"));
    QCOMPARE(table->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("DUlh %"));
    QCOMPARE(table->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("CV %"));
    QCOMPARE(table->model()->index(0, 9).data().toString(), QStringLiteral("25"));
    QCOMPARE(table->model()->index(0, 10).data().toString(), QStringLiteral("88.9"));
    QCOMPARE(table->model()->index(0, 11).data().toString(), QStringLiteral("19.4"));
    QVERIFY(table->model()->index(0, 9).data(Qt::ToolTipRole).toString().isEmpty());

    // The time line: a point per test at its date, CU and DUlq on the per cent axis, MAR on its own.
    auto* chart = control<BedTimeLine>(page, "HistoryChart");
    QCOMPARE(chart->cuSeries()->count(), 3);
    QCOMPARE(chart->cuSeries()->at(0).y(), first.uniformity.cu);
    QCOMPARE(chart->duLqSeries()->at(0).y(), first.uniformity.duLq);
    QCOMPARE(chart->marSeries()->at(0).y(), first.uniformity.mar);
    QVERIFY(chart->cuSeries()->at(0).x() < chart->cuSeries()->at(1).x());
    QVERIFY(chart->cuSeries()->at(1).x() < chart->cuSeries()->at(2).x());
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(chart->cuSeries()->at(2).x())),
             QDateTime(QDate(2024, 9, 20), QTime(14, 30)));
    QVERIFY(chart->marSeries()->attachedAxes().contains(static_cast<QAbstractAxis*>(chart->rateAxis())));
    QVERIFY(chart->cuSeries()->attachedAxes().contains(static_cast<QAbstractAxis*>(chart->percentAxis())));
    QVERIFY(chart->timeAxis()->min() < QDateTime(QDate(2023, 11, 2), QTime(0, 0)));
    QVERIFY(chart->timeAxis()->max() > QDateTime(QDate(2024, 9, 20), QTime(14, 30)));

    // The file that gave no test is listed with its reason.
    auto* unreadable = control<QListWidget>(page, "UnreadableLB");
    QVERIFY(unreadable->isVisibleTo(page));
    QCOMPARE(unreadable->count(), 1);
    QCOMPARE(unreadable->item(0)->text(), QStringLiteral("broken.cuf: line 3: \"not a date\" is not a date"));
    QVERIFY2(control<QLabel>(page, "SummaryLab")->text().startsWith(QStringLiteral("6 tests of 3 beds in ")),
             qPrintable(control<QLabel>(page, "SummaryLab")->text()));

    beds->setCurrentIndex(1);
    QCOMPARE(column(table, 1), (QStringList {QStringLiteral("c4.cuf"), QStringLiteral("z1.cuf")}));
    QCOMPARE(chart->cuSeries()->count(), 2);
}

void TestHistoryPage::datesOfAnotherMachine_data()
{
    QTest::addColumn<bool>("withThirteenth");  // a file dated 4/13/2026: the folder shows month first
    QTest::addColumn<QString>("answer");  // the grower's answer when asked; empty: Escape
    QTest::newRow("the folder shows month first") << true << QString();
    QTest::newRow("the grower says month first") << false << QStringLiteral("Month first");
    QTest::newRow("the grower leaves them marked") << false << QString();
}

// Ten tests of one bed saved under en_US, read under de_DE: in date order without a question when
// the folder shows the order, after one question for the whole folder when it does not.
void TestHistoryPage::datesOfAnotherMachine()
{
    QFETCH(bool, withThirteenth);
    QFETCH(QString, answer);
    QList<core::DateTime> dates {{2026, 4, 2}, {2026, 8, 4}, {2026, 3, 10}, {2026, 5, 12}, {2026, 1, 7},
                                 {2026, 6, 3}, {2026, 2, 9}, {2026, 11, 5}, {2026, 7, 1}};
    if (withThirteenth)
        dates << core::DateTime {2026, 4, 13};
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    for (qsizetype i = 0; i < dates.size(); ++i)
        write(QStringLiteral("t%1.cuf").arg(i), plainTest("Greenfield Nursery", "Block 3", dates.at(i)));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));

    MainWindowHarness h;
    if (!answer.isEmpty())
        h.dialogs.choiceAnswers.push_back(answer);
    h.w->openFromCommandLine({m_dir->path()});
    HistoryPage* page = waitForHistory(h);
    QVERIFY(page);
    const bool asked = !withThirteenth;
    QCOMPARE(int(h.dialogs.asked.filter(QStringLiteral("choice: ")).size()), asked ? 1 : 0);
    if (asked) {
        // One of the folder's date lines as an example, with both its readings.
        const QString question = h.dialogs.asked.constLast();
        QVERIFY2(
            question.contains(QRegularExpression(QStringLiteral("\"\\d+/\\d+/2026\" is .* with the month "
                                                                "first, .* with the day first"))),
            qPrintable(question));
        QCOMPARE(h.dialogs.choiceButtons.constLast(),
                 (QStringList {QStringLiteral("Month first"), QStringLiteral("Day first"),
                               QStringLiteral("Leave them marked")}));
    }

    auto* table = control<QTableView>(page, "HistoryGrid");
    const bool settled = withThirteenth || !answer.isEmpty();
    QStringList expected;
    if (settled) {
        QList<core::DateTime> sorted = dates;
        std::sort(sorted.begin(), sorted.end(), [](const core::DateTime& a, const core::DateTime& b) {
            return QDate(a.year, a.month, a.day) < QDate(b.year, b.month, b.day);
        });
        for (const core::DateTime& d : sorted)
            expected << QLocale().toString(QDate(d.year, d.month, d.day), regional::shortDateFormat());
        QCOMPARE(column(table, 0), expected);
    } else {
        // Left open: each date as this machine reads it, marked.
        QCOMPARE(column(table, 0).filter(QStringLiteral(" (?)")).size(), dates.size());
    }
    // The time line runs forward: no false dip from a date read the wrong way round.
    auto* chart = control<BedTimeLine>(page, "HistoryChart");
    QCOMPARE(chart->cuSeries()->count(), int(dates.size()));
    for (int i = 1; i < chart->cuSeries()->count(); ++i)
        QVERIFY(chart->cuSeries()->at(i - 1).x() < chart->cuSeries()->at(i).x());
    if (settled) {
        const core::DateTime& first = *std::min_element(dates.begin(), dates.end(), [](auto& a, auto& b) {
            return QDate(a.year, a.month, a.day) < QDate(b.year, b.month, b.day);
        });
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(chart->cuSeries()->at(0).x())).date(),
                 QDate(first.year, first.month, first.day));
    }

    if (const QByteArray folder = qgetenv("TRAYWISE_PICTURES"); !folder.isEmpty())
        page->grab().save(QDir(QString::fromLocal8Bit(folder))
                              .filePath(QStringLiteral("history-%1.png")
                                            .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'))));

    // Read again: the folder's answer stands, nobody is asked twice.
    page->ReloadBtnClick();
    QVERIFY(waitForHistory(h));
    QCOMPARE(int(h.dialogs.asked.filter(QStringLiteral("choice: ")).size()), asked ? 1 : 0);
    if (settled)
        QCOMPARE(column(table, 0), expected);
    QLocale::setDefault(QLocale::c());
}

// "2 April" said when opening one en_US file under de_DE: that file is not asked about again, and
// its folder reads in the same order, without a question and without "(?)".
void TestHistoryPage::answerWhenOpeningStandsForTheFileAndItsFolder()
{
    const QList<core::DateTime> dates {{2026, 4, 2}, {2026, 8, 4}, {2026, 3, 10}, {2026, 5, 12}};
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    for (qsizetype i = 0; i < dates.size(); ++i)
        write(QStringLiteral("t%1.cuf").arg(i), plainTest("Greenfield Nursery", "Block 3", dates.at(i)));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QString first = m_dir->filePath(QStringLiteral("t0.cuf"));
    const QString april = QLocale().toString(QDate(2026, 4, 2), QLocale::LongFormat);

    MainWindowHarness h;
    h.dialogs.choiceAnswers = {april};
    QVERIFY(h.w->LoadFile(first));
    QCOMPARE(h.w->currentTest().date, (core::DateTime{2026, 4, 2}));
    QCOMPARE(int(h.dialogs.asked.filter(QStringLiteral("choice: ")).size()), 1);
    QVERIFY(h.w->LoadFile(first));   // asked once for the file
    QCOMPARE(h.w->currentTest().date, (core::DateTime{2026, 4, 2}));
    QCOMPARE(int(h.dialogs.asked.filter(QStringLiteral("choice: ")).size()), 1);

    h.w->openFromCommandLine({m_dir->path()});
    HistoryPage* page = waitForHistory(h);
    QVERIFY(page);
    QCOMPARE(int(h.dialogs.asked.filter(QStringLiteral("choice: ")).size()), 1);   // no folder question
    const QStringList shown = column(control<QTableView>(page, "HistoryGrid"), 0);
    QCOMPARE(shown.filter(QStringLiteral("(?)")).size(), 0);
    QStringList expected;
    for (const QDate& d : {QDate(2026, 3, 10), QDate(2026, 4, 2), QDate(2026, 5, 12), QDate(2026, 8, 4)})
        expected << QLocale().toString(d, regional::shortDateFormat());
    QCOMPARE(shown, expected);
    QLocale::setDefault(QLocale::c());
}

void TestHistoryPage::openFileFolderIsTheDefault()
{
    writeSamples();
    MainWindowHarness h;
    h.w->openFromCommandLine({m_dir->filePath(QStringLiteral("z1.cuf"))});
    QCOMPARE(h.w->OpenedFileName(), m_dir->filePath(QStringLiteral("z1.cuf")));
    QVERIFY(!h.w->findChild<HistoryPage*>(QStringLiteral("historyPage")));  // built when first needed

    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "HistoryTabSheet"));
    HistoryPage* page = waitForHistory(h);
    QVERIFY(page);
    QCOMPARE(page->folder(), m_dir->path());
    // The open test's bed is the one shown.
    QCOMPARE(control<QComboBox>(page, "BedCB")->currentIndex(), 1);
    QVERIFY(h.dialogs.asked.isEmpty());

    // Turning to it again reads nothing anew; Reload does.
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "FrontTabSheet"));
    write(QStringLiteral("new.cuf"), plainTest("Greenfield Nursery", "Block 7", {2025, 1, 1}));
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "HistoryTabSheet"));
    QVERIFY(!page->isReading());
    QCOMPARE(control<QTableView>(page, "HistoryGrid")->model()->rowCount(), 2);
    control<QPushButton>(page, "ReloadBtn")->click();
    QVERIFY(waitForHistory(h));
    QCOMPARE(control<QComboBox>(page, "BedCB")->currentIndex(), 1);  // the bed shown before stays
    QCOMPARE(control<QTableView>(page, "HistoryGrid")->model()->rowCount(), 3);
}

void TestHistoryPage::openFolderCommand()
{
    const QString folder = writeSamples();
    MainWindowHarness h;
    // Cancelled: nothing is read and the page stays where it was.
    control<QAction>(h.w, "OpenFolder1")->trigger();
    QCOMPARE(h.dialogs.asked, QStringList {QStringLiteral("folder: Open Folder as History")});
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->currentWidget(),
             control<QWidget>(h.w, "FrontTabSheet"));

    h.dialogs.folderAnswers.push_back(folder);
    control<QAction>(h.w, "OpenFolder1")->trigger();
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->currentWidget(),
             control<QWidget>(h.w, "HistoryTabSheet"));
    HistoryPage* page = waitForHistory(h);
    QVERIFY(page);
    QCOMPARE(page->folder(), folder);
    QCOMPARE(control<QComboBox>(page, "BedCB")->count(), 3);

    // The page's own button asks the same question, starting in the folder shown.
    h.dialogs.folderAnswers.push_back(QString());
    control<QPushButton>(page, "ChooseFolderBtn")->click();
    QCOMPARE(h.dialogs.folderStarts.last(), folder);
}

// The minutes column is for the depth the grower set on the Normal page, in this run and the next.
void TestHistoryPage::targetDepthFollowsTheNormalPage()
{
    writeSamples();
    const core::Evaluation first =
        core::evaluate(readTestRecord(m_dir->filePath(QStringLiteral("q7.cuf"))).test).value();
    const auto minutesAt = [&first](int depth) {
        return QString::number(*core::runTimes(first.uniformity, depth).minutesLowQuarter);
    };
    // The sample's minutes tell the depths apart.
    QVERIFY(minutesAt(12) != minutesAt(10) && minutesAt(25) != minutesAt(10) && minutesAt(25) != minutesAt(12));
    {
        MainWindowHarness h;
        h.w->show();
        typeDepth(h.w, QStringLiteral("12"));
        h.w->openFromCommandLine({m_dir->path()});
        HistoryPage* page = waitForHistory(h);
        QVERIFY(page);
        const auto* table = control<QTableView>(page, "HistoryGrid");
        QCOMPARE(table->model()->headerData(8, Qt::Horizontal).toString(),
                 QStringLiteral("Min. for 12 mm, driest quarter"));
        QCOMPARE(table->model()->index(0, 8).data().toString(), minutesAt(12));

        // Another depth on the Normal page: the History page follows when it is turned to again.
        auto* pages = control<QTabWidget>(h.w, "PageControl1");
        pages->setCurrentWidget(control<QWidget>(h.w, "FrontTabSheet"));
        typeDepth(h.w, QStringLiteral("25"));
        pages->setCurrentWidget(control<QWidget>(h.w, "HistoryTabSheet"));
        QCOMPARE(table->model()->headerData(8, Qt::Horizontal).toString(),
                 QStringLiteral("Min. for 25 mm, driest quarter"));
        // The minutes follow the new depth, not only their heading; so does the bed under target.
        QCOMPARE(table->model()->index(0, 8).data().toString(), minutesAt(25));
        QCOMPARE(table->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Bed under 25 mm %"));
    }

    // The next run starts with the depth kept.
    MainWindowHarness next;
    next.w->openFromCommandLine({m_dir->path()});
    HistoryPage* page = waitForHistory(next);
    QVERIFY(page);
    next.w->show();
    const auto* table = control<QTableView>(page, "HistoryGrid");
    QCOMPARE(table->model()->headerData(8, Qt::Horizontal).toString(),
             QStringLiteral("Min. for 25 mm, driest quarter"));

    // A kept depth that is not one falls back to 10 mm.
    QSettings(settings::fileName(), QSettings::IniFormat).setValue(QStringLiteral("RunTime/targetDepthMm"),
                                                                   QStringLiteral("deep"));
    page->hide();
    page->show();
    QCOMPARE(table->model()->headerData(8, Qt::Horizontal).toString(),
             QStringLiteral("Min. for 10 mm, driest quarter"));
    QCOMPARE(table->model()->index(0, 8).data().toString(), minutesAt(10));
}

void TestHistoryPage::doubleClickOpensOnTheNormalPage()
{
    const QString folder = writeSamples();
    MainWindowHarness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    control<QLineEdit>(h.w, "NurseryEdit")->setText(QStringLiteral("typed"));  // not saved
    h.w->openFromCommandLine({folder});
    HistoryPage* page = waitForHistory(h);
    QVERIFY(page);
    auto* table = control<QTableView>(page, "HistoryGrid");
    QVERIFY(QTest::qWaitFor([table] { return table->isVisible() && table->viewport()->height() > 60; }));
    const QPoint second = table->visualRect(table->model()->index(1, 1)).center();
    // As the window system gives a double click to a widget: a click, then the second press.
    const auto doubleClick = [table, second] {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second);
    };

    // As Open: the unsaved changes first; cancelled, nothing is opened.
    h.dialogs.choiceAnswers.push_back(QStringLiteral("Cancel"));
    doubleClick();
    QCOMPARE(h.dialogs.asked.join(u'|'), QStringLiteral("choice: Save changes to the new test?"));
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->currentWidget(),
             control<QWidget>(h.w, "HistoryTabSheet"));
    QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("typed"));

    h.dialogs.choiceAnswers.push_back(QStringLiteral("Discard"));
    doubleClick();
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->currentWidget(),
             control<QWidget>(h.w, "FrontTabSheet"));
    QCOMPARE(h.w->OpenedFileName(), m_dir->filePath(QStringLiteral("a2.cuf")));
    QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("greenfield nursery "));
    QVERIFY(control<QAction>(h.w, "Open1")->isEnabled());

    // The Open button does the same for one selected row; nothing to save now.
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "HistoryTabSheet"));
    auto* open = control<QPushButton>(page, "OpenTestBtn");
    table->clearSelection();
    QVERIFY(!open->isEnabled());
    table->selectRow(2);
    QVERIFY(open->isEnabled());
    open->click();
    QCOMPARE(h.w->OpenedFileName(), m_dir->filePath(QStringLiteral("m9.cuf")));
    QCOMPARE(h.dialogs.asked.size(), 2);
}

void TestHistoryPage::compareFillsBothSidesAndShowsTheChange()
{
    const QString folder = writeSamples();
    MainWindowHarness h;
    h.w->openFromCommandLine({folder});
    HistoryPage* page = waitForHistory(h);
    QVERIFY(page);
    auto* table = control<QTableView>(page, "HistoryGrid");
    auto* compare = control<QPushButton>(page, "CompareBtn");
    QVERIFY(!compare->isEnabled());
    // Chosen newer first: the older still goes to the left.
    table->selectionModel()->select(table->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(!compare->isEnabled());
    table->selectionModel()->select(table->model()->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(compare->isEnabled());
    compare->click();

    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->currentWidget(),
             control<QWidget>(h.w, "BackTabSheet"));
    auto* comparison = control<ComparisonPage>(h.w, "comparisonPage");
    QCOMPARE(comparison->LDateDTP->date(), QDate(2023, 11, 2));
    QCOMPARE(comparison->RDateDTP->date(), QDate(2024, 3, 15));
    QCOMPARE(comparison->LMARLab->text(), table->model()->index(0, 3).data().toString());
    QCOMPARE(comparison->RMARLab->text(), table->model()->index(1, 3).data().toString());
    // Nothing was typed on the Normal page: no question, and it keeps its test.
    QVERIFY(h.dialogs.asked.isEmpty());
    QVERIFY(!h.w->FileOpened());

    // The change from the older test to the newer: the left two columns (x 0 and 1 m) caught 20 ml
    // more, the top right corner (rows a and b, x 6 and 7 m, z 4 and 5 m) 15 ml less.
    comparison->twinGraphsButtons->button(2)->click();
    auto* change = control<ChangeChart>(comparison, "ChangeGraph");
    QVERIFY(!change->isHidden());
    QVERIFY(comparison->Chart4->isHidden());
    QVERIFY(!comparison->RotTrackBar2->isEnabled());
    const ChangeMap& map = change->map();
    QVERIFY(map.available());
    QCOMPARE(map.points.size(), std::size_t(48));
    const double factor = core::evaluate(plainTest("", "", {})).value().rateFactor;
    for (const GraphPoint& p : map.points) {
        const double ml = p.x < 1.5 ? 20 : (p.x > 5.5 && p.z > 3.5 ? -15 : 0);
        QVERIFY2(std::abs(p.y - ml * factor) < 1e-9,
                 qPrintable(QStringLiteral("(%1, %2): %3").arg(p.x).arg(p.z).arg(p.y)));
    }
    QCOMPARE(change->geometry().left(), comparison->Chart3->geometry().left());
    QCOMPARE(change->geometry().right(), comparison->Chart5->geometry().right());

    // Back to contour graphs: the change map goes.
    comparison->twinGraphsButtons->button(0)->click();
    QVERIFY(change->isHidden());

    // Tests whose trays lie otherwise have no change map, and it says why.
    write(QStringLiteral("wide.cuf"),
          bedTest("Greenfield Nursery", "Block 3", {2025, 1, 1}, [](int, int) { return 40.0; }));
    core::CatchTest wider = readTestRecord(m_dir->filePath(QStringLiteral("wide.cuf"))).test;
    wider.traysAcross = 9;
    write(QStringLiteral("wide.cuf"), wider);
    h.dialogs.openAnswers.push_back(m_dir->filePath(QStringLiteral("wide.cuf")));
    comparison->LoadRightFileBtn->click();
    QVERIFY(!change->map().available());
    QVERIFY2(change->map().reason.contains(QStringLiteral("right 9 x 6 trays")),
             qPrintable(change->map().reason));
}

void TestHistoryPage::changeViewPrintsWithPrintScreen()
{
    if (!pdf::haveTools())
        QSKIP("pdftoppm not installed");
    const QString folder = writeSamples();
    MainWindowHarness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    h.w->openFromCommandLine({folder});
    HistoryPage* page = waitForHistory(h);
    QVERIFY(page);
    auto* table = control<QTableView>(page, "HistoryGrid");
    table->selectionModel()->select(table->model()->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    control<QPushButton>(page, "CompareBtn")->click();
    auto* comparison = control<ComparisonPage>(h.w, "comparisonPage");
    comparison->twinGraphsButtons->button(2)->click();

    const QString file = m_dir->filePath(QStringLiteral("screen.pdf"));
    h.dialogs.printAnswers.push_back(true);
    h.dialogs.onPrinterChosen = [file](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    };
    control<QAction>(h.w, "PrintScreenDump1")->trigger();
    QVERIFY(QFile::exists(file));
    const QImage printed = pdf::renderPage(file, 1, 72);
    QVERIFY(!printed.isNull());
    if (const QString shots = qEnvironmentVariable("TRAYWISE_SHOT_DIR"); !shots.isEmpty())
        printed.save(shots + QStringLiteral("/change-print.png"));
    // On paper as on the screen: the wetter left edge in blue left of the drier corner in brown,
    // which lies above it (the far end of the bed at the top).
    const QRect wetter = pdf::boundingBox(
        printed, [](const QColor& c) { return c.blue() > c.red() + 40 && c.hsvSaturation() > 40; });
    const QRect drier = pdf::boundingBox(printed, [](const QColor& c) {
        return c.red() > c.blue() + 40 && c.red() > 150 && c.hsvSaturation() > 40 && c.hsvSaturation() < 200;
    });
    QVERIFY(!wetter.isEmpty());
    QVERIFY(!drier.isEmpty());
    QVERIFY(wetter.left() < drier.left());
}

// Reading is slowed to two milliseconds a file, as on a network share: a second at least for 500
// files. The window's event loop keeps turning all the while, the table filling included.
void TestHistoryPage::eventLoopKeepsTurningWhile500FilesAreRead()
{
    for (int i = 0; i < 500; ++i)
        write(QStringLiteral("t%1.cuf").arg(499 - i, 3, 10, QLatin1Char('0')),
              plainTest("Big Nursery", i % 2 ? "North" : "South", {2000 + i / 12, 1 + i % 12, 1 + i % 28},
                        40 + i % 7));
    MainWindowHarness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    const SlowReading slow(2);
    HistoryPage* page = h.w->history();
    // The page is on the screen before the reading starts: its own first paint is not the reading's.
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "HistoryTabSheet"));
    QTest::qWait(100);
    QSignalSpy finished(page, &HistoryPage::readingFinished);
    auto* progress = control<QProgressBar>(page, "ReadProgressBar");
    int progressSeen = 0;
    connect(progress, &QProgressBar::valueChanged, progress, [&progressSeen](int value) {
        if (value > 0 && value < 500)
            ++progressSeen;
    });

    QElapsedTimer reading;
    reading.start();
    h.w->openFromCommandLine({m_dir->path()});
    QVERIFY(page->isReading());
    QVERIFY(progress->isVisible());
    const LoopTurns turns = watchEventLoop([page] { return page->isReading(); }, 60000);
    const qint64 took = reading.elapsed();
    QCOMPARE(finished.count(), 1);
    qInfo("read in %lld ms; the event loop turned %d times and stood still for %lld ms at most", took,
          turns.ticks, turns.longestStall);
    QVERIFY2(took >= 1000, qPrintable(QString::number(took)));
    // Not one file is opened by the window's thread, and its event loop keeps turning: a reading
    // that held it would let the timer tick a few times at most. The bounds leave room for a busy
    // machine (here: about 200 ticks, 20-30 ms at most between two); the time each step takes is
    // bench material, not a test's.
    QCOMPARE(slow.openedOnWindowThread.load(), 0);
    QVERIFY2(turns.ticks >= 20, qPrintable(QString::number(turns.ticks)));
    QVERIFY2(turns.longestStall < took / 2,
             qPrintable(QStringLiteral("the event loop stood still for %1 ms of %2")
                            .arg(turns.longestStall)
                            .arg(took)));
    QVERIFY(progressSeen > 10);
    QVERIFY(progress->isHidden());
    QCOMPARE(slow.opened.load(), 500);
    QCOMPARE(control<QComboBox>(page, "BedCB")->count(), 2);
    QCOMPARE(control<QTableView>(page, "HistoryGrid")->model()->rowCount(), 250);
}

void TestHistoryPage::cancelStopsTheReading()
{
    for (int i = 0; i < 500; ++i)
        write(QStringLiteral("t%1.cuf").arg(i, 3, 10, QLatin1Char('0')), plainTest("N", "B", {2020, 1, 1}));
    MainWindowHarness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    const SlowReading slow(5);
    h.w->openFromCommandLine({m_dir->path()});
    HistoryPage* page = h.w->history();
    QVERIFY(QTest::qWaitFor([&slow] { return slow.opened >= 20; }, 10000));
    auto* cancel = control<QPushButton>(page, "CancelReadBtn");
    QVERIFY(cancel->isVisible());
    QElapsedTimer stopping;
    stopping.start();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([page] { return !page->isReading(); }, 5000));
    // The rest would take two seconds and more; the bounds leave room for a busy machine.
    QVERIFY2(stopping.elapsed() < 2000, qPrintable(QString::number(stopping.elapsed())));
    const int opened = slow.opened;
    QVERIFY2(opened < 400, qPrintable(QString::number(opened)));
    QTest::qWait(100);
    QCOMPARE(slow.opened.load(), opened);  // nothing reads on
    QVERIFY(cancel->isHidden());
    QCOMPARE(control<QComboBox>(page, "BedCB")->count(), 0);
    QCOMPARE(control<QTableView>(page, "HistoryGrid")->model()->rowCount(), 0);
    QVERIFY2(control<QLabel>(page, "SummaryLab")->text().contains(QStringLiteral("cancelled")),
             qPrintable(control<QLabel>(page, "SummaryLab")->text()));

    // Reload reads it again, whole.
    control<QPushButton>(page, "ReloadBtn")->click();
    QVERIFY(QTest::qWaitFor([page] { return !page->isReading(); }, 60000));
    QCOMPARE(control<QTableView>(page, "HistoryGrid")->model()->rowCount(), 500);
}

// Closed in the middle of a reading: the window goes at once, and with it the reading thread (it is
// known by its name); no file is read after it has gone.
void TestHistoryPage::closingTheWindowMidReadEndsTheReading()
{
    for (int i = 0; i < 300; ++i)
        write(QStringLiteral("t%1.cuf").arg(i, 3, 10, QLatin1Char('0')), plainTest("N", "B", {2020, 1, 1}));
    const SlowReading slow(5);
    {
        auto h = std::make_unique<MainWindowHarness>();
        h->w->show();
        h->w->openFromCommandLine({m_dir->path()});
        QVERIFY(QTest::qWaitFor([&slow] { return slow.opened >= 10; }, 10000));
        QCOMPARE(threadsNamed("folder reader"), 1);
        QVERIFY(h->w->close());
        QElapsedTimer closing;
        closing.start();
        h.reset();
        QVERIFY2(closing.elapsed() < 1000, qPrintable(QString::number(closing.elapsed())));
    }
    const int opened = slow.opened;
    QVERIFY(opened < 300);
    QTest::qWait(100);
    QCOMPARE(slow.opened.load(), opened);
    // The reading thread is gone with the window.
    QCOMPARE(threadsNamed("folder reader"), 0);
}

QTEST_MAIN(TestHistoryPage)
#include "tst_history_page.moc"
