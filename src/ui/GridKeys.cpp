// Moving through the tray grid with Enter and the arrow keys.
#include "GridKeys.h"

#include "ProgramSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "SpinEdit.h"
#include "TextEdit.h"

#include <QKeyEvent>

#include <algorithm>

#include <optional>

namespace {

// The move a key asks for in `field`, if any.
std::optional<traygrid::Move> moveFor(const QKeyEvent* key, const TExtendEdit* field, bool alongRows)
{
    // Qt marks keys of the numeric keypad with a modifier of their own; without removing it the
    // keypad's Enter would not count as plain.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    // Nothing of the text is being edited: empty, or wholly selected as entering a field leaves it.
    const bool whole = field->text().isEmpty() || field->selectedText() == field->text();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain)
            return alongRows ? traygrid::Move::Right : traygrid::Move::Down;
        // Shift turns the chosen order round; Enter with another modifier, such as Ctrl, asks for
        // no move.
        if (modifiers == Qt::ShiftModifier)
            return alongRows ? traygrid::Move::Left : traygrid::Move::Up;
        break;
    case Qt::Key_Down:
        if (plain)
            return traygrid::Move::Down;
        break;
    case Qt::Key_Up:
        if (plain)
            return traygrid::Move::Up;
        break;
    case Qt::Key_Right:
        // With "12.5" in the field and nothing selected, Right leaves from cursor position 4; from
        // position 2 it stays an editing key and moves the cursor.
        if (plain
            && (whole || (!field->hasSelectedText() && field->cursorPosition() == field->text().size())))
            return traygrid::Move::Right;
        break;
    case Qt::Key_Left:
        if (plain && (whole || (!field->hasSelectedText() && field->cursorPosition() == 0)))
            return traygrid::Move::Left;
        break;
    default:
        break;
    }
    // No move means the key is left to the field itself.
    return std::nullopt;
}

}  // namespace

// Watches each field's events through eventFilter() and starts with the Enter order last stored in
// the settings. The fields and both counts are used again at each move, so they must stay alive as
// long as keys can arrive.
GridKeys::GridKeys(const traygrid::Fields& fields, SpinEdit* traysAcross, SpinEdit* traysAlong,
                   QObject* parent)
    : QObject(parent)
    , m_fields(fields)
    , m_traysAcross(traysAcross)
    , m_traysAlong(traysAlong)
    , m_alongRows(settings::enterMovesAlongRows())
{
    for (TExtendEdit* field : m_fields)
        field->installEventFilter(this);
}

bool GridKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast gives null for an object that is not a tray field; such an object, or a field
    // outside the grid, keeps its key presses.
    auto* field = qobject_cast<TExtendEdit*>(watched);
    const auto at = std::find(m_fields.begin(), m_fields.end(), field);
    if (!field || at == m_fields.end())
        return false;
    const std::optional<traygrid::Move> move = moveFor(static_cast<QKeyEvent*>(event), field, m_alongRows);
    if (!move)
        return false;
    // The position in m_fields is the index the neighbour is worked out from. The counts are read
    // at this moment, so a changed block applies from the next key on.
    const int index = int(at - m_fields.begin());
    TExtendEdit* next =
        m_fields[traygrid::neighbour(index, *move, m_traysAcross->value(), m_traysAlong->value())];
    // The focus reason follows the direction of the move. A Qt line edit selects its whole text
    // when focus arrives by Tab or Backtab, which moveFor() takes as not being edited, so a
    // further Left or Right moves on at once.
    if (next != field && next->isVisible())
        next->setFocus(*move == traygrid::Move::Up || *move == traygrid::Move::Left ? Qt::BacktabFocusReason
                                                                                    : Qt::TabFocusReason);
    // The key is used up even when the focus stays where it is, so the field does not act on it as
    // well.
    return true;
}

// The member serves the next key press, the setting the next GridKeys that is made.
void GridKeys::setAlongRows(bool alongRows)
{
    m_alongRows = alongRows;
    settings::setEnterMovesAlongRows(alongRows);
}

// Adds both orders as checkable entries, ticking the one in force at the time of the call. The
// group belongs to the menu and allows one tick at a time, so choosing one order clears the other.
void GridKeys::addOrderCommands(QMenu* menu)
{
    menu->addSeparator();
    auto* order = new QActionGroup(menu);
    auto add = [this, menu, order](const char* name, const QString& caption, bool alongRows) {
        QAction* action = menu->addAction(caption, this, [this, alongRows] { setAlongRows(alongRows); });
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setChecked(m_alongRows == alongRows);
        order->addAction(action);
    };
    add("EnterAlongRows1", tr("Enter Moves &Along the Rows"), true);
    add("EnterDownColumns1", tr("Enter Moves &Down the Columns"), false);
}
