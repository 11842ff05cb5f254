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
    QString refusalReason() const override { return m_refusal; }

    bool setNursery(const QString& text) override;
    bool setBlock(const QString& text) override;
    bool setDate(const QDateTime& dateTime) override;
    bool setDiameter(int mm) override;
    bool setSpacingAcross(int cm) override;
    bool setSpacingAlong(int cm) override;
    bool setTraysAcross(int count) override;
    bool setTraysAlong(int count) override;
    bool setRunTime(int minutes) override;
    bool setVolume(int field, double ml) override;
    bool setGraphType(int index) override;
    bool clearNotes() override;
    bool appendNote(const QString& line) override;

private:
    // A sampling value written into its spin edit: a changed value runs its reaction.
    bool setSampling(int& field, int value, bool reactsToValue);
    bool calculateAll();

    Mode m_mode;
    core::CatchTest m_record;
    QString m_refusal;
};
