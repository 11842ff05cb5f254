// Calculate All: the document works out the results of the test as it stands; the views follow.
#include "MainWindow.h"

#include "ResultsDialog.h"
#include "TestDocument.h"

#include <algorithm>

core::Expected<void> TMainWin::ApplyBtnClick()
{
    if (const core::Expected<void> calculated = m_document->calculate(); !calculated) {
        // Nothing has changed: results, graphs and Tray Results keep the last calculation.
        showGeneralError(this, QString::fromStdString(calculated.error().message));
        return calculated.error();
    }
    emit calculated();
    return {};
}

int TMainWin::graphTypeIndex() const
{
    return m_document->test().graphType;
}

void TMainWin::setGraphTypeIndex(int index)
{
    m_document->setGraphType(index);
}

void TMainWin::followInTrayResults()
{
    const auto showBlock = [this] {
        // A count still being typed (4 or less) leaves the arrangement as it is, as on the page.
        const core::CatchTest& test = m_document->test();
        if (test.traysAcross > 4 && test.traysAlong > 4)
            m_results->showActiveBlock(std::min(test.traysAcross, core::GridSize), std::min(test.traysAlong, core::GridSize));
    };
    const auto showRates = [this] {
        // Every tray, hidden ones included, at the rate factor of the results.
        const TestDocument::Results& results = m_document->results();
        std::array<double, core::TrayFieldCount> rates{};
        for (int k = 0; k < core::TrayFieldCount; ++k)
            rates[std::size_t(k)] = results.test.volumes[std::size_t(k)] * results.evaluation.rateFactor;
        const std::vector<core::TrayPoint>& trays = results.evaluation.trays;
        const std::vector<bool> inLowQuarter = core::lowQuarterTrays(trays);
        std::array<bool, core::TrayFieldCount> marked{};
        for (std::size_t i = 0; i < trays.size(); ++i)
            marked[std::size_t(core::fieldNumber(core::GridSize - 1 - trays[i].storedRow, trays[i].column) - 1)] =
                inLowQuarter[i];
        m_results->showRates(rates, marked);
    };
    const auto showMark = [this] { m_results->setOutOfDate(!m_document->resultsCurrent()); };
    showBlock();
    showRates();
    showMark();
    connect(m_document, &TestDocument::changed, m_results, showBlock);
    connect(m_document, &TestDocument::resultsChanged, m_results, showRates);
    for (auto signal : {&TestDocument::changed, &TestDocument::resultsChanged})
        connect(m_document, signal, m_results, showMark);
}
