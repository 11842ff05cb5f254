// New, Open, Save and LoadFile through the real window, with the file dialogs answered by script.
#include "Charts.h"
#include "Controls.h"
#include "FailingFile.h"
#include "NormalPage.h"
#include "MainWindowHarness.h"
#include "ProgramSettings.h"
#include "RegionalForms.h"
#include "SampleTests.h"
#include "StaleResults.h"
#include "TestFile.h"
#include "Unprivileged.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <random>

#include <cerrno>
#include <cstring>

#include <unistd.h>

Q_DECLARE_METATYPE(core::CatchTest)

namespace {

QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A 7 x 5 test with details, notes and a hidden volume.
void enterSevenByFive(MainWindowHarness& h)
{
    control<QLineEdit>(h.w, "NurseryEdit")->setText(QStringLiteral("Green Acres"));
    control<QLineEdit>(h.w, "BlockEdit")->setText(QStringLiteral("Bed 4"));
    control<QDateTimeEdit>(h.w, "DateDTP")->setDateTime(QDateTime(QDate(2024, 11, 3), QTime(0, 0), Qt::UTC));
    control<QPlainTextEdit>(h.w, "CommentsMemo")->setPlainText(QStringLiteral("Calm morning\n\nNozzle 3 worn"));
    h.setSampling(160, 20);
    control<SpinEdit>(h.w, "SpacingAcrossSE")->setValue(150);
    control<SpinEdit>(h.w, "SpacingAlongSE")->setValue(120);
    h.setCounts(7, 5);
    h.fillBlock(7, 5, [](int row, int column) { return 20.0 + 3 * row + column; });
    h.setVolume(144, 99);   // hidden, still saved
    h.w->setGraphTypeIndex(0);
    control<NormalPage>(h.w, "normalPage")->GraphTypeRGClick();
}

// A record that the plain writer turns into a file, for files the window has not written.
core::CatchTest plainTest()
{
    core::CatchTest test = samples::bed(6, 8);
    test.nursery = "Hillside";
    test.volumes = samples::fieldVolumes([](int k) { return 30 + k % 7; });
    return test;
}

}  // namespace

class TestMainWindowFiles : public QObject {
    Q_OBJECT

private slots:
    void fileFromOtherRegionalSettings_data();
    void fileFromOtherRegionalSettings();
    void dateReadTwoWaysIsAsked();
    void dialogRequests();
    void fileDialogsShowFilterText();
    void openCancelledRecalculatesOnly();
    void openMissingFile();
    void saveThenOpenRoundTrip();
    void saveRightAfterStart();
    void saveReplacesWithoutAsking();
    void saveOffersTheOpenFile();
    void newKeepsNurseryAndSampling();
    void diameterZeroStopsReadWithOneBox();
    void truncatedFileSaysWhereItStopped();
    void graphTypeLineSelectsNone();
    void wrappedNotesAreSavedAsShown();
    void timeOfDayKept_data();
    void timeOfDayKept();
    void loadFileKeepsOpenedName();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void roundTripThroughThePage_data();
    void roundTripThroughThePage();
    void openThenSaveGivesSameBytes_data();
    void openThenSaveGivesSameBytes();
    void dateOutsidePickerStopsAtLine3_data();
    void dateOutsidePickerStopsAtLine3();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void readErrorPartWayKeepsTheRest();
};

void TestMainWindowFiles::dialogRequests()
{
    MainWindowHarness h;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.cuf"));
    h.dialogs.saveAnswers = {name, QString()};
    h.dialogs.openAnswers = {name, QString()};
    h.w->SaveSBClick();
    h.w->SaveSBClick();
    h.w->OpenSBClick();
    h.w->OpenSBClick();
    QCOMPARE(h.dialogs.fileRequests.size(), 4);
    const FileDialogRequest save = h.dialogs.fileRequests[0];
    QCOMPARE(save.title, QStringLiteral("Save Data As"));
    QCOMPARE(save.filterText, QStringLiteral("Traywise test (*.cuf)"));
    QCOMPARE(save.filterPattern, QStringLiteral("*.cuf"));
    QCOMPARE(save.defaultSuffix, QStringLiteral("cuf"));
    QVERIFY(save.lastName.isEmpty());
    QCOMPARE(h.dialogs.fileRequests[1].lastName, name);   // the test's own file, once saved
    const FileDialogRequest open = h.dialogs.fileRequests[2];
    QCOMPARE(open.title, QStringLiteral("Open Data File"));
    QCOMPARE(open.filterText, QStringLiteral("Traywise test (*.cuf)"));
    QCOMPARE(open.filterPattern, QStringLiteral("*.cuf"));
    QVERIFY(open.defaultSuffix.isEmpty());
    QCOMPARE(open.lastName, name);   // the file saved is the open one
    QCOMPARE(h.dialogs.fileRequests[3].lastName, name);
    QCOMPARE(h.w->openDialogRequest().lastName, name);
    h.w->rememberOpenName(QStringLiteral("/elsewhere/b.cuf"));   // chosen on the comparison page
    QCOMPARE(h.w->openDialogRequest().lastName, QStringLiteral("/elsewhere/b.cuf"));
}

void TestMainWindowFiles::fileDialogsShowFilterText()
{
    // The dialogs are built as the program builds them, but never shown.
    MainWindowHarness h;
    for (const FileDialogRequest& request : {h.w->openDialogRequest(), h.w->saveDialogRequest()}) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        configureFileDialog(dialog, request);
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->count(), 1);
        QCOMPARE(types->itemText(0), QStringLiteral("Traywise test (*.cuf)"));
    }
}

void TestMainWindowFiles::openCancelledRecalculatesOnly()
{
    MainWindowHarness h;
    h.setVolume(1, 100);
    const core::CatchTest before = h.w->currentTest();
    h.markResults();
    h.dialogs.choiceAnswers = {QStringLiteral("Discard")};
    h.w->OpenSBClick();   // no answer in the open dialog: Cancel
    QCOMPARE(h.dialogs.asked, (QStringList{QStringLiteral("choice: Save changes to the new test?"),
                                           QStringLiteral("open: Open Data File")}));
    QVERIFY(h.w->currentTest() == before);
    QVERIFY(h.recalculated());
    QVERIFY(!h.w->FileOpened());
    QVERIFY(h.w->OpenedFileName().isEmpty());
}

void TestMainWindowFiles::openMissingFile()
{
    MainWindowHarness h;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.cuf"));
    h.setVolume(5, 40);
    const core::CatchTest before = h.w->currentTest();
    h.markResults();
    h.dialogs.choiceAnswers = {QStringLiteral("Discard")};
    h.dialogs.openAnswers = {missing};
    h.w->OpenSBClick();
    // Nothing changes, the results are worked out for the page as it stands (as after a cancelled
    // Open), and the box says why.
    QVERIFY(h.w->currentTest() == before);
    QVERIFY(h.recalculated());
    QVERIFY(!h.w->FileOpened());
    QVERIFY(h.w->OpenedFileName().isEmpty());
    QCOMPARE(h.dialogs.errors.size(), 1);
    QVERIFY(h.dialogs.errors[0].startsWith(QStringLiteral("Could not open ") + QDir::toNativeSeparators(missing)));
    QVERIFY(control<QLabel>(h.w, "StatusBar1")->text().startsWith(QStringLiteral("Could not open ")));
    QVERIFY(control<QLabel>(h.w, "StatusBar1")->text().contains(QDir::toNativeSeparators(missing)));
}

void TestMainWindowFiles::saveThenOpenRoundTrip()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("seven by five.cuf"));
    MainWindowHarness h;
    h.w->resize(1000, 760);
    h.w->show();
    enterSevenByFive(h);
    QVERIFY(h.w->ApplyBtnClick());
    const core::CatchTest saved = h.w->currentTest();
    const QStringList results = h.indicators();
    const QString trayRate = trayField(h.results, 12)->text();
    QCOMPARE(saved.notes, (std::vector<std::string>{"Calm morning", "", "Nozzle 3 worn"}));

    h.dialogs.saveAnswers = {name};
    h.w->SaveSBClick();
    QVERIFY(h.dialogs.errors.isEmpty());
    QVERIFY(control<QLabel>(h.w, "StatusBar1")->text().contains(QStringLiteral("Saved")));
    const QByteArray bytes = readBytes(name);
    QCOMPARE(bytes.count("\r\n"), 155 + 3);
    // Saved, the test is that file's, with nothing unsaved.
    QVERIFY(h.w->FileOpened());
    QCOMPARE(h.w->OpenedFileName(), name);
    QVERIFY(!h.w->isModified());

    h.w->New1Click();   // nothing unsaved: no question
    h.setCounts(12, 12);
    h.w->setGraphTypeIndex(1);
    control<NormalPage>(h.w, "normalPage")->GraphTypeRGClick();
    QCOMPARE(h.indicators(), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QString::fromUtf8(core::MissingFigureText),
                                          QString::fromUtf8(core::MissingFigureText)}));   // no tray caught water

    h.dialogs.openAnswers = {name};
    h.dialogs.choiceAnswers = {QStringLiteral("Discard")};
    h.w->OpenSBClick();
    QVERIFY(h.dialogs.errors.isEmpty());
    QVERIFY(h.w->currentTest() == saved);
    QCOMPARE(h.indicators(), results);
    QCOMPARE(trayField(h.results, 12)->text(), trayRate);
    QCOMPARE(h.w->graphTypeIndex(), 0);
    QVERIFY(!control<SurfaceChart>(h.w, "Chart2")->isVisible());
    QVERIFY(trayField(h.w, 143)->isHidden());
    QCOMPARE(trayField(h.w, 143)->text(), QStringLiteral("99"));
    QVERIFY(h.w->FileOpened());
    QCOMPARE(h.w->OpenedFileName(), name);
    QCOMPARE(control<QLabel>(h.w, "StatusBar1")->text(), QStringLiteral("Opened ") + QDir::toNativeSeparators(name));
    QCOMPARE(control<QPlainTextEdit>(h.w, "CommentsMemo")->toPlainText(), QStringLiteral("Calm morning\n\nNozzle 3 worn"));
}

void TestMainWindowFiles::saveRightAfterStart()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("start.cuf"));
    MainWindowHarness h;
    h.dialogs.saveAnswers = {name};
    h.w->SaveSBClick();
    core::CatchTest fresh;   // on today's date, as New gives
    const QDate today = QDate::currentDate();
    fresh.date = {today.year(), today.month(), today.day()};
    QCOMPARE(readBytes(name), testFileBytes(fresh));
}

// Another file of the name chosen is not replaced without asking; the test's own file is.
void TestMainWindowFiles::saveReplacesWithoutAsking()
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("bedB.cuf"));
    const QByteArray otherBytes = QByteArrayLiteral("something else entirely\r\n");
    writeBytes(other, otherBytes);
    MainWindowHarness h;
    h.setVolume(3, 12);
    h.dialogs.saveAnswers = {other, other};
    h.dialogs.yesNoAnswers = {false, true};
    h.w->SaveSBClick();   // No: kept
    const QString question = QStringLiteral("question: %1 already exists.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(other));
    QCOMPARE(h.dialogs.asked, (QStringList{QStringLiteral("save: Save Data As"), question}));
    QCOMPARE(readBytes(other), otherBytes);
    QVERIFY(h.w->isModified());
    h.w->SaveSBClick();   // Yes: replaced
    QCOMPARE(readBytes(other), testFileBytes(h.w->currentTest()));
    QCOMPARE(h.w->OpenedFileName(), other);

    // Saving the open file again asks nothing more than the dialog.
    h.setVolume(3, 13);
    h.dialogs.saveAnswers = {other};
    h.dialogs.asked.clear();
    h.w->SaveSBClick();
    QCOMPARE(h.dialogs.asked, QStringList{QStringLiteral("save: Save Data As")});
    QCOMPARE(readBytes(other), testFileBytes(h.w->currentTest()));
}

// Saved as bedB, then bed7 opened: Save offers bed7, never bedB, which keeps its test.
void TestMainWindowFiles::saveOffersTheOpenFile()
{
    QTemporaryDir dir;
    const QString bedB = dir.filePath(QStringLiteral("bedB.cuf"));
    const QString bed7 = dir.filePath(QStringLiteral("bed7.cuf"));
    core::CatchTest seven = plainTest();
    seven.block = "7";
    writeBytes(bed7, testFileBytes(seven));
    MainWindowHarness h;
    h.setVolume(1, 44);
    h.dialogs.saveAnswers = {bedB};
    h.w->SaveSBClick();
    const QByteArray bedBBytes = readBytes(bedB);
    h.dialogs.openAnswers = {bed7};
    h.w->OpenSBClick();
    QCOMPARE(h.w->saveDialogRequest().lastName, bed7);
    h.setVolume(2, 45);
    h.dialogs.saveAnswers = {h.w->saveDialogRequest().lastName};   // Save, then Enter
    h.w->SaveSBClick();
    QCOMPARE(readBytes(bedB), bedBBytes);
    QCOMPARE(readBytes(bed7), testFileBytes(h.w->currentTest()));
}

void TestMainWindowFiles::newKeepsNurseryAndSampling()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("opened.cuf"));
    writeBytes(name, testFileBytes(plainTest()));
    MainWindowHarness h;
    h.dialogs.openAnswers = {name};
    h.w->OpenSBClick();
    control<QLineEdit>(h.w, "BlockEdit")->setText(QStringLiteral("B2"));
    control<QPlainTextEdit>(h.w, "CommentsMemo")->setPlainText(QStringLiteral("note"));
    h.setSampling(150, 12);
    control<SpinEdit>(h.w, "SpacingAcrossSE")->setValue(80);
    h.w->setGraphTypeIndex(0);
    control<NormalPage>(h.w, "normalPage")->GraphTypeRGClick();
    h.markResults();

    const QDate before = QDate::currentDate();
    h.dialogs.choiceAnswers = {QStringLiteral("Discard")};
    h.w->New1Click();
    const QDate after = QDate::currentDate();
    QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("Hillside"));
    QCOMPARE(control<QLineEdit>(h.w, "BlockEdit")->text(), QString());
    QCOMPARE(control<QPlainTextEdit>(h.w, "CommentsMemo")->toPlainText(), QString());
    // Today at midnight, whichever day it was when the command ran.
    const QDateTime dated = control<QDateTimeEdit>(h.w, "DateDTP")->dateTime();
    QVERIFY2(dated == QDateTime(before, QTime(0, 0), Qt::UTC) || dated == QDateTime(after, QTime(0, 0), Qt::UTC),
             qPrintable(dated.toString(Qt::ISODate)));
    QCOMPARE(control<SpinEdit>(h.w, "DiameterSE")->value(), 150);
    QCOMPARE(control<SpinEdit>(h.w, "RunTimeSE")->value(), 12);
    QCOMPARE(control<SpinEdit>(h.w, "SpacingAcrossSE")->value(), 80);
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAcrossSE")->value(), 6);
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAlongSE")->value(), 8);
    QCOMPARE(h.w->graphTypeIndex(), 0);
    for (TExtendEdit* field : trayFields(h.w))
        QCOMPARE(field->text(), QStringLiteral("0"));
    QCOMPARE(h.indicators(), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QString::fromUtf8(core::MissingFigureText),
                                          QString::fromUtf8(core::MissingFigureText)}));   // no tray caught water
    // A new test is no file's yet: Save does not offer to write it over the one opened before.
    QVERIFY(!h.w->FileOpened());
    QVERIFY(h.w->OpenedFileName().isEmpty());
    QVERIFY(!h.w->isModified());
}

void TestMainWindowFiles::diameterZeroStopsReadWithOneBox()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("zero.cuf"));
    core::CatchTest test = plainTest();
    test.diameter = 0;
    test.spacingAcross = 77;
    test.notes = {"never read"};
    writeBytes(name, testFileBytes(test));

    MainWindowHarness h;
    h.setVolume(1, 100);
    QVERIFY(h.w->ApplyBtnClick());
    const QStringList before = h.indicators();
    h.dialogs.choiceAnswers = {QStringLiteral("Discard")};
    h.dialogs.openAnswers = {name};
    h.w->OpenSBClick();
    // The whole file is read, then its one Calculate All fails with one box.
    // The box names the field to fix under the calculation's own text.
    QCOMPARE(h.dialogs.errors,
             QStringList{QStringLiteral("Floating point division by zero.\n\nEnter a Tray Diameter above 0.")});
    QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("Hillside"));
    QCOMPARE(control<SpinEdit>(h.w, "DiameterSE")->value(), 0);
    QCOMPARE(control<SpinEdit>(h.w, "SpacingAcrossSE")->value(), 77);
    QCOMPARE(control<SpinEdit>(h.w, "NumTraysAcrossSE")->value(), test.traysAcross);
    QCOMPARE(control<QPlainTextEdit>(h.w, "CommentsMemo")->toPlainText(), QStringLiteral("never read"));
    QCOMPARE(h.indicators(), before);
    QVERIFY(h.w->FileOpened());
    // The results stay behind, and the strip says what they wait for.
    QCOMPARE(control<QLabel>(h.w, "StatusBar1")->text(), QStringLiteral("Results are out of date: enter a Tray Diameter above 0"));

    // LoadFile reports the failure to its caller, again with one box.
    QVERIFY(!h.w->LoadFile(name));
    QCOMPARE(h.dialogs.errors.size(), 2);
}

void TestMainWindowFiles::truncatedFileSaysWhereItStopped()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("short.cuf"));
    const QByteArray whole = testFileBytes(plainTest());
    qsizetype end = 0;
    for (int line = 0; line < 100; ++line)
        end = whole.indexOf("\r\n", end) + 2;
    writeBytes(name, whole.left(end));

    MainWindowHarness h;
    h.setVolume(92, 5);
    h.setVolume(144, 6);
    const core::CatchTest before = h.w->currentTest();
    // Asked first: keep the page as it was.
    QVERIFY(!h.w->LoadFile(name));
    const QString stopped = QStringLiteral("Read stopped at line 101 of %1: ").arg(QDir::toNativeSeparators(name));
    QCOMPARE(h.dialogs.asked.size(), 1);
    QVERIFY2(h.dialogs.asked[0].startsWith(QStringLiteral("choice: ") + stopped), qPrintable(h.dialogs.asked[0]));
    // The default, first, changes nothing.
    QCOMPARE(h.dialogs.choiceButtons[0], (QStringList{QStringLiteral("Keep Page"), QStringLiteral("Open What Was Read")}));
    QVERIFY(h.w->currentTest() == before);
    QVERIFY(control<QLabel>(h.w, "StatusBar1")->text().startsWith(QStringLiteral("Not opened: ") + stopped));
    QVERIFY(!h.w->FileOpened());

    // Then what could be read: the values after the stop as in a new test, never the old test's.
    h.dialogs.choiceAnswers = {QStringLiteral("Open What Was Read")};
    QVERIFY(h.w->LoadFile(name));
    QCOMPARE(trayField(h.w, 90)->value(), 30.0 + 90 % 7);   // field 91 was read
    QCOMPARE(trayField(h.w, 91)->text(), QStringLiteral("0"));
    QCOMPARE(trayField(h.w, 143)->text(), QStringLiteral("0"));
    QVERIFY(control<QLabel>(h.w, "StatusBar1")->text().startsWith(QStringLiteral("Opened in part, as a new test: ") + stopped));
    QVERIFY(h.dialogs.errors.isEmpty());
    // The page is not what the file holds: a new test with no file, so Save asks for a name and
    // never offers the damaged file.
    QVERIFY(!h.w->FileOpened());
    QVERIFY(h.w->isModified());
    QVERIFY(h.w->saveDialogRequest().lastName != name);
}

void TestMainWindowFiles::graphTypeLineSelectsNone()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("none.cuf"));
    core::CatchTest test = plainTest();
    test.graphType = -1;
    writeBytes(name, testFileBytes(test));
    MainWindowHarness h;
    h.w->show();
    h.w->setGraphTypeIndex(0);
    control<NormalPage>(h.w, "normalPage")->GraphTypeRGClick();
    QVERIFY(h.w->LoadFile(name));
    QCOMPARE(h.w->graphTypeIndex(), -1);
    QVERIFY(control<SurfaceChart>(h.w, "Chart2")->isVisible());
    QCOMPARE(h.w->currentTest().graphType, -1);
}

void TestMainWindowFiles::wrappedNotesAreSavedAsShown()
{
    MainWindowHarness h;
    h.w->resize(1000, 760);
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    QString paragraph;
    for (int i = 0; i < 30; ++i)
        paragraph += QStringLiteral("spray%1 ").arg(i);
    paragraph = paragraph.trimmed();
    control<QPlainTextEdit>(h.w, "CommentsMemo")->setPlainText(paragraph + QStringLiteral("\n\nlast line\n"));
    const QStringList lines = h.w->displayedNoteLines();
    QVERIFY2(lines.size() >= 5, qPrintable(lines.join(u'|')));   // at least 3 pieces, the gap, the last
    QCOMPARE(lines.constLast(), QStringLiteral("last line"));      // the final line break adds nothing
    QCOMPARE(lines[lines.size() - 2], QString());
    QCOMPARE(lines.mid(0, lines.size() - 2).join(QString()), paragraph);

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("notes.cuf"));
    h.dialogs.saveAnswers = {name};
    h.w->SaveSBClick();
    h.w->New1Click();
    QVERIFY(h.w->LoadFile(name));
    QCOMPARE(control<QPlainTextEdit>(h.w, "CommentsMemo")->document()->blockCount(), lines.size());
    QCOMPARE(control<QPlainTextEdit>(h.w, "CommentsMemo")->toPlainText(), lines.join(u'\n'));
}

void TestMainWindowFiles::timeOfDayKept_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << QStringLiteral("C");
    QTest::newRow("de_DE") << QStringLiteral("de_DE");
    QTest::newRow("en_US") << QStringLiteral("en_US");
}

void TestMainWindowFiles::timeOfDayKept()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("time.cuf"));
    core::CatchTest test = plainTest();
    test.date = {2019, 12, 31, 14, 30, 5};
    test.volumes[0] = 12.5;   // read back rounded, as the field shows it
    writeBytes(name, testFileBytes(test));
    {
        MainWindowHarness h;
        QVERIFY(h.w->LoadFile(name));
        QCOMPARE(control<QDateTimeEdit>(h.w, "DateDTP")->dateTime().date(), QDate(2019, 12, 31));
        QCOMPARE(control<QDateTimeEdit>(h.w, "DateDTP")->dateTime().time(), QTime(14, 30, 5));
        QVERIFY(control<QDateTimeEdit>(h.w, "DateDTP")->text().contains(QLatin1String("2019")));
        QCOMPARE(trayField(h.w, 0)->value(), 13.0);
        h.dialogs.saveAnswers = {name};
        h.w->SaveSBClick();
    }
    test.volumes[0] = 13;
    QCOMPARE(readBytes(name), testFileBytes(test));
    QLocale::setDefault(QLocale::c());
}

void TestMainWindowFiles::loadFileKeepsOpenedName()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.cuf"));
    const QString b = dir.filePath(QStringLiteral("b.cuf"));
    writeBytes(a, testFileBytes(plainTest()));
    core::CatchTest other = plainTest();
    other.nursery = "Riverside";
    writeBytes(b, testFileBytes(other));
    MainWindowHarness h;
    h.dialogs.openAnswers = {a};
    h.w->OpenSBClick();
    QCOMPARE(h.w->windowTitle(), QStringLiteral("a.cuf[*] - Cordale Traywise 1.1"));
    // The test read is the open file's: the caption, Save and the unsaved mark follow it.
    QVERIFY(h.w->LoadFile(b));
    QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("Riverside"));
    QCOMPARE(h.w->OpenedFileName(), b);
    QCOMPARE(h.w->windowTitle(), QStringLiteral("b.cuf[*] - Cordale Traywise 1.1"));
    QVERIFY(!h.w->isWindowModified());
    control<QLineEdit>(h.w, "NurseryEdit")->setText(QStringLiteral("Riverside East"));
    QTRY_VERIFY(h.w->isWindowModified());
    control<QLineEdit>(h.w, "NurseryEdit")->setText(QStringLiteral("Riverside"));
    QTRY_VERIFY(!h.w->isWindowModified());   // back as saved
    QVERIFY(h.w->LoadFile(a));
    QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("Hillside"));
}

void TestMainWindowFiles::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("folder that cannot be written") << QStringLiteral("locked folder");
    QTest::newRow("folder that does not exist") << QStringLiteral("missing folder");
    QTest::newRow("name of a folder") << QStringLiteral("folder name");
}

void TestMainWindowFiles::failedSaveKeepsOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("tests"));
    QVERIFY(QDir().mkpath(folder));
    QString name = folder + QStringLiteral("/old.cuf");
    const QByteArray old = testFileBytes(plainTest());
    writeBytes(name, old);

    const bool locked = how == QLatin1String("locked folder");
    if (locked) {
        // Readable and searchable by everyone, writable by no one, the old file too (a writable one
        // would be written in place); the save runs as an ordinary user, since the superuser writes
        // into a read-only folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions(0x4444)));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x5555)));
    } else if (how == QLatin1String("missing folder")) {
        name = dir.filePath(QStringLiteral("nowhere/old.cuf"));
    } else {
        name = folder;
    }

    MainWindowHarness h;
    h.setVolume(1, 77);
    h.dialogs.saveAnswers = {name};
    h.dialogs.yesNoAnswers = {true};   // replace the file that is there
    {
        Unprivileged user;
        if (locked && !user.effective()) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running as root without a way to give up its rights");
        }
        h.w->SaveSBClick();
    }
    if (locked)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(h.dialogs.errors.size(), 1);
    QVERIFY2(h.dialogs.errors.constFirst().contains(QDir::toNativeSeparators(name)),
             qPrintable(h.dialogs.errors.constFirst()));
    QCOMPARE(h.dialogs.errorCaptions.constFirst(), QStringLiteral("Cordale Traywise"));
    QVERIFY(control<QLabel>(h.w, "StatusBar1")->text().contains(QDir::toNativeSeparators(name)));
    QCOMPARE(readBytes(folder + QStringLiteral("/old.cuf")), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("old.cuf")});
}

// Runs under the regional settings the test was started with (the C library's as well): the
// runs registered under de_DE and fr_FR have a decimal comma in both.
void TestMainWindowFiles::roundTripThroughThePage_data()
{
    QTest::addColumn<core::CatchTest>("test");
    // Random volumes, every field, from a fixed seed so a failure repeats.
    std::mt19937 random(20261218);
    core::CatchTest randomVolumes = plainTest();
    std::uniform_int_distribution<int> ml(0, 999);
    for (double& volume : randomVolumes.volumes)
        volume = ml(random);
    randomVolumes.traysAcross = 9;
    randomVolumes.traysAlong = 11;
    QTest::newRow("random volumes") << randomVolumes;

    core::CatchTest longNotes = randomVolumes;
    std::string paragraph;
    while (paragraph.size() < 300)
        paragraph += "wind from the west, nozzle " + std::to_string(paragraph.size() % 13) + " partly blocked; ";
    paragraph.resize(300);
    longNotes.notes = {"first", paragraph, "", "last"};
    QTest::newRow("300-character notes paragraph") << longNotes;

    core::CatchTest longNursery = plainTest();
    longNursery.nursery = std::string(125, 'N') + std::string(125, 'm');
    longNursery.block = "Bed 12 (east)";
    longNursery.date = {2026, 4, 2, 7, 45, 0};
    longNursery.diameter = 152;
    longNursery.runTime = 25;
    longNursery.spacingAcross = 75;
    longNursery.spacingAlong = 125;
    QTest::newRow("250-character nursery") << longNursery;
}

// What a file holds, the page shows; what the page shows, Save writes; and that reads back as the
// same record and saves as the same bytes. (The reader cuts a line at 200 characters and the notes
// box wraps long notes into lines: the first save may differ from the first file, never again.)
void TestMainWindowFiles::roundTripThroughThePage()
{
    QFETCH(core::CatchTest, test);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.cuf"));
    const QString second = dir.filePath(QStringLiteral("second.cuf"));
    const QString third = dir.filePath(QStringLiteral("third.cuf"));
    QVERIFY(writeTestFile(first, test));

    core::CatchTest shown;
    {
        MainWindowHarness h;
        QVERIFY(h.w->LoadFile(first));
        shown = h.w->currentTest();
        QCOMPARE(shown.volumes, test.volumes);
        QCOMPARE(QString::fromStdString(shown.nursery), QString::fromStdString(test.nursery).left(200));
        QCOMPARE(shown.diameter, test.diameter);
        QCOMPARE(shown.date, test.date);
        // Every field shows what the record holds.
        for (int k = 0; k < core::TrayFieldCount; ++k)
            QCOMPARE(trayField(h.w, k)->value(), test.volumes[std::size_t(k)]);
        h.dialogs.saveAnswers = {second};
        h.w->SaveSBClick();
        QVERIFY(!h.w->isModified());
    }
    MainWindowHarness h;
    QVERIFY(h.w->LoadFile(second));
    QVERIFY(h.w->currentTest() == shown);
    h.dialogs.saveAnswers = {third};
    h.w->SaveSBClick();
    QCOMPARE(readBytes(third), readBytes(second));
    QCOMPARE(readBytes(second), testFileBytes(shown));
}

void TestMainWindowFiles::openThenSaveGivesSameBytes_data()
{
    QTest::addColumn<QList<double>>("volumes");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("two-digit volumes") << QList<double>{67, 71, 70, 68, 66, 73, 69, 72, 65, 70} << QStringList{};
    QTest::newRow("three-digit volumes") << QList<double>{167, 171, 170, 999, 100, 250, 101, 110, 205, 330}
                                         << QStringList{QStringLiteral("one note")};
    QTest::newRow("one- to three-digit, zero") << QList<double>{5, 0, 12, 120, 7, 99, 100, 9, 10, 1}
                                               << QStringList{};
    QTest::newRow("notes ending in empty lines")
        << QList<double>{67, 71, 70, 68, 66, 73, 69, 72, 65, 70}
        << QStringList{QStringLiteral("first"), QString(), QStringLiteral("last"), QString()};
    QTest::newRow("one empty note") << QList<double>{67, 71, 70, 68, 66, 73, 69, 72, 65, 70} << QStringList{QString()};
    QTest::newRow("empty notes around one") << QList<double>{67, 71, 70, 68, 66, 73, 69, 72, 65, 70}
                                            << QStringList{QString(), QStringLiteral("middle"), QString(), QString()};
}

void TestMainWindowFiles::openThenSaveGivesSameBytes()
{
    QFETCH(QList<double>, volumes);
    QFETCH(QStringList, notes);
    QLocale::setDefault(QLocale::system());
    core::CatchTest test = plainTest();
    test.date = {2024, 3, 9};
    test.traysAcross = 5;
    test.traysAlong = 5;
    test.volumes = samples::fieldVolumes([&volumes](int k) { return volumes[k % volumes.size()]; });
    for (const QString& note : notes)
        test.notes.push_back(note.toStdString());
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bed.cuf"));
    const QString copy = dir.filePath(QStringLiteral("copy.cuf"));
    const QByteArray bytes = testFileBytes(test);
    writeBytes(name, bytes);

    MainWindowHarness h;
    h.w->resize(1000, 760);
    h.w->show();
    h.dialogs.openAnswers = {name};
    h.w->OpenSBClick();
    QVERIFY2(control<QLabel>(h.w, "StatusBar1")->text().startsWith(QStringLiteral("Opened ")), qPrintable(control<QLabel>(h.w, "StatusBar1")->text()));
    for (int k = 0; k < core::TrayFieldCount; ++k)
        QCOMPARE(trayField(h.w, k)->text(), QString::number(test.volumes[k]));
    QCOMPARE(h.w->displayedNoteLines(), notes);
    h.dialogs.saveAnswers = {copy};
    h.w->SaveSBClick();
    QVERIFY(h.dialogs.errors.isEmpty());
    QCOMPARE(readBytes(copy), bytes);

    // The command-line evaluator, run under the same settings and in the units the window shows
    // (US customary by default under en_US), shows the same five texts.
    QProcess eval;
    const bool us = settings::units() == core::Units::UsCustomary;
    eval.start(qEnvironmentVariable("TRAYWISE_BUILD_DIR") + QStringLiteral("/traywise-eval"),
               us ? QStringList{QStringLiteral("--units"), QStringLiteral("us"), name} : QStringList{name});
    QVERIFY(eval.waitForFinished(30000));
    const QStringList fields = QString::fromLocal8Bit(eval.readAllStandardOutput()).trimmed().split(QStringLiteral(" | "));
    // After file, nursery, block, date and counts; the run times follow.
    QCOMPARE(fields.mid(5, 5),
             (QStringList{QStringLiteral("MAR ") + control<QLabel>(h.w, "MARLab")->text() + QLatin1Char(' ')
                              + control<QLabel>(h.w, "MARUnitLabel")->text(),
                          QStringLiteral("CU ") + control<QLabel>(h.w, "CULab")->text() + QStringLiteral(" %"),
                          QStringLiteral("SCmin ") + control<QLabel>(h.w, "SCLab")->text(), QStringLiteral("SC5% ") + control<QLabel>(h.w, "SC5Lab")->text(),
                          QStringLiteral("DUlq ") + control<QLabel>(h.w, "DULab")->text() + QStringLiteral(" %")}));
    QVERIFY(control<QLabel>(h.w, "MARLab")->text().contains(QLocale().decimalPoint()));
    QLocale::setDefault(QLocale::c());
}

void TestMainWindowFiles::dateOutsidePickerStopsAtLine3_data()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("the day before the picker's first") << QDate(1752, 9, 13);
    QTest::newRow("year 1000") << QDate(1000, 6, 1);
}

// The picker cannot show the date: reading stops at the date line; kept, the page stays exactly as
// it was; opened as far as read, the nursery and block are taken and the rest is a new test's.
void TestMainWindowFiles::dateOutsidePickerStopsAtLine3()
{
    QFETCH(QDate, date);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("old.cuf"));
    core::CatchTest test = plainTest();
    test.nursery = "Old Nursery";
    test.block = "Z9";
    test.date = {date.year(), date.month(), date.day(), 10, 0, 0};
    test.diameter = 120;
    writeBytes(name, testFileBytes(test));

    MainWindowHarness h;
    auto* picker = h.w->findChild<QDateTimeEdit*>(QStringLiteral("DateDTP"));
    auto* diameter = h.w->findChild<SpinEdit*>(QStringLiteral("DiameterSE"));
    auto* status = h.w->findChild<QLabel*>(QStringLiteral("StatusBar1"));
    QVERIFY(picker && diameter && status);
    const QDateTime shown(QDate(2021, 4, 5), QTime(6, 7, 8), Qt::UTC);
    picker->setDateTime(shown);
    QVERIFY(diameter->value() != 120);
    const int diameterBefore = diameter->value();
    const core::CatchTest before = h.w->currentTest();
    h.dialogs.choiceAnswers = {QStringLiteral("Discard"), QStringLiteral("Open What Was Read")};
    h.dialogs.openAnswers = {name};
    h.w->OpenSBClick();
    // Stopped before the first volume: refused with its reason, nothing offered, nothing changed.
    const QString stopped = QStringLiteral("Read stopped at line 3 of %1: the date cannot be shown")
                                .arg(QDir::toNativeSeparators(name));
    QCOMPARE(h.dialogs.errors, QStringList{stopped + u'.'});
    QCOMPARE(status->text(), stopped);
    QVERIFY(h.w->currentTest() == before);
    QCOMPARE(picker->dateTime(), shown);
    QCOMPARE(diameter->value(), diameterBefore);
    QCOMPARE(h.dialogs.choiceAnswers.size(), std::size_t(1));   // no question beyond Discard
    QVERIFY(!h.w->FileOpened());
}
void TestMainWindowFiles::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("no permission to read") << QStringLiteral("permission");
    QTest::newRow("read error at the first byte") << QStringLiteral("read error");
}

// A file that exists but cannot be read: the box and the strip name the file and the system's
// reason, and the window keeps every value it had.
void TestMainWindowFiles::unreadableFileChangesNothing()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    QString name = dir.filePath(QStringLiteral("locked.cuf"));
    QString expected;
    if (how == QLatin1String("permission")) {
        writeBytes(name, testFileBytes(plainTest()));
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions()));
        expected = QStringLiteral("Could not open %1: the file could not be opened: %2")
                       .arg(QDir::toNativeSeparators(name), qt_error_string(EACCES));
    } else {
        // Opens, but reading the start of this process's memory fails with an input/output error.
        name = QStringLiteral("/proc/self/mem");
        expected = QStringLiteral("Read stopped at line 1 of %1: the file could not be read: %2")
                       .arg(name, qt_error_string(EIO));
    }

    MainWindowHarness h;
    h.setVolume(5, 40);
    h.w->findChild<QLineEdit*>(QStringLiteral("NurseryEdit"))->setText(QStringLiteral("Typed"));
    QVERIFY(h.w->ApplyBtnClick());
    const core::CatchTest before = h.w->currentTest();
    const QStringList indicators = h.indicators();
    h.dialogs.openAnswers = {name};
    h.dialogs.choiceAnswers = {QStringLiteral("Discard")};   // the typed test; then Keep Page
    if (how == QLatin1String("permission")) {
        Unprivileged user;
        if (!user.effective())
            QSKIP("running as root without a way to give up its rights");
        h.w->OpenSBClick();
    } else {
        h.w->OpenSBClick();
    }
    if (how == QLatin1String("permission"))
        QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QString status = h.w->findChild<QLabel*>(QStringLiteral("StatusBar1"))->text();
    QVERIFY2(status == expected || status == QStringLiteral("Not opened: ") + expected, qPrintable(status));
    QVERIFY(h.dialogs.asked.join(u'|').contains(expected));
    QVERIFY(h.w->currentTest() == before);
    QCOMPARE(h.indicators(), indicators);
    QCOMPARE(h.w->findChild<QLineEdit*>(QStringLiteral("NurseryEdit"))->text(), QStringLiteral("Typed"));
}

// The disk fails inside line 31, the volume of field 22: asked, the grower keeps the page exactly
// as it was; the question and the strip name the file and the system's reason.
void TestMainWindowFiles::readErrorPartWayKeepsTheRest()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("failing disk.cuf"));
    core::CatchTest file = plainTest();
    file.block = "Bed 9";
    file.date = {2019, 4, 17, 0, 0, 0};
    file.diameter = 170;
    file.runTime = 16;
    file.spacingAcross = 90;
    file.spacingAlong = 110;
    file.graphType = 1;
    file.notes = {"from the file"};
    writeBytes(name, testFileBytes(file));

    MainWindowHarness h;
    enterSevenByFive(h);
    QVERIFY(h.w->ApplyBtnClick());
    const core::CatchTest before = h.w->currentTest();
    h.markResults();
    h.dialogs.openAnswers = {name};
    h.dialogs.choiceAnswers = {QStringLiteral("Discard")};   // the typed test; then Keep Page
    {
        FailingFile failing(name, bytesOfLines(testFileBytes(file), 30) + 1);
        h.w->OpenSBClick();
    }

    const QString stopped = QStringLiteral("Read stopped at line 31 of %1: the file could not be read: %2")
                                .arg(QDir::toNativeSeparators(name), qt_error_string(EIO));
    QCOMPARE(control<QLabel>(h.w, "StatusBar1")->text(), QStringLiteral("Not opened: ") + stopped);
    QVERIFY(h.dialogs.asked.join(u'|').contains(stopped));
    QVERIFY(h.dialogs.errors.isEmpty());
    QVERIFY(h.w->currentTest() == before);
    QVERIFY(h.recalculated());   // the page's own results, worked out as after a cancelled Open
    QVERIFY(!h.w->FileOpened());
}

// Advisers and growers exchange files across borders: a file saved under other regional settings
// opens with the same values and indicators as under the settings it was saved with. Runs again
// under de_DE and fr_FR (decimal comma).
void TestMainWindowFiles::fileFromOtherRegionalSettings_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("saved under en_US") << QStringLiteral("en_US");
    QTest::newRow("saved under de_DE") << QStringLiteral("de_DE");
    QTest::newRow("saved under fr_FR") << QStringLiteral("fr_FR");
}

void TestMainWindowFiles::fileFromOtherRegionalSettings()
{
    QFETCH(QString, writer);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("abroad.cuf"));
    core::CatchTest test = plainTest();
    test.date = {2025, 6, 23, 0, 0, 0};   // day above 12: only one reading is a date
    test.volumes[143] = 12.5;               // a decimal in the file, read back rounded
    const QLocale here = QLocale::system();
    QLocale::setDefault(QLocale(writer));
    writeBytes(name, testFileBytes(test));
    QLocale::setDefault(here);

    MainWindowHarness h;
    QVERIFY(h.w->LoadFile(name));
    QVERIFY2(h.dialogs.asked.isEmpty(), qPrintable(h.dialogs.asked.join(u'|')));
    test.volumes[143] = 13;
    core::CatchTest shown = h.w->currentTest();
    QCOMPARE(shown.date, test.date);
    QVERIFY(shown.volumes == test.volumes);
    // The same indicators as the test typed in here.
    const QStringList opened = h.indicators();
    MainWindowHarness typed;
    typed.setCounts(test.traysAcross, test.traysAlong);
    typed.fillBlock(12, 12, [&](int row, int column) { return test.volumes[std::size_t(core::fieldNumber(row, column) - 1)]; });
    QVERIFY(typed.w->ApplyBtnClick());
    QCOMPARE(opened, typed.indicators());
}

// "6/3/2025" from a file: the 6th of March or the 3rd of June. The grower is shown both and
// chooses; Cancel opens nothing.
void TestMainWindowFiles::dateReadTwoWaysIsAsked()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("two ways.cuf"));
    QStringList lines = QString::fromLatin1(testFileBytes(plainTest())).split(QStringLiteral("\r\n"));
    // Not in the form these settings write themselves (a file of their own is never asked about).
    const bool ownForm = regional::dateLineText({2025, 3, 6, 0, 0, 0}) == QLatin1String("06/03/2025");
    const QString line = ownForm ? QStringLiteral("6/3/2025") : QStringLiteral("06/03/2025");
    lines[2] = line;
    writeBytes(name, lines.join(QStringLiteral("\r\n")).toLatin1());

    MainWindowHarness h;
    h.dialogs.choiceAnswers = {QStringLiteral("Cancel")};
    QVERIFY(!h.w->LoadFile(name));
    QVERIFY(!h.w->FileOpened());
    QCOMPARE(h.dialogs.choiceButtons.size(), 1);
    const QStringList offered = h.dialogs.choiceButtons[0];
    QCOMPARE(offered.size(), 3);
    const QString march = QLocale().toString(QDate(2025, 3, 6), QLocale::LongFormat);
    const QString june = QLocale().toString(QDate(2025, 6, 3), QLocale::LongFormat);
    QVERIFY2(offered.contains(march) && offered.contains(june), qPrintable(offered.join(u'|')));
    QVERIFY2(h.dialogs.asked[0].contains(u'"' + line + u'"'), qPrintable(h.dialogs.asked[0]));

    // Each answer is the file's from then on: opened again, it is not asked about.
    for (const QString& chosen : {march, june}) {
        const QString file = dir.filePath(QStringLiteral("answered %1.cuf").arg(chosen == march ? 3 : 6));
        QVERIFY(QFile::copy(name, file));
        const QDate meant = chosen == march ? QDate(2025, 3, 6) : QDate(2025, 6, 3);
        h.dialogs.choiceAnswers = {chosen};
        QVERIFY(h.w->LoadFile(file));
        QCOMPARE(control<QDateTimeEdit>(h.w, "DateDTP")->date(), meant);
        const qsizetype asked = h.dialogs.asked.size();
        QVERIFY(h.w->LoadFile(file));
        QCOMPARE(h.dialogs.asked.size(), asked);
        QCOMPARE(control<QDateTimeEdit>(h.w, "DateDTP")->date(), meant);
    }
}

QTEST_MAIN(TestMainWindowFiles)
#include "tst_mainwindow_files.moc"
