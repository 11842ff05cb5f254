// The program as a keyboard user meets it: menus with access letters and the usual shortcuts, the
// shortcuts reaching the window from the number fields, a tray grid that moves like a spreadsheet,
// a date typed with the user's separators, Escape closing Help. Run also under a decimal-comma
// locale.
#include "MainWindowHarness.h"

#include "HelpWin.h"
#include "TrayFieldGrid.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using traygrid::Move;

namespace {

// "c4" for field index 38.
QString name(int index)
{
    // Rows are lettered and columns numbered from 1. Integer division gives the row and the
    // remainder the column, so index 2 * GridSize + 3 becomes "c4".
    return QChar(u'a' + index / core::GridSize) + QString::number(index % core::GridSize + 1);
}

// The inverse of name(): one lower-case row letter, then the column counted from 1. The result
// counts from 0, as trayField() and neighbour() take it; setVolume() counts from 1, so its callers
// add 1.
int field(const char* tray)
{
    const QString text = QString::fromLatin1(tray);
    // "c4" gives (2 * GridSize) + 4 - 1. Everything after the letter is read as one number, so
    // two-digit columns such as "l12" work too.
    return (text.at(0).unicode() - u'a') * core::GridSize + text.mid(1).toInt() - 1;
}

}  // namespace

// Lets a Move be held in a QVariant, which is how QTest keeps the cells of a data table. It must
// stand at global scope, ahead of the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(traygrid::Move)

// The order Enter takes, chosen as a grower does: in the Edit menu.
void chooseOrder(MainWindowHarness& h, bool alongRows)
{
    // Triggering the action takes the same path as clicking the menu entry, so the tests depend on
    // the menu's wiring and not on an internal setting.
    control<QAction>(h.w, alongRows ? "EnterAlongRows1" : "EnterDownColumns1")->trigger();
}

// QTest runs each private slot as a test and calls the slot of the same name ending in _data first
// to fill its table. Tests that need a window build their own MainWindowHarness, so focus, volumes
// and undo history are not carried in a shared window from one table row to the next.
class TestKeyboard : public QObject {
    Q_OBJECT

private:
    // Null when no widget of the application has the focus, so the window has to be active and the
    // focus settled before this is used.
    QWidget* focused() const { return QApplication::focusWidget(); }

private slots:
    // QTest calls init before and cleanup after every table row. dateTypedWithSeparators changes
    // the default locale, and a failing QCOMPARE returns from the test at once, so the reset has
    // to be here and not at the end of that test.
    void init() { QLocale::setDefault(QLocale::system()); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // Down the column and on at the top of the next, up and back, along the row and on to the
    // next; from the last field to the first and back; counts still being typed read as 5..12.
    void neighbour_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<traygrid::Move>("move");
        // The number of columns, then the number of rows: 6 and 5 make a grid from a1 to e6.
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("along");
        QTest::addColumn<QString>("to");
        // Fills one table row and builds its name from the values, such as "e1 down in 6 x 5", so
        // a failure names its case.
        const auto row = [](const char* from, Move move, int across, int along, const char* to) {
            QTest::addRow("%s %s in %d x %d", from,
                          move == Move::Down        ? "down"
                              : move == Move::Up    ? "up"
                              : move == Move::Right ? "right"
                                                    : "left",
                          across, along)
                << QString::fromLatin1(from) << move << across << along << QString::fromLatin1(to);
        };
        row("a1", Move::Down, 6, 5, "b1");
        // Row e is the fifth of 5, so Down leaves column 1 at its foot and enters column 2 at the
        // top.
        row("e1", Move::Down, 6, 5, "a2");
        row("e6", Move::Down, 6, 5, "a1");
        row("a2", Move::Up, 6, 5, "e1");
        // The first field has nothing before it, so Up wraps to the last one, e6; Left from a1
        // below does the same.
        row("a1", Move::Up, 6, 5, "e6");
        row("c3", Move::Up, 6, 5, "b3");
        // Column 6 is the last of 6, so Right goes on at the start of row b.
        row("a6", Move::Right, 6, 5, "b1");
        row("e6", Move::Right, 6, 5, "a1");
        row("b1", Move::Left, 6, 5, "a6");
        row("a1", Move::Left, 6, 5, "e6");
        row("l12", Move::Down, 12, 12, "a1");
        row("a1", Move::Down, 12, 3, "b1");  // a count being typed: the grid still shows 5 rows
        // The typed 3 is read as 5, so row e still counts as the foot of the column and Down goes
        // to a2, although e lies beyond a count of 3.
        row("e1", Move::Down, 12, 3, "a2");
        // The upper bound: 15 across is read as 12, which makes a12 the end of its row.
        row("a12", Move::Right, 15, 12, "b1");
    }
    void neighbour()
    {
        QFETCH(QString, from);
        QFETCH(traygrid::Move, move);
        QFETCH(int, across);
        QFETCH(int, along);
        QFETCH(QString, to);
        // The index is turned back into a name before comparing, so a failure prints fields such
        // as "b1" and not bare numbers.
        QCOMPARE(name(traygrid::neighbour(field(qPrintable(from)), move, across, along)), to);
    }

    // Keys in the window's grid: Enter goes on in the order chosen in the Edit menu (along the rows
    // unless chosen otherwise), Left and Right leave a value only from its end, or when it is still
    // wholly selected as entering leaves it.
    void gridMoves_data()
    {
        QTest::addColumn<bool>("alongRows");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("before");  // keys that place the caret first: "", "Home", "End", "Left"
        // Keys and modifiers travel as plain int, which needs no metatype of its own; gridMoves()
        // casts them back to the Qt enums.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Where this equals "from", the key must stay inside the field.
        QTest::addColumn<QString>("to");
        QTest::newRow("Enter, down the columns") << false << "a1"
                               << "" << int(Qt::Key_Return) << 0 << "b1";
        QTest::newRow("Enter, along the rows") << true << "a1"
                               << "" << int(Qt::Key_Return) << 0 << "a2";
        QTest::newRow("Enter at the row's end") << true << "a6"
                               << "" << int(Qt::Key_Return) << 0 << "b1";
        // Shift turns the chosen order round: the field before b1 along the rows is a6, the end of
        // the row above.
        QTest::newRow("Shift+Enter, along the rows") << true << "b1"
                               << "" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "a6";
        // The keypad sends Key_Enter with the keypad modifier, a different key code from
        // Key_Return, so it needs a case of its own.
        QTest::newRow("keypad Enter") << false << "b1"
                                      << "" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "c1";
        QTest::newRow("Enter at the foot") << false << "e1"
                                           << "" << int(Qt::Key_Return) << 0 << "a2";
        QTest::newRow("Shift+Enter") << false << "a2"
                                     << "" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "e1";
        // The arrows ignore the Enter order: Down goes from c4 to d4 here although Enter is set to
        // run along the rows.
        QTest::newRow("Down") << true << "c4"
                              << "" << int(Qt::Key_Down) << 0 << "d4";
        QTest::newRow("Up") << true << "c4"
                            << "" << int(Qt::Key_Up) << 0 << "b4";
        QTest::newRow("Right, all selected") << true << "c4"
                                             << "" << int(Qt::Key_Right) << 0 << "c5";
        QTest::newRow("Left, all selected") << true << "c4"
                                            << "" << int(Qt::Key_Left) << 0 << "c3";
        // End drops the selection and puts the caret behind the last digit. Right has no character
        // left to pass and moves on to c5.
        QTest::newRow("Right at the end") << true << "c4"
                                          << "End" << int(Qt::Key_Right) << 0 << "c5";
        // With the caret before the 2 of 250, Right has digits to pass, so it moves the caret and
        // the focus stays in c4.
        QTest::newRow("Right inside stays") << true << "c4"
                                            << "Home" << int(Qt::Key_Right) << 0 << "c4";
        QTest::newRow("Left at the start") << true << "c4"
                                           << "Home" << int(Qt::Key_Left) << 0 << "c3";
        QTest::newRow("Left inside stays") << true << "c4"
                                           << "End" << int(Qt::Key_Left) << 0 << "c4";
        QTest::newRow("Right at the bed's edge") << true << "c6"
                                                 << "" << int(Qt::Key_Right) << 0 << "d1";
        // Shift with an arrow extends the selection inside the value, so it must not be taken for
        // a move to c5.
        QTest::newRow("Shift+Right selects")
            << true << "c4"
            << "Home" << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "c4";
    }
    void gridMoves()
    {
        QFETCH(bool, alongRows);
        QFETCH(QString, from);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        MainWindowHarness h;
        // Keyboard focus arrives only in an active window, so this comes before any setFocus.
        QVERIFY(h.showActive());
        chooseOrder(h, alongRows);
        h.setCounts(6, 5);
        h.setVolume(field(qPrintable(from)) + 1, 250);
        TExtendEdit* start = trayField(h.w, field(qPrintable(from)));
        // The reason matters: a line edit selects its whole text when entered by Tab. The rows
        // with an empty "before" start from that selection.
        start->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(start->hasFocus());
        // Confirms the starting state before the key is sent; otherwise an "all selected" row
        // could pass with the caret merely at the end.
        QCOMPARE(start->selectedText(), QStringLiteral("250"));
        // Either key replaces the selection with a bare caret. With an empty "before" the value
        // stays wholly selected.
        if (before == QLatin1String("Home"))
            QTest::keyClick(start, Qt::Key_Home);
        else if (before == QLatin1String("End"))
            QTest::keyClick(start, Qt::Key_End);
        QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        TExtendEdit* reached = trayField(h.w, field(qPrintable(to)));
        QTRY_VERIFY2(reached->hasFocus(), qPrintable(focused()->objectName()));
        // Skipped where the key stays in the field, because Home or End has already dropped the
        // selection there.
        if (reached != start)
            QCOMPARE(reached->selectedText(), reached->text());  // entered as by Tab
        // Leaving the field or moving its caret must not alter the value.
        QCOMPARE(start->text(), QStringLiteral("250"));
    }

    // The trays typed as they are read off the field sheet, each value then Enter, in either order.
    void typeWithEnterInTheChosenOrder_data()
    {
        QTest::addColumn<bool>("alongRows");
        QTest::newRow("along the rows") << true;
        QTest::newRow("down the columns") << false;
    }
    void typeWithEnterInTheChosenOrder()
    {
        QFETCH(bool, alongRows);
        MainWindowHarness h;
        QVERIFY(h.showActive());
        chooseOrder(h, alongRows);
        h.setCounts(6, 5);
        trayField(h.w, 0)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(trayField(h.w, 0)->hasFocus());
        // The outer loop walks the rows when Enter runs along them and the columns when it runs
        // down them. Either way 30 values are typed for 6 columns of 5 rows.
        for (int outer = 0; outer < (alongRows ? 5 : 6); ++outer) {
            for (int inner = 0; inner < (alongRows ? 6 : 5); ++inner) {
                const int row = alongRows ? outer : inner;
                const int column = alongRows ? inner : outer;
                // Each tray gets its own value: column 2, row 3, both counted from 0, gives 24.
                // The keys go to whatever has the focus, so a wrong step by Enter puts values in
                // the wrong trays. Enter leaves the next field selected, so typing replaces its
                // old value.
                QTest::keyClicks(focused(), QString::number(10 * column + row + 1));
                QTest::keyClick(focused(), Qt::Key_Return);
            }
        }
        QCOMPARE(focused(), trayField(h.w, 0));  // round to a1 again
        // Reads the values back by position, whichever order they were typed in. fieldNumber()
        // counts from 1 and trayField() from 0, hence the - 1.
        for (int column = 0; column < 6; ++column)
            for (int row = 0; row < 5; ++row)
                QCOMPARE(trayField(h.w, core::fieldNumber(row, column) - 1)->text(),
                         QString::number(10 * column + row + 1));
        QCOMPARE(trayField(h.w, core::fieldNumber(5, 0) - 1)->text(), QStringLiteral("0"));  // row f, hidden
    }

    // Calculate All from the keyboard wherever the focus is on the Normal page: F9, Ctrl+Return and
    // the button's Alt+C.
    void calculateAllKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("from");
        QTest::newRow("F9 in a volume") << int(Qt::Key_F9) << 0 << QStringLiteral("ExtendEdit1");
        // The same key as Enter in the grid, told apart by its modifier: it has to calculate here,
        // not step to the next tray.
        QTest::newRow("Ctrl+Return in a volume") << int(Qt::Key_Return) << int(Qt::ControlModifier) << QStringLiteral("ExtendEdit1");
        QTest::newRow("F9 in the notes") << int(Qt::Key_F9) << 0 << QStringLiteral("CommentsMemo");
        QTest::newRow("F9 in the diameter") << int(Qt::Key_F9) << 0 << QStringLiteral("DiameterSE");
        QTest::newRow("Alt+C in a volume") << int(Qt::Key_C) << int(Qt::AltModifier) << QStringLiteral("ExtendEdit1");
    }
    void calculateAllKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, from);
        MainWindowHarness h;
        QVERIFY(h.showActive());
        h.setVolume(1, 40);
        // Set after the volume and before the key, so that the recalculated() check below answers
        // for the key press alone.
        h.markResults();
        auto* field = control<QWidget>(h.w, qPrintable(from));
        field->setFocus(Qt::TabFocusReason);
        // In a compound field the focus may sit on an inner widget, so a focused descendant counts
        // as well. The key then goes to the widget that really has the focus.
        QTRY_VERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(h.recalculated());
        QVERIFY(control<QLabel>(h.w, "MARLab")->isEnabled());
    }

    // Compares each menu's entries, with their order, access letters and shortcuts, against a
    // fixed list. Adding, renaming or moving an entry means changing the list here too.
    void menusHaveAccessLettersAndShortcuts()
    {
        MainWindowHarness h;
        // Each expected entry is the action's text with its "&", followed by a tab and the
        // shortcut if it has one.
        const QList<QPair<QString, QStringList>> menus {
            {QStringLiteral("File1"),
             {QStringLiteral("&New\tCtrl+N"), QStringLiteral("&Open\tCtrl+O"), QStringLiteral("Open Fol&der as History..."),
              QStringLiteral("&Save..\tCtrl+S"), QStringLiteral("Save &As..\tCtrl+Shift+S"),
              QStringLiteral("&Print Report..\tCtrl+P"),
              QStringLiteral("Print S&creen.."), QStringLiteral("Print Fi&eld Sheet.."),
              QStringLiteral("Expor&t Trays.."), QStringLiteral("E&xit")}},
            {QStringLiteral("Edit1"),
             {QStringLiteral("&Undo\tCtrl+Z"), QStringLiteral("&Redo\tCtrl+Shift+Z"),
              QStringLiteral("&Copy Volumes"), QStringLiteral("&Paste Volumes"),
              QStringLiteral("Enter Moves &Along the Rows"), QStringLiteral("Enter Moves &Down the Columns"),
              QStringLiteral("Pre&ferences..")}},
            {QStringLiteral("Help1"), {QStringLiteral("&Help..\tF1"), QStringLiteral("&About..")}}};
        QStringList titles;
        for (QAction* menu : h.w->menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles,
                 (QStringList {QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Help")}));
        for (const auto& [menuName, entries] : menus) {
            QStringList shown;
            QStringList letters;
            for (QAction* action : control<QMenu>(h.w, qPrintable(menuName))->actions()) {
                if (action->isSeparator())
                    continue;
                // PortableText spells the keys the same way on every platform, so the expected
                // strings need no variants.
                const QString keys = action->shortcut().toString(QKeySequence::PortableText);
                shown << action->text() + (keys.isEmpty() ? QString() : QLatin1Char('\t') + keys);
                // The access letter is the character after "&": in "Open Fol&der as History..."
                // that is "d". Without the check below, a missing "&" would give -1 and the
                // entry's first character would pass for its letter.
                const qsizetype amp = action->text().indexOf(QLatin1Char('&'));
                QVERIFY2(amp >= 0, qPrintable(action->text()));
                // Lower case, because "&S" and "&s" answer to the same key. Letters need to differ
                // within one menu; another menu may use them again.
                letters << action->text().mid(amp + 1, 1).toLower();
            }
            QCOMPARE(shown, entries);
            letters.removeDuplicates();
            QCOMPARE(letters.size(), entries.size());  // each entry its own letter
        }
    }

    // The window's shortcuts work from every field, the number fields included, which still refuse
    // Ctrl keys as characters.
    void shortcutsFromTheFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("asked");
        // Five fields of different kinds, each tried with five shortcuts. ExtendEdit7 is the
        // volume at index 6, which the test reads before and after the key.
        for (const char* name : {"ExtendEdit7", "DiameterSE", "NurseryEdit", "CommentsMemo", "DateDTP"}) {
            const QString field = QString::fromLatin1(name);
            QTest::addRow("%s Ctrl+S", name) << field << int(Qt::Key_S) << int(Qt::ControlModifier)
                                             << QStringLiteral("save: Save Data As");
            QTest::addRow("%s Ctrl+O", name) << field << int(Qt::Key_O) << int(Qt::ControlModifier)
                                             << QStringLiteral("open: Open Data File");
            QTest::addRow("%s Ctrl+P", name)
                << field << int(Qt::Key_P) << int(Qt::ControlModifier) << QStringLiteral("print");
            // "new" and, below, "help" are marks for the test's own branches; the other values are
            // compared with what the harness records as asked.
            QTest::addRow("%s Ctrl+N", name)
                << field << int(Qt::Key_N) << int(Qt::ControlModifier) << QStringLiteral("new");
            QTest::addRow("%s F1", name) << field << int(Qt::Key_F1) << 0 << QStringLiteral("help");
        }
    }
    void shortcutsFromTheFields()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, asked);
        MainWindowHarness h;
        QVERIFY(h.showActive());
        QWidget* widget = control<QWidget>(h.w, qPrintable(field));
        widget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(widget->hasFocus());
        const QString before = trayField(h.w, 6)->text();
        QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (asked == QLatin1String("new"))
            QCOMPARE(control<QLabel>(h.w, "StatusBar1")->text(), QStringLiteral("New test"));
        else if (asked == QLatin1String("help"))
            QTRY_VERIFY(h.app.HelpWindow()->isVisible());
        else
            QCOMPARE(h.dialogs.asked, QStringList {asked});
        QCOMPARE(trayField(h.w, 6)->text(), before);  // no letter typed into a volume
    }

    // Ctrl+Z and Ctrl+Shift+Z in a volume field go back and forth through the grid's history;
    // in a text field they stay that field's own.
    void undoKeysFromTheGrid()
    {
        MainWindowHarness h;
        QVERIFY(h.showActive());
        TExtendEdit* a1 = trayField(h.w, 0);
        TExtendEdit* a2 = trayField(h.w, 1);
        a1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(a1->hasFocus());
        QTest::keyClicks(a1, QStringLiteral("12"));
        // The caret stands behind the typed 12, so Right leaves the field instead of moving inside
        // it.
        QTest::keyClick(a1, Qt::Key_Right);  // on to a2, which ends the typing of a1
        QTRY_VERIFY(a2->hasFocus());
        QTest::keyClicks(a2, QStringLiteral("34"));
        // One undo takes back both digits of 34, and a1 keeps its 12.
        QTest::keyClick(a2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(a2->text(), QStringLiteral("0"));
        QCOMPARE(a1->text(), QStringLiteral("12"));
        // The second undo changes a1 while the focus is still in a2.
        QTest::keyClick(a2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(a1->text(), QStringLiteral("0"));
        // Two redos restore the entries in the order they were made, first the 12 and then the 34.
        QTest::keyClick(a2, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(a2, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(a1->text(), QStringLiteral("12"));
        QCOMPARE(a2->text(), QStringLiteral("34"));

        auto* nursery = control<QLineEdit>(h.w, "NurseryEdit");
        nursery->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(nursery->hasFocus());
        QTest::keyClicks(nursery, QStringLiteral("Oak"));
        // The text field undoes its own typing. Were the key to reach the grid's history instead,
        // a2 would lose its 34, which the last comparison rules out.
        QTest::keyClick(nursery, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(nursery->text(), QString());
        QCOMPARE(a2->text(), QStringLiteral("34"));
    }

    void escapeClosesHelp()
    {
        MainWindowHarness h;
        QVERIFY(h.showActive());
        // Help is opened by its key, as a user would, and the visible window is awaited before it
        // is made active.
        QTest::keyClick(h.w, Qt::Key_F1);
        THelpWindow* help = h.app.HelpWindow();
        QTRY_VERIFY(help->isVisible());
        help->activateWindow();
        QTRY_VERIFY(help->isActiveWindow());
        // Escape is sent to the list inside the window and not to the window itself, so closing
        // has to work from a child widget.
        QTest::keyClick(static_cast<QWidget*>(help->ListBox1), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
    }

    // Help names every command of the File and Edit menus, and the keys of the menus.
    void helpDescribesEveryCommand()
    {
        MainWindowHarness h;
        QString help;
        // The line break between labels keeps the end of one and the start of the next from
        // joining into a false match.
        for (QLabel* label : h.app.HelpWindow()->findChildren<QLabel*>())
            help += label->text() + QLatin1Char('\n');
        QStringList missing;
        for (const char* menu : {"File1", "Edit1"}) {
            for (QAction* action : control<QMenu>(h.w, menu)->actions()) {
                // Reduces the menu text to the bare command: "&Save.." becomes "Save" and "Open
                // Fol&der as History..." becomes "Open Folder as History". The loop takes off
                // however many dots there are.
                QString command = action->text().remove(QLatin1Char('&'));
                while (command.endsWith(QLatin1Char('.')))
                    command.chop(1);
                if (!action->isSeparator() && command != QLatin1String("Exit") && !help.contains(command))
                    missing << command;
                // NativeText is the spelling shown to users on this platform, so Help has to show
                // the keys in that form, unlike the portable form in the menu test.
                const QString keys = action->shortcut().toString(QKeySequence::NativeText);
                if (!keys.isEmpty() && !help.contains(keys))
                    missing << keys;
            }
        }
        // Gaps are collected first, so one failing run lists them all.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // A date typed as people write it lands whole in the date field; Tab then leaves it.
    void dateTypedWithSeparators_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        // Month first in this locale: 6/3 is 3 June. The en_AU row types 3/6 for the same day, so
        // swapping day and month fails one of them.
        QTest::newRow("en_US 6/3/2025") << "en_US"
                                        << "6/3/2025" << QDate(2025, 6, 3);
        QTest::newRow("en_US 06/03/2025") << "en_US"
                                          << "06/03/2025" << QDate(2025, 6, 3);
        // The 25 cannot be a month, so this fails if the parts are read in the wrong order.
        QTest::newRow("en_US 12/25/2025") << "en_US"
                                          << "12/25/2025" << QDate(2025, 12, 25);
        QTest::newRow("en_US 1/31/2024") << "en_US"
                                         << "1/31/2024" << QDate(2024, 1, 31);
        QTest::newRow("de_DE 03.06.2025") << "de_DE"
                                          << "03.06.2025" << QDate(2025, 6, 3);
        // Single digits without leading zeros: the dot has to end the day and the month, as no
        // second digit does.
        QTest::newRow("de_DE 3.6.2025") << "de_DE"
                                        << "3.6.2025" << QDate(2025, 6, 3);
        QTest::newRow("en_AU 3/6/2025") << "en_AU"
                                        << "3/6/2025" << QDate(2025, 6, 3);
        QTest::newRow("en_GB 25/12/2025") << "en_GB"
                                          << "25/12/2025" << QDate(2025, 12, 25);
    }
    void dateTypedWithSeparators()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // Set before the harness is built, because widgets take the default locale when they are
        // created.
        QLocale::setDefault(QLocale(locale));
        MainWindowHarness h;
        QVERIFY(h.showActive());
        auto* block = control<QLineEdit>(h.w, "BlockEdit");
        auto* picker = control<QDateTimeEdit>(h.w, "DateDTP");
        auto* notes = control<QPlainTextEdit>(h.w, "CommentsMemo");
        block->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(block->hasFocus());
        // Enters the date field by a real Tab from the field before it, so typing begins where a
        // user's would.
        QTest::keyClick(block, Qt::Key_Tab);
        QTRY_VERIFY(picker->hasFocus());
        QTest::keyClicks(picker, typed);
        // Checked before the Tab below, so that a separator or last digit that pushes the focus
        // out of the field is noticed.
        QVERIFY2(picker->hasFocus(), qPrintable(focused()->objectName()));
        // One Tab must leave the field; a date edit by default uses Tab to step between day, month
        // and year.
        QTest::keyClick(picker, Qt::Key_Tab);
        QTRY_VERIFY(notes->hasFocus());
        QCOMPARE(picker->date(), date);
        // Neither typed characters nor the Tab itself may land in the notes.
        QCOMPARE(notes->toPlainText(), QString());
        // The date must also have reached the window's test record, not just the widget.
        QCOMPARE(h.w->currentTest().date.year, date.year());
        QCOMPARE(h.w->currentTest().date.month, date.month());
        QCOMPARE(h.w->currentTest().date.day, date.day());
        // Shift+Tab goes back out the other way.
        QTest::keyClick(notes, Qt::Key_Backtab);
        QTRY_VERIFY(picker->hasFocus());
        QTest::keyClick(picker, Qt::Key_Backtab);
        QTRY_VERIFY(block->hasFocus());
    }
};

// Supplies main() with a QApplication and runs the class. The .moc include is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
