// Missing trays in a test file: a line after the notes that our reader reads back and that an
// earlier reader, which stops after the notes, never sees: to it the trays are dry.
#include "RecordSink.h"
#include "ReadResult.h"
#include "SampleTests.h"
#include "TestFile.h"

#include <QLocale>
#include <QTest>

using core::CatchTest;

namespace {

CatchTest sampleTest(const std::vector<std::string>& notes)
{
    CatchTest test = samples::bed(10, 8, [](int row, int column) { return 12.0 + (row * 3 + column) % 9; });
    test.nursery = "Hillside";
    test.notes = notes;
    return test;
}

CatchTest withMissing(CatchTest test, const QList<int>& fields)
{
    for (const int k : fields) {
        test.missing[std::size_t(k - 1)] = true;
        test.volumes[std::size_t(k - 1)] = 0.0;
    }
    return test;
}

// The first `count` lines of a file, each with its line end.
QByteArray firstLines(const QByteArray& bytes, int count)
{
    qsizetype at = 0;
    for (int i = 0; i < count; ++i)
        at = bytes.indexOf("\r\n", at) + 2;
    return bytes.left(at);
}

CatchTest readBack(const QByteArray& bytes)
{
    RecordSink sink(RecordSink::Mode::AsShown);
    const core::Expected<void> read = readTestData(bytes, sink);
    if (!read)
        qWarning("reading stopped: %s", qPrintable(reasonOf(read)));
    return sink.record();
}

}  // namespace

class MissingTraysFileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); }
    void roundTripAtByteLevel_data();
    void roundTripAtByteLevel();
    void noMissingTrayWritesTheFileAsBefore();
    void allTraysMissingLineIsKeptWhole();
    void otherLinesAfterTheNotesAreIgnored_data();
    void otherLinesAfterTheNotesAreIgnored();
};

void MissingTraysFileTest::roundTripAtByteLevel_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QByteArray>("line");
    // b7 is field 19, c3 field 27, a1 field 1, l12 (outside the bed, kept all the same) 144.
    QTest::newRow("two trays, no notes") << u"en_GB"_qs << QStringList{} << QList<int>{27, 19}
                                         << QByteArray("Missing trays, format 1: b7 c3");
    QTest::newRow("decimal comma, three notes")
        << u"de_DE"_qs << QStringList{u"Windy"_qs, QString(), u"Nozzle 3 blocked"_qs} << QList<int>{1, 144}
        << QByteArray("Missing trays, format 1: a1 l12");
}

void MissingTraysFileTest::roundTripAtByteLevel()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, notes);
    QFETCH(QList<int>, fields);
    QFETCH(QByteArray, line);
    QLocale::setDefault(QLocale(locale));
    std::vector<std::string> noteLines;
    for (const QString& note : notes)
        noteLines.push_back(note.toStdString());
    const CatchTest plain = sampleTest(noteLines);
    const CatchTest written = withMissing(plain, fields);

    // Lines 1 to 155 + N are those of the same test with the trays typed as 0, then one line more.
    CatchTest dry = plain;
    for (const int k : fields)
        dry.volumes[std::size_t(k - 1)] = 0.0;
    const QByteArray bytes = testFileBytes(written);
    const int lineCount = 155 + int(notes.size());
    QCOMPARE(bytes, testFileBytes(dry) + line + "\r\n");
    for (const int k : fields)
        QCOMPARE(bytes.split('\n').at(9 + k - 1), QByteArray("0\r"));

    // Ours reads them back missing.
    QVERIFY(readBack(bytes) == written);
    QCOMPARE(testFileBytes(readBack(bytes)), bytes);

    // An earlier reader reads lines 1 to 155 + N only: dry trays, nothing missing.
    const CatchTest earlier = readBack(firstLines(bytes, lineCount));
    QVERIFY(earlier == dry);
    for (const int k : fields) {
        QVERIFY(!earlier.missing[std::size_t(k - 1)]);
        QCOMPARE(earlier.volumes[std::size_t(k - 1)], 0.0);
    }
}

void MissingTraysFileTest::noMissingTrayWritesTheFileAsBefore()
{
    const CatchTest test = sampleTest({"one note"});
    const QByteArray bytes = testFileBytes(test);
    QCOMPARE(bytes.count("\r\n"), 156);
    QVERIFY(bytes.endsWith("\r\n1\r\none note\r\n"));
    QVERIFY(missingTraysLine(test).isEmpty());
}

void MissingTraysFileTest::allTraysMissingLineIsKeptWhole()
{
    // All 144 names make a line of 492 characters, past the 200 the other lines are cut at.
    CatchTest test = sampleTest({});
    test.missing.fill(true);
    test.volumes.fill(0.0);
    const QByteArray line = missingTraysLine(test);
    QCOMPARE(line.size(), 24 + 12 * (9 * 3 + 3 * 4));
    QVERIFY(line.endsWith(" l11 l12"));
    QVERIFY(readBack(testFileBytes(test)) == test);
}

void MissingTraysFileTest::otherLinesAfterTheNotesAreIgnored_data()
{
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QList<int>>("missing");
    QTest::newRow("a later format") << QByteArray("Missing trays, format 2: b7") << QList<int>{};
    QTest::newRow("some other text") << QByteArray("b7 c3") << QList<int>{};
    QTest::newRow("names this writer never makes")
        << QByteArray("Missing trays, format 1: m1 a13 a0 b07 c+3 x c3") << QList<int>{27};
    QTest::newRow("lone LF line end, a name twice")
        << QByteArray("Missing trays, format 1: b7 b7\nmore") << QList<int>{19};
}

void MissingTraysFileTest::otherLinesAfterTheNotesAreIgnored()
{
    QFETCH(QByteArray, after);
    QFETCH(QList<int>, missing);
    const CatchTest test = sampleTest({"a note"});
    const CatchTest read = readBack(testFileBytes(test) + after + "\r\n");
    // A tray the line names is missing, its volume 0; every other keeps its volume line's value.
    for (int k = 1; k <= core::TrayFieldCount; ++k) {
        QCOMPARE(read.missing[std::size_t(k - 1)], missing.contains(k));
        QCOMPARE(read.volumes[std::size_t(k - 1)], missing.contains(k) ? 0.0 : test.volumes[std::size_t(k - 1)]);
    }
}

QTEST_GUILESS_MAIN(MissingTraysFileTest)
#include "tst_missing_trays_file.moc"
