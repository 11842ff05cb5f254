// A test file read into a plain catch-test record, optionally reacting as the desktop window does
// (whose Calculate All is core::evaluate).
#pragma once

#include "CatchTest.h"
#include "TestFileSink.h"

#include <QString>

class RecordSink : public TestFileSink {
public:
    enum class Mode {
        StoreValues,      // takes every value as it is read and never refuses
        AsDesktopWindow,  // volumes rounded as the grid shows them; reactions run Calculate All
    };

    explicit RecordSink(Mode mode = Mode::StoreValues, const core::CatchTest& start = {});

    const core::CatchTest& record() const { return m_record; }

    core::Expected<void> setNursery(const QString& text) override;
    core::Expected<void> setBlock(const QString& text) override;
    core::Expected<void> setDate(const QDateTime& dateTime) override;
    core::Expected<void> setDiameter(int mm) override;
    core::Expected<void> setSpacingAcross(int cm) override;
    core::Expected<void> setSpacingAlong(int cm) override;
    core::Expected<void> setTraysAcross(int count) override;
    core::Expected<void> setTraysAlong(int count) override;
    core::Expected<void> setRunTime(int minutes) override;
    core::Expected<void> setVolume(int field, double ml) override;
    core::Expected<void> setGraphType(int index) override;
    core::Expected<void> clearNotes() override;
    core::Expected<void> appendNote(const QString& line) override;

private:
    // A sampling value written into its spin edit: a changed value runs its reaction.
    core::Expected<void> setSampling(int& field, int value, bool reactsToValue);
    core::Expected<void> calculateAll();

    Mode m_mode;
    core::CatchTest m_record;
};
