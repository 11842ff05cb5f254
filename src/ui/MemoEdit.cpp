// MemoEdit: a plain-text box whose paste and drop check that there is something to insert.
#include "MemoEdit.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

// Sends the paste keys, the middle button and the context menu through pasteFrom, which asks
// canInsertFromMimeData before it calls insertFromMimeData. Both overrides stop null data ahead of
// the base class, so they also cover the calls it makes itself, as for a drop.
MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void MemoEdit::pasteFrom(QClipboard::Mode mode)
{
    // The key handler and the menu action rely on this check; they make none of their own.
    if (isReadOnly())
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (data && canInsertFromMimeData(data)) {
        insertFromMimeData(data);
        ensureCursorVisible();
    }
}

void MemoEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection, as in the base class.
        const bool selection = QGuiApplication::clipboard()->supportsSelection()
                               && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && event->key() == Qt::Key_Insert;
        pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
        // Accepted even if nothing was inserted, so the base class never runs its own paste.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            // Moving the cursor to the click also drops any selection, so the paste does not
            // replace it.
            setTextCursor(cursorForPosition(event->position().toPoint()));
            pasteFrom(QClipboard::Selection);
        }
        event->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

QMenu* MemoEdit::createMemoMenu(const QPoint& position)
{
    QMenu* menu = createStandardContextMenu(position);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            // Without this Qt's own paste would still run beside pasteFrom. The caller owns the
            // returned menu.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
        }
    }
    return menu;
}

void MemoEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createMemoMenu(event->pos());
    // popup returns while the menu is still open, so the menu must delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool MemoEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && QPlainTextEdit::canInsertFromMimeData(source);
}

void MemoEdit::insertFromMimeData(const QMimeData* source)
{
    if (source)
        QPlainTextEdit::insertFromMimeData(source);
}
