// The test document: each edit one step that Undo and Redo take back and forth with the results
// that belong to it, which edits recalculate, and when the test counts as unsaved.
#include "TestDocument.h"

#include "SampleTests.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <functional>

using DocumentEdit = std::function<void(TestDocument&)>;
Q_DECLARE_METATYPE(DocumentEdit)

class TestTestDocument : public QObject {
    Q_OBJECT
private slots:
    void typingIsOneStepUntilTheFieldIsLeft();
    void undoAndRedoBringBackTheResultsOfTheirState();
    void aPastedBedSizeComesBackWithItsVolumes();
    void editsThatRecalculate_data();
    void editsThatRecalculate();
    void aNegativeDiameterIsCalculatedWithItsSize();
    void unsavedFollowsTheSavedValues();
    void aTestTakenWithItsEvaluationKeepsIt();
    void notesAreWrittenAsTheViewWrapsThem();
    void aMissingMarkIsOneStepThatUndoTakesBack();
    void writtenValuesTakeMissingMarksAway_data();
    void writtenValuesTakeMissingMarksAway();
};

namespace {

core::Evaluation evaluated(const core::CatchTest& test)
{
    const core::Expected<core::Evaluation> evaluation = core::evaluate(test);
    if (!evaluation)
        qFatal("sample test cannot be evaluated");
    return *evaluation;
}

}  // namespace

void TestTestDocument::typingIsOneStepUntilTheFieldIsLeft()
{
    TestDocument document;
    document.setVolume(0, 3);
    document.setVolume(0, 39);
    document.setVolume(1, 5);   // another field: another step
    QCOMPARE(document.undoStack()->count(), 2);
    document.endTyping();
    document.setVolume(1, 50);  // the field was left and entered again
    QCOMPARE(document.undoStack()->count(), 3);
    document.undoStack()->undo();
    QCOMPARE(document.test().volumes[1], 5.0);
    document.undoStack()->undo();
    QCOMPARE(document.test().volumes[1], 0.0);
    QCOMPARE(document.test().volumes[0], 39.0);
    document.undoStack()->undo();
    QCOMPARE(document.test().volumes[0], 0.0);
    QVERIFY(!document.isModified());
}

void TestTestDocument::undoAndRedoBringBackTheResultsOfTheirState()
{
    TestDocument document;
    const core::CatchTest first = samples::onePerTray(0);
    document.take(first, QString(), false);
    QVERIFY(document.resultsCurrent());
    const double firstMar = document.evaluation().uniformity.mar;

    // Typed and calculated: the step after holds these results.
    document.setVolume(0, 250);
    QVERIFY(!document.resultsCurrent());
    QVERIFY(document.calculate());
    const double typedMar = document.evaluation().uniformity.mar;
    QVERIFY(typedMar != firstMar);

    document.undoStack()->undo();
    QVERIFY(document.resultsCurrent());
    QCOMPARE(document.evaluation().uniformity.mar, firstMar);
    document.undoStack()->redo();
    QVERIFY(document.resultsCurrent());
    QCOMPARE(document.evaluation().uniformity.mar, typedMar);

    // Typed again without calculating: back and forth, the greyed results are those of a bed
    // that was calculated, never of one put together from two states.
    document.endTyping();
    document.setVolume(1, 100);
    QVERIFY(!document.resultsCurrent());
    document.undoStack()->undo();
    QVERIFY(document.resultsCurrent());
    document.undoStack()->redo();
    QVERIFY(!document.resultsCurrent());
    QCOMPARE(document.results().test.volumes[1], first.volumes[1]);
    QCOMPARE(document.evaluation().uniformity.mar, typedMar);
}

void TestTestDocument::aPastedBedSizeComesBackWithItsVolumes()
{
    // A block pasted at a1 that set the bed to its size is one step: Redo never shows the new
    // size with the old volumes, or the other way round.
    TestDocument document;
    document.take(samples::bed(5, 5, [](int, int) { return 10; }), QString(), false);
    const core::CatchTest pasted = samples::bed(7, 6, [](int row, int column) { return 1 + row + column; });
    document.setVolumes(pasted.volumes, QStringLiteral("Paste"), std::pair(7, 6));
    QCOMPARE(document.undoStack()->count(), 1);
    QVERIFY(document.resultsCurrent());   // a new bed size recalculates
    const core::Evaluation afterPaste = document.evaluation();
    QCOMPARE(afterPaste.uniformity.mar, evaluated(pasted).uniformity.mar);

    document.undoStack()->undo();
    QCOMPARE(document.test().traysAcross, 5);
    QCOMPARE(document.test().volumes[0], 10.0);
    QVERIFY(document.resultsCurrent());
    document.undoStack()->redo();
    QCOMPARE(document.test().traysAcross, 7);
    QCOMPARE(document.test().traysAlong, 6);
    QVERIFY(document.resultsCurrent());
    QCOMPARE(document.evaluation().uniformity.mar, afterPaste.uniformity.mar);
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Paste"));
}

void TestTestDocument::editsThatRecalculate_data()
{
    QTest::addColumn<DocumentEdit>("edit");
    QTest::addColumn<bool>("recalculated");
    QTest::addColumn<bool>("current");   // the results follow the test afterwards
    using Sampling = TestDocument::Sampling;
    QTest::newRow("volume") << DocumentEdit([](TestDocument& d) { d.setVolume(0, 40); }) << false << false;
    QTest::newRow("nursery") << DocumentEdit([](TestDocument& d) { d.setNursery(QStringLiteral("Hill")); }) << false << true;
    QTest::newRow("diameter") << DocumentEdit([](TestDocument& d) { d.setSampling(Sampling::Diameter, 152); }) << true << true;
    QTest::newRow("duration") << DocumentEdit([](TestDocument& d) { d.setSampling(Sampling::RunTime, 20); }) << true << true;
    QTest::newRow("spacing") << DocumentEdit([](TestDocument& d) { d.setSampling(Sampling::SpacingAlong, 80); }) << true << true;
    QTest::newRow("count") << DocumentEdit([](TestDocument& d) { d.setSampling(Sampling::TraysAcross, 6); }) << true << true;
    QTest::newRow("count still being typed") << DocumentEdit([](TestDocument& d) { d.setSampling(Sampling::TraysAcross, 0); }) << false << false;
    QTest::newRow("diameter emptied") << DocumentEdit([](TestDocument& d) { d.setSampling(Sampling::Diameter, 0); }) << false << false;
    QTest::newRow("duration emptied") << DocumentEdit([](TestDocument& d) { d.setSampling(Sampling::RunTime, 0); }) << false << false;
}

void TestTestDocument::editsThatRecalculate()
{
    QFETCH(DocumentEdit, edit);
    QFETCH(bool, recalculated);
    QFETCH(bool, current);
    TestDocument document;
    document.take(samples::onePerTray(0), QString(), false);
    QSignalSpy results(&document, &TestDocument::resultsChanged);
    edit(document);
    QCOMPARE(results.count() > 0, recalculated);
    QCOMPARE(document.resultsCurrent(), current);
}

void TestTestDocument::aNegativeDiameterIsCalculatedWithItsSize()
{
    TestDocument document;
    document.take(samples::onePerTray(0), QString(), false);
    document.setSampling(TestDocument::Sampling::Diameter, -150);
    QVERIFY(document.resultsCurrent());
    QVERIFY(document.missingSampling().isEmpty());
    core::CatchTest positive = samples::onePerTray(0);
    positive.diameter = 150;
    QCOMPARE(document.evaluation().uniformity.mar, evaluated(positive).uniformity.mar);
    // 0 has no size: the results wait and say for what.
    document.setSampling(TestDocument::Sampling::Diameter, 0);
    QVERIFY(!document.resultsCurrent());
    QCOMPARE(document.missingSampling(), QStringLiteral("a Tray Diameter"));
}

void TestTestDocument::unsavedFollowsTheSavedValues()
{
    TestDocument document;
    QSignalSpy modified(&document, &TestDocument::modifiedChanged);
    QVERIFY(!document.isModified());
    document.setNursery(QStringLiteral("Hillside"));
    QVERIFY(document.isModified());
    document.markSaved(QStringLiteral("/tmp/hillside.cuf"));
    QVERIFY(!document.isModified());
    QCOMPARE(document.fileName(), QStringLiteral("/tmp/hillside.cuf"));
    document.undoStack()->undo();   // back to before the save: unsaved again
    QVERIFY(document.isModified());
    document.undoStack()->redo();
    QVERIFY(!document.isModified());
    // A test that matches no file (read in part, recovered) is unsaved however it is edited.
    document.take(samples::onePerTray(0), QString(), true);
    QVERIFY(document.isModified());
    QVERIFY(!document.hasFile());
    QVERIFY(modified.count() >= 4);
}

void TestTestDocument::aTestTakenWithItsEvaluationKeepsIt()
{
    // What was worked out on the way in is shown as it is, not worked out again.
    TestDocument document;
    const core::CatchTest test = samples::onePerTray(0);
    core::Evaluation marked = evaluated(test);
    marked.uniformity.mar = 12345;
    document.take(test, QStringLiteral("/tmp/a.cuf"), false, core::Expected<core::Evaluation>(marked));
    QCOMPARE(document.evaluation().uniformity.mar, 12345.0);
    QVERIFY(document.resultsCurrent());
    QCOMPARE(document.undoStack()->count(), 0);
}

void TestTestDocument::notesAreWrittenAsTheViewWrapsThem()
{
    TestDocument document;
    document.setNotes({"one two three", ""});
    QCOMPARE(document.testForFile().notes, (std::vector<std::string>{"one two three", ""}));
    document.setNoteWrapper([](const std::vector<std::string>&) { return std::vector<std::string>{"one two", "three", ""}; });
    QCOMPARE(document.testForFile().notes, (std::vector<std::string>{"one two", "three", ""}));
    QCOMPARE(document.test().notes, (std::vector<std::string>{"one two three", ""}));
}

void TestTestDocument::aMissingMarkIsOneStepThatUndoTakesBack()
{
    constexpr int B2 = core::fieldNumber(1, 1) - 1;
    TestDocument document;
    document.take(samples::bed(5, 5, [](int, int) { return 20; }), QString(), false);
    document.setVolume(B2, 35);   // typing in b2 ...
    document.setMissing(B2, true);   // ... then "x": a step of its own, the volume 0
    QCOMPARE(document.undoStack()->count(), 2);
    QVERIFY(document.test().missing[B2]);
    QCOMPARE(document.test().volumes[B2], 0.0);
    // Results wait for Calculate All, as after typing; then b2 is left out.
    QVERIFY(!document.resultsCurrent());
    QVERIFY(document.calculate());
    QCOMPARE(document.evaluation().uniformity.n, 24);
    QCOMPARE(int(document.evaluation().missingTrays.size()), 1);

    document.undoStack()->undo();
    QVERIFY(!document.test().missing[B2]);
    QCOMPARE(document.test().volumes[B2], 35.0);
    document.undoStack()->redo();
    QVERIFY(document.test().missing[B2]);
    QVERIFY(document.resultsCurrent());
    QVERIFY(document.isModified());

    // A 0 typed over the mark is a measured dry tray: the mark goes, in one more step.
    document.setVolume(B2, 0);
    QVERIFY(!document.test().missing[B2]);
    QCOMPARE(document.undoStack()->count(), 3);
}

void TestTestDocument::writtenValuesTakeMissingMarksAway_data()
{
    QTest::addColumn<bool>("clearAll");
    QTest::newRow("Clear All") << true;
    QTest::newRow("paste over a1 only") << false;
}

void TestTestDocument::writtenValuesTakeMissingMarksAway()
{
    QFETCH(bool, clearAll);
    TestDocument document;
    core::CatchTest test = samples::bed(5, 5, [](int, int) { return 20; });
    test.missing[0] = test.missing[1] = true;
    test.volumes[0] = test.volumes[1] = 0;
    document.take(test, QString(), false);
    if (clearAll) {
        document.setVolumes({}, QStringLiteral("Clear All"));
        QVERIFY(!document.test().missing[0] && !document.test().missing[1]);
    } else {
        // A paste writes a1 and leaves a2 alone, mark and all.
        std::array<double, core::TrayFieldCount> volumes = document.test().volumes;
        std::array<bool, core::TrayFieldCount> missing = document.test().missing;
        volumes[0] = 12;
        missing[0] = false;
        document.setVolumes(volumes, missing, QStringLiteral("Paste"));
        QVERIFY(!document.test().missing[0] && document.test().missing[1]);
        QCOMPARE(document.test().volumes[0], 12.0);
    }
    document.undoStack()->undo();
    QVERIFY(document.test().missing[0] && document.test().missing[1]);
}

QTEST_GUILESS_MAIN(TestTestDocument)
#include "tst_testdocument.moc"
