// Copy and paste of a block of tray volumes between the 12 x 12 grid and a spreadsheet: a text
// of tab-separated cells, one row per line. A pasted block can be taken back as a whole.
#pragma once

#include "CatchTest.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QMenu;
class QMenuBar;
class SpinEdit;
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

struct PasteOutcome {
    int pasted = 0;    // cells written into their field
    int refused = 0;   // cells the field's rules do not accept; the field kept its text
    int leftOut = 0;   // non-empty cells beyond the grid's last row or column
};

// "Pasted 6 volumes; 1 cell refused, 2 left out (outside the grid)"
QString pasteSummary(const PasteOutcome& outcome);

}  // namespace volumeblock

class VolumeBlock : public QObject {
    Q_OBJECT
public:
    using Fields = std::array<TExtendEdit*, core::TrayFieldCount>;

    // The fields and the two tray counts that select the active block; none is owned.
    VolumeBlock(const Fields& fields, SpinEdit* traysAlong, SpinEdit* traysAcross, QObject* parent);

    // The Edit menu with the three commands, put into the bar before `before`.
    QMenu* createEditMenu(QMenuBar* bar, QAction* before);

    // Writes the cells of `text` into the grid from field `firstField` (1..144) rightwards and
    // downwards, each through the field's own rules, and remembers the texts it replaced.
    volumeblock::PasteOutcome pasteAt(int firstField, const QString& text);
    bool canUndo() const { return m_undoable; }
    // The active block (rows "a" to the Na-th, columns "1" to Nc) as tab-separated rows.
    QString activeBlockText() const;

public slots:
    void CopyVolumesClick();
    // From the volume field that has the focus, else from field a1.
    void PasteVolumesClick();
    void UndoPasteClick();

signals:
    void statusChanged(const QString& text);

private:
    void pasteFrom(int firstField);
    void addCommands(QMenu* menu, int firstField);
    void fieldChanged(int index);
    void setUndoable(bool on);
    bool onShownPage() const;

    Fields m_fields;
    SpinEdit* m_traysAlong;
    SpinEdit* m_traysAcross;
    QAction* m_copyAction = nullptr;
    QAction* m_pasteAction = nullptr;
    QAction* m_undoAction = nullptr;
    std::array<QString, core::TrayFieldCount> m_before{};   // the texts a paste replaced
    std::array<QString, core::TrayFieldCount> m_after{};    // the texts it left
    bool m_undoable = false;
    bool m_writing = false;   // the block itself is changing the fields
};
