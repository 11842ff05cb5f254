// Calculate All: the record read from the controls, the indicators, both graphs and the Tray Results.
#include "MainWindow.h"

#include "Charts.h"
#include "NumberText.h"
#include "RateFactor.h"
#include "ResultsDialog.h"
#include "SpinEdit.h"
#include "TextEdit.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

QString indicator(double value, const std::string& separator)
{
    return QString::fromStdString(core::indicatorText(value, separator));
}

}  // namespace

void TMainWin::StoreRateDataToArray()
{
    std::array<double, core::TrayFieldCount> volumes{};
    for (int k = 0; k < core::TrayFieldCount; ++k)
        volumes[k] = ExtendEdit[k]->value();
    m_volumeGrid = core::fillVolumeGrid(volumes);
}

bool TMainWin::ApplyBtnClick()
{
    const core::RateFactor factor = core::computeRateFactor(DiameterSE->value(), RunTimeSE->value());
    if (!factor.ok()) {
        // Nothing has changed yet: results, graphs and Tray Results keep the last calculation.
        ++m_calcFailures;
        m_lastCalcError = QString::fromStdString(factor.error);
        // While a file is read, the read stops here and its closing Calculate All reports the
        // same failure, so the box shows once per command.
        if (!m_reading)
            showGeneralError(this, m_lastCalcError);
        return false;
    }

    const int traysAlong = NumTraysAlongSE->value();
    const int traysAcross = NumTraysAcrossSE->value();
    // A count outside 1..12 can only be one still being typed (the field corrects it when left):
    // the calculation waits for a valid count and leaves every result as it is.
    if (!core::countsWalkable(traysAlong, traysAcross))
        return true;

    const core::BedLayout layout{traysAlong, traysAcross, SpacingAlongSE->value() / 100.0,
                                 SpacingAcrossSE->value() / 100.0};
    StoreRateDataToArray();
    const std::vector<core::TrayPoint> trays = core::walkActiveBlock(m_volumeGrid, layout, factor.value);

    SurfaceSeries& surface = Chart2->series();
    surface.clear();
    surface.setIrregularGrid(true);
    for (const core::TrayPoint& tray : trays)
        surface.addXYZ(tray.x, tray.rate, tray.z);

    const core::UniformityResult result = core::calculateUniformity(trays, m_rateList);

    ContourSeries& contour = Chart1->series();
    contour.clear();
    contour.setIrregularGrid(true);
    SetLevels(contour, result.highest, result.lowest);
    for (const core::TrayPoint& tray : trays)
        contour.addXYZ(tray.x, tray.rate, tray.z);
    Chart1->refresh();
    Chart2->refresh();

    const std::string separator = QLocale().decimalPoint().toStdString();
    MARLab->setText(indicator(result.mar, separator));
    CULab->setText(indicator(result.cu, separator));
    SCLab->setText(indicator(result.scMin, separator));
    SC5Lab->setText(indicator(result.sc5, separator));

    // Every tray, hidden ones included, from the entry fields themselves.
    if (m_results) {
        for (int k = 0; k < core::TrayFieldCount; ++k)
            m_results->ExtendEdit[k]->setValue(core::roundHalfEven(ExtendEdit[k]->value() * factor.value));
    }
    return true;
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
    for (int k = 0; k < core::TrayFieldCount; ++k)
        test.volumes[k] = ExtendEdit[k]->value();
    test.graphType = graphTypeIndex();
    return test;
}
