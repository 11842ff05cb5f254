// The record sink: a test file read whole into a record as the window shows it, and the
// Calculate All that follows.
#include "Evaluation.h"
#include "NumberText.h"
#include "RecordSink.h"
#include "ReadResult.h"
#include "SampleTests.h"
#include "TestFile.h"

#include <QLocale>
#include <QTest>

#include <cmath>

using core::CatchTest;

namespace {

// Builds a real file from `base`, then swaps single lines by their number in the file, counted
// from 1. The file's final line end makes split() leave an empty last element, so join() puts the
// line ends back where they were. Each number must lie within the file, and a new text must hold
// no line break, or the lines after it would move.
QByteArray withLines(const CatchTest& base, const QList<QPair<int, QString>>& changes)
{
    // Latin-1 turns each byte into one character and back, so the lines that are not swapped keep
    // their exact bytes.
    QStringList lines = QString::fromLatin1(testFileBytes(base)).split(QStringLiteral("\r\n"));
    for (const auto& [line, text] : changes)
        lines[line - 1] = text;
    return lines.join(QStringLiteral("\r\n")).toLatin1();
}

// Trays "a".."e" x "1".."5" hold 1..25 ml; the hidden cells hold 900 ml, which must not count.
CatchTest onePerTray()
{
    return samples::onePerTray(900);
}

}  // namespace

class RecordSinkTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); }

    void zeroSamplingIsReadWholeThenFailsOnce_data();
    void zeroSamplingIsReadWholeThenFailsOnce();
    void volumesAreShownWholeNumbers_data();
    void volumesAreShownWholeNumbers();
    void plainSinkNeverRefuses();
    void dateThePickerCannotShowStops_data();
    void dateThePickerCannotShowStops();
    void indicatorsOfTheActiveBlock();
};

// A diameter or duration of 0 no longer stops the reading at its line: the whole file is read,
// and the one Calculate All after it fails with the division by zero.
void RecordSinkTest::zeroSamplingIsReadWholeThenFailsOnce_data()
{
    QTest::addColumn<int>("line");
    QTest::newRow("diameter") << 4;
    QTest::newRow("duration") << 9;
}

void RecordSinkTest::zeroSamplingIsReadWholeThenFailsOnce()
{
    QFETCH(int, line);
    CatchTest file = onePerTray();
    file.spacingAcross = 50;
    file.graphType = 0;
    file.notes = {"note"};
    RecordSink sink(RecordSink::Mode::AsShown);
    const core::Expected<void> outcome = readTestData(withLines(file, {{line, QStringLiteral("0")}}), sink);
    QVERIFY(outcome.has_value());
    const CatchTest& got = sink.record();
    QCOMPARE(line == 4 ? got.diameter : got.runTime, 0);
    QCOMPARE(got.spacingAcross, 50);
    QCOMPARE(got.traysAcross, 5);
    // Volumes and notes stand after both tested lines, so finding them in the record shows that
    // the 0 did not end the reading.
    QCOMPARE(got.volumes, file.volumes);
    QCOMPARE(got.graphType, 0);
    QCOMPARE(got.notes, file.notes);

    // The sink stores the 0 as it is; the error appears only when the record is evaluated.
    const core::Expected<core::Evaluation> after = core::evaluate(got);
    QVERIFY(!after);
    QCOMPARE(QString::fromStdString(after.error().message), QStringLiteral("Floating point division by zero"));
}

void RecordSinkTest::volumesAreShownWholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("shown");
    // Halves go away from zero: rounding to the even neighbour would give 2 for 2.5 and 12 for
    // 12.5.
    QTest::newRow("2.5 up") << "2.5" << 3.0;
    QTest::newRow("2.4 down") << "2.4" << 2.0;
    QTest::newRow("12.5 up") << "12.5" << 13.0;
    QTest::newRow("-2.5 away from zero") << "-2.5" << -3.0;
    QTest::newRow("-0.4 is 0") << "-0.4" << 0.0;
    QTest::newRow("1.235E4") << "1.235E4" << 12350.0;
}

void RecordSinkTest::volumesAreShownWholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, shown);
    const QByteArray bytes = withLines(CatchTest{}, {{10, text}});
    RecordSink desktop(RecordSink::Mode::AsShown);
    QVERIFY(readTestData(bytes, desktop).has_value());
    QCOMPARE(desktop.record().volumes[0], shown);
    // -0.0 and 0.0 compare as equal above, so the sign is tested on its own: -0.4 must end as
    // plain 0, while -2.5 may keep its sign as -3.
    QVERIFY(!std::signbit(desktop.record().volumes[0]) || shown < 0);

    // A sink without AsShown keeps the fraction: 2.5 stays 2.5.
    RecordSink plain;
    QVERIFY(readTestData(bytes, plain).has_value());
    QCOMPARE(plain.record().volumes[0], text.toDouble());
}

void RecordSinkTest::plainSinkNeverRefuses()
{
    CatchTest file;
    file.diameter = 0;
    file.runTime = 0;
    RecordSink sink;
    QVERIFY(readTestData(testFileBytes(file), sink).has_value());
    QCOMPARE(sink.record().diameter, 0);
}

void RecordSinkTest::dateThePickerCannotShowStops_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    // The limits are those of Qt's date editor by default, 14 September 1752 to 31 December 9999;
    // the second row misses the lower one by a single day.
    QTest::newRow("1700 lies before the picker") << QStringLiteral("01/01/1700") << false;
    QTest::newRow("the day before the earliest") << QStringLiteral("13/09/1752") << false;
    QTest::newRow("the earliest") << QStringLiteral("14/09/1752") << true;
    QTest::newRow("the last") << QStringLiteral("31/12/9999") << true;
}

void RecordSinkTest::dateThePickerCannotShowStops()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    const QByteArray data = withLines(onePerTray(), {{3, line}});

    RecordSink window(RecordSink::Mode::AsShown);
    const core::Expected<void> outcome = readTestData(data, window);
    QCOMPARE(outcome.has_value(), taken);
    if (!taken) {
        QCOMPARE(stoppedAtLine(outcome), 3);
        QCOMPARE(window.record().date, CatchTest{}.date);   // the window keeps its date
        // A fresh record has 12 trays across and the file says 5, so 12 shows that no later line
        // reached the record.
        QCOMPARE(window.record().traysAcross, 12);          // and reads no further
    }

    // The plain sink has no picker to satisfy and takes all four dates, 1700 included.
    RecordSink plain;
    QVERIFY(readTestData(data, plain).has_value());
}

void RecordSinkTest::indicatorsOfTheActiveBlock()
{
    // Rates proportional to 1..25: CU, SCmin and SC5% do not depend on the rate factor.
    const core::Expected<core::Evaluation> ind = core::evaluate(onePerTray());
    QVERIFY(ind);
    // Only the 5 x 5 block counts; with the hidden cells it would be 144.
    QCOMPARE(ind->uniformity.n, 25);
    const auto text = [](double v) { return core::indicatorText(v, "."); };
    // The mean is 13 and the deviations from it add up to 156, so CU = 100 x (1 - 156 / (25 x 13))
    // = 52.
    QCOMPARE(text(ind->uniformity.cu), std::string("52"));
    QCOMPARE(text(ind->uniformity.scMin), std::string("13"));
    QCOMPARE(text(ind->uniformity.sc5), std::string("5.78"));
    QCOMPARE(text(ind->uniformity.mar), std::string("2.15"));   // 13 ml x 0.16521... mm/hr per ml
}

QTEST_GUILESS_MAIN(RecordSinkTest)
#include "tst_recordsink.moc"
