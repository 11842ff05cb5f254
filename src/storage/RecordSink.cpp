// The plain record sink: every value into its field of the record.
#include "RecordSink.h"

#include "Evaluation.h"
#include "RegionalForms.h"

// The record begins as a copy of the start values, so whatever no setter is called for keeps its
// value from there.
RecordSink::RecordSink(Mode mode, const core::CatchTest& start) : m_mode(mode), m_record(start) {}

core::Expected<void> RecordSink::setNursery(const QString& text)
{
    m_record.nursery = text.toStdString();
    return {};
}

core::Expected<void> RecordSink::setBlock(const QString& text)
{
    m_record.block = text.toStdString();
    return {};
}

// The one setter that can refuse. The check comes before the assignment, so after a refusal the
// record still holds its earlier date.
core::Expected<void> RecordSink::setDate(const QDateTime& dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    if (m_mode == Mode::AsShown && !regional::isTestDate(d)) {
        return core::Error{core::ErrorCode::ValueRefused, "the date cannot be shown"};
    }
    m_record.date = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    return {};
}

// Only remembers the two readings; the record's date is left as setDate stored it. Dropping a
// reading that cannot be shown still counts as success.
core::Expected<void> RecordSink::setAmbiguousDate(const DateReadings& readings)
{
    // A reading the date field cannot show is no choice to offer: the date taken stands alone.
    const core::DateTime& other = readings.other;
    if (m_mode == Mode::AsShown && !regional::isTestDate(QDate(other.year, other.month, other.day)))
        return {};
    m_ambiguousDate = readings;
    return {};
}

core::Expected<void> RecordSink::setDateOrderShown(regional::DateOrder order)
{
    m_dateOrderShown = order;
    return {};
}

core::Expected<void> RecordSink::setDiameter(int mm)
{
    m_record.diameter = mm;
    return {};
}

core::Expected<void> RecordSink::setSpacingAcross(int cm)
{
    m_record.spacingAcross = cm;
    return {};
}

core::Expected<void> RecordSink::setSpacingAlong(int cm)
{
    m_record.spacingAlong = cm;
    return {};
}

core::Expected<void> RecordSink::setTraysAcross(int count)
{
    m_record.traysAcross = count;
    return {};
}

core::Expected<void> RecordSink::setTraysAlong(int count)
{
    m_record.traysAlong = count;
    return {};
}

core::Expected<void> RecordSink::setRunTime(int minutes)
{
    m_record.runTime = minutes;
    return {};
}

core::Expected<void> RecordSink::setVolume(int field, double ml)
{
    // Fields count from 1 and the arrays from 0, so field 1 goes to index 0. A number outside the
    // range is passed over without an error.
    if (field < 1 || field > core::TrayFieldCount)
        return {};
    if (m_mode == Mode::AsShown) {
        // The grid field shows whole millilitres, and what it shows is its value.
        ml = core::shownVolume(ml);
    }
    m_record.volumes[std::size_t(field - 1)] = ml;
    // A volume read is a measurement, unless the line after the notes says otherwise.
    m_record.missing[std::size_t(field - 1)] = false;
    return {};
}

core::Expected<void> RecordSink::setGraphType(int index)
{
    m_record.graphType = index;
    return {};
}

// Notes are only ever appended, so without this call first the new lines would follow those of the
// start record.
core::Expected<void> RecordSink::clearNotes()
{
    m_record.notes.clear();
    return {};
}

core::Expected<void> RecordSink::appendNote(const QString& line)
{
    m_record.notes.push_back(line.toStdString());
    return {};
}

// Has to come after the volumes, because setVolume clears the missing mark. Volume 41 for field 3
// and then {3} here leaves index 2 missing with 0.0; the other way round it would hold 41 and
// count as measured.
core::Expected<void> RecordSink::setMissingTrays(const std::vector<int>& fields)
{
    for (const int field : fields) {
        // A number out of range is skipped alone; the rest of the list still counts.
        if (field < 1 || field > core::TrayFieldCount)
            continue;
        m_record.missing[std::size_t(field - 1)] = true;
        // The volume is cleared too, so a missing tray keeps no stale figure. Only the missing
        // mark then tells it from a tray measured at 0 ml.
        m_record.volumes[std::size_t(field - 1)] = 0.0;
    }
    return {};
}
