// The test being edited, its results and its history of edits.
#include "TestDocument.h"

#include <QCoreApplication>
#include <QUndoCommand>
#include <QUndoStack>

#include <cmath>

namespace {

// What the results depend on: two tests that agree here have the same results.
bool sameCalculation(const core::CatchTest& a, const core::CatchTest& b)
{
    return a.volumes == b.volumes && a.missing == b.missing && a.diameter == b.diameter && a.runTime == b.runTime
           && a.traysAcross == b.traysAcross && a.traysAlong == b.traysAlong
           && a.spacingAcross == b.spacingAcross && a.spacingAlong == b.spacingAlong;
}

// Merge ids: typing into volume field k is TypingId + k.
constexpr int TypingId = 1000;

}  // namespace

// One edit: the test before and after it, and the results that belong to each, so that going
// back or forth shows values and results that belong together.
class TestDocument::EditCommand final : public QUndoCommand {
public:
    EditCommand(TestDocument* document, const QString& name, core::CatchTest after, bool recalculates,
                int mergeId, int typingSession)
        : QUndoCommand(name), m_document(document), m_before(document->m_test),
          m_after(std::move(after)), m_resultsBefore(document->m_results), m_recalculates(recalculates),
          m_id(mergeId), m_typingSession(typingSession)
    {
    }

    int id() const override { return m_id; }

    void redo() override
    {
        if (!m_done) {
            // The first time: the edit itself, and the recalculation it brings.
            m_done = true;
            m_resultsAfter = m_recalculates ? m_document->recalculated(m_after, m_resultsBefore) : m_resultsBefore;
            m_document->restore(m_after, m_resultsAfter, m_recalculates && sameCalculation(m_resultsAfter.test, m_after));
            return;
        }
        m_document->restore(m_after, m_resultsAfter);
    }

    void undo() override { m_document->restore(m_before, m_resultsBefore); }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const EditCommand*>(other);
        if (next->m_typingSession != m_typingSession)
            return false;
        m_after = next->m_after;
        m_resultsAfter = next->m_resultsAfter;
        // Typed back to what it was: no step left.
        setObsolete(m_after == m_before);
        return true;
    }

    // A Calculate All in the state before or after this step: those are its results now.
    void resultsBeforeWorkedOut(const Results& results) { m_resultsBefore = results; }
    void resultsAfterWorkedOut(const Results& results) { m_resultsAfter = results; }

private:
    TestDocument* m_document;
    core::CatchTest m_before, m_after;
    Results m_resultsBefore, m_resultsAfter;
    bool m_recalculates;
    bool m_done = false;
    int m_id;
    int m_typingSession;
};

TestDocument::TestDocument(QObject* parent) : QObject(parent), m_undo(new QUndoStack(this))
{
    m_undo->setUndoLimit(100);
    m_saved = m_test;
    // Nothing is calculated at start: no results, and none out of date.
    m_results.test = m_test;
    connect(m_undo, &QUndoStack::indexChanged, this, &TestDocument::updateModified);
}

TestDocument::~TestDocument() = default;

core::CatchTest TestDocument::testForFile() const
{
    core::CatchTest test = m_test;
    if (m_noteWrapper)
        test.notes = m_noteWrapper(m_test.notes);
    return test;
}

bool TestDocument::resultsCurrent() const
{
    return sameCalculation(m_results.test, m_test);
}

QString TestDocument::missingSampling() const
{
    QStringList missing;
    // A negative diameter is calculated with its size (the area squares it); only 0 has none.
    if (m_test.diameter == 0)
        missing << tr("a Tray Diameter");
    if (m_test.runTime <= 0)
        missing << tr("a Test Duration");
    return missing.join(tr(" and "));
}

void TestDocument::setVolume(int index, double ml)
{
    if (index < 0 || index >= core::TrayFieldCount)
        return;
    // A value typed over a missing tray is a measurement after all, even a 0.
    if (m_test.volumes[std::size_t(index)] == ml && !m_test.missing[std::size_t(index)])
        return;
    core::CatchTest after = m_test;
    after.volumes[std::size_t(index)] = ml;
    after.missing[std::size_t(index)] = false;
    m_typingOpen = true;
    edit(tr("Typing"), after, false, TypingId + index);
}

void TestDocument::endTyping()
{
    if (!m_typingOpen)
        return;
    m_typingOpen = false;
    ++m_typingSession;
}

void TestDocument::setVolumes(const std::array<double, core::TrayFieldCount>& volumes, const QString& stepName,
                              std::optional<std::pair<int, int>> countsAcrossAlong)
{
    setVolumes(volumes, {}, stepName, countsAcrossAlong);
}

void TestDocument::setVolumes(const std::array<double, core::TrayFieldCount>& volumes,
                              const std::array<bool, core::TrayFieldCount>& missing, const QString& stepName,
                              std::optional<std::pair<int, int>> countsAcrossAlong)
{
    core::CatchTest after = m_test;
    after.volumes = volumes;
    after.missing = missing;
    for (std::size_t i = 0; i < missing.size(); ++i)
        if (missing[i])
            after.volumes[i] = 0.0;
    bool countsChanged = false;
    if (countsAcrossAlong) {
        countsChanged = after.traysAcross != countsAcrossAlong->first || after.traysAlong != countsAcrossAlong->second;
        after.traysAcross = countsAcrossAlong->first;
        after.traysAlong = countsAcrossAlong->second;
    }
    endTyping();
    // A bed set to another size is recalculated, as a count typed is.
    edit(stepName, after, countsChanged);
}

void TestDocument::setMissing(int index, bool missing)
{
    if (index < 0 || index >= core::TrayFieldCount || m_test.missing[std::size_t(index)] == missing)
        return;
    core::CatchTest after = m_test;
    after.missing[std::size_t(index)] = missing;
    if (missing)
        after.volumes[std::size_t(index)] = 0.0;
    endTyping();
    edit(missing ? tr("Missing Tray") : tr("Tray Not Missing"), after, false);
}

void TestDocument::setSampling(Sampling which, int value)
{
    core::CatchTest after = m_test;
    int* field = nullptr;
    switch (which) {
    case Sampling::Diameter: field = &after.diameter; break;
    case Sampling::RunTime: field = &after.runTime; break;
    case Sampling::TraysAcross: field = &after.traysAcross; break;
    case Sampling::SpacingAcross: field = &after.spacingAcross; break;
    case Sampling::TraysAlong: field = &after.traysAlong; break;
    case Sampling::SpacingAlong: field = &after.spacingAlong; break;
    }
    if (*field == value)
        return;
    *field = value;
    // Each field's typing is one step until it is left, as a volume's is.
    m_typingOpen = true;
    edit(tr("Typing"), after, true, TypingId + core::TrayFieldCount + int(which));
}

void TestDocument::setNursery(const QString& text)
{
    core::CatchTest after = m_test;
    after.nursery = text.toStdString();
    if (after.nursery == m_test.nursery)
        return;
    m_typingOpen = true;
    edit(tr("Typing"), after, false, TypingId + 200);
}

void TestDocument::setBlock(const QString& text)
{
    core::CatchTest after = m_test;
    after.block = text.toStdString();
    if (after.block == m_test.block)
        return;
    m_typingOpen = true;
    edit(tr("Typing"), after, false, TypingId + 201);
}

void TestDocument::setDate(const core::DateTime& date)
{
    if (m_test.date == date)
        return;
    core::CatchTest after = m_test;
    after.date = date;
    m_typingOpen = true;
    edit(tr("Date"), after, false, TypingId + 202);
}

void TestDocument::setNotes(const std::vector<std::string>& paragraphs)
{
    if (m_test.notes == paragraphs)
        return;
    core::CatchTest after = m_test;
    after.notes = paragraphs;
    m_typingOpen = true;
    edit(tr("Typing"), after, false, TypingId + 203);
}

void TestDocument::setGraphType(int type)
{
    if (m_test.graphType == type)
        return;
    core::CatchTest after = m_test;
    after.graphType = type;
    endTyping();
    edit(tr("Graph Type"), after, true);
}

void TestDocument::clearForNewTest(const core::DateTime& today)
{
    core::CatchTest after = m_test;
    after.volumes.fill(0.0);
    after.missing.fill(false);
    after.block.clear();
    after.date = today;
    after.notes.clear();
    endTyping();
    edit(tr("New"), after, true);
}

void TestDocument::edit(const QString& stepName, const core::CatchTest& after, bool recalculates, int mergeId)
{
    if (after == m_test)
        return;
    m_undo->push(new EditCommand(this, stepName, after, recalculates, mergeId, m_typingSession));
}

void TestDocument::restore(const core::CatchTest& test, const Results& results, bool workedOut)
{
    const bool valuesChanged = !(test == m_test);
    const bool resultsMoved = workedOut || !sameCalculation(results.test, m_results.test);
    m_test = test;
    m_results = results;
    // Values and results are both in place before any view hears of either.
    if (valuesChanged)
        emit changed();
    if (resultsMoved)
        emit resultsChanged();
    updateModified();
}

TestDocument::Results TestDocument::recalculated(const core::CatchTest& test, const Results& last) const
{
    // An emptied or zeroed diameter or duration is a value still being typed, and a count
    // outside 1..12 a count still being typed: the last results stay, out of date, until it is
    // whole. The views say what they wait for.
    if (test.diameter == 0 || test.runTime <= 0 || !core::countsWalkable(test.traysAlong, test.traysAcross))
        return last;
    core::Expected<core::Evaluation> evaluation = core::evaluate(test);
    return evaluation ? Results{test, *evaluation} : last;
}

core::Expected<void> TestDocument::calculate()
{
    core::Expected<core::Evaluation> evaluation = core::evaluate(m_test);
    if (!evaluation)
        return evaluation.error();
    // A count still being typed: the results wait for a valid one and stay as they are.
    if (!core::countsWalkable(m_test.traysAlong, m_test.traysAcross))
        return {};
    setResults({m_test, *evaluation});
    // These results belong to this state: undoing to it or redoing to it shows them again.
    const int index = m_undo->index();
    auto* before = index > 0 ? const_cast<QUndoCommand*>(m_undo->command(index - 1)) : nullptr;
    auto* after = index < m_undo->count() ? const_cast<QUndoCommand*>(m_undo->command(index)) : nullptr;
    if (before)
        static_cast<EditCommand*>(before)->resultsAfterWorkedOut(m_results);
    if (after)
        static_cast<EditCommand*>(after)->resultsBeforeWorkedOut(m_results);
    return {};
}

void TestDocument::setResults(Results results)
{
    // Worked out anew: shown anew, even where they come out as before.
    m_results = std::move(results);
    emit resultsChanged();
}

bool TestDocument::isModified() const
{
    return m_forceModified || !(m_test == m_saved);
}

void TestDocument::take(const core::CatchTest& test, const QString& fileName, bool modified,
                        const std::optional<core::Expected<core::Evaluation>>& evaluation)
{
    m_undo->clear();
    endTyping();
    m_fileName = fileName;
    m_saved = test;
    m_forceModified = modified;
    // The results are in place before any view hears of the new test; one that cannot be
    // calculated keeps the last results, out of date.
    Results results = m_results;
    if (!evaluation)
        results = recalculated(test, m_results);
    else if (*evaluation)
        results = {test, **evaluation};
    restore(test, results, sameCalculation(results.test, test));
    emit modifiedChanged();   // a new file name, or none
}

void TestDocument::start(const core::CatchTest& test)
{
    m_test = test;
    m_saved = test;
    m_results.test = test;
}

void TestDocument::markSaved(const QString& fileName)
{
    m_fileName = fileName;
    m_saved = m_test;
    m_forceModified = false;
    m_lastModified = false;
    emit modifiedChanged();   // the file name may have changed too
}

void TestDocument::updateModified()
{
    const bool modified = isModified();
    if (modified == m_lastModified)
        return;
    m_lastModified = modified;
    emit modifiedChanged();
}
