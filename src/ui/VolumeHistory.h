// Undo and Redo of the tray volumes: typing, a pasted block, Clear All. Each step keeps the texts
// of all 144 fields before and after it, so going back shows exactly what was there, and the tray
// counts when the step changed them (a block that set the bed's size).
#pragma once

#include "CatchTest.h"

#include <QPoint>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class VolumeHistory {
public:
    using Texts = std::array<QString, core::TrayFieldCount>;  // [k - 1] is ExtendEdit k

    struct Step {
        QString name;  // what the menu offers to undo: "Paste", "Typing", "Clear All"
        Texts before, after;
        std::optional<QPoint> countsBefore, countsAfter;  // across, along; only when they changed
        int typedField = -1;  // 0..143 for typing, which goes on in the same step
    };

    // A new step; the steps undone before it can no longer be redone.
    void record(Step step);
    // Typing in field `index` (0..143): it joins the last step while that is the typing of the same
    // field and the field has not been left since.
    void recordTyping(int index, const Texts& before, const Texts& after);
    // The field typed into was left: the next typing is a step of its own.
    void endTyping() { m_typingOpen = false; }

    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    QString undoName() const { return canUndo() ? m_done.back().name : QString(); }
    QString redoName() const { return canRedo() ? m_undone.back().name : QString(); }

    // The step going back (restore its `before`) or forward again (restore its `after`).
    std::optional<Step> undo();
    std::optional<Step> redo();

    // Another test was taken: its volumes have no history here.
    void clear();

    // Steps kept; the oldest go first.
    static constexpr std::size_t Limit = 100;

private:
    std::vector<Step> m_done;
    std::vector<Step> m_undone;
    bool m_typingOpen = false;
};
