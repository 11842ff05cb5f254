// The steps of the volumes' Undo and Redo.
#include "VolumeHistory.h"

void VolumeHistory::record(Step step)
{
    m_undone.clear();
    // A step that isn't typing has typedField -1 and closes the run, so typing after a paste
    // starts a new step.
    m_typingOpen = step.typedField >= 0;
    m_done.push_back(std::move(step));
    // One step is added per call, so dropping one is enough: the 101st pushes out the first.
    if (m_done.size() > Limit)
        m_done.erase(m_done.begin());
}

void VolumeHistory::recordTyping(int index, const Texts& before, const Texts& after)
{
    if (m_typingOpen && !m_done.empty() && m_done.back().typedField == index) {
        m_undone.clear();
        // `before` stays as it was ahead of the first keystroke, so 1, 12, 125 typed in one field
        // go back together.
        m_done.back().after = after;
        return;
    }
    Step step;
    step.name = QStringLiteral("Typing");
    step.before = before;
    step.after = after;
    step.typedField = index;
    record(std::move(step));
}

std::optional<VolumeHistory::Step> VolumeHistory::undo()
{
    if (m_done.empty())
        return std::nullopt;
    // Otherwise, with field 3 typed and then field 5 undone, more typing in field 3 would join its
    // old step.
    m_typingOpen = false;
    m_undone.push_back(std::move(m_done.back()));
    m_done.pop_back();
    return m_undone.back();
}

std::optional<VolumeHistory::Step> VolumeHistory::redo()
{
    if (m_undone.empty())
        return std::nullopt;
    m_typingOpen = false;
    m_done.push_back(std::move(m_undone.back()));
    m_undone.pop_back();
    return m_done.back();
}

void VolumeHistory::clear()
{
    m_done.clear();
    m_undone.clear();
    m_typingOpen = false;
}
