// Calculate All: the document works out the results of the test as it stands; the views follow.
#include "MainWindow.h"

#include "TestDocument.h"


core::Expected<void> TMainWin::ApplyBtnClick()
{
    if (const core::Expected<void> calculated = m_document->calculate(); !calculated) {
        // Nothing has changed: results, graphs and Tray Results keep the last calculation. The box
        // says which field to fix.
        showCalculationError(this, calculated.error(), m_document->missingSampling());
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
