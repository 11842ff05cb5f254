// The plain record sink, which in the desktop window's manner runs core::evaluate as its reactions.
#include "RecordSink.h"

#include "Evaluation.h"
#include "RegionalForms.h"

RecordSink::RecordSink(Mode mode, const core::CatchTest& start) : m_mode(mode), m_record(start) {}

bool RecordSink::setNursery(const QString& text)
{
    m_record.nursery = text.toStdString();
    return true;
}

bool RecordSink::setBlock(const QString& text)
{
    m_record.block = text.toStdString();
    return true;
}

bool RecordSink::setDate(const QDateTime& dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    if (m_mode == Mode::AsDesktopWindow && !regional::isTestDate(d)) {
        m_refusal = QStringLiteral("the date cannot be shown");
        return false;
    }
    m_record.date = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    return true;
}

bool RecordSink::setDiameter(int mm) { return setSampling(m_record.diameter, mm, true); }
bool RecordSink::setSpacingAcross(int cm) { return setSampling(m_record.spacingAcross, cm, true); }
bool RecordSink::setSpacingAlong(int cm) { return setSampling(m_record.spacingAlong, cm, true); }
bool RecordSink::setTraysAcross(int count) { return setSampling(m_record.traysAcross, count, true); }
bool RecordSink::setTraysAlong(int count) { return setSampling(m_record.traysAlong, count, true); }
// Zeroing the duration while it is typed must not complain, so only a positive one recalculates.
bool RecordSink::setRunTime(int minutes) { return setSampling(m_record.runTime, minutes, minutes > 0); }

bool RecordSink::setVolume(int field, double ml)
{
    if (field < 1 || field > core::TrayFieldCount)
        return true;
    if (m_mode == Mode::AsDesktopWindow) {
        // The grid field shows whole millilitres, and what it shows is its value.
        ml = core::shownVolume(ml);
    }
    m_record.volumes[std::size_t(field - 1)] = ml;
    return true;
}

bool RecordSink::setGraphType(int index)
{
    m_record.graphType = index;
    // Choosing a graph type always recalculates, even when the choice is the same.
    return m_mode != Mode::AsDesktopWindow || calculateAll();
}

bool RecordSink::clearNotes()
{
    m_record.notes.clear();
    return true;
}

bool RecordSink::appendNote(const QString& line)
{
    m_record.notes.push_back(line.toStdString());
    return true;
}

bool RecordSink::setSampling(int& field, int value, bool reactsToValue)
{
    // Writing the value a spin edit already holds is no change and runs nothing.
    if (field == value)
        return true;
    field = value;
    return m_mode != Mode::AsDesktopWindow || !reactsToValue || calculateAll();
}

bool RecordSink::calculateAll()
{
    const core::Expected<core::Evaluation> outcome = core::evaluate(m_record);
    m_refusal = outcome ? QString() : QString::fromStdString(outcome.error().message);
    return outcome.has_value();
}
