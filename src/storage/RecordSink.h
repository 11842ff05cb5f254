// A test file read into a plain catch-test record, either exactly as written or as the window
// shows it.
#pragma once

#include "CatchTest.h"
#include "TestFileSink.h"

#include <QString>

#include <optional>

class RecordSink : public TestFileSink {
public:
    enum class Mode {
        StoreValues,   // takes every value as it is read and never refuses
        AsShown,       // volumes as the grid shows them; a date the date field cannot show is refused
    };

    explicit RecordSink(Mode mode = Mode::StoreValues, const core::CatchTest& start = {});

    const core::CatchTest& record() const { return m_record; }
    // Both readings of a date line that reads two ways; the record holds the one taken.
    const std::optional<DateReadings>& ambiguousDate() const { return m_ambiguousDate; }
    std::optional<regional::DateOrder> dateOrderShown() const { return m_dateOrderShown; }

    core::Expected<void> setNursery(const QString& text) override;
    core::Expected<void> setBlock(const QString& text) override;
    core::Expected<void> setDate(const QDateTime& dateTime) override;
    core::Expected<void> setAmbiguousDate(const DateReadings& readings) override;
    core::Expected<void> setDateOrderShown(regional::DateOrder order) override;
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
    core::Expected<void> setMissingTrays(const std::vector<int>& fields) override;

private:
    Mode m_mode;
    core::CatchTest m_record;
    std::optional<DateReadings> m_ambiguousDate;
    std::optional<regional::DateOrder> m_dateOrderShown;
};
