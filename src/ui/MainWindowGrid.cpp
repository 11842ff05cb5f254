// The grid rule: the active block shown on the Normal page and in Tray Results alike.
#include "MainWindow.h"

#include "NormalPage.h"
#include "ResultsDialog.h"
#include "StaleResults.h"

void TMainWin::NumTraysAlongSEChange()
{
    applyGridRule();
    // A diameter or duration still being typed: the results wait for it, without an error box.
    if (const QString missing = normalPage->missingSampling(); !missing.isEmpty()) {
        staleResults->markWaitingFor(missing);
        return;
    }
    (void)ApplyBtnClick();   // its failure is shown where it happens
}

void TMainWin::applyGridRule()
{
    // At 4 or less (a count still being typed) the grid keeps its arrangement; 13 and more
    // show every row or column, as 12 does.
    if (normalPage->traysAlong() <= 4 || normalPage->traysAcross() <= 4)
        return;
    // Hidden while the 288 fields change, so it is drawn once at the end.
    normalPage->setTrayGridVisible(false);
    EnableAll();
    DisableAlong();
    DisableAcross();
    normalPage->setTrayGridVisible(true);
}

void TMainWin::EnableAll()
{
    normalPage->EnableAll();
    if (TResultsDlg* results = trayResults())
        results->showActiveBlock(core::GridSize, core::GridSize);
}

void TMainWin::DisableAlong()
{
    normalPage->DisableAlong();
    if (TResultsDlg* results = trayResults())
        results->showActiveBlock(core::GridSize, normalPage->traysAlong());
}

void TMainWin::DisableAcross()
{
    normalPage->DisableAcross();
    if (TResultsDlg* results = trayResults())
        results->showActiveBlock(normalPage->traysAcross(), normalPage->traysAlong());
}

int TMainWin::graphTypeIndex() const
{
    return normalPage->graphTypeIndex();
}

void TMainWin::setGraphTypeIndex(int index)
{
    normalPage->setGraphTypeIndex(index);
}
