// Copy and paste of a block of tray volumes: the clipboard text, the grid it fills, and the one
// step back.
#include "VolumeBlock.h"

#include "SpinEdit.h"
#include "TextEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

namespace volumeblock {

bool isBlock(const QString& text)
{
    return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QList<QStringList> parseBlock(const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    QList<QStringList> rows;
    if (lines.isEmpty())
        return rows;
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows.append(cells);
    }
    return rows;
}

QString blockText(const QList<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QString pasteSummary(const PasteOutcome& outcome)
{
    QString text = outcome.pasted == 1 ? QStringLiteral("Pasted 1 volume")
                                       : QStringLiteral("Pasted %1 volumes").arg(outcome.pasted);
    QStringList notes;
    if (outcome.refused > 0)
        notes << (outcome.refused == 1 ? QStringLiteral("1 cell refused")
                                       : QStringLiteral("%1 cells refused").arg(outcome.refused));
    if (outcome.leftOut > 0) {
        // "cells" is said once: "1 cell refused, 2 left out".
        const QString what = outcome.refused > 0 ? QString()
                             : outcome.leftOut == 1 ? QStringLiteral(" cell") : QStringLiteral(" cells");
        notes << QStringLiteral("%1%2 left out (outside the grid)").arg(outcome.leftOut).arg(what);
    }
    if (!notes.isEmpty())
        text += QStringLiteral("; ") + notes.join(QStringLiteral(", "));
    return text;
}

}  // namespace volumeblock

using namespace volumeblock;

VolumeBlock::VolumeBlock(const Fields& fields, SpinEdit* traysAlong, SpinEdit* traysAcross, QObject* parent)
    : QObject(parent)
    , m_fields(fields)
    , m_traysAlong(traysAlong)
    , m_traysAcross(traysAcross)
{
    for (int i = 0; i < core::TrayFieldCount; ++i) {
        TExtendEdit* field = m_fields[size_t(i)];
        // A block is pasted from the field; one value is left to the field itself.
        field->setPasteHandler([this, i](const QString& text) {
            if (!isBlock(text))
                return false;
            pasteFrom(i + 1);
            return true;
        });
        field->setMenuExtender([this, i](QMenu* menu) { addCommands(menu, i + 1); });
        connect(field, &QLineEdit::textChanged, this, [this, i] { fieldChanged(i); });
    }
}

QMenu* VolumeBlock::createEditMenu(QMenuBar* bar, QAction* before)
{
    auto* menu = new QMenu(QStringLiteral("Edit"), bar);
    menu->setObjectName(QStringLiteral("Edit1"));
    m_copyAction = menu->addAction(QStringLiteral("Copy Volumes"), this, &VolumeBlock::CopyVolumesClick);
    m_copyAction->setObjectName(QStringLiteral("CopyVolumes1"));
    m_pasteAction = menu->addAction(QStringLiteral("Paste Volumes"), this, &VolumeBlock::PasteVolumesClick);
    m_pasteAction->setObjectName(QStringLiteral("PasteVolumes1"));
    menu->addSeparator();
    m_undoAction = menu->addAction(QStringLiteral("Undo Paste"), this, &VolumeBlock::UndoPasteClick);
    m_undoAction->setObjectName(QStringLiteral("UndoPaste1"));
    m_undoAction->setEnabled(m_undoable);
    bar->insertMenu(before, menu);
    // The grid can be pasted into only while its page is shown.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        m_pasteAction->setEnabled(onShownPage());
        m_undoAction->setEnabled(m_undoable && onShownPage());
    });
    return menu;
}

void VolumeBlock::addCommands(QMenu* menu, int firstField)
{
    menu->addAction(QStringLiteral("Copy Volumes"), this, &VolumeBlock::CopyVolumesClick);
    menu->addAction(QStringLiteral("Paste Volumes"), this, [this, firstField] { pasteFrom(firstField); });
    QAction* undo = menu->addAction(QStringLiteral("Undo Paste"), this, &VolumeBlock::UndoPasteClick);
    undo->setEnabled(m_undoable);
}

bool VolumeBlock::onShownPage() const
{
    const TExtendEdit* first = m_fields[0];
    return first->isVisibleTo(first->window());
}

QString VolumeBlock::activeBlockText() const
{
    const int rows = qBound(1, m_traysAlong->value(), core::GridSize);
    const int columns = qBound(1, m_traysAcross->value(), core::GridSize);
    QList<QStringList> block;
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << m_fields[size_t(core::fieldNumber(row, column) - 1)]->shownText();
        block << cells;
    }
    return blockText(block);
}

void VolumeBlock::CopyVolumesClick()
{
    QGuiApplication::clipboard()->setText(activeBlockText(), QClipboard::Clipboard);
    const int rows = qBound(1, m_traysAlong->value(), core::GridSize);
    const int columns = qBound(1, m_traysAcross->value(), core::GridSize);
    emit statusChanged(QStringLiteral("Copied the volumes of rows a to %1, columns 1 to %2")
                           .arg(QChar(u'a' + rows - 1))
                           .arg(columns));
}

void VolumeBlock::PasteVolumesClick()
{
    if (!onShownPage())
        return;
    int first = 1;
    for (int i = 0; i < core::TrayFieldCount; ++i)
        if (m_fields[size_t(i)]->hasFocus() || QApplication::focusWidget() == m_fields[size_t(i)])
            first = i + 1;
    pasteFrom(first);
}

void VolumeBlock::pasteFrom(int firstField)
{
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (!isBlock(text)) {
        // One value goes where the user's typing would go, as the field pastes it.
        TExtendEdit* field = m_fields[size_t(firstField - 1)];
        if (field->isReadOnly())
            return;
        if (!field->hasFocus())
            field->selectAll();
        field->insertChecked(text);
        return;
    }
    emit statusChanged(pasteSummary(pasteAt(firstField, text)));
}

PasteOutcome VolumeBlock::pasteAt(int firstField, const QString& text)
{
    PasteOutcome outcome;
    const QList<QStringList> rows = parseBlock(text);
    const int top = (firstField - 1) / core::GridSize;
    const int left = (firstField - 1) % core::GridSize;
    std::array<QString, core::TrayFieldCount> before;
    for (int i = 0; i < core::TrayFieldCount; ++i)
        before[size_t(i)] = m_fields[size_t(i)]->text();

    m_writing = true;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows[r];
        for (int c = 0; c < cells.size(); ++c) {
            const QString& cell = cells[c];
            if (cell.isEmpty())
                continue;
            const int row = top + r;
            const int column = left + c;
            if (row >= core::GridSize || column >= core::GridSize) {
                ++outcome.leftOut;
                continue;
            }
            TExtendEdit* field = m_fields[size_t(core::fieldNumber(row, column) - 1)];
            // The judgement the field makes of typed text; a cell it would not let through as a
            // whole (too long, not a whole number) leaves the field as it was.
            if (field->isReadOnly() || !field->acceptsWhole(cell)) {
                ++outcome.refused;
                continue;
            }
            field->setValue(field->TextToValue(cell));
            ++outcome.pasted;
        }
    }
    m_writing = false;

    if (outcome.pasted > 0) {
        m_before = before;
        for (int i = 0; i < core::TrayFieldCount; ++i)
            m_after[size_t(i)] = m_fields[size_t(i)]->text();
        setUndoable(true);
    }
    return outcome;
}

void VolumeBlock::UndoPasteClick()
{
    if (!m_undoable)
        return;
    m_writing = true;
    for (int i = 0; i < core::TrayFieldCount; ++i)
        if (m_fields[size_t(i)]->text() != m_before[size_t(i)])
            m_fields[size_t(i)]->setText(m_before[size_t(i)]);
    m_writing = false;
    setUndoable(false);
    emit statusChanged(QStringLiteral("Paste undone"));
}

void VolumeBlock::fieldChanged(int index)
{
    if (m_writing || !m_undoable)
        return;
    // Any other change of a volume (typing, Clear All, a test read from a file) would be lost
    // by going back; a field merely showing its value in another form changes nothing.
    const TExtendEdit* field = m_fields[size_t(index)];
    if (field->TextToValue(field->text()) != field->TextToValue(m_after[size_t(index)]))
        setUndoable(false);
}

void VolumeBlock::setUndoable(bool on)
{
    m_undoable = on;
    if (m_undoAction)
        m_undoAction->setEnabled(on);
}
