// Reading a folder of tests and putting them in the order of a bed's history.
#include "TestFolder.h"

#include "OpenedTest.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace {

// Lists a folder's test files, reads and evaluates each one, and arranges the results as beds
// whose tests run from oldest to newest. Control starts in readFolderHistory, where a file either
// becomes a FolderTest or joins the unreadable list with its error. Once the whole folder is read,
// the dates that prove an order of day and month decide how the ambiguous ones are read. The beds
// are then built again, because a changed date can move a test within its bed.
QString bedKey(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toCaseFolded();
}

// The tuple holds references into `d`, so it must be used while `d` is alive. Two such tuples
// compare by year first and by second last.
auto dateKey(const core::DateTime& d)
{
    return std::tie(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

}  // namespace

QStringList testFilesIn(const QString& folder)
{
    // The name filter matches without regard to case (QDir::CaseSensitive is not set).
    // Files the user may not read are listed too, so that they are reported rather than left out.
    return QDir(folder).entryList({QStringLiteral("*.cuf")}, QDir::Files, QDir::Name);
}

bool sameBed(const core::CatchTest& a, const core::CatchTest& b)
{
    return bedKey(a.nursery) == bedKey(b.nursery) && bedKey(a.block) == bedKey(b.block);
}

std::vector<Bed> groupByBed(std::vector<FolderTest> tests)
{
    // The names are folded once per test instead of at each comparison, and the sort moves these
    // small records, not whole tests. The pointers stay good because `tests` is neither resized
    // nor reordered below.
    struct Keyed {
        QString nursery, block;
        FolderTest* test;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(tests.size());
    for (FolderTest& t : tests)
        keyed.push_back({bedKey(t.test.nursery), bedKey(t.test.block), &t});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (const int c = a.nursery.compare(b.nursery); c != 0)
            return c < 0;
        if (const int c = a.block.compare(b.block); c != 0)
            return c < 0;
        if (dateKey(a.test->test.date) != dateKey(b.test->test.date))
            return dateKey(a.test->test.date) < dateKey(b.test->test.date);
        return a.test->fileName < b.test->fileName;
    });

    std::vector<Bed> beds;
    const Keyed* previous = nullptr;
    for (const Keyed& k : keyed) {
        // Sorting has put a bed's tests next to each other, so a change of key from the previous
        // record marks a new bed: "North " and "north" both have the key "north" and stay
        // together.
        if (!previous || k.nursery != previous->nursery || k.block != previous->block)
            beds.emplace_back();
        Bed& bed = beds.back();
        // The latest test names the bed, as the grower writes it now.
        bed.nursery = QString::fromStdString(k.test->test.nursery).trimmed();
        bed.block = QString::fromStdString(k.test->test.block).trimmed();
        // The test is moved out last, after its names have been copied. The next round compares
        // the keys held in `keyed`, which this move leaves intact.
        bed.tests.push_back(std::move(*k.test));
        previous = &k;
    }
    return beds;
}

QString bedName(const Bed& bed)
{
    const QString nursery = bed.nursery.isEmpty() ? QStringLiteral("(no nursery)") : bed.nursery;
    const QString block = bed.block.isEmpty() ? QStringLiteral("(no block)") : bed.block;
    return nursery + QStringLiteral(" \u2013 ") + block;
}

core::Expected<FolderTest> readFolderTest(const QString& fileName)
{
    OpenedTest opened = openTestFile(fileName);
    // Half a test on a time line would pass for a test of the bed.
    if (!opened.read.whole())
        return *opened.read.stopped;
    // Checked after the reading, so a file that stopped part-way reports its read error and its
    // evaluation is not looked at.
    if (!opened.evaluation->has_value())
        return opened.evaluation->error();
    return FolderTest {fileName,
                       std::move(opened.read.test),
                       std::move(opened.evaluation->value()),
                       std::move(opened.read.ambiguousDate),
                       std::nullopt,
                       opened.read.dateOrderShown};
}

bool FolderHistory::hasOpenDates() const
{
    for (const Bed& bed : beds) {
        for (const FolderTest& t : bed.tests) {
            if (t.ambiguousDate)
                return true;
        }
    }
    return false;
}

FolderHistory settleDates(FolderHistory history, regional::DateOrder order)
{
    std::vector<FolderTest> tests;
    for (Bed& bed : history.beds) {
        for (FolderTest& t : bed.tests) {
            if (t.ambiguousDate) {
                DateReadings settled = *t.ambiguousDate;
                // With "6/3/2025" taken day first as 6 March and `order` month first, the swap
                // makes `taken` 3 June and `other` 6 March. When the orders already agree nothing
                // is swapped, yet the date still counts as settled.
                if (settled.takenOrder != order) {
                    std::swap(settled.taken, settled.other);
                    settled.takenOrder = order;
                }
                // The date alone changes: the evaluation does not depend on it.
                t.test.date = settled.taken;
                t.settledDate = settled;
                t.ambiguousDate.reset();
            }
            tests.push_back(std::move(t));
        }
    }
    // Regrouping restores the date order and also renames each bed after its latest test, which
    // may now be a different one.
    history.beds = groupByBed(std::move(tests));
    return history;
}

namespace {

// The one order the dates that show an order agree on.
std::optional<regional::DateOrder> folderDateOrder(const std::vector<FolderTest>& tests)
{
    std::optional<regional::DateOrder> order;
    for (const FolderTest& t : tests) {
        if (!t.dateOrderShown)
            continue;
        // A single disagreement leaves the whole folder without an order; files that show none
        // have no say.
        if (order && *order != *t.dateOrderShown)
            return std::nullopt;
        order = t.dateOrderShown;
    }
    return order;
}

}  // namespace

QString unreadableReason(const core::Error& error)
{
    const QString message = QString::fromStdString(error.message);
    // The message is put in last, so a "%1" inside it is not taken for a place marker.
    if (error.code == core::ErrorCode::ReadStopped)
        return QStringLiteral("line %1: %2").arg(error.line).arg(message);
    return message;
}

FolderHistory readFolderHistory(const QString& folder, const FolderProgress& progress)
{
    FolderHistory history;
    history.folder = folder;
    const QFileInfo info(folder);
    // Listing a folder that is missing or closed to the user would just give no names, and the
    // result would look like an empty folder; these checks give the reason instead.
    if (!info.isDir()) {
        history.folderError = core::Error {core::ErrorCode::CannotOpen,
                                           info.exists() ? "it is not a folder" : "no such folder"};
        return history;
    }
    if (!info.isReadable() || !info.isExecutable()) {
        history.folderError = core::Error {core::ErrorCode::CannotOpen, "permission denied"};
        return history;
    }

    const QStringList names = testFilesIn(folder);
    history.fileCount = static_cast<int>(names.size());
    const QDir dir(folder);
    std::vector<FolderTest> tests;
    tests.reserve(names.size());
    const auto cancelled = [&history] {
        FolderHistory nothing;
        nothing.folder = history.folder;
        nothing.fileCount = history.fileCount;
        nothing.cancelled = true;
        return nothing;
    };
    int read = 0;
    for (const QString& name : names) {
        // Asked before each file and once more after the last: three files give the counts 0, 1, 2
        // and 3, and an empty folder gives a single call with 0 of 0.
        if (progress && !progress(read, history.fileCount))
            return cancelled();
        const QString fileName = dir.filePath(name);
        core::Expected<FolderTest> test = readFolderTest(fileName);
        if (test)
            tests.push_back(std::move(test.value()));
        else
            history.unreadable.push_back({fileName, test.error()});
        ++read;
    }
    if (progress && !progress(read, history.fileCount))
        return cancelled();
    history.dateOrder = folderDateOrder(tests);
    history.beds = groupByBed(std::move(tests));
    // `order` is a copy, so it stays good while `history` is moved into the call.
    if (const std::optional<regional::DateOrder> order = history.dateOrder)
        return settleDates(std::move(history), *order);
    return history;
}
