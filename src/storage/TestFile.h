// Writing and reading .cuf test files: Windows-1252 text, CR LF line ends, one value per line.
#pragma once

#include "CatchTest.h"
#include "TestFileSink.h"

#include <QByteArray>
#include <QString>

struct ReadOutcome {
    bool opened = false;     // false: the file could not be opened (reason says why)
    bool complete = false;   // every line up to the last notes line was read and taken
    int stoppedAtLine = 0;   // 1-based line where reading stopped; 0 when complete
    QString reason;          // why it stopped, for the user; empty when complete
};

struct SaveOutcome {
    bool ok = false;
    QString error;           // names the file and the system's reason; empty on success
};

// The bytes of a test file for this record under the current QLocale().
QByteArray testFileBytes(const core::CatchTest& test);

// Writes beside the target and replaces it only once every line is written, so a failed save
// leaves any existing file exactly as it was.
SaveOutcome writeTestFile(const QString& fileName, const core::CatchTest& test);

// Reads the data line by line, handing each value to the sink at once, under the current QLocale().
ReadOutcome readTestData(const QByteArray& data, TestFileSink& sink);
ReadOutcome readTestFile(const QString& fileName, TestFileSink& sink);
