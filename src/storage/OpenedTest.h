// A test file opened the one way every way in opens it: read once into a record, with how far
// the reading got and why it stopped, and what was read evaluated once.
#pragma once

#include "Evaluation.h"
#include "Expected.h"
#include "TestFile.h"

#include <QString>

#include <optional>

struct OpenedTest {
    QString fileName;
    TestFileRead read;
    // The evaluation of what was read, whole or in part; none when the reading stopped before the
    // volumes (read.refused()), as such a file has no figures to give. It fails only for a tray
    // diameter or test duration of 0.
    std::optional<core::Expected<core::Evaluation>> evaluation;

    // A test that was read whole and evaluated: what a list of tests or the evaluator can show.
    bool complete() const { return read.whole() && evaluation && evaluation->has_value(); }
};

// Reads the file into a new test's record (lines not read keep a new test's values) and evaluates
// it once. `length` is LineLength::Whole only for the program's own copies.
OpenedTest openTestFile(const QString& fileName, LineLength length = LineLength::Cut);
