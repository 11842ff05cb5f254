// The main window's side of the Comparison page: entering and leaving it, and loading a side,
// which reads and evaluates its own record and leaves the Normal page alone.
#include "MainWindow.h"

#include "ComparisonPage.h"
#include "FileCommands.h"
#include "Evaluation.h"
#include "NormalPage.h"
#include "NumberText.h"
#include "ResultsDialog.h"
#include "TestFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QLabel>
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
        if (isModified()
            && Dialogs::current().askYesNo(this, QApplication::applicationDisplayName(),
                                           QStringLiteral("Save currently loaded file first?")))
            (void)m_files->save();
        if (m_results)
            m_results->close();
    }
    // Neither the Comparison nor the History page shows the test the file commands work on.
    setFileCommandsEnabled(PageControl1->currentWidget() == FrontTabSheet);
}

void TMainWin::setFileCommandsEnabled(bool enabled)
{
    for (QToolButton* button : {NewSB, OpenSB, SaveSB, PrintSB})
        button->defaultAction()->setEnabled(enabled);
    // Exporting and the field sheet take the Normal page's test, which that page does not show.
    for (QAction* entry : {Open1, Save1, ExportTrays1, PrintFieldSheet1})
        entry->setEnabled(enabled);
}

void TMainWin::LoadLeftFileBtnClick()
{
    loadSide(true);
}

void TMainWin::LoadRightFileBtnClick()
{
    loadSide(false);
}

void TMainWin::loadSide(bool left)
{
    loadSideFile(left, Dialogs::current().openFileName(this, openDialogRequest()));
}

void TMainWin::loadSideFile(bool left, const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    rememberOpenName(fileName);
    comparison()->loadFile(left ? ComparisonPage::Side::Left : ComparisonPage::Side::Right, fileName);
}

void TMainWin::loadBothSides(const QString& leftFile, const QString& rightFile)
{
    loadSideFile(true, leftFile);
    const QString leftStatus = StatusBar1->text();
    loadSideFile(false, rightFile);
    showStatus(leftStatus + QStringLiteral("; ") + StatusBar1->text());
}
