// The .cuf writer and reader: exact bytes, round trips under several locales, damaged files, safe save.
#include "FailingFile.h"
#include "OpenedTest.h"
#include "RecordSink.h"
#include "ReadResult.h"
#include "SampleTests.h"
#include "TestFile.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/types.h>
#include <unistd.h>

using core::CatchTest;

// Tests how a CatchTest is written as a text file of 155 fixed lines followed by its notes, and
// how it is read back. Many tests take the lines from linesOf(), change one by index, join them
// again with crlfFile() and hand the bytes to readTestData(), often with a sink that starts as
// markedRecord() so that untouched fields show. Others go through real files, some with
// permissions or a failing device in the way. The default QLocale is shared state that decides how
// dates and volumes are written, so init() resets it. The meta types let both types travel in
// QTest data columns.
Q_DECLARE_METATYPE(core::CatchTest)
Q_DECLARE_METATYPE(LineLength)

namespace {

// Puts CR LF after each line, the last one included, so n lines give n line ends. toLatin1() makes
// one byte of the same number from a character up to U+00FF; anything beyond is lost, so lines put
// in by hand have to stay in that range.
QByteArray crlfFile(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += line.toLatin1() + "\r\n";
    return out;
}

// The lines of a test file as the writer makes them under the current locale.
QStringList linesOf(const CatchTest& test)
{
    // Taken as Latin-1, each byte becomes the character of the same number, whatever code the
    // writer used for the text. The euro sign of fullRecord() may look different here, but
    // crlfFile() turns the character back into the very same byte.
    QStringList lines = QString::fromLatin1(testFileBytes(test)).split(QStringLiteral("\r\n"));
    lines.removeLast();   // after the last line end
    return lines;
}

// A record in which every field differs from the initial values, hidden cells included.
CatchTest fullRecord()
{
    // The five notes make this record 160 lines long in a file, a number that
    // howFarTheReadingGot() and readErrorPartWay() count on. The two empty notes, one of them at
    // the very end, show whether empty lines survive, and the indented one whether leading blanks
    // do.
    CatchTest t;
    t.nursery = "G\xc3\xa4rtnerei M\xc3\xbcller \xe2\x80\x93 Tray\xe2\x82\xac";   // "Gärtnerei Müller – Tray€"
    t.block = "Bed 7, \"north\"";
    t.date = {2023, 11, 30, 15, 4, 59};
    t.notes = {"Windy morning.", "", "Nozzle 3 blocked;", "   indented", ""};
    t.diameter = 155;
    t.runTime = 25;
    t.traysAcross = 7;
    t.spacingAcross = 75;
    t.traysAlong = 5;
    t.spacingAlong = 120;
    // Counted from 0, so index 3 gets 3 x 37 = 111, index 22 gets 0 and index 30 gets 1110 mod 999
    // = 111. No value here or below needs more than four significant digits: the writer rounds to
    // that many, and a longer one would not compare equal after a round trip.
    t.volumes = samples::fieldVolumes([](int k) { return k % 11 == 0 ? 0.0 : (k * 37) % 999; });
    t.volumes[1] = 12.5;
    t.volumes[130] = 0.05;       // hidden cell
    t.volumes[143] = 1234;       // hidden cell
    t.graphType = 0;
    return t;
}

QString dump(const CatchTest& t)
{
    // A record as one line of text, so that a failed QCOMPARE shows the values of both sides where
    // comparing the records themselves would only say that they differ. The numbers from the
    // diameter to the run time are not in the order of the file: here the graph type comes before
    // the volumes.
    QStringList parts{QString::fromStdString(t.nursery), QString::fromStdString(t.block),
                      QStringLiteral("%1-%2-%3 %4:%5:%6").arg(t.date.year).arg(t.date.month).arg(t.date.day)
                          .arg(t.date.hour).arg(t.date.minute).arg(t.date.second)};
    for (const int v : {t.diameter, t.spacingAcross, t.spacingAlong, t.traysAcross, t.traysAlong, t.runTime, t.graphType})
        parts << QString::number(v);
    // With 17 significant digits two different doubles give two different texts, so no difference
    // is rounded away.
    for (const double v : t.volumes)
        parts << QString::number(v, 'g', 17);
    // Sets the notes apart from the volumes before them and makes a record without notes
    // recognisable.
    parts << QStringLiteral("notes:");
    for (const std::string& n : t.notes)
        parts << QString::fromStdString(n);
    return parts.join(u'|');
}

// Marks every field so that a test can see which ones the reader left alone.
CatchTest markedRecord()
{
    // The date is not marked and keeps its initial value, which dateInNoFormStops() compares with.
    // The other values differ from those of fullRecord(); the graph type -1 is also a valid one,
    // meaning that none is chosen.
    CatchTest t;
    t.nursery = "old nursery";
    t.block = "old block";
    t.notes = {"old note"};
    t.diameter = 111;
    t.spacingAcross = 222;
    t.spacingAlong = 333;
    t.traysAcross = 6;
    t.traysAlong = 7;
    t.runTime = 44;
    t.volumes.fill(-1.0);
    t.graphType = -1;
    return t;
}

}  // namespace

// QTest runs the private slots in the order of their declaration. A slot whose name ends in _data
// is no test of its own: it runs once and fills the table for the slot of the same name, which
// then runs once per row and takes the columns with QFETCH. The column names and types there must
// match those of addColumn().
class TestFileTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and before each row of a table, so a locale set by one row does not
    // reach the next. The _data slots run earlier than this and see the locale that the test
    // before them left.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); }

    void writesInitialRecordExactly();
    void writesRegionalForms_data();
    void writesRegionalForms();
    void writerKeepsLayoutOfAwkwardTexts();
    void roundTrip_data();
    void roundTrip();

    void lineEnds_data();
    void lineEnds();
    void howFarTheReadingGot_data();
    void howFarTheReadingGot();
    void fileEndingAfterLine100();
    void notesCountBeyondData_data();
    void notesCountBeyondData();
    void damagedNotesCountLeavesNotesEmpty_data();
    void damagedNotesCountLeavesNotesEmpty();
    void countsAndGraphTypeAreClamped_data();
    void countsAndGraphTypeAreClamped();
    void everyGraphTypeRoundTrips_data();
    void everyGraphTypeRoundTrips();
    void longTextIsCut_data();
    void longTextIsCut();
    void endOfDataCharacterInsideNotes();
    void filesTravelBetweenRegions_data();
    void filesTravelBetweenRegions();
    void readsUnderTheSystemLocale();
    void ambiguousDateIsReported_data();
    void ambiguousDateIsReported();
    void dateInNoFormStops_data();
    void dateInNoFormStops();
    void integerLines_data();
    void integerLines();
    void volumeLines_data();
    void volumeLines();
    void volumeSeparators_data();
    void volumeSeparators();
    void refusingSinkStopsReading();

    void readsFileFromDisk();
    void missingFileIsReported();
    void unreadableFileIsReported();
    void readErrorPartWay_data();
    void readErrorPartWay();
    void saveReplacesExistingFile();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void writableFileInReadOnlyFolderSaves();
};

void TestFileTest::writesInitialRecordExactly()
{
    QStringList expected{QString(), QString(), QStringLiteral("12/04/2005"), QStringLiteral("170"),
                         QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("12"),
                         QStringLiteral("12"), QStringLiteral("16")};
    for (int k = 0; k < core::TrayFieldCount; ++k)
        expected << QStringLiteral("0");
    expected << QStringLiteral("1") << QStringLiteral("0");
    QCOMPARE(testFileBytes(CatchTest{}), crlfFile(expected));
}

void TestFileTest::writesRegionalForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("midnight");
    QTest::addColumn<QString>("afternoon");
    QTest::addColumn<QString>("volume");

    // 5 March has a day and a month that could change places, so a wrong order shows at once. At
    // midnight the line holds the date without a time.
    QTest::newRow("en_GB") << "en_GB" << "05/03/2007" << "05/03/2007 13:05:09" << "12.5";
    QTest::newRow("en_US") << "en_US" << "3/5/2007" << "3/5/2007 1:05:09 PM" << "12.5";
    QTest::newRow("de_DE") << "de_DE" << "05.03.2007" << "05.03.2007 13:05:09" << "12,5";
    QTest::newRow("C") << "C" << "5 Mar 2007" << "5 Mar 2007 13:05:09" << "12.5";
}

void TestFileTest::writesRegionalForms()
{
    QFETCH(QString, locale);
    QFETCH(QString, midnight);
    QFETCH(QString, afternoon);
    QFETCH(QString, volume);
    QLocale::setDefault(QLocale(locale));

    CatchTest t;
    t.date = {2007, 3, 5, 0, 0, 0};
    t.volumes[0] = 12.5;
    // Needs five digits where the writer keeps four: 12345 is 1.2345E4, which is rounded to
    // 1.235E4.
    t.volumes[1] = 12345;
    QStringList lines = linesOf(t);
    QCOMPARE(lines.at(2), midnight);
    QCOMPARE(lines.at(9), volume);
    // The third character of "12.5" or "12,5" is the separator of the locale, so for de_DE the
    // expected text becomes "1,235E4".
    QCOMPARE(lines.at(10), QStringLiteral("1.235E4").replace(u'.', volume.at(2)));

    t.date = {2007, 3, 5, 13, 5, 9};
    QCOMPARE(linesOf(t).at(2), afternoon);
}

void TestFileTest::writerKeepsLayoutOfAwkwardTexts()
{
    CatchTest t;
    t.nursery = "a\rb\nc";                        // a CR or an LF would split the line
    t.block = std::string("x\x1Ay", 3);           // code 26 would end the data
    // The first literal is in two pieces because a hex escape takes in every hex digit after it:
    // "\xb3d" would be read as one escape, since d is such a digit.
    t.notes = {"\xc5\x82\xc3\xb3" "d\xc5\xba", "\xf0\x9f\x8c\xb1 ok"};   // "łódź", a seedling emoji
    const QByteArray bytes = testFileBytes(t);
    // The CR, the LF and code 26 have each become one blank, so the nursery and the block still
    // take one line each.
    QVERIFY(bytes.startsWith("a b c\r\nx y\r\n"));
    // The file has one byte per character: "ó" has a code (F3) while "ł" and "ź" have none and
    // become "?". The emoji becomes a single "?" too, although it takes four bytes in UTF-8. The
    // "2" before them is the count line.
    QVERIFY(bytes.endsWith("\r\n2\r\n?\xf3" "d?\r\n? ok\r\n"));

    RecordSink sink;
    // What was replaced is lost for good, so the nursery comes back with blanks. The point is that
    // the lines after it are still found in their places.
    QVERIFY(readTestData(bytes, sink).has_value());
    QCOMPARE(sink.record().nursery, std::string("a b c"));
    QCOMPARE(sink.record().volumes, t.volumes);
}

void TestFileTest::roundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("second");
    // The minute stays 4 as fullRecord() sets it, so the times are 15:04:59, 00:04:01, 00:04:00
    // and 12:04:00. In a 12-hour form the hours 0 and 12 differ only in AM and PM. A line without
    // a time is tried in filesTravelBetweenRegions().
    for (const char* name : {"en_GB", "en_US", "de_DE", "C"}) {
        QTest::addRow("%s afternoon", name) << QString::fromLatin1(name) << 15 << 59;
        QTest::addRow("%s just after midnight", name) << QString::fromLatin1(name) << 0 << 1;
        QTest::addRow("%s midnight", name) << QString::fromLatin1(name) << 0 << 0;
        QTest::addRow("%s noon", name) << QString::fromLatin1(name) << 12 << 0;
    }
}

void TestFileTest::roundTrip()
{
    QFETCH(QString, locale);
    QFETCH(int, hour);
    QFETCH(int, second);
    QLocale::setDefault(QLocale(locale));

    CatchTest written = fullRecord();
    written.date.hour = hour;
    written.date.second = second;
    const QByteArray bytes = testFileBytes(written);
    // 9 lines of details, 144 volumes, the graph type and the count make 155; the notes come on
    // top.
    QCOMPARE(linesOf(written).size(), 155 + int(written.notes.size()));

    // Starting from marked values proves that the reader sets the fields itself; with initial
    // values a skipped line could pass unseen.
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(bytes, sink);
    QVERIFY2(outcome.has_value(), qPrintable(reasonOf(outcome)));
    QCOMPARE(stoppedAtLine(outcome), 0);
    // Compared as text first, so that a failure shows the field. The comparison of the records
    // after it is the one that counts.
    QCOMPARE(dump(sink.record()), dump(written));
    QVERIFY(sink.record() == written);
}

void TestFileTest::lineEnds_data()
{
    // The line ends the file has, used in turn from its first line on: a file saved here and
    // edited elsewhere may have all of them.
    QTest::addColumn<QByteArrayList>("lineEnds");
    QTest::newRow("CR LF") << QByteArrayList {"\r\n"};
    QTest::newRow("CR alone") << QByteArrayList {"\r"};
    QTest::newRow("LF alone") << QByteArrayList {"\n"};
    // Seven line ends, repeated. A CR followed by an empty line that ends in LF would look like a
    // single CR LF and lose a line. That does not arise here: the empty notes have the indexes 156
    // and 159, and the lines before them end in LF (155 mod 7 = 1, 158 mod 7 = 4). Mind this when
    // changing the list or the notes.
    QTest::newRow("mixed") << QByteArrayList {"\r\n", "\n", "\r", "\n", "\n", "\r\n", "\r"};
    // One line edited in an editor that writes LF: the line of the spacing across, "-30".
    QByteArrayList oneLine(155 + int(fullRecord().notes.size()), "\r\n");
    oneLine[4] = "\n";
    QTest::newRow("one line LF, the rest CR LF") << oneLine;
    // The date line and the last note, so neither a text nor the end of the data is special.
    QByteArrayList dateAndLast(155 + int(fullRecord().notes.size()), "\r\n");
    dateAndLast[2] = "\n";
    dateAndLast.last() = "\n";
    QTest::newRow("date line and last line LF") << dateAndLast;
}

void TestFileTest::lineEnds()
{
    QFETCH(QByteArrayList, lineEnds);
    CatchTest written = fullRecord();
    // A negative spacing is taken as it stands; the reader does not limit spacings as it does the
    // numbers of trays.
    written.spacingAcross = -30;
    QStringList lines = linesOf(written);
    QByteArray bytes;
    // The list of line ends starts again when it runs out: one entry serves the whole file, while
    // a list of 160 gives each line its own.
    for (int i = 0; i < lines.size(); ++i)
        bytes += lines.at(i).toLatin1() + lineEnds.at(i % lineEnds.size());
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(bytes, sink);
    QVERIFY2(outcome.has_value(),
             qPrintable(QStringLiteral("line %1: %2").arg(stoppedAtLine(outcome)).arg(reasonOf(outcome))));
    QCOMPARE(dump(sink.record()), dump(written));
    // The writer keeps CR LF whatever the file it read had.
    QCOMPARE(testFileBytes(sink.record()), testFileBytes(written));
    // As many LF as CR LF means that no LF stands alone in what the writer made.
    QCOMPARE(testFileBytes(written).count('\n'), testFileBytes(written).count("\r\n"));
}

void TestFileTest::howFarTheReadingGot_data()
{
    // A reading that stops before the first volume gave no test at all (refused); one that stops
    // among the volumes or later gave a test in part.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("linesRead");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("evaluated");

    const QByteArray file = testFileBytes(fullRecord());
    QTest::newRow("whole") << file << 160 << true << false << true;
    QTest::newRow("empty file") << QByteArray() << 2 << false << true << false;
    // A picture's first bytes: nothing in it reads as a date.
    QByteArray binary("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; i < 600; ++i)
        binary += char((i * 73 + 11) % 256);
    QTest::newRow("binary file") << binary << 2 << false << true << false;
    QByteArray noise;
    // Since 151 is odd, 256 steps in a row give each byte value once, CR and LF among them. Code
    // 26 is replaced by 0 so that the reader has to get through real noise and not just an early
    // end.
    for (int i = 0; i < 2000; ++i)
        noise += char((i * 151 + 7) % 256 == 26 ? 0 : (i * 151 + 7) % 256);
    QTest::newRow("binary file without code 26") << noise << 2 << false << true << false;
    QTest::newRow("ends after the layout") << crlfFile(linesOf(fullRecord()).mid(0, 9)) << 9 << false << true
                                           << false;
    // The tenth line is the first volume, and this one line makes the difference: nine lines are
    // refused, ten give a test in part that is evaluated.
    QTest::newRow("ends after the first volume") << crlfFile(linesOf(fullRecord()).mid(0, 10)) << 10 << false
                                                 << false << true;
    QTest::newRow("ends inside the volumes") << crlfFile(linesOf(fullRecord()).mid(0, 100)) << 100 << false
                                             << false << true;
    // Only the count line and the notes are lacking. The volumes are complete, yet the file does
    // not count as whole.
    QTest::newRow("ends before the notes") << crlfFile(linesOf(fullRecord()).mid(0, 154)) << 154 << false
                                           << false << true;
}

void TestFileTest::howFarTheReadingGot()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, linesRead);
    QFETCH(bool, whole);
    QFETCH(bool, refused);
    QFETCH(bool, evaluated);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bed.cuf"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written with QFile and not with writeTestFile(), because the bytes are damaged on purpose
    // and must reach the disk unchanged.
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    const TestFileRead read = readTestRecord(name);
    QCOMPARE(read.linesRead, linesRead);
    QCOMPARE(read.whole(), whole);
    QVERIFY(read.opened());
    QCOMPARE(read.refused(), refused);
    // The three outcomes exclude each other: whole, refused, or read in part.
    QCOMPARE(read.readInPart(), !whole && !refused);
    QCOMPARE(read.reachedVolumes(), !refused);
    if (!whole)
        QCOMPARE(read.stopped->line, linesRead + 1);   // the reason names the line it stopped at

    // Opened, it is evaluated only when there are volumes to evaluate.
    const OpenedTest opened = openTestFile(name);
    QCOMPARE(opened.fileName, name);
    QCOMPARE(opened.read.linesRead, linesRead);
    QCOMPARE(opened.evaluation.has_value(), evaluated);
    if (evaluated) {
        // Two levels: the outer value says whether an evaluation was made at all, the inner one
        // whether it succeeded.
        QVERIFY(opened.evaluation->has_value());
        // Evaluating the record of the first reading must give the same figure, so openTestFile()
        // works on the volumes that were read before the stop.
        QCOMPARE(opened.evaluation->value().uniformity.mar, core::evaluate(read.test)->uniformity.mar);
    }
    QCOMPARE(opened.complete(), whole);
}

void TestFileTest::fileEndingAfterLine100()
{
    const CatchTest written = fullRecord();
    const QByteArray bytes = crlfFile(linesOf(written).mid(0, 100));
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(bytes, sink);
    // Opening and reading are told apart: this file was opened, and the failure lies in its
    // contents. missingFileIsReported() has the opposite case.
    QVERIFY(opened(outcome));
    QVERIFY(!outcome.has_value());
    QCOMPARE(stoppedAtLine(outcome), 101);
    QCOMPARE(reasonOf(outcome), QStringLiteral("\"\" is not a number"));
    const CatchTest& got = sink.record();
    QCOMPARE(got.runTime, written.runTime);
    for (int k = 1; k <= 91; ++k)
        QCOMPARE(got.volumes[std::size_t(k - 1)], written.volumes[std::size_t(k - 1)]);
    for (int k = 92; k <= 144; ++k)
        QCOMPARE(got.volumes[std::size_t(k - 1)], -1.0);
    QCOMPARE(got.graphType, -1);
    QCOMPARE(got.notes, std::vector<std::string>{"old note"});
}

void TestFileTest::notesCountBeyondData_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("expectedNotes");
    QTest::newRow("5 declared, 2 present") << "5" << 5;
    QTest::newRow("2 declared, 2 present, more follow") << "2" << 2;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("negative") << "-4" << 0;
    // The declared number is not trusted with the memory: beyond the two notes present, the reader
    // adds at most 1000 empty ones. In the first row the number is small, and 5 declared with 2
    // present gives 3 empty notes.
    QTest::newRow("largest count") << "2147483647" << 2 + 1000;
}

void TestFileTest::notesCountBeyondData()
{
    QFETCH(QString, count);
    QFETCH(int, expectedNotes);
    QStringList lines = linesOf(CatchTest{});
    // An initial record has no notes, so its last line is the count, "0". Replacing it and adding
    // lines after it makes a file whose count and notes disagree.
    lines.last() = count;
    lines << QStringLiteral("first") << QStringLiteral("second");
    QByteArray bytes = crlfFile(lines);
    // A line beyond the declared count is left unread and is no error.
    if (count == QStringLiteral("2"))
        bytes += "ignored\r\n";

    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(bytes, sink);
    QVERIFY2(outcome.has_value(), qPrintable(reasonOf(outcome)));
    const auto& notes = sink.record().notes;
    QCOMPARE(int(notes.size()), expectedNotes);
    if (expectedNotes >= 2) {
        QCOMPARE(notes[0], std::string("first"));
        QCOMPARE(notes[1], std::string("second"));
        for (std::size_t i = 2; i < notes.size(); ++i)
            QCOMPARE(notes[i], std::string());
    }
}

void TestFileTest::damagedNotesCountLeavesNotesEmpty_data()
{
    QTest::addColumn<QString>("countLine");
    // The count follows the rules of integerLines(): no blank after the digits and no decimal
    // point, even if the value would be whole.
    QTest::newRow("a word") << "two";
    QTest::newRow("trailing space") << "3 ";
    QTest::newRow("decimal") << "1.0";
}

void TestFileTest::damagedNotesCountLeavesNotesEmpty()
{
    QFETCH(QString, countLine);
    {
        QStringList lines = linesOf(CatchTest{});
        lines.last() = countLine;
        lines << QStringLiteral("a note");
        RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
        const core::Expected<void> outcome = readTestData(crlfFile(lines), sink);
        QCOMPARE(stoppedAtLine(outcome), 155);
        // The marked record came with a note. The reader drops the old notes even though the count
        // cannot be read, so that notes of another test do not stay with the new data.
        QVERIFY(sink.record().notes.empty());
    }
    // A file that ends right after the graph type line.
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(crlfFile(linesOf(CatchTest{}).mid(0, 154)), sink);
    QCOMPARE(stoppedAtLine(outcome), 155);
    QCOMPARE(reasonOf(outcome), QStringLiteral("\"\" is not a whole number"));
    QVERIFY(sink.record().notes.empty());
    QCOMPARE(sink.record().graphType, 1);
}

void TestFileTest::countsAndGraphTypeAreClamped_data()
{
    QTest::addColumn<int>("line");      // 1-based
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // The numbers of trays are brought into the range 5 to 12 and the graph type into -1 to 2. A
    // value outside is no error and the reading goes on: 3 trays become 5, 20 become 12, and the
    // smallest int also becomes 5.
    QTest::newRow("across 3") << 7 << "3" << 5;
    QTest::newRow("across 20") << 7 << "20" << 12;
    QTest::newRow("along -2147483648") << 8 << "-2147483648" << 5;
    QTest::newRow("along 9") << 8 << "9" << 9;
    // Three graph types now (2 is the distribution): a larger value reads as the last of them.
    QTest::newRow("graph type 7") << 154 << "7" << 2;
    QTest::newRow("graph type 3") << 154 << "3" << 2;
    QTest::newRow("graph type 2") << 154 << "2" << 2;
    QTest::newRow("graph type -5") << 154 << "-5" << -1;
    QTest::newRow("graph type 0") << 154 << "0" << 0;
}

void TestFileTest::countsAndGraphTypeAreClamped()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QStringList lines = linesOf(CatchTest{});
    lines[line - 1] = text;
    RecordSink sink;
    QVERIFY(readTestData(crlfFile(lines), sink).has_value());
    const CatchTest& got = sink.record();
    QCOMPARE(line == 7 ? got.traysAcross : line == 8 ? got.traysAlong : got.graphType, expected);
    // What was read is what the next save writes.
    QCOMPARE(linesOf(got).at(line - 1), QString::number(expected));
}

void TestFileTest::everyGraphTypeRoundTrips_data()
{
    QTest::addColumn<int>("graphType");
    QTest::newRow("none chosen") << -1;
    QTest::newRow("contour") << 0;
    QTest::newRow("3-D") << 1;
    QTest::newRow("distribution") << 2;
}

void TestFileTest::everyGraphTypeRoundTrips()
{
    QFETCH(int, graphType);
    CatchTest written = fullRecord();
    written.graphType = graphType;
    const QByteArray bytes = testFileBytes(written);
    // Line 154 holds the type as a plain whole number, where every earlier reader looks for it.
    QCOMPARE(bytes.split('\n').at(153), QByteArray::number(graphType) + "\r");
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    QVERIFY(readTestData(bytes, sink).has_value());
    QCOMPARE(sink.record().graphType, graphType);
    QVERIFY(sink.record() == written);
    // Byte for byte the same file, so opening and saving a test without a change leaves it as it
    // was.
    QCOMPARE(testFileBytes(sink.record()), bytes);
}

void TestFileTest::longTextIsCut_data()
{
    QTest::addColumn<LineLength>("length");
    QTest::newRow("test file: cut at 200") << LineLength::Cut;
    QTest::newRow("own copy: whole") << LineLength::Whole;
}

void TestFileTest::longTextIsCut()
{
    QFETCH(LineLength, length);
    CatchTest t;
    // The first 200 characters are all "n". The "X" at the end would show if the cut kept the tail
    // or came too late.
    t.nursery = std::string(240, 'n') + std::string(10, 'X');
    t.block = std::string(250, 'b');
    // The limit counts characters, not bytes. In the record "é" takes two bytes of UTF-8, so the
    // note that is kept has 201 bytes; a cut after 200 bytes would leave half a character.
    t.notes = {std::string(199, 'a') + "\xc3\xa9" + "tail", "short"};   // the 200th character is "é"
    const QByteArray bytes = testFileBytes(t);
    // The writer does not cut. The text is whole in the file, and the limit belongs to the reading
    // alone.
    QVERIFY(bytes.startsWith(QByteArray(240, 'n') + QByteArray(10, 'X') + "\r\n"));
    RecordSink sink;
    QVERIFY(readTestData(bytes, sink, length).has_value());
    if (length == LineLength::Cut) {
        QCOMPARE(sink.record().nursery, std::string(200, 'n'));
        QCOMPARE(sink.record().block, std::string(200, 'b'));
        QCOMPARE(sink.record().notes.at(0), std::string(199, 'a') + "\xc3\xa9");
    } else {
        QVERIFY(sink.record() == t);
    }
    // The rest of a cut line is skipped up to its line end. If it were left over, it would be
    // taken for the next line and shift the ones after it.
    QCOMPARE(sink.record().notes.at(1), std::string("short"));
    QCOMPARE(sink.record().diameter, 170);

    // Longer than one read buffer, from a file.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("long.cuf"));
    CatchTest big = t;
    big.notes = {std::string(100000, 'z'), "after"};
    QVERIFY(writeTestFile(name, big).has_value());
    const TestFileRead read = readTestRecord(name, {}, length);
    QVERIFY(read.whole());
    const std::size_t kept = length == LineLength::Cut ? 200 : 100000;
    QCOMPARE(read.test.notes.at(0).size(), kept);
    QCOMPARE(read.test.notes.at(1), std::string("after"));
}

void TestFileTest::endOfDataCharacterInsideNotes()
{
    QStringList lines = linesOf(CatchTest{});
    lines.last() = QStringLiteral("3");
    // The line with code 26 gives the "ab" before it. Everything after the code is gone, the next
    // line too, so the third of the three declared notes is filled in as an empty one.
    lines << QStringLiteral("before") << QStringLiteral("ab") + QChar(26) + QStringLiteral("cd")
          << QStringLiteral("never read");
    RecordSink sink;
    QVERIFY(readTestData(crlfFile(lines), sink).has_value());
    QCOMPARE(sink.record().notes, (std::vector<std::string>{"before", "ab", ""}));
}

void TestFileTest::filesTravelBetweenRegions_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<bool>("timeOfDay");
    const std::pair<const char*, const char*> pairs[] = {
        {"en_US", "de_DE"}, {"en_US", "fr_FR"}, {"de_DE", "en_US"}, {"fr_FR", "en_US"}, {"de_DE", "fr_FR"},
        {"fr_FR", "de_DE"}, {"en_GB", "en_US"}, {"en_US", "en_GB"}, {"C", "de_DE"},     {"en_US", "C"},
    };
    // Each pair comes with a time of day and without one, since the line has a different form in
    // the two cases.
    for (const auto& [writer, reader] : pairs) {
        QTest::addRow("%s to %s", writer, reader)
            << QString::fromLatin1(writer) << QString::fromLatin1(reader) << true;
        QTest::addRow("%s to %s, midnight", writer, reader)
            << QString::fromLatin1(writer) << QString::fromLatin1(reader) << false;
    }
}

// A test saved under one region's settings opens whole under another's, with every value.
void TestFileTest::filesTravelBetweenRegions()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    QFETCH(bool, timeOfDay);
    CatchTest written = fullRecord();  // 30 November: only one order of day and month is a date
    if (!timeOfDay)
        written.date = {2023, 11, 30};
    QLocale::setDefault(QLocale(writer));
    const QByteArray bytes = testFileBytes(written);
    // The file holds the writer's own forms: a volume with its decimal separator.
    QVERIFY(bytes.contains("\r\n12" + QLocale().decimalPoint().toLatin1() + "5\r\n"));

    QLocale::setDefault(QLocale(reader));
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(bytes, sink);
    QVERIFY2(outcome.has_value(),
             qPrintable(QStringLiteral("line %1: %2").arg(stoppedAtLine(outcome)).arg(reasonOf(outcome))));
    QCOMPARE(dump(sink.record()), dump(written));
    // 30 cannot be a month, so there is no second way to read this date and nothing to ask.
    QVERIFY(!sink.ambiguousDate());
}

// Under the regional settings the test runs in (C, de_DE, fr_FR, en_US): files from the others.
void TestFileTest::readsUnderTheSystemLocale()
{
    for (const char* writer : {"en_US", "de_DE", "fr_FR", "en_GB"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(writer)));
        const QByteArray bytes = testFileBytes(fullRecord());
        // The file is written under a named locale and read under that of the machine. The
        // writer's locale has to be set anew for each file, because this line changes the default.
        QLocale::setDefault(QLocale::system());
        RecordSink sink;
        const core::Expected<void> outcome = readTestData(bytes, sink);
        QVERIFY2(outcome.has_value(), writer);
        QVERIFY2(sink.record() == fullRecord(), writer);
    }
}

void TestFileTest::ambiguousDateIsReported_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<CatchTest>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ambiguous");
    QTest::addColumn<int>("takenDay");  // of the month the file meant or the other way round
    const auto dated = [](core::DateTime date) {
        CatchTest t = fullRecord();
        t.date = date;
        return t;
    };
    const CatchTest june3 = dated({2025, 6, 3});
    const CatchTest march6 = dated({2025, 3, 6});

    // de_DE reads a slash with the day first, as it writes its own dates.
    QTest::newRow("en_US to de_DE") << "en_US" << "de_DE" << june3 << "6/3/2025" << true << 6;
    QTest::newRow("en_US to de_DE, with time")
        << "en_US" << "de_DE" << dated({2025, 6, 3, 13, 5, 9}) << "6/3/2025 1:05:09 PM" << true << 6;
    // Its own form reads the line, but fr_FR writes "03/06/2025".
    QTest::newRow("en_US to fr_FR") << "en_US" << "fr_FR" << june3 << "6/3/2025" << true << 6;
    QTest::newRow("fr_FR to en_US") << "fr_FR" << "en_US" << march6 << "06/03/2025" << true << 3;
    // Writer and reader share one form. The line looks just as it does in the rows above, but here
    // it is no question.
    QTest::newRow("en_US to en_US") << "en_US" << "en_US" << june3 << "6/3/2025" << false << 3;
    QTest::newRow("fr_FR to fr_FR") << "fr_FR" << "fr_FR" << march6 << "06/03/2025" << false << 6;
    // A point is written day first only.
    QTest::newRow("de_DE to en_US") << "de_DE" << "en_US" << march6 << "06.03.2025" << false << 6;
    // 10 September 1752 lies before the date field's first day: 9 October is no question.
    QTest::newRow("other reading the date field cannot show")
        << "en_US" << "de_DE" << dated({1752, 9, 10}) << "9/10/1752" << false << 9;
}

// A date that two regions read differently: the reading takes one and names both with the line, so
// that the window can ask which is meant.
void TestFileTest::ambiguousDateIsReported()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    QFETCH(CatchTest, file);
    QFETCH(QString, line);
    QFETCH(bool, ambiguous);
    QFETCH(int, takenDay);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bed.cuf"));
    QLocale::setDefault(QLocale(writer));
    QVERIFY(writeTestFile(name, file).has_value());
    QCOMPARE(linesOf(file).at(2), line);

    QLocale::setDefault(QLocale(reader));
    const TestFileRead read = readTestRecord(name);
    QVERIFY(read.whole());
    QCOMPARE(read.test.date.day, takenDay);
    QCOMPARE(read.ambiguousDate.has_value(), ambiguous);
    core::DateTime swapped = file.date;
    // Only the day and the month change places; the time of day stays. 3 June 13:05:09 gives 6
    // March 13:05:09.
    std::swap(swapped.day, swapped.month);
    if (ambiguous) {
        QVERIFY(read.ambiguousDate->taken == read.test.date);
        QCOMPARE(read.ambiguousDate->line, line);
        // One of the two readings is the date the file was written with, the other its mirror.
        const core::DateTime& other = read.ambiguousDate->other;
        // In the four ambiguous rows the reader takes the mirror, so the other reading is the date
        // the file was written with: for "06/03/2025" from fr_FR, en_US takes 3 June and names 6
        // March as the other.
        QVERIFY(takenDay == file.date.day ? other == swapped : other == file.date);
        QVERIFY(read.test.date == file.date || read.test.date == swapped);
    }
    // Everything but the date is the file's.
    CatchTest rest = read.test;
    rest.date = file.date;
    rest.volumes = file.volumes;  // read as the grid shows them
    QVERIFY(rest == file);
}

void TestFileTest::dateInNoFormStops_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("no day and month either way") << "13/13/2025";
    QTest::newRow("31 either way") << "31/31/2025";
    QTest::newRow("two separators") << "6/3.2025";
    QTest::newRow("a volume") << "12,5";
}

void TestFileTest::dateInNoFormStops()
{
    QFETCH(QString, line);
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QStringList lines = linesOf(fullRecord());
    lines[2] = line;
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(crlfFile(lines), sink);
    QCOMPARE(stoppedAtLine(outcome), 3);
    QCOMPARE(reasonOf(outcome), u'"' + line + QStringLiteral("\" is not a date"));
    QVERIFY(sink.record().date == CatchTest {}.date);
    QCOMPARE(sink.record().diameter, 111);
    QVERIFY(!sink.ambiguousDate());
}

void TestFileTest::integerLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "170" << true << 170;
    // Blanks are allowed before a number but not after it, unlike in the volume lines. In the rows
    // that are not valid the value column has no meaning.
    QTest::newRow("leading blanks") << "   42" << true << 42;
    QTest::newRow("plus") << "+42" << true << 42;
    QTest::newRow("minus") << "-42" << true << -42;
    QTest::newRow("blanks then sign") << "  -7" << true << -7;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit an int and the minus is applied only afterwards, so the number is
    // written as long long and then converted.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
    // One more than the largest int is refused and does not wrap round to a negative number.
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("far too large") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("trailing blank") << "42 " << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("blank between sign and digits") << "- 4" << false << 0;
    QTest::newRow("decimal point") << "4.0" << false << 0;
    QTest::newRow("exponent") << "1e3" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
}

void TestFileTest::integerLines()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    QStringList lines = linesOf(CatchTest{});
    lines[3] = text;   // diameter
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(crlfFile(lines), sink);
    QCOMPARE(outcome.has_value(), valid);
    if (valid) {
        QCOMPARE(sink.record().diameter, value);
    } else {
        QCOMPARE(stoppedAtLine(outcome), 4);
        QCOMPARE(reasonOf(outcome), QStringLiteral("\"%1\" is not a whole number").arg(text));
        // A line that is refused leaves its field alone: the mark 111 is still there.
        QCOMPARE(sink.record().diameter, 111);
    }
}

void TestFileTest::volumeLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("decimal") << "12.5" << true << 12.5;
    // A volume may have blanks on both sides, while a whole number may have them only in front.
    QTest::newRow("blanks around") << "  12.5  " << true << 12.5;
    QTest::newRow("signs") << "-3" << true << -3.0;
    QTest::newRow("plus") << "+3" << true << 3.0;
    QTest::newRow("exponent") << "1.235E4" << true << 12350.0;
    QTest::newRow("small exponent") << "2E-5" << true << 2e-5;
    QTest::newRow("lower-case e with plus") << "1e+2" << true << 100.0;
    QTest::newRow("separator first") << ".5" << true << 0.5;
    QTest::newRow("separator last") << "5." << true << 5.0;
    QTest::newRow("separator alone") << "." << true << 0.0;
    // A number too small for a double becomes 0, but one too large, as "1e400" below, is refused.
    QTest::newRow("underflow") << "1e-400" << true << 0.0;
    // 150 nines times 10 to the power of -150 is 0.999..., so close to 1 that it reads as 1. With
    // 155 characters the line stays below the limit of 200.
    QTest::newRow("many digits") << QString(150, u'9') + QStringLiteral("e-150") << true << 1e0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << " " << false << 0.0;
    // The cut takes off "e-999" and leaves 200 ones, about 1.11e199, which is 1/9 of 1e200. Uncut,
    // the number would be too small for a double and read as 0, so the value shows that the cut
    // comes before the conversion.
    QTest::newRow("cut at 200 characters") << QString(200, u'1') + QStringLiteral("e-999") << true << 1.0 / 9 * 1e200;
    QTest::newRow("two separators") << "1.2.3" << false << 0.0;
    QTest::newRow("blank inside") << "12 5" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent alone") << "e5" << false << 0.0;
    QTest::newRow("double sign") << "--1" << false << 0.0;
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("hex") << "0x1p3" << false << 0.0;
}

void TestFileTest::volumeLines()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    QStringList lines = linesOf(CatchTest{});
    lines[9] = text;   // ExtendEdit1
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(crlfFile(lines), sink);
    QCOMPARE(outcome.has_value(), valid);
    if (valid) {
        // QCOMPARE allows a tiny relative difference between two doubles. An expected 0 has no
        // such margin.
        QCOMPARE(sink.record().volumes[0], value);
    } else {
        QCOMPARE(stoppedAtLine(outcome), 10);
        QCOMPARE(sink.record().volumes[0], -1.0);
    }
}

// A point or a comma, whichever the file was written with; never both, and never twice.
void TestFileTest::volumeSeparators_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    for (const char* locale : {"en_GB", "de_DE", "fr_FR"}) {
        const QString name = QString::fromLatin1(locale);
        QTest::addRow("%s: point", locale) << name << "12.5" << true << 12.5;
        QTest::addRow("%s: comma", locale) << name << "12,5" << true << 12.5;
        // Group separators are never written: three digits after either one are decimals.
        QTest::addRow("%s: point, three decimals", locale) << name << "1.234" << true << 1.234;
        QTest::addRow("%s: comma, three decimals", locale) << name << "1,234" << true << 1.234;
        // The separator and the exponent together: -1.235 times 10000 is -12350, whichever locale
        // is set.
        QTest::addRow("%s: comma and exponent", locale) << name << "-1,235E4" << true << -12350.0;
        QTest::addRow("%s: comma alone", locale) << name << "," << true << 0.0;
        // With both signs in one line, one of them would have to be a group separator. The line is
        // refused rather than guessed at.
        QTest::addRow("%s: point and comma", locale) << name << "1.234,5" << false << 0.0;
        QTest::addRow("%s: comma and point", locale) << name << "1,234.5" << false << 0.0;
        QTest::addRow("%s: two commas", locale) << name << "1,2,3" << false << 0.0;
        QTest::addRow("%s: semicolon", locale) << name << "1;5" << false << 0.0;
        QTest::addRow("%s: blank as group", locale) << name << "1 234,5" << false << 0.0;
    }
}

void TestFileTest::volumeSeparators()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(locale));
    QStringList lines = linesOf(CatchTest {});
    lines[9] = text;  // ExtendEdit1
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    const core::Expected<void> outcome = readTestData(crlfFile(lines), sink);
    QCOMPARE(outcome.has_value(), valid);
    if (valid) {
        QCOMPARE(sink.record().volumes[0], value);
    } else {
        QCOMPARE(stoppedAtLine(outcome), 10);
        // The reason quotes the line as it stands in the file, not a form with its separator
        // changed.
        QCOMPARE(reasonOf(outcome), u'"' + text + QStringLiteral("\" is not a number"));
        QCOMPARE(sink.record().volumes[0], -1.0);
        QCOMPARE(sink.record().runTime, 16);
    }
}

void TestFileTest::refusingSinkStopsReading()
{
    // Refuses the fifth volume and says why.
    struct Refusing : RecordSink {
        core::Expected<void> setVolume(int field, double ml) override
        {
            if (field == 5)
                return core::Error{core::ErrorCode::ValueRefused, "no room"};
            return RecordSink::setVolume(field, ml);
        }
    } sink;
    const core::Expected<void> outcome = readTestData(testFileBytes(fullRecord()), sink);
    QCOMPARE(stoppedAtLine(outcome), 14);
    QCOMPARE(reasonOf(outcome), QStringLiteral("no room"));
    // Field 4, the last one stored, holds 3 x 37 = 111. volumes[5] is field 6 and would be 185 if
    // the reading had gone on after the refusal.
    QCOMPARE(sink.record().volumes[3], fullRecord().volumes[3]);
    QCOMPARE(sink.record().volumes[5], 0.0);
}

void TestFileTest::readsFileFromDisk()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bed.cuf"));
    const CatchTest written = fullRecord();
    QVERIFY(writeTestFile(name, written).has_value());
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // What is on disk is exactly what testFileBytes() gives, so the tests that work on bytes in
    // memory hold for files too.
    QCOMPARE(file.readAll(), testFileBytes(written));
    RecordSink sink;
    QVERIFY(readTestFile(name, sink).has_value());
    QVERIFY(sink.record() == written);

    // Longer than one read buffer: a note line of 100 000 characters keeps its first 200.
    CatchTest big = written;
    big.notes = {std::string(100000, 'z'), "after"};
    QVERIFY(writeTestFile(name, big).has_value());
    RecordSink bigSink;
    QVERIFY(readTestFile(name, bigSink).has_value());
    // Without a length given, readTestFile() cuts as LineLength::Cut does. The note after the long
    // line proves that the rest of it was skipped over several buffers.
    QCOMPARE(bigSink.record().notes, (std::vector<std::string>{std::string(200, 'z'), "after"}));
}

void TestFileTest::missingFileIsReported()
{
    QTemporaryDir dir;
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    core::Expected<void> outcome = readTestFile(dir.filePath(QStringLiteral("absent.cuf")), sink);
    QVERIFY(!opened(outcome));
    QVERIFY(!outcome.has_value());
    // The system's reason for a missing file as Qt words it: its own English text for a few
    // common errors, the C library's in the system's language for the rest.
    QCOMPARE(reasonOf(outcome), QStringLiteral("the file could not be opened: ") + qt_error_string(ENOENT));
    // Nothing was opened, so the sink still holds what it had before.
    QCOMPARE(sink.record().nursery, std::string("old nursery"));

    // The same sink and a path that exists but is a folder. The reason here is the program's own
    // text, without one from the system.
    outcome = readTestFile(dir.path(), sink);
    QVERIFY(!opened(outcome));
    QCOMPARE(reasonOf(outcome), QStringLiteral("the file could not be opened: it is a folder"));
}

void TestFileTest::unreadableFileIsReported()
{
    QTemporaryDir dir;
    // QTemporaryDir makes a folder that only its owner may enter. It is opened to everyone so that
    // the file's own permissions, and not the folder's, stop the reading.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    const QString name = dir.filePath(QStringLiteral("locked.cuf"));
    QVERIFY(writeTestFile(name, fullRecord()).has_value());
    QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions()));
    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    core::Expected<void> outcome;
    {
        // Root may read a file whatever its permissions say, so the reading has to happen with
        // ordinary rights. The inner block keeps this to the one call; preparing and tidying up
        // stay outside.
        Unprivileged user;
        if (!user.effective())
            QSKIP("running as root without a way to give up its rights");
        outcome = readTestFile(name, sink);
    }
    // Comes before the checks because a failing QVERIFY leaves the function at once and would skip
    // it.
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(!opened(outcome));
    QVERIFY(!outcome.has_value());
    QCOMPARE(reasonOf(outcome), QStringLiteral("the file could not be opened: ") + qt_error_string(EACCES));
    QVERIFY(sink.record() == markedRecord());
}

void TestFileTest::readErrorPartWay_data()
{
    // Where the device fails: after the first `lines` whole lines and `bytes` more. What the sink
    // should then hold is worked out by hand from fullRecord() over markedRecord().
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("stopLine");
    QTest::addColumn<CatchTest>("expected");

    const CatchTest file = fullRecord();
    QTest::newRow("inside line 1") << 0 << 3 << 1 << markedRecord();

    // The nursery's line end was never read completely: the block keeps its value.
    CatchTest nurseryOnly = markedRecord();
    nurseryOnly.nursery = file.nursery;
    QTest::newRow("between CR and LF of line 2") << 1 << int(linesOf(file)[1].size()) + 1 << 2 << nurseryOnly;

    CatchTest details = nurseryOnly;
    details.block = file.block;
    details.date = file.date;
    details.diameter = 155;
    details.spacingAcross = 75;
    details.spacingAlong = 120;
    details.traysAcross = 7;
    details.traysAlong = 5;
    details.runTime = 25;
    // Fields 1 to 21 as fullRecord() fills them: (k x 37) mod 999 for k = 0 to 20, 0 where k is a
    // multiple of 11, and 12.5 in field 2.
    const double first21[] = {0, 12.5, 74, 111, 148, 185, 222, 259, 296, 333, 370,
                               0, 444, 481, 518, 555, 592, 629, 666, 703, 740};
    CatchTest fiveVolumes = details;
    std::copy_n(first21, 5, fiveVolumes.volumes.begin());
    QTest::newRow("right after line 14") << 14 << 0 << 15 << fiveVolumes;

    CatchTest twentyOne = details;
    std::copy_n(first21, 21, twentyOne.volumes.begin());
    // Line 31 holds field 22's "777": its first digit arrived, the field keeps its old value.
    QTest::newRow("inside line 31") << 30 << 1 << 31 << twentyOne;

    // The first two notes arrived whole; the third ("Nozzle 3 blocked;") was cut after "No".
    CatchTest twoNotes = file;
    twoNotes.notes = {"Windy morning.", ""};
    // 155 lines and two notes are 157. The three notes still lacking are not filled in with empty
    // ones here, as they are when the data simply ends early.
    QTest::newRow("inside the third note") << 157 << 2 << 158 << twoNotes;

    QTest::newRow("after the last line") << 160 << 0 << 0 << file;
}

// A device that fails part-way: the reading stops at the line it was in, names the system's reason,
// and no field gets a value from a line that was not read to its end.
void TestFileTest::readErrorPartWay()
{
    QFETCH(int, lines);
    QFETCH(int, bytes);
    QFETCH(int, stopLine);
    QFETCH(CatchTest, expected);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("failing.cuf"));
    QVERIFY(writeTestFile(name, fullRecord()).has_value());
    QFile written(name);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray data = written.readAll();
    // The rows count on 160 lines. If fullRecord() gains or loses a note, this fails first and not
    // some row with a puzzling line number.
    QCOMPARE(data.count("\r\n"), 160);

    RecordSink sink(RecordSink::Mode::StoreValues, markedRecord());
    core::Expected<void> outcome;
    {
        // From here to the end of the block, reading this path fails after the given number of
        // bytes: the whole lines and then the few bytes of the next one.
        FailingFile failing(name, bytesOfLines(data, lines) + bytes);
        outcome = readTestFile(name, sink);
    }
    QCOMPARE(stoppedAtLine(outcome), stopLine);
    if (stopLine > 0)
        QCOMPARE(reasonOf(outcome), QStringLiteral("the file could not be read: ") + qt_error_string(EIO));
    const auto joined = [](const std::vector<std::string>& notes) {
        QStringList lines;
        for (const std::string& note : notes)
            lines << QString::fromStdString(note);
        return lines.join(u'|');
    };
    // The notes are compared on their own first, since in the full dump they come after 144
    // volumes.
    QCOMPARE(joined(sink.record().notes), joined(expected.notes));
    QCOMPARE(dump(sink.record()), dump(expected));

    // Once the scope has ended the same file reads whole from disk again.
    RecordSink again;
    QVERIFY(readTestFile(name, again).has_value());
    QVERIFY(again.record() == fullRecord());
}

void TestFileTest::saveReplacesExistingFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bed.cuf"));
    QFile old(name);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Much longer than the initial record, so old bytes left at the end would show in the
    // comparison below.
    old.write(QByteArray(5000, 'x'));
    old.close();
    const core::Expected<void> saved = writeTestFile(name, CatchTest{});
    QVERIFY(saved.has_value());
    QVERIFY(reasonOf(saved).isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), testFileBytes(CatchTest{}));
    // The folder holds the one file and nothing else, so the save leaves no visible temporary file
    // or backup behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bed.cuf")});
}

void TestFileTest::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("read-only folder") << "folder";
    QTest::newRow("read-only file") << "file";
    QTest::newRow("missing folder") << "missing";
}

void TestFileTest::failedSaveKeepsOldFile()
{
    QFETCH(QString, situation);
    QTemporaryDir tmp;
    QVERIFY(QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7777)));
    const QString folder = tmp.filePath(QStringLiteral("beds"));
    QVERIFY(QDir().mkdir(folder));
    // The folder "nowhere" is not created, and the save must fail rather than make it.
    const QString name = situation == QStringLiteral("missing")
        ? folder + QStringLiteral("/nowhere/bed.cuf")
        : folder + QStringLiteral("/bed.cuf");
    const QByteArray oldBytes = testFileBytes(fullRecord());
    if (situation != QStringLiteral("missing")) {
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
    }
    // Includes the right to execute, without which a folder cannot be entered and the file in it
    // not even be reached.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const auto writable = readOnly | QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QVERIFY(QFile::setPermissions(folder, situation == QStringLiteral("folder") ? readOnly : writable));
    // The folder stays writable here. Putting a new file in place of the old one needs rights on
    // the folder only, so this row shows that the save also respects a file that is marked
    // read-only.
    if (situation == QStringLiteral("file"))
        QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    core::Expected<void> saved;
    {
        Unprivileged user;
        // A missing folder stops root as well, so that row can run without giving up any rights.
        if (!user.effective() && situation != QStringLiteral("missing"))
            QSKIP("running as root without a way to give up its rights");
        saved = writeTestFile(name, CatchTest{});
    }
    // The folder has to be writable again before QTemporaryDir can clear it away, and a failing
    // check below would leave the function before that.
    QFile::setPermissions(folder, writable);
    QVERIFY(!saved.has_value());
    QVERIFY2(reasonOf(saved).startsWith(u'"' + QDir::toNativeSeparators(name) + QStringLiteral("\" could not be saved: ")),
             qPrintable(reasonOf(saved)));
    // The fixed part of the message is the path and 23 characters more, so this asks for at least
    // three characters of a reason after it.
    QVERIFY(reasonOf(saved).size() > name.size() + 25);   // the system's reason follows
    if (situation != QStringLiteral("missing")) {
        QFile old(name);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), oldBytes);
    }
    // Hidden files are counted too, as a temporary file may be one. One file means that only the
    // old test is there; with the missing folder nothing was created.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), situation == QStringLiteral("missing") ? 0 : 1);
}

void TestFileTest::writableFileInReadOnlyFolderSaves()
{
    // A shared folder in which the user may not create files, holding a test that is theirs to write.
    QTemporaryDir tmp;
    QVERIFY(QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7777)));
    const QString folder = tmp.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(folder));
    const QString name = folder + QStringLiteral("/bed.cuf");
    {
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));   // longer than the new test: in place must still cut it
    }
    // Leaves out the right to execute, which the folder needs to be entered and the file does not;
    // exec adds it for the folder.
    const auto everyone = [](bool write) {
        auto p = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (write)
            p |= QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        return p;
    };
    const auto exec = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // Everyone may write the file, so it does not matter that the user doing the save may not be
    // the one who created it.
    QVERIFY(QFile::setPermissions(name, everyone(true)));
    // No new file can be made here, so saving through a temporary file beside the old one is not
    // possible. The test expects the save to write into the existing file instead.
    QVERIFY(QFile::setPermissions(folder, everyone(false) | exec));

    const CatchTest test = fullRecord();
    core::Expected<void> saved;
    {
        Unprivileged user;
        if (!user.effective())
            QSKIP("running as root without a way to give up its rights");
        // The folders above the temporary one may be closed to an ordinary user. The save would
        // then fail for a reason this test is not about.
        if (!user.reaches(folder))
            QSKIP("an ordinary user cannot reach the temporary folder on this system");
        saved = writeTestFile(name, test);
    }
    QFile::setPermissions(folder, everyone(true) | exec);
    QVERIFY2(saved.has_value(), qPrintable(reasonOf(saved)));
    QFile back(name);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), testFileBytes(test));
    // The attempt in the read-only folder left nothing behind, hidden files included.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bed.cuf")});
}

// Makes a main() with a QCoreApplication and no window system, which is all that files and locales
// need. The .moc file has to be included after it because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestFileTest)
#include "tst_testfile.moc"
