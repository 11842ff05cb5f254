// A folder of test files read as the history of its beds: every test read and evaluated, grouped
// by bed and put in date order, and the files that could not be read with their reason.
#pragma once

#include "CatchTest.h"
#include "Evaluation.h"
#include "Expected.h"
#include "TestFileSink.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// One test of the folder, read whole and evaluated: all a window needs to open it without reading
// the file again.
struct FolderTest {
    QString fileName;  // the folder's path joined with the file's name
    core::CatchTest test;
    core::Evaluation evaluation;
    // The date line read two ways and still open: test.date is `taken` until someone says which.
    std::optional<DateReadings> ambiguousDate;
    // The date line read two ways and settled by the folder (its other dates, or the grower's answer
    // for the folder): test.date is `taken`, the reading in the folder's order.
    std::optional<DateReadings> settledDate;
    // The order of day and month this file's date line proves by itself.
    std::optional<regional::DateOrder> dateOrderShown;
};

// A file that gave no test: its reading stopped, or its test cannot be evaluated.
struct UnreadableFile {
    QString fileName;
    core::Error error;
};

// The tests of one bed, oldest first. The bed is named as its latest test writes it.
struct Bed {
    QString nursery;
    QString block;
    std::vector<FolderTest> tests;
};

// "Nursery – Block" as the bed is named, with a placeholder for a blank name.
QString bedName(const Bed& bed);

struct FolderHistory {
    QString folder;
    std::optional<core::Error> folderError;  // the folder itself could not be listed
    int fileCount = 0;  // test files found in it
    std::vector<Bed> beds;  // by nursery, then block
    std::vector<UnreadableFile> unreadable;  // in the order of their names
    bool cancelled = false;  // stopped on request before every file was read
    // The order of day and month the folder's own dates prove: every date line that shows an order
    // shows this one. None when no line shows one or they disagree; the ambiguous dates then stay
    // open (FolderTest::ambiguousDate) until settleDates is given an order.
    std::optional<regional::DateOrder> dateOrder;

    // Whether some test's date still reads two ways.
    bool hasOpenDates() const;
};

// The test files (*.cuf, in any case) in the folder itself, not its subfolders, by name.
QStringList testFilesIn(const QString& folder);

// Whether two tests are of one bed: the same nursery and block, compared without regard to case
// and to blanks before and after.
bool sameBed(const core::CatchTest& a, const core::CatchTest& b);

// Groups the tests by bed, beds by nursery and then block (case-insensitive), each bed's tests by
// date and time of day, a tie by file name.
std::vector<Bed> groupByBed(std::vector<FolderTest> tests);

// Opens one file as the program opens it (openTestFile); the error says why it gives no test.
core::Expected<FolderTest> readFolderTest(const QString& fileName);

// The reason a file gave no test, for a list of such files: the line where its reading stopped
// and why, or what else went wrong.
QString unreadableReason(const core::Error& error);

// Called after each file with the number read so far and the number found; answering false stops
// the reading (the result is then marked cancelled and holds nothing).
using FolderProgress = std::function<bool(int filesRead, int fileCount)>;

// The history with every open date read in `order` (now settled) and the beds' tests put in
// date order again.
FolderHistory settleDates(FolderHistory history, regional::DateOrder order);

// Reads every test file of the folder; a date that reads two ways is read in the order the
// folder's other dates show, when they agree on one. Safe on any thread: it touches no widget and nothing
// shared but the regional settings, which it only reads.
FolderHistory readFolderHistory(const QString& folder, const FolderProgress& progress = {});
