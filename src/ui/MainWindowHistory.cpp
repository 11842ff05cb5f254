// The main window's side of the History page: which folder it reads, and a test opened or two
// compared from its table.
#include "MainWindow.h"

#include "ComparisonPage.h"
#include "FileCommands.h"
#include "HistoryPage.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>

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
    comparison()->showTest(ComparisonPage::Side::Left, left.fileName, left.test, left.evaluation, left.ambiguousDate);
    const QString leftStatus = StatusBar1->text();
    comparison()->showTest(ComparisonPage::Side::Right, right.fileName, right.test, right.evaluation, right.ambiguousDate);
    showStatus(leftStatus + QStringLiteral("; ") + StatusBar1->text());
}
