// New, Open, Save and LoadFile, and the main window as the reader's sink: each value read goes
// into its control at once, so that control's change reaction runs as a user's edit would.
#include "MainWindow.h"

#include "Evaluation.h"
#include "RegionalForms.h"

#include "NormalPage.h"
#include "TestFile.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>

namespace {

const QString FileFilterText = QStringLiteral("calculator file *.cuf)");
const QString FileFilterPattern = QStringLiteral("*.cuf");

QString shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

}  // namespace

FileDialogRequest TMainWin::openDialogRequest() const
{
    return {QStringLiteral("Open Data File"), FileFilterText, FileFilterPattern, QString(), m_lastOpenName};
}

FileDialogRequest TMainWin::saveDialogRequest() const
{
    return {QStringLiteral("Save Data As"), FileFilterText, FileFilterPattern, QStringLiteral("cuf"),
            m_lastSaveName};
}

void TMainWin::New1Click()
{
    normalPage->clearForNewTest();
    showStatus(QStringLiteral("New test"));
    ApplyBtnClick();
}

void TMainWin::OpenSBClick()
{
    const QString fileName = Dialogs::current().openFileName(this, openDialogRequest());
    if (fileName.isEmpty()) {
        ApplyBtnClick();
        return;
    }
    openFile(fileName);
}

void TMainWin::openFile(const QString& fileName)
{
    m_lastOpenName = fileName;
    m_openedFileName = fileName;
    m_fileOpened = true;
    LoadFile(fileName);
}

void TMainWin::SaveSBClick()
{
    const QString fileName = Dialogs::current().saveFileName(this, saveDialogRequest());
    if (fileName.isEmpty())
        return;
    m_lastSaveName = fileName;
    // Written beside the old file and swapped in only when complete: a failure leaves it intact.
    const SaveOutcome outcome = writeTestFile(fileName, currentTest());
    if (outcome.ok) {
        showStatus(QStringLiteral("Saved ") + shown(fileName));
        return;
    }
    QString message = outcome.error;
    if (!message.contains(shown(fileName)) && !message.contains(fileName))
        message = QStringLiteral("\"%1\" could not be saved: %2").arg(shown(fileName), message);
    showStatus(message);
    showGeneralError(this, message);
}

core::Expected<void> TMainWin::LoadFile(const QString& fileName)
{
    m_reading = true;
    m_refusalReason.clear();
    const ReadOutcome outcome = readTestFile(fileName, *this);
    m_reading = false;

    // A partial read must never pass for a whole test: say where and why it stopped.
    if (outcome.complete) {
        showStatus(QStringLiteral("Opened ") + shown(fileName));
    } else if (!outcome.opened) {
        showStatus(QStringLiteral("Could not open %1: %2").arg(shown(fileName), outcome.reason));
    } else {
        QString reason = outcome.reason;
        reason.remove(QRegularExpression(QStringLiteral("^line \\d+: ")));
        showStatus(QStringLiteral("Read stopped at line %1 of %2: %3")
                       .arg(outcome.stoppedAtLine)
                       .arg(shown(fileName), reason));
    }
    return ApplyBtnClick();
}

QStringList TMainWin::displayedNoteLines() const
{
    return normalPage->displayedNoteLines();
}

template <class Change>
bool TMainWin::applyWatched(Change change)
{
    m_calcFailure.reset();
    change();
    if (!m_calcFailure)
        return true;
    m_refusalReason = QString::fromStdString(m_calcFailure->message);
    return false;
}

bool TMainWin::setNursery(const QString& text)
{
    normalPage->setNursery(text);
    return true;
}

bool TMainWin::setBlock(const QString& text)
{
    normalPage->setBlock(text);
    return true;
}

bool TMainWin::setDate(const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    if (!regional::isTestDate(date)) {
        m_refusalReason = QStringLiteral("the date cannot be shown");
        return false;
    }
    normalPage->setDate(dateTime);
    return true;
}

bool TMainWin::setDiameter(int mm)
{
    return applyWatched([&] { normalPage->setDiameter(mm); });
}

bool TMainWin::setSpacingAcross(int cm)
{
    return applyWatched([&] { normalPage->setSpacingAcross(cm); });
}

bool TMainWin::setSpacingAlong(int cm)
{
    return applyWatched([&] { normalPage->setSpacingAlong(cm); });
}

bool TMainWin::setTraysAcross(int count)
{
    return applyWatched([&] { normalPage->setTraysAcross(count); });
}

bool TMainWin::setTraysAlong(int count)
{
    return applyWatched([&] { normalPage->setTraysAlong(count); });
}

bool TMainWin::setRunTime(int minutes)
{
    return applyWatched([&] { normalPage->setRunTime(minutes); });
}

bool TMainWin::setVolume(int field, double ml)
{
    if (field < 1 || field > core::TrayFieldCount)
        return false;
    // The whole number the field shows, by the same rule the command-line evaluator uses.
    normalPage->setVolume(field, core::shownVolume(ml));
    return true;
}

bool TMainWin::setGraphType(int index)
{
    return applyWatched([&] { normalPage->setGraphType(index); });
}

bool TMainWin::clearNotes()
{
    normalPage->clearNotes();
    return true;
}

bool TMainWin::appendNote(const QString& line)
{
    normalPage->appendNote(line);
    return true;
}
