// New, Open, Save and the recovery copy: a test file is read into a record in one call, the
// document takes it whole, and its views follow.
#include "FileCommands.h"

#include "OpenedTest.h"
#include "ProgramSettings.h"
#include "RegionalForms.h"
#include "TestFolder.h"
#include "TestDocument.h"
#include "TestFile.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

namespace {

const QString FileFilterText = QStringLiteral("Traywise test (*.cuf)");
const QString FileFilterPattern = QStringLiteral("*.cuf");

// When unsaved work was kept: the day as the Date field shows it (the year in full), and the time.
QString keptWhen(const QDateTime& kept)
{
    const QLocale locale;
    return locale.toString(kept.date(), regional::shortDateFormat()) + u' '
           + locale.toString(kept.time(), QLocale::ShortFormat);
}

}  // namespace

FileCommands::FileCommands(const Context& context, QObject* parent) : QObject(parent), m_context(context)
{
    // Kept within a second or so of the first change, and again after later ones.
    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(1000);
    connect(m_recoveryTimer, &QTimer::timeout, this, &FileCommands::keepRecovery);
    connect(context.document, &TestDocument::modifiedChanged, this, &FileCommands::followModified);
    connect(context.document, &TestDocument::changed, this, &FileCommands::followModified);
}

FileDialogRequest FileCommands::openDialogRequest() const
{
    return {QStringLiteral("Open Data File"), FileFilterText, FileFilterPattern, QString(), m_lastOpenName};
}

FileDialogRequest FileCommands::saveDialogRequest() const
{
    // The open file's name, so Save and Enter saves the test where it came from, never over the
    // last file saved, which may hold another test.
    return {QStringLiteral("Save Data As"), FileFilterText, FileFilterPattern, QStringLiteral("cuf"),
            m_context.document->hasFile() ? m_context.document->fileName() : m_lastSaveName};
}

core::Expected<void> FileCommands::takeTest(const core::CatchTest& test, const QString& fileName, bool modified,
                                        std::optional<core::Expected<core::Evaluation>> evaluation)
{
    if (!evaluation)
        evaluation = core::evaluate(test);
    m_context.document->take(test, fileName, modified, evaluation);
    if (!*evaluation) {
        // The test is there to be mended; its results could not be worked out.
        showCalculationError(m_context.window, evaluation->error(), m_context.document->missingSampling());
        return evaluation->error();
    }
    emit calculated();
    return {};
}

void FileCommands::newTest()
{
    if (!maybeSaveChanges())
        return;
    // The nursery, the sampling and the bed stay, as the next test on them is much the same.
    core::CatchTest test = m_context.document->test();
    test.volumes.fill(0.0);
    test.block.clear();
    const QDate today = QDate::currentDate();
    test.date = {today.year(), today.month(), today.day()};
    test.notes.clear();
    m_context.showStatus(QStringLiteral("New test"));
    (void)takeTest(test, QString(), false);   // a failure is shown where it happens
}

bool FileCommands::save(bool asNew)
{
    FileDialogRequest request = saveDialogRequest();
    // Save As: another file for the test, so no name is offered that Enter would write over.
    if (asNew && !request.lastName.isEmpty())
        request.lastName = QFileInfo(request.lastName).absolutePath() + u'/';
    const QString fileName = Dialogs::current().saveFileName(m_context.window, request);
    if (fileName.isEmpty())
        return false;
    // Another test file of that name would be lost: ask first. The open file is the test's own.
    if (!mayReplaceFile(m_context.window, fileName, m_context.document->fileName()))
        return false;
    m_lastSaveName = fileName;
    // Written beside the old file and swapped in only when complete: a failure leaves it intact.
    const core::Expected<void> saved = writeTestFile(fileName, m_context.document->testForFile());
    if (!saved) {
        const QString message = fileErrorText(fileName, saved.error());
        m_context.showStatus(message);
        showGeneralError(m_context.window, message);
        return false;
    }
    m_lastOpenName = fileName;
    m_context.document->markSaved(fileName);
    m_context.showStatus(QStringLiteral("Saved ") + shownFileName(fileName));
    return true;
}

bool FileCommands::maybeSaveChanges()
{
    if (!m_context.document->isModified())
        return true;
    const QString name = m_context.document->hasFile() ? QFileInfo(m_context.document->fileName()).fileName() : QStringLiteral("the new test");
    const int answer = Dialogs::current().choose(m_context.window, QApplication::applicationName(),
                                                 QStringLiteral("Save changes to %1?").arg(name),
                                                 {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")}, 2);
    if (answer == 0)
        return save();
    if (answer == 1) {
        m_recovery.remove();
        return true;
    }
    return false;
}

void FileCommands::keepRecovery()
{
    if (!m_context.document->isModified())
        return;
    if (const core::Expected<void> kept = m_recovery.keep(m_context.document->test(), m_context.document->fileName()); !kept)
        m_context.showStatus(QStringLiteral("Unsaved work could not be kept for recovery: ") + QString::fromStdString(kept.error().message));
}

void FileCommands::offerRecovery()
{
    const std::optional<RecoveryFile::LeftBehind> left = RecoveryFile::findLeftBehind();
    if (!left)
        return;
    const QString what = left->openedFile.isEmpty()
                             ? QStringLiteral("a test that was never saved")
                             : QStringLiteral("changes to %1").arg(shownFileName(left->openedFile));
    const QString text = QStringLiteral("Traywise did not end normally last time. Unsaved work was kept on %1: %2.\n\n"
                                        "Restore it?")
                             .arg(keptWhen(left->kept), what);
    const int answer = Dialogs::current().choose(m_context.window, QApplication::applicationName(), text,
                                                 {QStringLiteral("Restore"), QStringLiteral("Discard")}, -1);
    if (answer == 1) {
        RecoveryFile::discard(*left);
        return;
    }
    if (answer != 0)
        return;   // closed without an answer: offered again next time
    m_context.showStatus(QStringLiteral("Restored unsaved work kept on ") + keptWhen(left->kept));
    (void)takeTest(left->test, left->openedFile, true, left->evaluation);   // a failure is shown where it happens
    // Kept again as this program's own before the old copy goes.
    keepRecovery();
    RecoveryFile::discard(*left);
}

core::Expected<void> FileCommands::load(const QString& fileName)
{
    OpenedTest opened = openTestFile(fileName);
    const TestFileRead& read = opened.read;
    // A file that cannot be opened, or that stops before its first volume (empty, not a test
    // file), changes nothing and has nothing to offer.
    if (read.refused() || !read.opened()) {
        const QString message = fileErrorText(fileName, *read.stopped);
        m_context.showStatus(message);
        showGeneralError(m_context.window, message);
        return *read.stopped;
    }
    if (!read.whole()) {
        const QString message = fileErrorText(fileName, *read.stopped);
        // The default changes nothing: Enter must not put half a test in place of the page.
        const int answer = Dialogs::current().choose(
            m_context.window, QApplication::applicationName(),
            message + QStringLiteral(".\n\nOpen what could be read (the values after that line as in a "
                                     "new test) as a new test, or keep the page as it was?"),
            {QStringLiteral("Keep Page"), QStringLiteral("Open What Was Read")}, 0);
        if (answer != 1) {
            m_context.showStatus(QStringLiteral("Not opened: ") + message);
            return *read.stopped;
        }
    }
    if (!chooseDate(fileName, opened.read.test, read.ambiguousDate))
        return core::Error{core::ErrorCode::ReadStopped, "the date was not chosen", 3};
    m_context.showStatus(read.whole() ? QStringLiteral("Opened ") + shownFileName(fileName)
                                      : QStringLiteral("Opened in part, as a new test: ") + fileErrorText(fileName, *read.stopped));
    // What was read only in part is not the file on disk: it has no file, and Save asks for one.
    return takeTest(read.test, read.whole() ? fileName : QString(), !read.whole(), opened.evaluation);
}

bool FileCommands::take(const FolderTest& test)
{
    if (!maybeSaveChanges())
        return false;
    core::CatchTest taken = test.test;
    if (!chooseDate(test.fileName, taken, test.ambiguousDate))
        return false;
    m_lastOpenName = test.fileName;
    m_context.showStatus(QStringLiteral("Opened ") + shownFileName(test.fileName));
    return bool(takeTest(taken, test.fileName, false, core::Expected<core::Evaluation>(test.evaluation)));
}

bool FileCommands::chooseDate(const QString& fileName, core::CatchTest& test, const std::optional<DateReadings>& readings)
{
    if (!readings)
        return true;
    const regional::DateOrder otherOrder = readings->takenOrder == regional::DateOrder::DayFirst
                                               ? regional::DateOrder::MonthFirst
                                               : regional::DateOrder::DayFirst;
    // Asked once for a file: the answer stands for it from then on.
    if (const std::optional<regional::DateOrder> known = settings::dateOrderOf(fileName, readings->line)) {
        test.date = *known == readings->takenOrder ? readings->taken : readings->other;
        return true;
    }
    const std::optional<core::DateTime> date = chooseDateReading(m_context.window, fileName, *readings);
    if (!date) {
        m_context.showStatus(QStringLiteral("Not opened: ") + shownFileName(fileName));
        return false;
    }
    settings::rememberDateOrder(fileName, readings->line, *date == readings->taken ? readings->takenOrder : otherOrder);
    test.date = *date;
    return true;
}

void FileCommands::followModified()
{
    if (!m_context.document->isModified()) {
        m_recoveryTimer->stop();
        m_recovery.remove();
    } else if (!m_recoveryTimer->isActive()) {
        m_recoveryTimer->start();
    }
}

void FileCommands::endRecovery()
{
    m_recoveryTimer->stop();
    m_recovery.remove();
}
