// The plain record sink, which in the desktop window's manner runs core::evaluate as its reactions.
#include "RecordSink.h"

#include "Evaluation.h"
#include "RegionalForms.h"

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

core::Expected<void> RecordSink::setDate(const QDateTime& dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    if (m_mode == Mode::AsDesktopWindow && !regional::isTestDate(d)) {
        return core::Error{core::ErrorCode::ValueRefused, "the date cannot be shown"};
    }
    m_record.date = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    return {};
}

core::Expected<void> RecordSink::setDiameter(int mm)
{
    return setSampling(m_record.diameter, mm, true);
}

core::Expected<void> RecordSink::setSpacingAcross(int cm)
{
    return setSampling(m_record.spacingAcross, cm, true);
}

core::Expected<void> RecordSink::setSpacingAlong(int cm)
{
    return setSampling(m_record.spacingAlong, cm, true);
}

core::Expected<void> RecordSink::setTraysAcross(int count)
{
    return setSampling(m_record.traysAcross, count, true);
}

core::Expected<void> RecordSink::setTraysAlong(int count)
{
    return setSampling(m_record.traysAlong, count, true);
}

// Zeroing the duration while it is typed must not complain, so only a positive one recalculates.
core::Expected<void> RecordSink::setRunTime(int minutes)
{
    return setSampling(m_record.runTime, minutes, minutes > 0);
}

core::Expected<void> RecordSink::setVolume(int field, double ml)
{
    if (field < 1 || field > core::TrayFieldCount)
        return {};
    if (m_mode == Mode::AsDesktopWindow) {
        // The grid field shows whole millilitres, and what it shows is its value.
        ml = core::shownVolume(ml);
    }
    m_record.volumes[std::size_t(field - 1)] = ml;
    return {};
}

core::Expected<void> RecordSink::setGraphType(int index)
{
    m_record.graphType = index;
    // Choosing a graph type always recalculates, even when the choice is the same.
    if (m_mode != Mode::AsDesktopWindow)
        return {};
    return calculateAll();
}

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

core::Expected<void> RecordSink::setSampling(int& field, int value, bool reactsToValue)
{
    // Writing the value a spin edit already holds is no change and runs nothing.
    if (field == value)
        return {};
    field = value;
    if (m_mode != Mode::AsDesktopWindow || !reactsToValue)
        return {};
    return calculateAll();
}

core::Expected<void> RecordSink::calculateAll()
{
    if (const core::Expected<core::Evaluation> outcome = core::evaluate(m_record); !outcome)
        return outcome.error();
    return {};
}
