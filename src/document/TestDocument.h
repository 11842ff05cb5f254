// TestDocument: the one home of the test being edited. It owns the record, the results of its
// last calculation, the file it came from, the snapshot last saved and the undo history. Views
// read from it and send every edit to it as a command; nobody else holds a copy of a value.
//
// Data flow: a view calls an edit (setVolume, setSampling, ...) -> one QUndoCommand pushed ->
// changed() -> the views show the new values; an edit that the results follow (sampling, counts,
// graph type) recalculates at once, the others leave the results out of date until calculate().
#pragma once

#include "CatchTest.h"
#include "Evaluation.h"
#include "Expected.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QUndoStack;

class TestDocument final : public QObject {
    Q_OBJECT
public:
    // The results shown and the test they were worked out from; `current` when the test still
    // has the values they were worked out from.
    struct Results {
        core::CatchTest test;
        core::Evaluation evaluation;
    };

    // A sampling or layout value, each a whole number.
    enum class Sampling { Diameter, RunTime, TraysAcross, SpacingAcross, TraysAlong, SpacingAlong };

    explicit TestDocument(QObject* parent = nullptr);
    ~TestDocument() override;

    // The test as it stands; its notes one entry per paragraph.
    const core::CatchTest& test() const { return m_test; }
    // The test as it is written to a file: the notes as the views wrap them into lines.
    core::CatchTest testForFile() const;
    // How the notes box wraps paragraphs into the lines a file holds; until a view sets one,
    // each paragraph is a line.
    using NoteWrapper = std::function<std::vector<std::string>(const std::vector<std::string>& paragraphs)>;
    void setNoteWrapper(NoteWrapper wrapper) { m_noteWrapper = std::move(wrapper); }

    // The results last worked out, and whether they follow the test as it stands.
    const Results& results() const { return m_results; }
    const core::Evaluation& evaluation() const { return m_results.evaluation; }
    bool resultsCurrent() const;
    // What the results wait for while the diameter or the duration is 0 ("a Tray Diameter");
    // empty when both are there.
    QString missingSampling() const;

    // Edits, each one step of the history. Nothing happens when the value is the one held.
    // Typing into one volume field is one step until endTyping().
    void setVolume(int index, double ml);
    void endTyping();
    // A block of volumes at once (a paste, Clear All), with the tray counts it set, if any. Every
    // field is written, so no tray stays marked missing.
    void setVolumes(const std::array<double, core::TrayFieldCount>& volumes, const QString& stepName,
                    std::optional<std::pair<int, int>> countsAcrossAlong = std::nullopt);
    // The same with the missing marks the block leaves (a paste keeps the marks of the trays it
    // does not write).
    void setVolumes(const std::array<double, core::TrayFieldCount>& volumes,
                    const std::array<bool, core::TrayFieldCount>& missing, const QString& stepName,
                    std::optional<std::pair<int, int>> countsAcrossAlong = std::nullopt);
    // Marks tray `index` (0..143) missing, its volume 0, or takes the mark away (the volume stays
    // 0 until one is typed). One step; the results wait for Calculate All, as after typing.
    void setMissing(int index, bool missing);
    void setSampling(Sampling which, int value);
    void setNursery(const QString& text);
    void setBlock(const QString& text);
    void setDate(const core::DateTime& date);
    void setNotes(const std::vector<std::string>& paragraphs);
    void setGraphType(int type);
    // New: volumes 0, no block, today's date, no notes; one step, with the results recalculated.
    void clearForNewTest(const core::DateTime& today);

    // Calculate All. Fails with the calculation's error, the results left as they were.
    core::Expected<void> calculate();

    QUndoStack* undoStack() const { return m_undo; }

    // The file the test was opened from or saved to; empty for a test that has none.
    QString fileName() const { return m_fileName; }
    bool hasFile() const { return !m_fileName.isEmpty(); }
    // Whether the test differs from what was last saved or opened.
    bool isModified() const;

    // The program's first test, before any view shows it: nothing calculated, nothing unsaved.
    void start(const core::CatchTest& test);

    // Another test comes in whole (a file, recovered work): the history starts anew. With an
    // evaluation of it already worked out, that is taken instead of calculating again.
    // `fileName` empty: the test has no file of its own. `modified`: it differs from any file.
    void take(const core::CatchTest& test, const QString& fileName, bool modified,
              const std::optional<core::Expected<core::Evaluation>>& evaluation = std::nullopt);
    // The test was written to `fileName`: that is its file now, and nothing is unsaved.
    void markSaved(const QString& fileName);

signals:
    // Some value of the test changed (an edit, an undo, a test taken).
    void changed();
    // Other results were worked out or put back. Whether they follow the test may change with
    // changed() as well: see resultsCurrent().
    void resultsChanged();
    // The file name or the unsaved state changed.
    void modifiedChanged();

private:
    class EditCommand;
    friend class EditCommand;

    // Applies `after` as one step named `stepName`; `mergeId` joins it to the last step of the same id.
    void edit(const QString& stepName, const core::CatchTest& after, bool recalculates, int mergeId = -1);
    // Puts a state in place, as an edit or its undo: the values and their results, then the views
    // hear of both. `workedOut`: the results are new, shown anew even where they are as before.
    void restore(const core::CatchTest& test, const Results& results, bool workedOut = false);
    // The results of `test` after an edit that they follow, or `last` while a value they need is
    // still being typed.
    Results recalculated(const core::CatchTest& test, const Results& last) const;
    void setResults(Results results);
    void updateModified();

    core::CatchTest m_test;
    Results m_results;
    QString m_fileName;
    core::CatchTest m_saved;
    bool m_forceModified = false;
    bool m_lastModified = false;
    QUndoStack* m_undo = nullptr;
    NoteWrapper m_noteWrapper;
    bool m_typingOpen = false;
    int m_typingSession = 0;
};
