// The record sink as the desktop window reacts while it reads, and the Calculate All it shares.
#include "Evaluation.h"
#include "NumberText.h"
#include "RecordSink.h"
#include "ReadResult.h"
#include "TestFile.h"

#include <QLocale>
#include <QTest>

#include <cmath>

using core::CatchTest;

namespace {

QByteArray withLines(const CatchTest& base, const QList<QPair<int, QString>>& changes)
{
    QStringList lines = QString::fromLatin1(testFileBytes(base)).split(QStringLiteral("\r\n"));
    for (const auto& [line, text] : changes)
        lines[line - 1] = text;
    return lines.join(QStringLiteral("\r\n")).toLatin1();
}

CatchTest onePerTray()
{
    // Trays "a".."e" x "1".."5" hold 1..25 ml; the hidden cells hold large values that must not count.
    CatchTest t;
    t.traysAcross = 5;
    t.traysAlong = 5;
    t.volumes.fill(900.0);
    int v = 1;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            t.volumes[std::size_t(core::fieldNumber(row, column) - 1)] = v++;
    return t;
}

}  // namespace

class RecordSinkTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); }

    void diameterZeroStopsAtItsLine();
    void durationZeroStopsAtGraphType();
    void onlyChangedValuesReact_data();
    void onlyChangedValuesReact();
    void volumesAreShownWholeNumbers_data();
    void volumesAreShownWholeNumbers();
    void plainSinkNeverRefuses();
    void dateThePickerCannotShowStops_data();
    void dateThePickerCannotShowStops();
    void indicatorsOfTheActiveBlock();
};

void RecordSinkTest::diameterZeroStopsAtItsLine()
{
    CatchTest file = onePerTray();
    file.spacingAcross = 50;
    file.notes = {"note"};
    RecordSink sink(RecordSink::Mode::AsDesktopWindow);
    const core::Expected<void> outcome = readTestData(withLines(file, {{4, QStringLiteral("0")}}), sink);
    QVERIFY(!outcome.has_value());
    QCOMPARE(stoppedAtLine(outcome), 4);
    QCOMPARE(reasonOf(outcome), QStringLiteral("Floating point division by zero"));
    const CatchTest& got = sink.record();
    QCOMPARE(got.diameter, 0);                       // the value that failed stays
    QCOMPARE(got.spacingAcross, CatchTest{}.spacingAcross);
    QCOMPARE(got.traysAcross, 12);
    QCOMPARE(got.volumes, CatchTest{}.volumes);
    QVERIFY(got.notes.empty());

    const core::Expected<core::Evaluation> after = core::evaluate(got);
    QVERIFY(!after);
    QCOMPARE(QString::fromStdString(after.error().message), QStringLiteral("Floating point division by zero"));
}

void RecordSinkTest::durationZeroStopsAtGraphType()
{
    CatchTest file = onePerTray();
    file.runTime = 0;
    file.graphType = 0;
    file.notes = {"note"};
    RecordSink sink(RecordSink::Mode::AsDesktopWindow);
    const core::Expected<void> outcome = readTestData(testFileBytes(file), sink);
    QCOMPARE(stoppedAtLine(outcome), 154);
    const CatchTest& got = sink.record();
    QCOMPARE(got.runTime, 0);
    QCOMPARE(got.volumes, file.volumes);
    QCOMPARE(got.graphType, 0);
    QVERIFY(got.notes.empty());
}

void RecordSinkTest::onlyChangedValuesReact_data()
{
    QTest::addColumn<int>("startRunTime");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("runTime");
    QTest::addColumn<int>("stoppedAt");

    // The page already holds a duration of 0; a diameter change then recalculates and fails.
    QTest::newRow("diameter changes over a zero duration") << 0 << "160" << "16" << 4;
    QTest::newRow("same diameter over a zero duration") << 0 << "170" << "16" << 0;
    QTest::newRow("same zero duration runs nothing") << 0 << "170" << "0" << 154;
    QTest::newRow("negative duration is no reaction") << 16 << "170" << "-5" << 0;
    QTest::newRow("all fine") << 16 << "160" << "20" << 0;
}

void RecordSinkTest::onlyChangedValuesReact()
{
    QFETCH(int, startRunTime);
    QFETCH(QString, diameter);
    QFETCH(QString, runTime);
    QFETCH(int, stoppedAt);
    CatchTest start;
    start.runTime = startRunTime;
    RecordSink sink(RecordSink::Mode::AsDesktopWindow, start);
    const core::Expected<void> outcome = readTestData(withLines(CatchTest{}, {{4, diameter}, {9, runTime}}), sink);
    QCOMPARE(stoppedAtLine(outcome), stoppedAt);
    QCOMPARE(outcome.has_value(), stoppedAt == 0);
}

void RecordSinkTest::volumesAreShownWholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("shown");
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
    RecordSink desktop(RecordSink::Mode::AsDesktopWindow);
    QVERIFY(readTestData(bytes, desktop).has_value());
    QCOMPARE(desktop.record().volumes[0], shown);
    QVERIFY(!std::signbit(desktop.record().volumes[0]) || shown < 0);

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

    RecordSink window(RecordSink::Mode::AsDesktopWindow);
    const core::Expected<void> outcome = readTestData(data, window);
    QCOMPARE(outcome.has_value(), taken);
    if (!taken) {
        QCOMPARE(stoppedAtLine(outcome), 3);
        QCOMPARE(window.record().date, CatchTest{}.date);   // the window keeps its date
        QCOMPARE(window.record().traysAcross, 12);          // and reads no further
    }

    RecordSink plain;
    QVERIFY(readTestData(data, plain).has_value());
}

void RecordSinkTest::indicatorsOfTheActiveBlock()
{
    // Rates proportional to 1..25: CU, SCmin and SC5% do not depend on the rate factor.
    const core::Expected<core::Evaluation> ind = core::evaluate(onePerTray());
    QVERIFY(ind);
    QCOMPARE(ind->uniformity.n, 25);
    const auto text = [](double v) { return core::indicatorText(v, "."); };
    QCOMPARE(text(ind->uniformity.cu), std::string("52"));
    QCOMPARE(text(ind->uniformity.scMin), std::string("13"));
    QCOMPARE(text(ind->uniformity.sc5), std::string("5.78"));
    QCOMPARE(text(ind->uniformity.mar), std::string("2.15"));   // 13 ml x 0.16521... mm/hr per ml
}

QTEST_GUILESS_MAIN(RecordSinkTest)
#include "tst_recordsink.moc"
