// The main window's side of the Comparison page: entering and leaving it, loading a side through
// the Normal page, and putting the Normal page back afterwards.
#include "MainWindow.h"

#include "ComparisonPage.h"
#include "Evaluation.h"
#include "NormalPage.h"
#include "ResultsDialog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

void TMainWin::PageControl1Change()
{
    const bool onComparison = PageControl1->currentWidget() == BackTabSheet;
    if (onComparison) {
        comparison();   // built here when the user turns to it before the program did
        // Loading a side borrows the Normal page, so its test may be saved first.
        if (Dialogs::current().askYesNo(this, QApplication::applicationDisplayName(),
                                        QStringLiteral("Save currently loaded file first?")))
            SaveSBClick();
        if (m_results)
            m_results->close();
    }
    setFileCommandsEnabled(!onComparison);
}

void TMainWin::setFileCommandsEnabled(bool enabled)
{
    for (QToolButton* button : {NewSB, OpenSB, SaveSB, PrintSB})
        button->defaultAction()->setEnabled(enabled);
    for (QAction* entry : {Open1, Save1})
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
    if (!fileName.isEmpty()) {
        rememberOpenName(fileName);
        // A test whose calculation fails (diameter or duration 0) ends the command here, its
        // error already shown: the side keeps what it showed and the scales stay.
        if (!LoadFile(fileName))
            return;
        if (left)
            RefreshLeftPanel();
        else
            RefreshRightPanel();
    }
    // The strip tells of both reads, so a side file that stopped short is not hidden by the restore.
    QString status = fileName.isEmpty() ? QString()
                                        : (left ? QStringLiteral("Left side: ") : QStringLiteral("Right side: "))
                                              + StatusBar1->text();
    if (FileOpened()) {
        LoadFile(OpenedFileName());
        if (!status.isEmpty())
            status += QStringLiteral("; Normal page: ") + StatusBar1->text();
    }
    if (!status.isEmpty())
        showStatus(status);
}

namespace {

// What a side copies: the snapshot's details, the indicator texts as the results panel shows
// them, the notes as the memo holds them, and the trays of the snapshot's evaluation.
ComparisonPage::SideData sideFromNormalPage(TMainWin& window, const NormalPage& page)
{
    window.StoreRateDataToArray();
    const core::CatchTest test = window.currentTest();
    ComparisonPage::SideData data;
    data.nursery = QString::fromStdString(test.nursery);
    data.block = QString::fromStdString(test.block);
    data.date = QDateTime(QDate(test.date.year, test.date.month, test.date.day),
                          QTime(test.date.hour, test.date.minute, test.date.second), Qt::UTC);
    data.notes = page.noteParagraphs();
    const NormalPage::ShownIndicators shown = page.shownIndicators();
    data.mar = shown.mar;
    data.cu = shown.cu;
    data.scMin = shown.scMin;
    data.sc5 = shown.sc5;
    data.duLq = shown.duLq;
    // Only called after a Calculate All that succeeded, so the evaluation is sound; no trays otherwise.
    if (const core::Expected<core::Evaluation> evaluation = core::evaluate(test))
        data.trays = evaluation->trays;
    return data;
}

}  // namespace

void TMainWin::RefreshLeftPanel()
{
    comparison()->refreshSide(ComparisonPage::Side::Left, sideFromNormalPage(*this, *normalPage));
}

void TMainWin::RefreshRightPanel()
{
    comparison()->refreshSide(ComparisonPage::Side::Right, sideFromNormalPage(*this, *normalPage));
}

void TMainWin::AlignMaximums()
{
    comparison()->AlignMaximums();
}
