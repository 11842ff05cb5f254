// Handlers of the tray grid, the sampling inputs and the graph controls of the Normal page.
#include "MainWindow.h"

#include "StaleResults.h"

#include "Charts.h"
#include "GraphView.h"
#include "ResultsDialog.h"
#include "SpinEdit.h"
#include "TextEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QSlider>

void TMainWin::NumTraysAlongSEChange()
{
    // At 4 or less (a count still being typed) the grid keeps its arrangement; 13 and more
    // show every row or column, as 12 does.
    if (NumTraysAlongSE->value() > 4 && NumTraysAcrossSE->value() > 4) {
        // Hidden while the 288 fields change, so it is drawn once at the end.
        GroupBox1->hide();
        EnableAll();
        DisableAlong();
        DisableAcross();
        GroupBox1->show();
    }
    ApplyBtnClick();
}

void TMainWin::EnableAll()
{
    traygrid::enableAll(ExtendEdit, GridLabel);
    if (m_results)
        traygrid::enableAll(m_results->ExtendEdit, m_results->GridLabel);
}

void TMainWin::DisableAlong()
{
    traygrid::disableAlong(ExtendEdit, GridLabel, NumTraysAlongSE->value());
    if (m_results)
        traygrid::disableAlong(m_results->ExtendEdit, m_results->GridLabel, NumTraysAlongSE->value());
}

void TMainWin::DisableAcross()
{
    traygrid::disableAcross(ExtendEdit, GridLabel, NumTraysAcrossSE->value());
    if (m_results)
        traygrid::disableAcross(m_results->ExtendEdit, m_results->GridLabel, NumTraysAcrossSE->value());
}

void TMainWin::DiameterSEChange()
{
    ApplyBtnClick();
}

void TMainWin::RunTimeSEChange()
{
    // An emptied or zeroed duration is a value still being typed: keep the last results.
    if (RunTimeSE->value() > 0)
        ApplyBtnClick();
    else
        staleResults->markStale();   // no calculation follows this duration
}

void TMainWin::SpacingAcrossSEChange()
{
    ApplyBtnClick();
}

void TMainWin::SpacingAlongSEChange()
{
    ApplyBtnClick();
}

void TMainWin::ClearAllBtnClick()
{
    for (TExtendEdit* field : ExtendEdit)
        field->setValue(0);
}

int TMainWin::graphTypeIndex() const
{
    return graphTypeButtons->checkedId();
}

void TMainWin::setGraphTypeIndex(int index)
{
    if (QAbstractButton* item = graphTypeButtons->button(index)) {
        item->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot uncheck its checked button by itself.
    graphTypeButtons->setExclusive(false);
    for (QAbstractButton* item : graphTypeButtons->buttons())
        item->setChecked(false);
    graphTypeButtons->setExclusive(true);
}

void TMainWin::GraphTypeRGClick()
{
    const bool surface = graphTypeIndex() != 0;
    Chart2->setVisible(surface);
    ElTrackBar->setEnabled(surface);
    RotTrackBar->setEnabled(surface);
    ApplyBtnClick();
}

void TMainWin::RotTrackBarChange()
{
    Chart2->view().rotation = RotTrackBar->value();
    Chart2->refresh();
}

void TMainWin::ElTrackBarChange()
{
    View3D& view = Chart2->view();
    view.elevation = ElTrackBar->value();
    view.perspective = perspectiveForElevation(view.elevation);
    Chart2->refresh();
}

void TMainWin::ResetSBClick()
{
    // Each bar runs its handler only when its position really changes, so the perspective
    // follows the elevation bar only if that bar moves here.
    ElTrackBar->setValue(310);
    RotTrackBar->setValue(345);
    RotTrackBarChange();
}
