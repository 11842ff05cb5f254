// MemoEdit: the multi-line text box of the program (notes), safe to paste into whatever the
// clipboard holds, including nothing at all.
#pragma once

#include <QClipboard>
#include <QPlainTextEdit>

class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoEdit(QWidget* parent = nullptr);

    // Inserts what the clipboard holds; nothing when it holds nothing.
    void pasteFrom(QClipboard::Mode mode);
    // The standard context menu with its paste going through pasteFrom.
    QMenu* createMemoMenu(const QPoint& position);

protected:
    // While no program owns the clipboard (after a fresh log-in, or once the program that copied
    // has quit), Qt 6.4's own paste dereferences the missing data: every way in is routed here.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
