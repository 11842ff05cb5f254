// Opening a test file: the reading and the one evaluation that follows it.
#include "OpenedTest.h"

OpenedTest openTestFile(const QString& fileName, LineLength length)
{
    OpenedTest opened {fileName, readTestRecord(fileName, {}, length), std::nullopt};
    // The date does not enter the evaluation: whichever reading of an ambiguous date the user
    // picks, this evaluation stands.
    if (opened.read.reachedVolumes())
        opened.evaluation = core::evaluate(opened.read.test);
    return opened;
}
