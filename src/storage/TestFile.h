// Writing and reading .cuf test files: Windows-1252 text, CR LF line ends, one value per line.
#pragma once

#include "CatchTest.h"
#include "Expected.h"
#include "TestFileSink.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How much of a long line the reader keeps. Test files are read with their lines cut at 200
// characters; the program's own copies (the recovery file) are read as they were written.
enum class LineLength {
    Cut,
    Whole,
};

// The bytes of a test file for this record under the current QLocale().
QByteArray testFileBytes(const core::CatchTest& test);

// Missing trays go on one line after the notes, where every earlier reader stops reading: to
// such a reader the file is what it always was, the missing trays dry (their volume lines hold 0).
// The line is this prefix and the trays' names, blank-separated, in field order:
//   "Missing trays, format 1: b7 c3"
// A later form of the line gets a new format number; a reader takes only the forms it knows and
// ignores any other line there, as the earlier readers do. A file with no missing tray has no
// such line and stays byte for byte what it was.
inline constexpr const char* MissingTraysPrefix = "Missing trays, format 1:";
// The line's text for the record's missing trays (without its line end); empty when none is missing.
QByteArray missingTraysLine(const core::CatchTest& test);
// The fields (1..144) a line of that form lists; nothing for any other line. Names it does not
// know (a damaged line) are passed over.
std::vector<int> readMissingTraysLine(QByteArrayView line);

// Writes beside the target and replaces it only once every byte is written, so a failed save
// leaves any existing file exactly as it was. The error (CannotSave) names the file and the system's
// reason.
[[nodiscard]] core::Expected<void> writeFileWhole(const QString& fileName, const QByteArray& bytes);
// The test's file, written so.
[[nodiscard]] core::Expected<void> writeTestFile(const QString& fileName, const core::CatchTest& test);

// Reads the data line by line, handing each value to the sink at once, under the current QLocale().
// Volume and date lines in the forms of other common regional settings are read as well, where
// they cannot be misread (a point or a comma in a volume; dates as regional::readDateLine reads
// them, a date line that reads two ways handed on with setAmbiguousDate). Success means every
// line up to the last notes line was read and taken. A reading that stops part-way has handed the
// earlier lines to the sink already; its error (ReadStopped) gives the 1-based line and why it
// stopped there. A file that cannot be opened is CannotOpen.
//
// Any line end ends a line: CR LF, a lone CR or a lone LF. `length` says how much of a long line
// is kept: the first 200 characters, as test files have always been read, or all of it.
[[nodiscard]] core::Expected<void> readTestData(const QByteArray& data, TestFileSink& sink,
                                                LineLength length = LineLength::Cut);
[[nodiscard]] core::Expected<void> readTestFile(const QString& fileName, TestFileSink& sink,
                                                LineLength length = LineLength::Cut);

// A test file read into a record: what was read, how far, and why the reading stopped early
// (nothing when the file was read whole).
struct TestFileRead {
    static constexpr int FirstVolumeLine = 10;   // field 1's volume; lines 1..9 are details and layout
    static constexpr int NotesCountLine = 155;

    core::CatchTest test;
    std::optional<core::Error> stopped;
    // Set when the date line reads as two real dates (day and month either way round, a file from
    // other regional settings): test.date holds ambiguousDate->taken until the user says which
    // one is meant.
    std::optional<DateReadings> ambiguousDate;
    // The order of day and month the date line proves by itself ("4/13/2026": month first), which
    // settles how the other files from the same machine read.
    std::optional<regional::DateOrder> dateOrderShown;
    // The lines read and taken, from line 1: all of them for a whole file, those before the line
    // where the reading stopped otherwise, 0 for a file that could not be opened.
    int linesRead = 0;

    bool whole() const { return !stopped; }
    // Whether anything was read at all (the file could be opened).
    bool opened() const { return !stopped || stopped->code != core::ErrorCode::CannotOpen; }
    // Whether the reading got past the details and the layout into the volumes: at least one
    // tray volume was read.
    bool reachedVolumes() const { return linesRead >= FirstVolumeLine; }
    // A file whose reading stopped before any volume (an empty file, a picture, a file that
    // cannot be opened) is no test, not even in part: there is nothing to offer to open, only
    // `stopped` to say why. One that stopped among the volumes or later was read in part.
    bool refused() const { return stopped && !reachedVolumes(); }
    bool readInPart() const { return stopped && reachedVolumes(); }
};

// Reads a test file into a record that starts as `start` (lines not read keep its values), as the
// window shows it: volumes as the grid's whole numbers, a date the date field cannot show stops
// the reading. Every caller that brings a test in reads through here, most of them by way of
// openTestFile (OpenedTest.h), which evaluates what was read as well.
[[nodiscard]] TestFileRead readTestRecord(const QString& fileName, const core::CatchTest& start = {},
                                          LineLength length = LineLength::Cut);

// Where readTestFile gets a file's bytes: a QFile, unless a test has put another device in its
// place to make reading fail part-way, as a failing disk or network share does. The opener hands
// the device back unopened; readTestFile opens it for reading and reads it as it would the file.
using TestFileOpener = std::function<std::unique_ptr<QIODevice>(const QString& fileName)>;
// Installs an opener (an empty one brings back the QFile) and returns the one it replaces.
TestFileOpener setTestFileOpener(TestFileOpener opener);
