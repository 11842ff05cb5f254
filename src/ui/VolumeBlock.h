// The tray volumes as a block: copied to and pasted from a spreadsheet (a text of tab-separated
// cells, one row per line), cleared, and every change of them undone and redone.
#pragma once

#include "CatchTest.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class TestDocument;
class TExtendEdit;

namespace volumeblock {

// Whether a clipboard text is a block (it has a tab or a line break) rather than one value.
bool isBlock(const QString& text);

// The rows of a block and the cells of each row, as written: lines end in \n, \r\n or \r, a last
// line end (spreadsheets add one) ends the last row; cells are split at tabs and keep their text
// but for surrounding blanks.
QList<QStringList> parseBlock(const QString& text);

// Cells joined by tabs, each row ended by \n: what a spreadsheet on this system copies itself.
QString blockText(const QList<QStringList>& rows);

// A cell read as a volume: an empty cell is 0; a number of millilitres with "." or "," before its
// decimals is rounded as a file's volume is; the user's thousands separator before three digits
// makes a whole number. What the fields cannot hold (more than 999 ml, a sign, text) has no volume
// and `refusal` says why ("\"n/a\" is not a volume").
struct CellVolume {
    std::optional<double> volume;
    QString refusal;
};
CellVolume readCell(const QString& cell);

// The same rows as an HTML table, one cell a volume, as a spreadsheet reads a paste cell by cell.
QString blockHtml(const QList<QStringList>& rows);

// The name of the tray at a row (0 = "a") and column (0 = "1"): "c4".
QString trayName(int row, int column);

struct PasteOutcome {
    int pasted = 0;  // fields written
    int leftOut = 0;  // non-empty cells outside the grid or the active block
    QStringList refused;  // "c4: \"n/a\" is not a volume": when any, nothing was written
    bool cancelled = false;  // the question about the bed's size was cancelled
    std::optional<QPoint> countsSet;  // across, along: the bed was set to the block's size
};

// What the status strip says of a paste: "Pasted 6 volumes; 2 cells left out (outside the bed)".
QString pasteSummary(const PasteOutcome& outcome);

}  // namespace volumeblock

class VolumeBlock : public QObject {
    Q_OBJECT
public:
    using Fields = std::array<TExtendEdit*, core::TrayFieldCount>;

    // The fields of the grid, not owned.
    VolumeBlock(const Fields& fields, QObject* parent);
    // The test whose volumes the block copies, pastes and clears, and whose history Undo and
    // Redo go through; not owned.
    void setDocument(TestDocument* document);

    // The Edit menu with Undo, Redo, Copy Volumes and Paste Volumes, put into the bar before `before`.
    QMenu* createEditMenu(QMenuBar* bar, QAction* before);

    // Replaces the block of `text` in the grid from field `firstField` (1..144) rightwards and
    // downwards: every cell is read first, and when one has no volume nothing is written and the
    // warning names the cells. A block larger than the active block, pasted at a1, offers to set
    // the tray counts to its size; cells outside the active block are never written.
    volumeblock::PasteOutcome pasteAt(int firstField, const QString& text);
    // The active block (rows "a" to the Na-th, columns "1" to Nc) as tab-separated rows.
    QString activeBlockText() const;

    bool canUndo() const;
    bool canRedo() const;

public slots:
    void CopyVolumesClick();
    // From the volume field that has the focus, else from field a1.
    void PasteVolumesClick();
    void UndoClick();
    void RedoClick();

signals:
    void statusChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pasteFrom(int firstField);
    // Marks the tray of field `index` (0..143) missing or not, and says so on the status strip.
    void setMissing(int index, bool missing);
    void addCommands(QMenu* menu, int firstField);
    QString undoCaption() const;
    QString redoCaption() const;
    void updateActions();
    bool onShownPage() const;
    QWidget* window() const;

    Fields m_fields;
    TestDocument* m_document = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_pasteAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
};
