// The grid rule: the active block shown on the Normal page and in Tray Results alike.
#include "MainWindow.h"

#include "NormalPage.h"
#include "ResultsDialog.h"

void TMainWin::NumTraysAlongSEChange()
{
    // At 4 or less (a count still being typed) the grid keeps its arrangement; 13 and more
    // show every row or column, as 12 does.
    if (normalPage->traysAlong() > 4 && normalPage->traysAcross() > 4) {
        // Hidden while the 288 fields change, so it is drawn once at the end.
        normalPage->setTrayGridVisible(false);
        EnableAll();
        DisableAlong();
        DisableAcross();
        normalPage->setTrayGridVisible(true);
    }
    ApplyBtnClick();
}

void TMainWin::EnableAll()
{
    normalPage->EnableAll();
    if (TResultsDlg* results = trayResults())
        traygrid::enableAll(results->ExtendEdit, results->GridLabel);
}

void TMainWin::DisableAlong()
{
    normalPage->DisableAlong();
    if (TResultsDlg* results = trayResults())
        traygrid::disableAlong(results->ExtendEdit, results->GridLabel, normalPage->traysAlong());
}

void TMainWin::DisableAcross()
{
    normalPage->DisableAcross();
    if (TResultsDlg* results = trayResults())
        traygrid::disableAcross(results->ExtendEdit, results->GridLabel, normalPage->traysAcross());
}

int TMainWin::graphTypeIndex() const
{
    return normalPage->graphTypeIndex();
}

void TMainWin::setGraphTypeIndex(int index)
{
    normalPage->setGraphTypeIndex(index);
}
