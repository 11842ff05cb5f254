// Test files named on the command line: one opens as Open opens it, two fill the Comparison page.
#include "ComparisonPage.h"
#include "Controls.h"
#include "MainWindowHarness.h"
#include "SampleTests.h"
#include "TestFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

using Side = ComparisonPage::Side;

namespace {

core::CatchTest westBed()
{
    core::CatchTest test = samples::bed(7, 6);
    test.nursery = "West Nursery";
    test.block = "Bed 9";
    test.date = {2021, 3, 14, 0, 0, 0};
    test.notes = {"still air"};
    test.diameter = 160;
    test.runTime = 20;
    test.spacingAcross = 150;
    test.spacingAlong = 120;
    test.volumes = samples::fieldVolumes([](int k) { return 25 + (k * 5) % 17; });
    test.graphType = 0;
    return test;
}

core::CatchTest eastBed()
{
    core::CatchTest test = westBed();
    test.nursery = "East Nursery";
    test.block = "Bed 2";
    test.notes = {"gusts", "pump at 3 bar"};
    test.traysAcross = 5;
    test.traysAlong = 9;
    test.volumes = samples::fieldVolumes([](int k) { return 60 + (k * 11) % 43; });
    test.graphType = 1;
    return test;
}

// What the window shows after a command: its record, results, remembered file and messages.
struct Seen {
    core::CatchTest test;
    QStringList indicators;
    QString status;
    bool fileOpened = false;
    QString openedFileName;
    QString offeredName;
    QStringList errors;

    static Seen of(MainWindowHarness& h)
    {
        return {h.w->currentTest(),     h.indicators(),           control<QLabel>(h.w, "StatusBar1")->text(),
                h.w->FileOpened(),      h.w->OpenedFileName(),    h.w->openDialogRequest().lastName,
                h.dialogs.errors};
    }
};

QStringList sideTexts(const ComparisonPage& page, Side side)
{
    if (side == Side::Left)
        return {page.LNurseryEdit->text(), page.LBlockEdit->text(), page.LCommentsMemo->toPlainText(),
                page.LMARLab->text(),      page.LCULab->text(),     page.LSCLab->text(),
                page.LSC5Lab->text(),      QString::number(page.largestRate(side)),
                QString::number(page.smallestRate(side))};
    return {page.RNurseryEdit->text(), page.RBlockEdit->text(), page.RCommentsMemo->toPlainText(),
            page.RMARLab->text(),      page.RCULab->text(),     page.RSCLab->text(),
            page.RSC5Lab->text(),      QString::number(page.largestRate(side)),
            QString::number(page.smallestRate(side))};
}

// Starts the program's windows with these arguments and waits until the queued open has run.
bool startWith(MainWindowHarness& h, const QStringList& arguments)
{
    const QString before = control<QLabel>(h.w, "StatusBar1")->text();
    h.app.start(arguments);
    return QTest::qWaitFor([&] { return control<QLabel>(h.w, "StatusBar1")->text() != before; }, 5000);
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneFileOpensAsOpenDoes_data();
    void oneFileOpensAsOpenDoes();
    void openWaitsForTheEventLoop();
    void twoFilesFillTheComparisonPage_data();
    void twoFilesFillTheComparisonPage();
    void moreThanTwoFilesSaySo();
    void programArguments_data();
    void programArguments();

private:
    QString write(const QString& name, const QByteArray& bytes);
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startFolder;
};

void TestCommandLine::init()
{
    QLocale::setDefault(QLocale::c());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_startFolder = QDir::currentPath();
}

void TestCommandLine::cleanup()
{
    QDir::setCurrent(m_startFolder);
}

QString TestCommandLine::write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a fixture file");
    return path;
}

void TestCommandLine::oneFileOpensAsOpenDoes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("relative");   // the name as typed in the file's own folder

    const QByteArray whole = testFileBytes(westBed());
    qsizetype end = 0;
    for (int line = 0; line < 60; ++line)
        end = whole.indexOf("\r\n", end) + 2;
    core::CatchTest zero = westBed();
    zero.diameter = 0;

    QTest::newRow("whole test") << whole << false;
    QTest::newRow("whole test, relative name") << whole << true;
    QTest::newRow("stops at line 61") << whole.left(end) << false;
    QTest::newRow("diameter 0") << testFileBytes(zero) << false;
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("missing file, relative name") << QByteArray() << true;
}

// Everything the window shows and remembers is what Open with the same file gives, messages
// included; the remembered name is a full path even when a relative one was given.
void TestCommandLine::oneFileOpensAsOpenDoes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, relative);
    const QString path = bytes.isEmpty() ? m_dir->filePath(QStringLiteral("no such test.cuf"))
                                         : write(QStringLiteral("west bed.cuf"), bytes);
    const QString given = relative ? QFileInfo(path).fileName() : path;

    // Something on the page first, so that a read that changes nothing shows as such.
    auto prepare = [](MainWindowHarness& h) {
        control<QLineEdit>(h.w, "NurseryEdit")->setText(QStringLiteral("typed before"));
        h.setVolume(1, 999);
        h.setVolume(144, 7);
    };

    // The typed values are discarded when asked; a file that stops part-way is opened as far as
    // it was read, as a new test.
    const QStringList answers{QStringLiteral("Discard"), QStringLiteral("Open What Was Read")};
    Seen byDialog;
    QStringList askedByDialog;
    {
        MainWindowHarness h;
        prepare(h);
        h.dialogs.openAnswers = {path};
        h.dialogs.choiceAnswers = {answers.begin(), answers.end()};
        h.w->OpenSBClick();
        byDialog = Seen::of(h);
        askedByDialog = h.dialogs.asked;
    }

    MainWindowHarness h;
    prepare(h);
    QDir::setCurrent(m_dir->path());
    h.dialogs.choiceAnswers = {answers.begin(), answers.end()};
    QVERIFY(startWith(h, {given}));
    const Seen byArgument = Seen::of(h);

    // Only a file that was opened whole is the test's file: what was read in part has none.
    const bool opened = !bytes.isEmpty() && qstrcmp(QTest::currentDataTag(), "stops at line 61") != 0;
    QCOMPARE(byArgument.openedFileName, opened ? path : QString());
    QCOMPARE(byArgument.fileOpened, opened);
    QCOMPARE(byArgument.offeredName, path);
    QCOMPARE(byArgument.status, byDialog.status);
    QCOMPARE(byArgument.errors, byDialog.errors);
    QCOMPARE(byArgument.indicators, byDialog.indicators);
    QVERIFY(byArgument.test == byDialog.test);
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->currentWidget(), control<QWidget>(h.w, "FrontTabSheet"));
    // The same questions and boxes as Open, but the open dialog.
    askedByDialog.removeOne(QStringLiteral("open: Open Data File"));
    QCOMPARE(h.dialogs.asked, askedByDialog);
    if (qstrcmp(QTest::currentDataTag(), "whole test") == 0) {
        QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("West Nursery"));
        QCOMPARE(trayField(h.w, 0)->value(), 25.0);
        QCOMPARE(byArgument.status, QStringLiteral("Opened ") + QDir::toNativeSeparators(path));
    }
    if (bytes.isEmpty())
        QVERIFY(byArgument.status.startsWith(QStringLiteral("Could not open ") + QDir::toNativeSeparators(path)));
}

// The window comes up first; the file is read once the event loop runs.
void TestCommandLine::openWaitsForTheEventLoop()
{
    const QString path = write(QStringLiteral("west.cuf"), testFileBytes(westBed()));
    MainWindowHarness h;
    h.app.start({path});
    QVERIFY(h.w->isVisible());
    QVERIFY(!h.w->FileOpened());
    QVERIFY(control<QLineEdit>(h.w, "NurseryEdit")->text().isEmpty());
    QTRY_COMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("West Nursery"));
}

void TestCommandLine::twoFilesFillTheComparisonPage_data()
{
    QTest::addColumn<bool>("rightMissing");
    QTest::newRow("both readable") << false;
    QTest::newRow("right file missing") << true;
}

// Two files give the sides that Load File with the same two files gives, without the question
// about saving (nothing has been entered yet), and the Comparison page's commands state.
void TestCommandLine::twoFilesFillTheComparisonPage()
{
    QFETCH(bool, rightMissing);
    const QString left = write(QStringLiteral("west.cuf"), testFileBytes(westBed()));
    const QString right = rightMissing ? m_dir->filePath(QStringLiteral("gone.cuf"))
                                       : write(QStringLiteral("east.cuf"), testFileBytes(eastBed()));

    QStringList byButtons[2];
    Seen normalByButtons;
    {
        MainWindowHarness h;
        h.dialogs.yesNoAnswers = {false};
        control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
        h.dialogs.openAnswers = {left, right};
        QTest::mouseClick(control<ComparisonPage>(h.w, "comparisonPage")->LoadLeftFileBtn, Qt::LeftButton);
        QTest::mouseClick(control<ComparisonPage>(h.w, "comparisonPage")->LoadRightFileBtn, Qt::LeftButton);
        byButtons[0] = sideTexts(*control<ComparisonPage>(h.w, "comparisonPage"), Side::Left);
        byButtons[1] = sideTexts(*control<ComparisonPage>(h.w, "comparisonPage"), Side::Right);
        normalByButtons = Seen::of(h);
    }

    MainWindowHarness h;
    QVERIFY(startWith(h, {left, right}));
    TMainWin* w = h.w;
    QCOMPARE(control<QTabWidget>(w, "PageControl1")->currentWidget(), control<QWidget>(w, "BackTabSheet"));
    QVERIFY(h.dialogs.asked.isEmpty());
    QCOMPARE(sideTexts(*control<ComparisonPage>(w, "comparisonPage"), Side::Left), byButtons[0]);
    QCOMPARE(sideTexts(*control<ComparisonPage>(w, "comparisonPage"), Side::Right), byButtons[1]);
    QCOMPARE(control<ComparisonPage>(w, "comparisonPage")->LNurseryEdit->text(), QStringLiteral("West Nursery"));
    // A side whose file cannot be read shows nothing but why, as with Load File.
    QCOMPARE(control<ComparisonPage>(w, "comparisonPage")->RNurseryEdit->text(),
             rightMissing ? QString() : QStringLiteral("East Nursery"));
    if (rightMissing)
        QVERIFY(control<ComparisonPage>(w, "comparisonPage")->RCommentsMemo->toPlainText().startsWith(QStringLiteral("Not shown: Could not open ")));
    // The sides leave the Normal page as it was, as the buttons do.
    QVERIFY(w->currentTest() == normalByButtons.test);
    QVERIFY(normalByButtons.test == MainWindowHarness().w->currentTest());
    QVERIFY(!w->FileOpened());

    const QString status = control<QLabel>(w, "StatusBar1")->text();
    QVERIFY2(status.startsWith(QStringLiteral("Left side: Opened ") + QDir::toNativeSeparators(left) +
                               QStringLiteral("; Right side: ")),
             qPrintable(status));
    QVERIFY2(status.contains(rightMissing ? QStringLiteral("Could not open ") + QDir::toNativeSeparators(right)
                                          : QStringLiteral("Opened ") + QDir::toNativeSeparators(right)),
             qPrintable(status));

    for (QToolButton* button : {control<QToolButton>(w, "NewSB"), control<QToolButton>(w, "OpenSB"), control<QToolButton>(w, "SaveSB"), control<QToolButton>(w, "PrintSB")})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    for (QAction* entry : {control<QAction>(w, "Open1"), control<QAction>(w, "Save1")})
        QVERIFY2(!entry->isEnabled(), qPrintable(entry->objectName()));
    control<QTabWidget>(w, "PageControl1")->setCurrentWidget(control<QWidget>(w, "FrontTabSheet"));
    QVERIFY(control<QToolButton>(w, "OpenSB")->isEnabled());
    QVERIFY(control<QAction>(w, "Save1")->isEnabled());
}

void TestCommandLine::moreThanTwoFilesSaySo()
{
    const QString a = write(QStringLiteral("west.cuf"), testFileBytes(westBed()));
    const QString b = write(QStringLiteral("east.cuf"), testFileBytes(eastBed()));
    const QString c = write(QStringLiteral("third.cuf"), testFileBytes(westBed()));
    MainWindowHarness h;
    QVERIFY(startWith(h, {a, b, c}));
    QCOMPARE(control<ComparisonPage>(h.w, "comparisonPage")->RNurseryEdit->text(), QStringLiteral("East Nursery"));
    QVERIFY2(control<QLabel>(h.w, "StatusBar1")->text().endsWith(QStringLiteral("only two tests can be compared, not opened: ") +
                                              QDir::toNativeSeparators(c)),
             qPrintable(control<QLabel>(h.w, "StatusBar1")->text()));
}

void TestCommandLine::programArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");   // expected in stdout and stderr together
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<int>("runs");   // a race on the way out shows only now and then

    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0
                          << QStringLiteral("[FILE.cuf [FILE.cuf] | FOLDER]") << true << 1;
    // On a server or in a package build there is no display: the text must still come.
    QTest::newRow("help without a display") << QStringList{QStringLiteral("--help")} << 0
                                            << QStringLiteral("[FILE.cuf [FILE.cuf] | FOLDER]") << false << 1;
    QTest::newRow("version without a display")
        << QStringList{QStringLiteral("-v")} << 0 << QStringLiteral("1.1") << false << 1;
    QTest::newRow("Qt's own options pass")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
                        QStringLiteral("fusion"), QStringLiteral("--version")}
        << 0 << QStringLiteral("1.1") << true << 1;
    // The window system is up when an unknown option is found: the program must end in order, never
    // by a signal, however often it is started.
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour")} << 1
                                    << QStringLiteral("Unknown option 'colour'") << true << 25;
    QTest::newRow("unknown option after a file")
        << QStringList{QStringLiteral("west.cuf"), QStringLiteral("--bogus")} << 1
        << QStringLiteral("Unknown option 'bogus'") << true << 5;
}

// The program itself, for what only its entry does: Qt's options and ours.
void TestCommandLine::programArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(bool, withDisplay);
    QFETCH(int, runs);
    const QString program = qEnvironmentVariable("TRAYWISE_BUILD_DIR") + QStringLiteral("/traywise");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    for (int run = 1; run <= runs; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (!withDisplay) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QString::fromLatin1(name));
            process.setProcessEnvironment(environment);
        }
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAll());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("run %1 ended by a signal: %2").arg(run).arg(text)));
        QVERIFY2(text.contains(output), qPrintable(text));
        QCOMPARE(process.exitCode(), exitCode);
    }
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
