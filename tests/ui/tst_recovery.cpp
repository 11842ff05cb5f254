// Unsaved work survives a killed program: typed into the window, kept on disk within two
// seconds, and offered back at the next start with every value; a normal end, a save or a
// discard leaves nothing behind.
#include "MainWindowHarness.h"
#include "RecoveryFile.h"
#include "TestDataFolder.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

// What the killed program had typed, and the restored one must show.
struct Typed {
    QString nursery = QStringLiteral("Hill Farm");
    QString block = QStringLiteral("B7");
    QString notes = QStringLiteral("windy all morning\nnozzle 3 worn");
    int diameter = 150;
    int runTime = 20;
    int across = 6;
    int along = 5;
    double volume(int k) const { return k <= 30 ? 10 + k : 0; }   // field k, 1..144
};

void typeInto(QWidget* field, const QString& text)
{
    field->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);   // the spin edits select this way
    QTest::keyClicks(field, text);
}

void typeTest(MainWindowHarness& h, const Typed& t)
{
    typeInto(control<QLineEdit>(h.w, "NurseryEdit"), t.nursery);
    typeInto(control<QLineEdit>(h.w, "BlockEdit"), t.block);
    typeInto(control<SpinEdit>(h.w, "DiameterSE"), QString::number(t.diameter));
    typeInto(control<SpinEdit>(h.w, "RunTimeSE"), QString::number(t.runTime));
    typeInto(control<SpinEdit>(h.w, "NumTraysAcrossSE"), QString::number(t.across));
    typeInto(control<SpinEdit>(h.w, "NumTraysAlongSE"), QString::number(t.along));
    for (int k = 1; k <= 30; ++k)
        typeInto(trayField(h.w, k - 1), QString::number(t.volume(k)));
    control<QPlainTextEdit>(h.w, "CommentsMemo")->setFocus();
    QTest::keyClicks(control<QPlainTextEdit>(h.w, "CommentsMemo"), QStringLiteral("windy all morning"));
    QTest::keyClick(control<QPlainTextEdit>(h.w, "CommentsMemo"), Qt::Key_Return);
    QTest::keyClicks(control<QPlainTextEdit>(h.w, "CommentsMemo"), QStringLiteral("nozzle 3 worn"));
}

QStringList keptFiles()
{
    return QDir(RecoveryFile::folder()).entryList({QStringLiteral("*.cuf")}, QDir::Files);
}

// The program that gets killed: types the test, waits until it is kept, says so, and waits.
int runTypingChild()
{
    MainWindowHarness h;
    h.w->show();
    typeTest(h, Typed{});
    if (!QTest::qWaitFor([] { return !keptFiles().isEmpty(); }, 2500)) {
        std::puts("not kept");
        return 1;
    }
    std::puts("kept");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

}  // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useOwnDataFolder(); }
    void killedProgramOfferedBackFieldByField();
    void discardedAtStartIsGone();
    void longTextsComeBackWhole();
    void nothingLeftAfterSaveDiscardOrClose_data();
    void nothingLeftAfterSaveDiscardOrClose();
    void runningProgramIsNotOffered();
};

void TestRecovery::killedProgramOfferedBackFieldByField()
{
    QDir(RecoveryFile::folder()).removeRecursively();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRAYWISE_RECOVERY_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForReadyRead(20000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("kept"));
    child.kill();   // SIGKILL: no chance to clean up
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(keptFiles().size(), 1);

    ScriptedDialogs dialogs;
    dialogs.choiceAnswers = {QStringLiteral("Restore")};
    TraywiseApp app;
    TMainWin* w = app.MainWin();
    app.start();
    QTRY_COMPARE(dialogs.asked.size(), 1);
    QVERIFY2(dialogs.asked[0].contains(QStringLiteral("a test that was never saved")), qPrintable(dialogs.asked[0]));
    QVERIFY2(dialogs.asked[0].contains(QStringLiteral("Unsaved work was kept on ")), qPrintable(dialogs.asked[0]));
    // The day with its year in full, as the Date field shows it: "18/12/26" is no date to a grower.
    QVERIFY2(dialogs.asked[0].contains(QString::number(QDate::currentDate().year())), qPrintable(dialogs.asked[0]));

    const Typed t;
    QCOMPARE(control<QLineEdit>(w, "NurseryEdit")->text(), t.nursery);
    QCOMPARE(control<QLineEdit>(w, "BlockEdit")->text(), t.block);
    QCOMPARE(control<QPlainTextEdit>(w, "CommentsMemo")->toPlainText(), t.notes);
    QCOMPARE(control<SpinEdit>(w, "DiameterSE")->value(), t.diameter);
    QCOMPARE(control<SpinEdit>(w, "RunTimeSE")->value(), t.runTime);
    QCOMPARE(control<SpinEdit>(w, "NumTraysAcrossSE")->value(), t.across);
    QCOMPARE(control<SpinEdit>(w, "NumTraysAlongSE")->value(), t.along);
    for (int k = 1; k <= core::TrayFieldCount; ++k)
        QVERIFY2(trayField(w, k - 1)->value() == t.volume(k), qPrintable(QStringLiteral("field %1").arg(k)));
    QVERIFY(trayField(w, 6)->isHidden());   // column 7 is off a bed 6 across
    // Still unsaved, and kept again as this program's own; the killed program's copy is gone.
    QVERIFY(w->isModified());
    QCOMPARE(keptFiles().size(), 1);
    QVERIFY(!RecoveryFile::findLeftBehind());
    QVERIFY(control<QLabel>(w, "MARLab")->text() != QLatin1String("0"));   // calculated
    dialogs.choiceAnswers = {QStringLiteral("Discard")};
    w->close();
    QVERIFY(keptFiles().isEmpty());
}

void TestRecovery::discardedAtStartIsGone()
{
    QDir(RecoveryFile::folder()).removeRecursively();
    core::CatchTest left;
    left.nursery = "Left behind";
    {
        // A program that ends without cleaning up: its lock goes with it.
        RecoveryFile file;
        QVERIFY(file.keep(left, QStringLiteral("/beds/bed7.cuf")));
    }
    ScriptedDialogs dialogs;
    dialogs.choiceAnswers = {QStringLiteral("Discard")};
    TraywiseApp app;
    app.start();
    QTRY_COMPARE(dialogs.asked.size(), 1);
    QVERIFY(dialogs.asked[0].contains(QStringLiteral("changes to ") + QDir::toNativeSeparators(QStringLiteral("/beds/bed7.cuf"))));
    QCOMPARE(control<QLineEdit>(app.MainWin(), "NurseryEdit")->text(), QString());
    QVERIFY(keptFiles().isEmpty());
    QVERIFY(!app.MainWin()->isModified());
}

// A test file's reader keeps 200 characters of a line; the recovery copy is our own and comes
// back at full length, paragraph by paragraph.
void TestRecovery::longTextsComeBackWhole()
{
    QDir(RecoveryFile::folder()).removeRecursively();
    core::CatchTest left;
    left.nursery = std::string(240, 'n') + "0123456789";
    left.block = std::string(249, 'b') + "\xc3\xa9";   // the 250th character is "é"
    const std::string paragraph = "Windy. " + std::string(290, 'w') + " end";
    left.notes = {"before", paragraph, "after"};
    left.diameter = 150;
    left.volumes.fill(20);
    {
        RecoveryFile file;
        QVERIFY(file.keep(left, QString()));
    }
    const std::optional<RecoveryFile::LeftBehind> found = RecoveryFile::findLeftBehind();
    QVERIFY(found);
    QCOMPARE(found->test.nursery.size(), std::size_t(250));
    QCOMPARE(found->test.block, left.block);
    QCOMPARE(found->test.notes, left.notes);
    QVERIFY(found->test == left);
    QVERIFY(found->evaluation.has_value());
    QCOMPARE(found->evaluation->uniformity.mar, core::evaluate(left)->uniformity.mar);

    ScriptedDialogs dialogs;
    dialogs.choiceAnswers = {QStringLiteral("Restore")};
    TraywiseApp app;
    TMainWin* w = app.MainWin();
    app.start();
    QTRY_COMPARE(dialogs.asked.size(), 1);
    QCOMPARE(control<QLineEdit>(w, "NurseryEdit")->text(), QString::fromStdString(left.nursery));
    QCOMPARE(control<QLineEdit>(w, "BlockEdit")->text(), QString::fromStdString(left.block));
    QCOMPARE(control<QPlainTextEdit>(w, "CommentsMemo")->toPlainText(),
             QStringLiteral("before\n%1\nafter").arg(QString::fromStdString(paragraph)));
    dialogs.choiceAnswers = {QStringLiteral("Discard")};
    w->close();
    QVERIFY(keptFiles().isEmpty());
}

void TestRecovery::nothingLeftAfterSaveDiscardOrClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved") << QStringLiteral("save");
    QTest::newRow("discarded at New") << QStringLiteral("new");
    QTest::newRow("window closed, changes discarded") << QStringLiteral("close");
    QTest::newRow("typed back as it was") << QStringLiteral("undo");
}

void TestRecovery::nothingLeftAfterSaveDiscardOrClose()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    MainWindowHarness h;
    h.w->show();
    typeInto(trayField(h.w, 0), QStringLiteral("42"));
    QTRY_VERIFY_WITH_TIMEOUT(!keptFiles().isEmpty(), 2000);
    if (how == QLatin1String("save")) {
        h.dialogs.saveAnswers = {dir.filePath(QStringLiteral("saved.cuf"))};
        h.w->SaveSBClick();
    } else if (how == QLatin1String("new")) {
        h.dialogs.choiceAnswers = {QStringLiteral("Discard")};
        h.w->New1Click();
    } else if (how == QLatin1String("close")) {
        h.dialogs.choiceAnswers = {QStringLiteral("Discard")};
        h.w->close();
    } else {
        typeInto(trayField(h.w, 0), QStringLiteral("0"));
    }
    QTRY_VERIFY(keptFiles().isEmpty());
}

// Two programs at once: the other's unsaved work is its own, never offered here.
void TestRecovery::runningProgramIsNotOffered()
{
    QDir(RecoveryFile::folder()).removeRecursively();
    RecoveryFile running;
    QVERIFY(running.keep(core::CatchTest{}, QString()));
    QVERIFY(!RecoveryFile::findLeftBehind());
    running.remove();
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    useOwnDataFolder();
    if (qEnvironmentVariableIsSet("TRAYWISE_RECOVERY_CHILD"))
        return runTypingChild();
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
