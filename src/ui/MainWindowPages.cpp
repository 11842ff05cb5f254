// The main window's side of the Comparison and History pages (turning to them, a side loaded, a
// folder read, a test of the history opened or two compared), and the files named at start.
#include "MainWindow.h"

#include "ComparisonPage.h"
#include "FileCommands.h"
#include "HistoryPage.h"
#include "ResultsDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

void TMainWin::PageControl1Change()
{
    const bool onComparison = PageControl1->currentWidget() == BackTabSheet;
    if (PageControl1->currentWidget() == HistoryTabSheet)
        historyShown();
    if (onComparison) {
        comparison();   // built here when the user turns to it before the program did
        // The sides never touch the Normal page; its unsaved changes may still be saved first.
        // Cancel stays where the user was.
        const std::optional<bool> save =
            isModified() ? Dialogs::current().askYesNoCancel(this, QApplication::applicationDisplayName(),
                                                             QStringLiteral("Save currently loaded file first?"))
                         : std::optional<bool>(false);
        if (!save) {
            const QSignalBlocker quiet(PageControl1);
            PageControl1->setCurrentWidget(m_shownPage);
            return;
        }
        if (*save)
            (void)m_files->save();
        if (TResultsDlg* results = resultsDialog())
            results->close();
    }
    m_shownPage = PageControl1->currentWidget();
    // Neither the Comparison nor the History page shows the test the file commands work on.
    setFileCommandsEnabled(PageControl1->currentWidget() == FrontTabSheet);
}

void TMainWin::setFileCommandsEnabled(bool enabled)
{
    for (QToolButton* button : {NewSB, OpenSB, SaveSB, PrintSB})
        button->defaultAction()->setEnabled(enabled);
    // Exporting and the field sheet take the Normal page's test, which that page does not show.
    for (QAction* entry : {Open1, Save1, SaveTestAs1, ExportTrays1, PrintFieldSheet1, Calculate1})
        entry->setEnabled(enabled);
}

void TMainWin::LoadLeftFileBtnClick()
{
    loadSideFile(true, Dialogs::current().openFileName(this, openDialogRequest()));
}

void TMainWin::LoadRightFileBtnClick()
{
    loadSideFile(false, Dialogs::current().openFileName(this, openDialogRequest()));
}

void TMainWin::loadSideFile(bool left, const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    rememberOpenName(fileName);
    comparison()->loadFile(left ? ComparisonPage::Side::Left : ComparisonPage::Side::Right, fileName);
}

HistoryPage* TMainWin::history()
{
    if (historyPage)
        return historyPage;
    historyPage = new HistoryPage(HistoryTabSheet);
    historyPage->setObjectName(QStringLiteral("historyPage"));
    HistoryTabSheet->layout()->addWidget(historyPage);
    connect(historyPage, &HistoryPage::chooseFolderRequested, this, &TMainWin::OpenFolder1Click);
    connect(historyPage, &HistoryPage::openTestRequested, this, &TMainWin::openHistoryTest);
    connect(historyPage, &HistoryPage::compareRequested, this, &TMainWin::compareHistoryTests);
    return historyPage;
}

void TMainWin::OpenFolder1Click()
{
    QString start = historyPage ? historyPage->folder() : QString();
    if (start.isEmpty() && FileOpened())
        start = QFileInfo(OpenedFileName()).absolutePath();
    const QString folder =
        Dialogs::current().existingFolder(this, QStringLiteral("Open Folder as History"), start);
    if (!folder.isEmpty())
        showHistory(folder);
}

void TMainWin::showHistory(const QString& folder)
{
    history()->readFolder(folder, OpenedFileName());
    showStatus(QStringLiteral("History of ") + QDir::toNativeSeparators(folder));
    PageControl1->setCurrentWidget(HistoryTabSheet);
}

void TMainWin::historyShown()
{
    // Turned to for the first time: the open test's folder, if there is one.
    if (history()->folder().isEmpty() && FileOpened())
        historyPage->readFolder(QFileInfo(OpenedFileName()).absolutePath(), OpenedFileName());
}

void TMainWin::openHistoryTest(const FolderTest& test)
{
    // As Open: unsaved changes first. The page has read the test: it is not read again.
    if (m_files->take(test))
        PageControl1->setCurrentWidget(FrontTabSheet);
}

void TMainWin::compareHistoryTests(const FolderTest& left, const FolderTest& right)
{
    // Turning to the page offers to save unsaved changes, as it always does.
    PageControl1->setCurrentWidget(BackTabSheet);
    comparison()->showTests(left, right);
}

void TMainWin::openFromCommandLine(const QStringList& fileNames)
{
    if (fileNames.isEmpty())
        return;
    // The remembered file is a full path, so the Comparison page's restore does not depend on the
    // folder the program was started from.
    QStringList files, folders;
    for (const QString& name : fileNames) {
        const QFileInfo info(name);
        (info.isDir() ? folders : files) << info.absoluteFilePath();
    }

    if (!folders.isEmpty()) {
        // A folder is a history of its own: the first is read, anything else is left.
        showHistory(folders.constFirst());
        QStringList leftOut = folders.mid(1) + files;
        if (!leftOut.isEmpty()) {
            for (QString& name : leftOut)
                name = QDir::toNativeSeparators(name);
            showStatus(QStringLiteral("Reading %1 as a history; not opened: %2")
                           .arg(QDir::toNativeSeparators(folders.constFirst()), leftOut.join(QStringLiteral(", "))));
        }
        return;
    }

    if (files.size() == 1) {
        // Work restored just before may not be lost to it either.
        if (maybeSaveChanges())
            (void)openFile(files.constFirst());   // a failure is shown where it happens
        return;
    }

    // Nothing has been entered yet, so there is nothing to offer to save: switch pages quietly.
    {
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentWidget(BackTabSheet);
    }
    setFileCommandsEnabled(false);

    rememberOpenName(files.at(1));
    comparison()->loadFiles(files.at(0), files.at(1));
    QString status = StatusBar1->text();
    if (files.size() > 2) {
        QStringList leftOut;
        for (qsizetype i = 2; i < files.size(); ++i)
            leftOut << QDir::toNativeSeparators(files.at(i));
        status += QStringLiteral("; only two tests can be compared, not opened: ") + leftOut.join(QStringLiteral(", "));
    }
    showStatus(status);
}
