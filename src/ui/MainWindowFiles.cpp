// The file commands as the window runs them (FileCommands does the work), and the caption that
// names the test's file.
#include "MainWindow.h"

#include "FileCommands.h"
#include "NormalPage.h"
#include "TestDocument.h"

#include <QCloseEvent>
#include <QFileInfo>

void TMainWin::New1Click()
{
    m_files->newTest();
}

void TMainWin::OpenSBClick()
{
    if (!maybeSaveChanges())
        return;
    const QString fileName = Dialogs::current().openFileName(this, openDialogRequest());
    if (fileName.isEmpty())
        (void)ApplyBtnClick();   // cancelled: the results are worked out for the page as it stands
    else
        (void)openFile(fileName);
}

bool TMainWin::openFile(const QString& fileName)
{
    m_files->rememberOpenName(fileName);
    const core::Expected<void> opened = m_files->load(fileName);
    // Taken, though it cannot be calculated: the error has been shown.
    if (opened || opened.error().code == core::ErrorCode::DivisionByZero
        || opened.error().code == core::ErrorCode::TooFewTrays)
        return true;
    // Not opened: the results are worked out for the page as it stands, as after a cancelled Open.
    (void)ApplyBtnClick();   // a failure is shown where it happens
    return false;
}

core::Expected<void> TMainWin::LoadFile(const QString& fileName)
{
    return m_files->load(fileName);
}

void TMainWin::SaveSBClick()
{
    (void)m_files->save();
}

void TMainWin::SaveTestAs1Click()
{
    (void)m_files->save(true);
}

QStringList TMainWin::displayedNoteLines() const
{
    return normalPage->displayedNoteLines();
}

void TMainWin::updateCaption()
{
    // The desktop's usual form: the file, a mark while it has unsaved changes, the program.
    // A test without a file shows the program's caption, marked too while it has unsaved changes.
    if (m_document->hasFile())
        setWindowTitle(QFileInfo(m_document->fileName()).fileName() + QStringLiteral("[*] - Cordale Traywise 1.1"));
    else
        setWindowTitle(QStringLiteral("[*] Cordale Traywise 1.1"));
    setWindowModified(m_document->isModified());
}

void TMainWin::closeEvent(QCloseEvent* event)
{
    if (!maybeSaveChanges()) {
        event->ignore();
        return;
    }
    m_files->endRecovery();
    QMainWindow::closeEvent(event);
    emit closed();
}
