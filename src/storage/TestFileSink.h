// Receives each value of a test file the moment it has been read.
#pragma once

#include "Expected.h"

#include <QDateTime>
#include <QString>

// Every setter answers whether reading may go on; an error ends the reading at that line, and its
// message (empty when there is nothing to say) tells the reader's caller why.
class TestFileSink {
public:
    virtual ~TestFileSink() = default;

    virtual core::Expected<void> setNursery(const QString& text) = 0;   // line 1
    virtual core::Expected<void> setBlock(const QString& text) = 0;     // line 2
    virtual core::Expected<void> setDate(const QDateTime& dateTime) = 0;// line 3
    virtual core::Expected<void> setDiameter(int mm) = 0;               // line 4
    virtual core::Expected<void> setSpacingAcross(int cm) = 0;          // line 5
    virtual core::Expected<void> setSpacingAlong(int cm) = 0;           // line 6
    virtual core::Expected<void> setTraysAcross(int count) = 0;         // line 7, already clamped into 5..12
    virtual core::Expected<void> setTraysAlong(int count) = 0;          // line 8, already clamped into 5..12
    virtual core::Expected<void> setRunTime(int minutes) = 0;           // line 9
    virtual core::Expected<void> setVolume(int field, double ml) = 0;   // lines 10..153, field 1..144
    virtual core::Expected<void> setGraphType(int index) = 0;           // line 154, clamped into -1..1
    virtual core::Expected<void> clearNotes() = 0;                      // before line 155 is read
    virtual core::Expected<void> appendNote(const QString& line) = 0;   // lines 156..
};
