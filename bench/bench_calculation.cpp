// Measures one whole calculation of 144 trays: grid, walk, indicators and their texts.
#include "NumberText.h"
#include "RateFactor.h"
#include "Uniformity.h"
#include "VolumeGrid.h"

#include <QtTest>

class CalculationBench : public QObject {
    Q_OBJECT
private slots:
    void wholeCalculation144();
};

void CalculationBench::wholeCalculation144()
{
    std::array<double, core::TrayFieldCount> volumes{};
    for (int k = 0; k < core::TrayFieldCount; ++k)
        volumes[k] = 40 + (k * 53) % 71;
    core::RateList rates{};
    std::string texts;
    QBENCHMARK {
        const core::RateFactor factor = core::computeRateFactor(170, 16);
        const core::VolumeGrid grid = core::fillVolumeGrid(volumes);
        const auto trays = core::walkActiveBlock(grid, {12, 12, 1.0, 1.0}, factor.value);
        const core::UniformityResult r = core::calculateUniformity(trays, rates);
        texts = core::indicatorText(r.mar, ".") + core::indicatorText(r.cu, ".")
                + core::indicatorText(r.scMin, ".") + core::indicatorText(r.sc5, ".");
    }
    QVERIFY(!texts.empty());
}

QTEST_APPLESS_MAIN(CalculationBench)
#include "bench_calculation.moc"
