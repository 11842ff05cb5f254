// The main window's side of the Comparison page: entering and leaving it, and loading a side,
// which reads and evaluates its own record and leaves the Normal page alone.
#include "MainWindow.h"

#include "ComparisonPage.h"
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
            (void)saveTest();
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

namespace {

// What a side shows of a test and its evaluation: the details, the notes as the memo holds them,
// the indicator texts as the results panel shows them, MAR and the driest quarter for the run
// times, and the trays.
ComparisonPage::SideData sideData(const core::CatchTest& test, const core::Evaluation& evaluation)
{
    ComparisonPage::SideData data;
    data.nursery = QString::fromStdString(test.nursery);
    data.block = QString::fromStdString(test.block);
    data.date = QDateTime(QDate(test.date.year, test.date.month, test.date.day),
                          QTime(test.date.hour, test.date.minute, test.date.second), Qt::UTC);
    for (const std::string& line : test.notes)
        data.notes << QString::fromStdString(line);
    // Notes that end in an empty note keep their last line break, as on the Normal page.
    if (!test.notes.empty() && test.notes.back().empty())
        data.notes << QString();
    const core::IndicatorTexts texts =
        core::indicatorTexts(evaluation.uniformity, QLocale().decimalPoint().toStdString());
    data.mar = QString::fromStdString(texts.mar);
    data.cu = QString::fromStdString(texts.cu);
    data.scMin = QString::fromStdString(texts.scMin);
    data.sc5 = QString::fromStdString(texts.sc5);
    data.scMissing = QString::fromStdString(texts.scMissing);
    data.duLq = QString::fromStdString(texts.duLq);
    data.uniformity = evaluation.uniformity;
    data.trays = evaluation.trays;
    data.traysAcross = test.traysAcross;
    data.traysAlong = test.traysAlong;
    data.spacingAcross = test.spacingAcross;
    data.spacingAlong = test.spacingAlong;
    return data;
}

}  // namespace

void TMainWin::loadSideFile(bool left, const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    rememberOpenName(fileName);
    const QString sideName = left ? QStringLiteral("Left side: ") : QStringLiteral("Right side: ");
    TestFileRead read = readTestRecord(fileName);
    const ComparisonPage::Side side = left ? ComparisonPage::Side::Left : ComparisonPage::Side::Right;
    if (!read.whole()) {
        // Half a test beside another would read as a test: the side shows nothing but why.
        const QString message = fileErrorText(fileName, *read.stopped);
        showStatus(sideName + message);
        comparison()->clearSide(side, QStringLiteral("Not shown: ") + message);
        return;
    }
    if (read.ambiguousDate) {
        const std::optional<core::DateTime> date = chooseDate(fileName, *read.ambiguousDate);
        if (!date) {
            showStatus(sideName + QStringLiteral("Not opened: ") + shownFileName(fileName));
            return;
        }
        read.test.date = *date;
    }
    showStatus(sideName + QStringLiteral("Opened ") + shownFileName(fileName));
    const core::Expected<core::Evaluation> evaluation = core::evaluate(read.test);
    // A test whose calculation fails (diameter or duration 0) ends the command here with the
    // general error box: the side keeps what it showed and the scales stay.
    if (!evaluation) {
        showGeneralError(this, QString::fromStdString(evaluation.error().message));
        return;
    }
    comparison()->refreshSide(side, sideData(read.test, *evaluation));
}

void TMainWin::loadBothSides(const QString& leftFile, const QString& rightFile)
{
    loadSideFile(true, leftFile);
    const QString leftStatus = StatusBar1->text();
    loadSideFile(false, rightFile);
    showStatus(leftStatus + QStringLiteral("; ") + StatusBar1->text());
}
