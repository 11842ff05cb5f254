// Receives each value of a test file the moment it has been read.
#pragma once

#include "CatchTest.h"
#include "Expected.h"
#include "RegionalForms.h"

#include <QDateTime>
#include <QString>

#include <vector>

// A date line that reads as two real dates, the day and the month either way round: a file from
// other regional settings ("6/3/2025" is 6 March in some, 3 June in others). The reader takes one
// and hands on both, so that the user can be asked which is meant.
struct DateReadings {
    core::DateTime taken;  // what the date was set to
    core::DateTime other;  // the same line read with day and month exchanged
    QString line;  // the date line as it stands in the file
    regional::DateOrder takenOrder =
        regional::DateOrder::DayFirst;  // the order `taken` reads day and month in

    friend bool operator==(const DateReadings&, const DateReadings&) = default;
};

// Every setter answers whether reading may go on; an error ends the reading at that line, and its
// message (empty when there is nothing to say) tells the reader's caller why.
class TestFileSink {
public:
    virtual ~TestFileSink() = default;

    virtual core::Expected<void> setNursery(const QString& text) = 0;   // line 1
    virtual core::Expected<void> setBlock(const QString& text) = 0;     // line 2
    virtual core::Expected<void> setDate(const QDateTime& dateTime) = 0;// line 3
    // Line 3 again, right after setDate(readings.taken), when the line reads as two dates.
    virtual core::Expected<void> setAmbiguousDate(const DateReadings& readings) = 0;
    // Line 3 again, after setDate, when the line puts day and month a slash apart in the only order
    // that gives a date: the order a file from the same machine writes its other dates in.
    virtual core::Expected<void> setDateOrderShown(regional::DateOrder order) = 0;
    virtual core::Expected<void> setDiameter(int mm) = 0;               // line 4
    virtual core::Expected<void> setSpacingAcross(int cm) = 0;          // line 5
    virtual core::Expected<void> setSpacingAlong(int cm) = 0;           // line 6
    virtual core::Expected<void> setTraysAcross(int count) = 0;         // line 7, already clamped into 5..12
    virtual core::Expected<void> setTraysAlong(int count) = 0;          // line 8, already clamped into 5..12
    virtual core::Expected<void> setRunTime(int minutes) = 0;           // line 9
    virtual core::Expected<void> setVolume(int field, double ml) = 0;   // lines 10..153, field 1..144
    virtual core::Expected<void> setGraphType(int index) = 0;           // line 154, clamped into -1..2
    virtual core::Expected<void> clearNotes() = 0;                      // before line 155 is read
    virtual core::Expected<void> appendNote(const QString& line) = 0;   // lines 156..
    // The line after the notes, when it lists missing trays: fields 1..144, each volume already
    // set to 0. A sink that knows nothing of missing trays takes them as the dry trays their
    // volume lines say, as every earlier reader does.
    virtual core::Expected<void> setMissingTrays(const std::vector<int>& fields)
    {
        (void)fields;
        return {};
    }
};
