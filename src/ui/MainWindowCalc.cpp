// Calculate All: the snapshot of the controls evaluated in core, then the indicators, both graphs
// and the Tray Results shown; and the snapshot itself.
#include "MainWindow.h"

#include "Charts.h"
#include "NumberText.h"
#include "Evaluation.h"
#include "ResultsDialog.h"
#include "SpinEdit.h"
#include "StaleResults.h"
#include "TextEdit.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

QString shownText(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

void TMainWin::StoreRateDataToArray()
{
    m_volumeGrid = core::fillVolumeGrid(trayVolumes());
}

std::array<double, core::TrayFieldCount> TMainWin::trayVolumes() const
{
    std::array<double, core::TrayFieldCount> volumes{};
    for (int k = 0; k < core::TrayFieldCount; ++k)
        volumes[k] = ExtendEdit[k]->value();
    return volumes;
}

core::Expected<void> TMainWin::ApplyBtnClick()
{
    StoreRateDataToArray();
    const core::CatchTest test = currentTest();
    const core::Expected<core::Evaluation> evaluation = core::evaluate(test);
    if (!evaluation) {
        // Nothing has changed yet: results, graphs and Tray Results keep the last calculation.
        m_calcFailure = evaluation.error();
        staleResults->markStale();   // the inputs have changed and the results stay behind
        // While a file is read, the read stops here and its closing Calculate All reports the
        // same failure, so the box shows once per command.
        if (!m_reading)
            showGeneralError(this, QString::fromStdString(evaluation.error().message));
        return evaluation.error();
    }

    // A count outside 1..12 can only be one still being typed (the field corrects it when left):
    // the calculation waits for a valid count and leaves every result as it is.
    if (!core::countsWalkable(test.traysAlong, test.traysAcross)) {
        staleResults->markStale();
        return {};
    }

    // The graphs take the trays in walk order: the surface as they come, the contour once the
    // extremes are known.
    const std::vector<core::TrayPoint>& trays = evaluation->trays;
    const core::UniformityResult& result = evaluation->uniformity;
    SurfaceSeries& surface = Chart2->series();
    surface.clear();
    surface.setIrregularGrid(true);
    for (const core::TrayPoint& tray : trays)
        surface.addXYZ(tray.x, tray.rate, tray.z);

    ContourSeries& contour = Chart1->series();
    contour.clear();
    contour.setIrregularGrid(true);
    SetLevels(contour, result.highest, result.lowest);
    for (const core::TrayPoint& tray : trays)
        contour.addXYZ(tray.x, tray.rate, tray.z);
    Chart1->refresh();
    Chart2->refresh();

    const core::IndicatorTexts texts =
        core::indicatorTexts(result, QLocale().decimalPoint().toStdString());
    MARLab->setText(shownText(texts.mar));
    CULab->setText(shownText(texts.cu));
    SCLab->setText(shownText(texts.scMin));
    SC5Lab->setText(shownText(texts.sc5));
    DULab->setText(shownText(texts.duLq));

    // Every tray, hidden ones included.
    if (m_results) {
        for (int k = 0; k < core::TrayFieldCount; ++k)
            m_results->ExtendEdit[k]->setValue(core::roundHalfEven(test.volumes[k] * evaluation->rateFactor));
        const std::vector<bool> inLowQuarter = core::lowQuarterTrays(trays);
        std::array<bool, core::TrayFieldCount> marked{};
        for (std::size_t i = 0; i < trays.size(); ++i)
            marked[core::fieldNumber(core::GridSize - 1 - trays[i].storedRow, trays[i].column) - 1] = inLowQuarter[i];
        m_results->markLowQuarter(marked);
    }
    staleResults->markCurrent();
    return {};
}

core::CatchTest TMainWin::currentTest() const
{
    core::CatchTest test;
    test.nursery = NurseryEdit->text().toStdString();
    test.block = BlockEdit->text().toStdString();
    const QDateTime when = DateDTP->dateTime();
    test.date = {when.date().year(), when.date().month(), when.date().day(),
                 when.time().hour(), when.time().minute(), when.time().second()};
    const QStringList notes = displayedNoteLines();
    test.notes.reserve(notes.size());
    for (const QString& line : notes)
        test.notes.push_back(line.toStdString());
    test.diameter = DiameterSE->value();
    test.runTime = RunTimeSE->value();
    test.traysAcross = NumTraysAcrossSE->value();
    test.spacingAcross = SpacingAcrossSE->value();
    test.traysAlong = NumTraysAlongSE->value();
    test.spacingAlong = SpacingAlongSE->value();
    test.volumes = trayVolumes();
    test.graphType = graphTypeIndex();
    return test;
}
