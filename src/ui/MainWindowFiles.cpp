// New, Open, Save and LoadFile, and the main window as the reader's sink: each value read goes
// into its control at once, so that control's change reaction runs as a user's edit would.
#include "MainWindow.h"

#include "Evaluation.h"
#include "RegionalForms.h"

#include "NormalPage.h"
#include "TestFile.h"

#include <QDir>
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
    const core::Expected<void> saved = writeTestFile(fileName, currentTest());
    if (saved) {
        showStatus(QStringLiteral("Saved ") + shown(fileName));
        return;
    }
    QString message = QString::fromStdString(saved.error().message);
    if (!message.contains(shown(fileName)) && !message.contains(fileName))
        message = QStringLiteral("\"%1\" could not be saved: %2").arg(shown(fileName), message);
    showStatus(message);
    showGeneralError(this, message);
}

core::Expected<void> TMainWin::LoadFile(const QString& fileName)
{
    m_reading = true;
    const core::Expected<void> read = readTestFile(fileName, *this);
    m_reading = false;

    // A partial read must never pass for a whole test: say where and why it stopped.
    if (read) {
        showStatus(QStringLiteral("Opened ") + shown(fileName));
    } else {
        const core::Error& error = read.error();
        const QString reason = QString::fromStdString(error.message);
        if (error.code == core::ErrorCode::ReadStopped)
            showStatus(QStringLiteral("Read stopped at line %1 of %2: %3")
                           .arg(error.line)
                           .arg(shown(fileName), reason));
        else
            showStatus(QStringLiteral("Could not open %1: %2").arg(shown(fileName), reason));
    }
    return ApplyBtnClick();
}

QStringList TMainWin::displayedNoteLines() const
{
    return normalPage->displayedNoteLines();
}

template <class Change>
core::Expected<void> TMainWin::applyWatched(Change change)
{
    m_calcFailure.reset();
    change();
    if (m_calcFailure)
        return *m_calcFailure;
    return {};
}

core::Expected<void> TMainWin::setNursery(const QString& text)
{
    normalPage->setNursery(text);
    return {};
}

core::Expected<void> TMainWin::setBlock(const QString& text)
{
    normalPage->setBlock(text);
    return {};
}

core::Expected<void> TMainWin::setDate(const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    if (!regional::isTestDate(date))
        return core::Error{core::ErrorCode::ValueRefused, "the date cannot be shown"};
    normalPage->setDate(dateTime);
    return {};
}

core::Expected<void> TMainWin::setDiameter(int mm)
{
    return applyWatched([&] { normalPage->setDiameter(mm); });
}

core::Expected<void> TMainWin::setSpacingAcross(int cm)
{
    return applyWatched([&] { normalPage->setSpacingAcross(cm); });
}

core::Expected<void> TMainWin::setSpacingAlong(int cm)
{
    return applyWatched([&] { normalPage->setSpacingAlong(cm); });
}

core::Expected<void> TMainWin::setTraysAcross(int count)
{
    return applyWatched([&] { normalPage->setTraysAcross(count); });
}

core::Expected<void> TMainWin::setTraysAlong(int count)
{
    return applyWatched([&] { normalPage->setTraysAlong(count); });
}

core::Expected<void> TMainWin::setRunTime(int minutes)
{
    return applyWatched([&] { normalPage->setRunTime(minutes); });
}

core::Expected<void> TMainWin::setVolume(int field, double ml)
{
    if (field < 1 || field > core::TrayFieldCount)
        return core::Error{core::ErrorCode::ValueRefused, {}};
    // The whole number the field shows, by the same rule the command-line evaluator uses.
    normalPage->setVolume(field, core::shownVolume(ml));
    return {};
}

core::Expected<void> TMainWin::setGraphType(int index)
{
    return applyWatched([&] { normalPage->setGraphType(index); });
}

core::Expected<void> TMainWin::clearNotes()
{
    normalPage->clearNotes();
    return {};
}

core::Expected<void> TMainWin::appendNote(const QString& line)
{
    normalPage->appendNote(line);
    return {};
}
