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

// The bytes of a test file for this record under the current QLocale().
QByteArray testFileBytes(const core::CatchTest& test);

// Writes beside the target and replaces it only once every line is written, so a failed save
// leaves any existing file exactly as it was. The error (CannotSave) names the file and the system's
// reason.
core::Expected<void> writeTestFile(const QString& fileName, const core::CatchTest& test);

// Reads the data line by line, handing each value to the sink at once, under the current QLocale().
// Success means every line up to the last notes line was read and taken. A reading that stops
// part-way has handed the earlier lines to the sink already; its error (ReadStopped) gives the
// 1-based line and why it stopped there. A file that cannot be opened is CannotOpen.
core::Expected<void> readTestData(const QByteArray& data, TestFileSink& sink);
core::Expected<void> readTestFile(const QString& fileName, TestFileSink& sink);

// Where readTestFile gets a file's bytes: a QFile, unless a test has put another device in its
// place to make reading fail part-way, as a failing disk or network share does. The opener hands
// the device back unopened; readTestFile opens it for reading and reads it as it would the file.
using TestFileOpener = std::function<std::unique_ptr<QIODevice>(const QString& fileName)>;
// Installs an opener (an empty one brings back the QFile) and returns the one it replaces.
TestFileOpener setTestFileOpener(TestFileOpener opener);
