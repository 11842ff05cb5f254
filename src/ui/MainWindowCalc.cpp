// Calculate All: the Normal page's snapshot evaluated in core, then the indicators and both
// graphs shown on the page and every tray's rate in Tray Results.
#include "MainWindow.h"

#include "NumberText.h"
#include "Evaluation.h"
#include "NormalPage.h"
#include "ResultsDialog.h"
#include "StaleResults.h"
#include "TextEdit.h"

void TMainWin::StoreRateDataToArray()
{
    m_volumeGrid = core::fillVolumeGrid(normalPage->trayVolumes());
}

core::Expected<void> TMainWin::ApplyBtnClick()
{
    StoreRateDataToArray();
    const core::CatchTest test = currentTest();
    const core::Expected<core::Evaluation> evaluation = core::evaluate(test);
    if (!evaluation) {
        // Nothing has changed yet: results, graphs and Tray Results keep the last calculation.
        staleResults->markStale();   // the inputs have changed and the results stay behind
        showGeneralError(this, QString::fromStdString(evaluation.error().message));
        return evaluation.error();
    }

    // A count outside 1..12 can only be one still being typed (the field corrects it when left):
    // the calculation waits for a valid count and leaves every result as it is.
    if (!core::countsWalkable(test.traysAlong, test.traysAcross)) {
        staleResults->markStale();
        return {};
    }

    normalPage->showResults(*evaluation);
    const std::vector<core::TrayPoint>& trays = evaluation->trays;

    // Every tray, hidden ones included.
    if (TResultsDlg* results = trayResults()) {
        std::array<double, core::TrayFieldCount> rates{};
        for (int k = 0; k < core::TrayFieldCount; ++k)
            rates[k] = test.volumes[k] * evaluation->rateFactor;
        const std::vector<bool> inLowQuarter = core::lowQuarterTrays(trays);
        std::array<bool, core::TrayFieldCount> marked{};
        for (std::size_t i = 0; i < trays.size(); ++i)
            marked[core::fieldNumber(core::GridSize - 1 - trays[i].storedRow, trays[i].column) - 1] = inLowQuarter[i];
        results->showRates(rates, marked);
    }
    staleResults->markCurrent();
    emit calculated();
    return {};
}

core::CatchTest TMainWin::currentTest() const
{
    return normalPage->currentTest();
}
