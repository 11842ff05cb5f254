// New, Open, Save and LoadFile: a test file is read into a record, the Normal page takes the
// record in one step, and one Calculate All follows.
#include "MainWindow.h"

#include "NormalPage.h"
#include "RegionalForms.h"
#include "TestFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

const QString FileFilterText = QStringLiteral("calculator file *.cuf)");
const QString FileFilterPattern = QStringLiteral("*.cuf");

// When unsaved work was kept: the day as the Date field shows it (the year in full), and the time.
QString keptWhen(const QDateTime& kept)
{
    const QLocale locale;
    return locale.toString(kept.date(), regional::shortDateFormat()) + u' '
           + locale.toString(kept.time(), QLocale::ShortFormat);
}

}  // namespace

FileDialogRequest TMainWin::openDialogRequest() const
{
    return {QStringLiteral("Open Data File"), FileFilterText, FileFilterPattern, QString(), m_lastOpenName};
}

FileDialogRequest TMainWin::saveDialogRequest() const
{
    // The open file's name, so Save and Enter saves the test where it came from, never over the
    // last file saved, which may hold another test.
    return {QStringLiteral("Save Data As"), FileFilterText, FileFilterPattern, QStringLiteral("cuf"),
            m_fileOpened ? m_openedFileName : m_lastSaveName};
}

void TMainWin::New1Click()
{
    if (!maybeSaveChanges())
        return;
    normalPage->clearForNewTest();
    m_fileOpened = false;
    m_openedFileName.clear();
    markSaved();
    showStatus(QStringLiteral("New test"));
    (void)ApplyBtnClick();   // a failure is shown where it happens
}

void TMainWin::OpenSBClick()
{
    if (!maybeSaveChanges())
        return;
    const QString fileName = Dialogs::current().openFileName(this, openDialogRequest());
    if (fileName.isEmpty()) {
        (void)ApplyBtnClick();   // a failure is shown where it happens
        return;
    }
    openFile(fileName);
}

void TMainWin::openFile(const QString& fileName)
{
    m_lastOpenName = fileName;
    (void)LoadFile(fileName);   // a failure is shown where it happens
}

void TMainWin::SaveSBClick()
{
    (void)saveTest();
}

bool TMainWin::saveTest()
{
    const QString fileName = Dialogs::current().saveFileName(this, saveDialogRequest());
    if (fileName.isEmpty())
        return false;
    // Another test file of that name would be lost: ask first. The open file is the test's own.
    if (!mayReplaceFile(this, fileName, m_fileOpened ? m_openedFileName : QString()))
        return false;
    m_lastSaveName = fileName;
    // Written beside the old file and swapped in only when complete: a failure leaves it intact.
    const core::Expected<void> saved = writeTestFile(fileName, currentTest());
    if (!saved) {
        const QString message = fileErrorText(fileName, saved.error());
        showStatus(message);
        showGeneralError(this, message);
        return false;
    }
    m_openedFileName = fileName;
    m_lastOpenName = fileName;
    m_fileOpened = true;
    markSaved();
    showStatus(QStringLiteral("Saved ") + shownFileName(fileName));
    return true;
}

bool TMainWin::isModified() const
{
    return m_forceModified || normalPage->contentSnapshot() != m_savedSnapshot;
}

bool TMainWin::maybeSaveChanges()
{
    if (!isModified())
        return true;
    const QString name = m_fileOpened ? QFileInfo(m_openedFileName).fileName() : QStringLiteral("the new test");
    const int answer = Dialogs::current().choose(this, QApplication::applicationName(),
                                                 QStringLiteral("Save changes to %1?").arg(name),
                                                 {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")}, 2);
    if (answer == 0)
        return saveTest();
    if (answer == 1) {
        m_recovery.remove();
        return true;
    }
    return false;
}

void TMainWin::markSaved(bool modified)
{
    m_savedSnapshot = normalPage->contentSnapshot();
    m_forceModified = modified;
    updateCaption();
    updateModified();
}

void TMainWin::testEdited()
{
    // A paste changes 144 fields: one check after all of them.
    if (m_modifiedCheckQueued)
        return;
    m_modifiedCheckQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_modifiedCheckQueued = false;
        updateModified();
    });
}

void TMainWin::updateModified()
{
    const bool modified = isModified();
    setWindowModified(modified && m_fileOpened);   // the caption has no mark without a file
    if (!modified) {
        m_recoveryTimer->stop();
        m_recovery.remove();
    } else if (!m_recoveryTimer->isActive()) {
        // Kept within a second or so of the first change, and again after later ones.
        m_recoveryTimer->start();
    }
}

void TMainWin::keepRecovery()
{
    if (!isModified())
        return;
    if (const core::Expected<void> kept = m_recovery.keep(normalPage->contentSnapshot(), m_fileOpened ? m_openedFileName : QString());
        !kept)
        showStatus(QStringLiteral("Unsaved work could not be kept for recovery: ") + QString::fromStdString(kept.error().message));
}

void TMainWin::updateCaption()
{
    // The desktop's usual form: the file, a mark while it has unsaved changes, the program.
    if (m_fileOpened)
        setWindowTitle(QFileInfo(m_openedFileName).fileName() + QStringLiteral("[*] - Cordale Traywise 1.1"));
    else
        setWindowTitle(QStringLiteral(" Cordale Traywise 1.1"));
}

void TMainWin::offerRecovery()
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
    const int answer = Dialogs::current().choose(this, QApplication::applicationName(), text,
                                                 {QStringLiteral("Restore"), QStringLiteral("Discard")}, -1);
    if (answer == 1) {
        RecoveryFile::discard(*left);
        return;
    }
    if (answer != 0)
        return;   // closed without an answer: offered again next time
    normalPage->takeTest(left->test);
    applyGridRule();
    m_fileOpened = !left->openedFile.isEmpty();
    m_openedFileName = left->openedFile;
    markSaved(true);
    // Kept again as this program's own before the old copy goes.
    keepRecovery();
    RecoveryFile::discard(*left);
    showStatus(QStringLiteral("Restored unsaved work kept on ") + keptWhen(left->kept));
    (void)ApplyBtnClick();   // a failure is shown where it happens
}

void TMainWin::closeEvent(QCloseEvent* event)
{
    if (!maybeSaveChanges()) {
        event->ignore();
        return;
    }
    m_recoveryTimer->stop();
    m_recovery.remove();
    QMainWindow::closeEvent(event);
    emit closed();
}

std::optional<core::DateTime> TMainWin::chooseDate(const QString& fileName, const DateReadings& readings)
{
    const auto dateText = [](const core::DateTime& d) {
        return QLocale().toString(QDate(d.year, d.month, d.day), QLocale::LongFormat);
    };
    const QString taken = dateText(readings.taken);
    const QString other = dateText(readings.other);
    const int answer = Dialogs::current().choose(
        this, QApplication::applicationName(),
        QStringLiteral("The date \"%1\" in %2 can be read two ways. Which date is meant?")
            .arg(readings.line, shownFileName(fileName)),
        {taken, other, QStringLiteral("Cancel")}, 2);
    if (answer == 0)
        return readings.taken;
    if (answer == 1)
        return readings.other;
    return std::nullopt;
}

core::Expected<void> TMainWin::LoadFile(const QString& fileName)
{
    TestFileRead read = readTestRecord(fileName);
    // A file that cannot be read whole changes nothing by itself.
    if (!read.opened()) {
        const QString message = fileErrorText(fileName, *read.stopped);
        showStatus(message);
        showGeneralError(this, message);
        return *read.stopped;
    }
    if (!read.whole()) {
        const QString message = fileErrorText(fileName, *read.stopped);
        const int answer = Dialogs::current().choose(
            this, QApplication::applicationName(),
            message + QStringLiteral(".\n\nOpen what could be read (the values after that line as in a "
                                     "new test), or keep the page as it was?"),
            {QStringLiteral("Open What Was Read"), QStringLiteral("Keep Page")}, 1);
        if (answer != 0) {
            showStatus(QStringLiteral("Not opened: ") + message);
            return *read.stopped;
        }
    }
    if (read.ambiguousDate) {
        const std::optional<core::DateTime> date = chooseDate(fileName, *read.ambiguousDate);
        if (!date) {
            showStatus(QStringLiteral("Not opened: ") + shownFileName(fileName));
            return core::Error{core::ErrorCode::ReadStopped, "the date was not chosen", 3};
        }
        read.test.date = *date;
    }
    normalPage->takeTest(read.test);
    applyGridRule();
    m_openedFileName = fileName;
    m_fileOpened = true;
    // What was read only in part is not the file on disk.
    markSaved(!read.whole());
    showStatus(read.whole() ? QStringLiteral("Opened ") + shownFileName(fileName)
                            : QStringLiteral("Opened in part: ") + fileErrorText(fileName, *read.stopped));
    return ApplyBtnClick();
}

QStringList TMainWin::displayedNoteLines() const
{
    return normalPage->displayedNoteLines();
}
