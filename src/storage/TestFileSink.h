// Receives each value of a test file the moment it has been read.
#pragma once

#include <QDateTime>
#include <QString>

// Every setter returns whether reading may go on; returning false ends the reading at that line.
class TestFileSink {
public:
    virtual ~TestFileSink() = default;

    virtual bool setNursery(const QString& text) = 0;             // line 1
    virtual bool setBlock(const QString& text) = 0;               // line 2
    virtual bool setDate(const QDateTime& dateTime) = 0;          // line 3
    virtual bool setDiameter(int mm) = 0;                         // line 4
    virtual bool setSpacingAcross(int cm) = 0;                    // line 5
    virtual bool setSpacingAlong(int cm) = 0;                     // line 6
    virtual bool setTraysAcross(int count) = 0;                   // line 7, already clamped into 5..12
    virtual bool setTraysAlong(int count) = 0;                    // line 8, already clamped into 5..12
    virtual bool setRunTime(int minutes) = 0;                     // line 9
    virtual bool setVolume(int field, double ml) = 0;             // lines 10..153, field 1..144
    virtual bool setGraphType(int index) = 0;                     // line 154, already clamped into -1..1
    virtual bool clearNotes() = 0;                                // before line 155 is read
    virtual bool appendNote(const QString& line) = 0;             // lines 156..

    // Why the last setter returned false, for the reader's report; empty when there is no text.
    virtual QString refusalReason() const { return {}; }
};
