// Copy and paste of a block of tray volumes, Clear All, and the history of every change of them.
#include "VolumeBlock.h"

#include "Dialogs.h"
#include "TestDocument.h"
#include "Evaluation.h"
#include "SpinEdit.h"
#include "TextEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QUndoStack>
#include <QMenuBar>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace volumeblock {

namespace {

// The most a field takes: three digits.
constexpr double LargestVolume = 999.0;
// Cells named one by one in the warning; the rest are counted.
constexpr int NamedRefusals = 10;

int boundedCount(int count)
{
    return std::clamp(count, core::MinTrays, core::MaxTrays);
}

QString cellCount(int count)
{
    return count == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(count);
}

}  // namespace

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

CellVolume readCell(const QString& cell)
{
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return {0.0, {}};
    const CellVolume notAVolume {std::nullopt, QStringLiteral("\"%1\" is not a volume").arg(text)};
    qsizetype markAt = -1;
    int digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && markAt < 0) {
            markAt = i;
        } else {
            return notAVolume;
        }
    }
    if (digits == 0)
        return notAVolume;
    // Either mark before decimals, as spreadsheets of either kind copy them; the user's thousands
    // separator before exactly three digits is what it says ("1,250" in English is 1250).
    const bool thousands =
        markAt > 0 && QLocale().groupSeparator() == QString(text.at(markAt)) && text.size() - markAt - 1 == 3;
    std::string plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != markAt)
            plain.push_back(char(text.at(i).unicode()));
        else if (!thousands)
            plain.push_back('.');
    }
    double ml = 0.0;
    std::from_chars(plain.data(), plain.data() + plain.size(), ml);
    const double volume = core::shownVolume(ml);
    if (volume > LargestVolume)
        return {std::nullopt, QStringLiteral("\"%1\" is more than 999 ml").arg(text)};
    return {volume, {}};
}

QString blockHtml(const QList<QStringList>& rows)
{
    QString html = QStringLiteral("<html><body><table>");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></body></html>");
}

QString trayName(int row, int column)
{
    return QChar(u'a' + row) + QString::number(column + 1);
}

QString pasteSummary(const PasteOutcome& outcome)
{
    if (!outcome.refused.isEmpty()) {
        if (outcome.refused.size() == 1)
            return QStringLiteral("Nothing pasted: ") + outcome.refused.constFirst();
        QStringList names;
        for (const QString& refusal : outcome.refused)
            names << refusal.section(QLatin1Char(':'), 0, 0);
        return QStringLiteral("Nothing pasted: %1 cells are not volumes (%2)")
            .arg(outcome.refused.size())
            .arg(names.join(QStringLiteral(", ")));
    }
    if (outcome.cancelled)
        return QStringLiteral("Nothing pasted");
    QString text = outcome.pasted == 1 ? QStringLiteral("Pasted 1 volume")
                                       : QStringLiteral("Pasted %1 volumes").arg(outcome.pasted);
    if (outcome.countsSet)
        text += QStringLiteral("; the bed set to %1 trays across by %2 along")
                    .arg(outcome.countsSet->x())
                    .arg(outcome.countsSet->y());
    if (outcome.leftOut > 0)
        text += QStringLiteral("; %1 left out (outside the bed)").arg(cellCount(outcome.leftOut));
    return text;
}

}  // namespace volumeblock

using namespace volumeblock;

VolumeBlock::VolumeBlock(const Fields& fields, QObject* parent) : QObject(parent), m_fields(fields)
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
        // Ctrl+Z in a volume field goes back through the test's history, not the field's own.
        field->setWindowUndo(true);
        // A volume typed with decimals ends as the whole number a pasted cell or a file gives.
        field->setRoundsTypedDecimals(true);
        field->setLengthRefusal(tr("A tray holds at most %1 ml").arg(QLocale().toString(int(LargestVolume))));
        field->installEventFilter(this);
    }
}

void VolumeBlock::setDocument(TestDocument* document)
{
    m_document = document;
    QUndoStack* history = document->undoStack();
    connect(history, &QUndoStack::indexChanged, this, &VolumeBlock::updateActions);
    connect(history, &QUndoStack::cleanChanged, this, &VolumeBlock::updateActions);
    updateActions();
}

bool VolumeBlock::canUndo() const
{
    return m_document && m_document->undoStack()->canUndo();
}

bool VolumeBlock::canRedo() const
{
    return m_document && m_document->undoStack()->canRedo();
}

QString VolumeBlock::undoCaption() const
{
    return canUndo() ? tr("&Undo %1").arg(m_document->undoStack()->undoText()) : tr("&Undo");
}

QString VolumeBlock::redoCaption() const
{
    return canRedo() ? tr("&Redo %1").arg(m_document->undoStack()->redoText()) : tr("&Redo");
}

QMenu* VolumeBlock::createEditMenu(QMenuBar* bar, QAction* before)
{
    auto* menu = new QMenu(QStringLiteral("&Edit"), bar);
    menu->setObjectName(QStringLiteral("Edit1"));
    m_undoAction = menu->addAction(QStringLiteral("&Undo"), this, &VolumeBlock::UndoClick);
    m_undoAction->setObjectName(QStringLiteral("Undo1"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = menu->addAction(QStringLiteral("&Redo"), this, &VolumeBlock::RedoClick);
    m_redoAction->setObjectName(QStringLiteral("Redo1"));
    // Ctrl+Shift+Z as the menu shows it, and the system's own Redo keys where they differ.
    QList<QKeySequence> redoKeys {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(keys))
            redoKeys << keys;
    m_redoAction->setShortcuts(redoKeys);
    menu->addSeparator();
    m_copyAction = menu->addAction(QStringLiteral("&Copy Volumes"), this, &VolumeBlock::CopyVolumesClick);
    m_copyAction->setObjectName(QStringLiteral("CopyVolumes1"));
    m_pasteAction = menu->addAction(QStringLiteral("&Paste Volumes"), this, &VolumeBlock::PasteVolumesClick);
    m_pasteAction->setObjectName(QStringLiteral("PasteVolumes1"));
    bar->insertMenu(before, menu);
    updateActions();
    // The grid can be changed only while its page is shown; the keys find the commands enabled
    // again once the menu has closed, and the commands themselves check the page.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        updateActions();
        const bool shown = onShownPage();
        m_pasteAction->setEnabled(shown);
        m_undoAction->setEnabled(shown && canUndo());
        m_redoAction->setEnabled(shown && canRedo());
    });
    connect(menu, &QMenu::aboutToHide, this, &VolumeBlock::updateActions);
    return menu;
}

void VolumeBlock::addCommands(QMenu* menu, int firstField)
{
    // The field's own Undo and Redo become the grid's (found by their captions, as the field
    // finds its Paste).
    for (QAction* action : menu->actions()) {
        const bool undo = action->text() == QLineEdit::tr("&Undo");
        const bool redo = action->text() == QLineEdit::tr("&Redo");
        if (!undo && !redo)
            continue;
        action->setObjectName(undo ? QStringLiteral("edit-undo") : QStringLiteral("edit-redo"));
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        if (undo) {
            action->setText(undoCaption());
            action->setEnabled(canUndo());
            connect(action, &QAction::triggered, this, &VolumeBlock::UndoClick);
        } else {
            action->setText(redoCaption());
            action->setEnabled(canRedo());
            connect(action, &QAction::triggered, this, &VolumeBlock::RedoClick);
        }
    }
    menu->addAction(QStringLiteral("Copy Volumes"), this, &VolumeBlock::CopyVolumesClick);
    menu->addAction(QStringLiteral("Paste Volumes"), this, [this, firstField] { pasteFrom(firstField); });
    if (m_document) {
        const int index = firstField - 1;
        menu->addSeparator();
        QAction* missing = menu->addAction(tr("Missing Tray"));
        missing->setObjectName(QStringLiteral("MissingTray1"));
        missing->setCheckable(true);
        missing->setChecked(m_document->test().missing[size_t(index)]);
        connect(missing, &QAction::triggered, this, [this, index](bool checked) { setMissing(index, checked); });
    }
}

void VolumeBlock::setMissing(int index, bool missing)
{
    if (!m_document || !onShownPage())
        return;
    m_document->setMissing(index, missing);
    const QString name = trayName((index) / core::GridSize, index % core::GridSize);
    emit statusChanged(missing ? tr("Tray %1 marked missing: it is left out of the results").arg(name)
                               : tr("Tray %1 is no longer missing").arg(name));
}

bool VolumeBlock::onShownPage() const
{
    const TExtendEdit* first = m_fields[0];
    return first->isVisibleTo(first->window());
}

QWidget* VolumeBlock::window() const
{
    return m_fields[0]->window();
}

QString VolumeBlock::activeBlockText() const
{
    const int rows = qBound(1, m_document->test().traysAlong, core::GridSize);
    const int columns = qBound(1, m_document->test().traysAcross, core::GridSize);
    QList<QStringList> block;
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
        {
            const size_t index = size_t(core::fieldNumber(row, column) - 1);
            // A missing tray goes out as it is typed in, "x", never as a dry tray.
            cells << (m_document->test().missing[index] ? QStringLiteral("x") : m_fields[index]->shownText());
        }
        block << cells;
    }
    return blockText(block);
}

void VolumeBlock::CopyVolumesClick()
{
    // Tab-separated text for any program, and an HTML table beside it, as spreadsheets copy
    // themselves: pasted into a spreadsheet it lands cell by cell, with no import to answer.
    auto* copied = new QMimeData;
    const QString text = activeBlockText();
    copied->setText(text);
    copied->setHtml(blockHtml(parseBlock(text)));
    QGuiApplication::clipboard()->setMimeData(copied, QClipboard::Clipboard);
    const int rows = qBound(1, m_document->test().traysAlong, core::GridSize);
    const int columns = qBound(1, m_document->test().traysAcross, core::GridSize);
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
    const PasteOutcome outcome = pasteAt(firstField, text);
    emit statusChanged(pasteSummary(outcome));
    if (!outcome.refused.isEmpty()) {
        QStringList named = outcome.refused.mid(0, NamedRefusals);
        if (outcome.refused.size() > NamedRefusals)
            named << QStringLiteral("and %1 more").arg(outcome.refused.size() - NamedRefusals);
        Dialogs::current().showWarning(window(), QApplication::applicationDisplayName(),
                                       QStringLiteral("Nothing was pasted: these cells hold no volume.\n\n")
                                           + named.join(QLatin1Char('\n')));
    }
}

PasteOutcome VolumeBlock::pasteAt(int firstField, const QString& text)
{
    PasteOutcome outcome;
    const QList<QStringList> rows = parseBlock(text);
    const int top = (firstField - 1) / core::GridSize;
    const int left = (firstField - 1) % core::GridSize;
    const int height = int(rows.size());
    int width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, int(row.size()));

    // Every cell is read before anything is written: half a block would mix two tests.
    struct Cell {
        int row, column;
        double volume;
        bool empty;
        bool missing;
    };
    std::vector<Cell> cells;
    int outsideGrid = 0;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            // A short row is filled out with empty cells: the block is a rectangle.
            const QString cell = c < rows[r].size() ? rows[r][c] : QString();
            const int row = top + r;
            const int column = left + c;
            if (row >= core::GridSize || column >= core::GridSize) {
                outsideGrid += cell.isEmpty() ? 0 : 1;
                continue;
            }
            // "x" is a missing tray, as typed into a field and as Copy Volumes writes it.
            if (cell.trimmed().compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) {
                cells.push_back({row, column, 0.0, false, true});
                continue;
            }
            const CellVolume read = readCell(cell);
            if (!read.volume)
                outcome.refused << trayName(row, column) + QStringLiteral(": ") + read.refusal;
            else
                cells.push_back({row, column, *read.volume, cell.isEmpty(), false});
        }
    }
    if (!outcome.refused.isEmpty())
        return outcome;

    // A whole test pasted at a1 may need a larger bed than the one shown.
    const QPoint countsBefore(m_document->test().traysAcross, m_document->test().traysAlong);
    QPoint bed(boundedCount(countsBefore.x()), boundedCount(countsBefore.y()));
    if (firstField == 1 && (width > bed.x() || height > bed.y())) {
        const QPoint wanted(width > bed.x() ? boundedCount(width) : bed.x(),
                            height > bed.y() ? boundedCount(height) : bed.y());
        if (wanted != bed) {
            const int answer = Dialogs::current().choose(
                window(), QApplication::applicationDisplayName(),
                QStringLiteral(
                    "The pasted block is %1 trays across by %2 along; the bed has %3 across by %4 "
                    "along.\n\nSet the bed to %5 trays across by %6 along, or paste only what fits "
                    "into the bed?")
                    .arg(width)
                    .arg(height)
                    .arg(bed.x())
                    .arg(bed.y())
                    .arg(wanted.x())
                    .arg(wanted.y()),
                {QStringLiteral("Set Bed Size"), QStringLiteral("Paste Into Bed"), QStringLiteral("Cancel")},
                2);
            if (answer == 2) {
                outcome.cancelled = true;
                return outcome;
            }
            if (answer == 0) {
                bed = wanted;
                outcome.countsSet = wanted;
            }
        }
    }

    std::array<double, core::TrayFieldCount> volumes = m_document->test().volumes;
    std::array<bool, core::TrayFieldCount> missing = m_document->test().missing;
    outcome.leftOut = outsideGrid;
    for (const Cell& cell : cells) {
        // Trays outside the active block are hidden: nothing goes into them unseen.
        if (cell.row >= bed.y() || cell.column >= bed.x()) {
            outcome.leftOut += cell.empty ? 0 : 1;
            continue;
        }
        volumes[size_t(core::fieldNumber(cell.row, cell.column) - 1)] = cell.volume;
        missing[size_t(core::fieldNumber(cell.row, cell.column) - 1)] = cell.missing;
        ++outcome.pasted;
    }
    // One step: the volumes and the bed's size together, so Undo and Redo never show one
    // without the other.
    m_document->setVolumes(volumes, missing, tr("Paste"),
                           outcome.countsSet ? std::optional(std::pair(bed.x(), bed.y())) : std::nullopt);
    return outcome;
}

void VolumeBlock::UndoClick()
{
    if (!onShownPage() || !canUndo())
        return;
    const QString name = m_document->undoStack()->undoText();
    m_document->endTyping();
    m_document->undoStack()->undo();
    emit statusChanged(tr("%1 undone").arg(name));
}

void VolumeBlock::RedoClick()
{
    if (!onShownPage() || !canRedo())
        return;
    const QString name = m_document->undoStack()->redoText();
    m_document->undoStack()->redo();
    emit statusChanged(tr("%1 redone").arg(name));
}

bool VolumeBlock::eventFilter(QObject* watched, QEvent* event)
{
    // "x" marks the tray missing, the way a grower crosses it out on the field sheet.
    if (event->type() == QEvent::KeyPress && m_document) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
        if (plain && (key->text() == QLatin1String("x") || key->text() == QLatin1String("X"))) {
            const auto found = std::find(m_fields.begin(), m_fields.end(), watched);
            if (found != m_fields.end()) {
                setMissing(int(found - m_fields.begin()), true);
                return true;
            }
        }
    }
    // Typing into a field is one step until the field is left.
    if (event->type() == QEvent::FocusOut && m_document)
        m_document->endTyping();
    return QObject::eventFilter(watched, event);
}

void VolumeBlock::updateActions()
{
    if (m_undoAction) {
        m_undoAction->setEnabled(canUndo());
        m_undoAction->setText(undoCaption());
    }
    if (m_redoAction) {
        m_redoAction->setEnabled(canRedo());
        m_redoAction->setText(redoCaption());
    }
    if (m_pasteAction)
        m_pasteAction->setEnabled(true);
}
