// Measures one whole calculation of 144 trays: grid, walk, indicators and their texts.
#include "Evaluation.h"

#include <QtTest>

// Fills one record with uneven volumes from 40 to 110, then times evaluation and text formatting
// together as a single benchmark.
class CalculationBench : public QObject {
    Q_OBJECT
private slots:
    void wholeCalculation144();
};

void CalculationBench::wholeCalculation144()
{
    core::CatchTest test;
    for (int k = 0; k < core::TrayFieldCount; ++k)
        test.volumes[k] = 40 + (k * 53) % 71;
    std::string texts;
    QBENCHMARK {
        const core::IndicatorTexts shown = core::indicatorTexts(core::evaluate(test)->uniformity, ".");
        texts = shown.mar + shown.cu + shown.scMin + shown.sc5;
    }
    // Reading the joined texts after the loop keeps the timed result in use.
    QVERIFY(!texts.empty());
}

QTEST_APPLESS_MAIN(CalculationBench)
#include "bench_calculation.moc"
