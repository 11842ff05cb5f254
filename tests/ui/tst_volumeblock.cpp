// A block of volumes copied from a spreadsheet and pasted into the grid, copied back out, and every
// change of the volumes taken back with Undo and done again with Redo; run also under a real
// decimal-comma locale.
#include "MainWindowHarness.h"
#include "TestDocument.h"

#include "VolumeBlock.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopeGuard>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>

using FieldTexts = QList<QPair<int, QString>>;   // field number, expected text

namespace {

// Table rows compare against whole lists, so this builds a real QStringList. An empty literal
// stays an entry: L({"", "2", ""}) has three cells, which the parser rows depend on.
QStringList L(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromLatin1(t);
    return list;
}
// The pairs become QPair so that the result has exactly the type of the FieldTexts column; QTest
// checks column types when a row is added and again at QFETCH. Field numbers count from 1 along
// rows of 12, so {13, "4"} expects "4" in b1.
FieldTexts F(std::initializer_list<std::pair<int, QString>> texts)
{
    FieldTexts list;
    for (const auto& [k, t] : texts)
        list << qMakePair(k, t);
    return list;
}
// Gives a QString that can be joined with + to locale-dependent parts such as sep(), as several
// table rows need.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

constexpr double Marker = 99;   // every field holds this before a paste, so an untouched one shows

// Asks the default locale at each call, so the answer follows a QLocale::setDefault made in
// between. Called from a _data method, it gives the locale in force while the table is built.
QString sep()
{
    return QLocale().decimalPoint();
}
// The separator the user's locale does not use.
QString otherSep()
{
    // Any locale whose mark is not a comma gets a comma here; a decimal-comma locale such as de_DE
    // gets a point.
    return sep() == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
}

// A block of `rows` lines of `columns` cells, cell(row, column) each, as a spreadsheet copies it.
template <class Cell> QString block(int rows, int columns, Cell cell)
{
    // Rows and columns reach the callback counted from 0. The last line ends in CR LF too, so
    // block(11, 12, ...) has 11 line ends, and a parser that took the final one as a further row
    // would show up in the counts.
    QString text;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << cell(r, c);
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

}  // namespace

// One window serves the whole run: it is built in initTestCase, brought back to a known bed and
// focus by init before each test and data row, and released in cleanupTestCase. The clipboard, the
// volumes and the undo history carry over between tests, so a test that depends on them sets them
// itself, mostly through markAll and paste.
class TestVolumeBlock : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that the window can be made and destroyed at chosen moments of the run,
    // and not with the test object.
    std::unique_ptr<MainWindowHarness> h;
    QAction* action(const char* name) const { return control<QAction>(h->w, name); }
    VolumeBlock* volumeBlock() const { return control<VolumeBlock>(h->w, "volumeBlock"); }
    QString status() const { return control<QLabel>(h->w, "StatusBar1")->text(); }
    // Every field holds the marker and the history starts here.
    void markAll()
    {
        // Core numbers the fields from 1 to TrayFieldCount, while trayField counts from 0; text(k)
        // below makes the same shift.
        for (int k = 1; k <= core::TrayFieldCount; ++k)
            h->setVolume(k, Marker);
        // Must come after the loop: QUndoStack::clear drops the steps without undoing them, so the
        // markers stay and cannot be undone. Tests that expect Undo to be disabled after going
        // back to the markers depend on this order.
        h->w->document()->undoStack()->clear();
    }
    QString text(int k) const { return trayField(h->w, k - 1)->text(); }
    // Entry k - 1 belongs to field k. The fields hidden by a small bed are included, so comparing
    // two of these lists also catches a write outside the bed.
    QStringList allTexts() const
    {
        QStringList texts;
        for (int k = 1; k <= core::TrayFieldCount; ++k)
            texts << text(k);
        return texts;
    }
    // Goes through the menu's action, so where the text lands depends on the focus: at the focused
    // tray field, or at a1 when no tray field has it. Callers set the focus first.
    void paste(const QString& clip)
    {
        QGuiApplication::clipboard()->setText(clip);
        action("PasteVolumes1")->trigger();
    }
    // The button lies outside the grid. Moving the focus there ends the typing step of the field
    // being left, lets that field settle its text, and makes the next paste start at a1.
    void unfocusGrid() { control<QPushButton>(h->w, "ApplyBtn")->setFocus(Qt::OtherFocusReason); }

private slots:
    void initTestCase()
    {
        h = std::make_unique<MainWindowHarness>();
        // Focus can only be given and tested in an active window. If this fails, QTest runs none
        // of the test functions, which is right because nearly all of them use the window.
        QVERIFY(h->showActive());
    }
    void init()
    {
        // largerBlockAtA1 and copyVolumes leave a smaller bed behind. With 12 by 12 the whole grid
        // is the bed again, so in the other tests a cell is left out only at the grid's edge.
        h->setCounts(12, 12);
        unfocusGrid();
        // The dialog records are shared too. An answer left over from one row would be taken by
        // the next question, and an old warning would break the exact comparison in
        // refusedCellWritesNothing.
        h->dialogs.warnings.clear();
        h->dialogs.choiceAnswers.clear();
        h->dialogs.asked.clear();
    }
    // Destroys the window while the application object still exists, as Qt requires of widgets.
    void cleanupTestCase() { h.reset(); }

    void parseBlock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        using R = QList<QStringList>;
        // The line end after the last row closes that row and does not open an empty one: two
        // rows, not three.
        QTest::newRow("spreadsheet, trailing line end") << QStringLiteral("1\t2\n3\t4\n") << R{L({"1", "2"}), L({"3", "4"})};
        QTest::newRow("CR LF") << QStringLiteral("1\t2\r\n3\t4\r\n") << R{L({"1", "2"}), L({"3", "4"})};
        // A lone CR separates rows just as LF and CR LF do.
        QTest::newRow("CR alone") << QStringLiteral("1\r2") << R{L({"1"}), L({"2"})};
        QTest::newRow("one per line, none at the end") << QStringLiteral("5\n6\n7") << R{L({"5"}), L({"6"}), L({"7"})};
        // The blank line becomes a row with one empty cell. If it were dropped, the 3 would move
        // up a row and land in the wrong tray.
        QTest::newRow("blank line keeps its row") << QStringLiteral("1\n\n3\n") << R{L({"1"}), L({""}), L({"3"})};
        // Two tabs make three cells whatever they hold, so the 2 stays in the second column.
        QTest::newRow("empty cells kept in place") << QStringLiteral("\t2\t\n") << R{L({"", "2", ""})};
        QTest::newRow("blanks around a cell") << QStringLiteral(" 12 \t 3\n") << R{L({"12", "3"})};
        // Still a block by its line end, yet it has no rows at all, so the code that uses the
        // result has to cope with an empty list.
        QTest::newRow("only a line end") << QStringLiteral("\n") << R{};
    }
    void parseBlock()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        // isBlock chooses between a paste over the grid and the single field's own paste. Each
        // text here has a tab or a line end; plain "42" in pasteOneValue has neither and goes the
        // other way.
        QVERIFY(volumeblock::isBlock(text));
        QCOMPARE(volumeblock::parseBlock(text), rows);
    }

    // A cell is read as a file's volume is: decimals rounded half away from zero, either mark
    // before them, the user's thousands separator before three digits a whole number.
    void readCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<double>("volume");  // -1: no volume
        QTest::addColumn<QString>("refusal");
        const QString group = QLocale().groupSeparator();
        // An empty cell is a volume of 0 and no refusal, which is why gaps in a pasted block write
        // 0.
        QTest::newRow("empty") << QString() << 0.0 << QString();
        QTest::newRow("whole") << S("250") << 250.0 << QString();
        QTest::newRow("point, half up") << S("101.5") << 102.0 << QString();
        QTest::newRow("comma") << S("95,0") << 95.0 << QString();
        QTest::newRow("a file's 12.5") << S("12.5") << 13.0 << QString();
        QTest::newRow("below a half") << S("2,49") << 2.0 << QString();
        QTest::newRow("no digit before the mark") << S(".6") << 1.0 << QString();
        // Where the thousands separator is a comma, "1,250" could also be read as 1.25 and rounded
        // to 1. Three digits after the separator make it 1250, which is refused as too large and
        // not silently pasted as 1.
        QTest::newRow("thousands") << S("1") + group + S("250") << -1.0
                                   << S("\"1") + group + S("250\" is more than 999 ml");
        // The limit applies after rounding: 999.5 becomes 1000, which is over 999, although the
        // number as written has three digits before its mark.
        QTest::newRow("rounds past three digits") << S("999.5") << -1.0 << S("\"999.5\" is more than 999 ml");
        QTest::newRow("four digits") << S("1234") << -1.0 << S("\"1234\" is more than 999 ml");
        // This row and those after it get the second kind of refusal: the text is no number the
        // grid accepts, as opposed to a number that is too large.
        QTest::newRow("text") << S("n/a") << -1.0 << S("\"n/a\" is not a volume");
        QTest::newRow("minus") << S("-5") << -1.0 << S("\"-5\" is not a volume");
        QTest::newRow("two marks") << S("1.2.3") << -1.0 << S("\"1.2.3\" is not a volume");
        QTest::newRow("a mark alone") << S(",") << -1.0 << S("\",\" is not a volume");
        QTest::newRow("unit") << S("12 ml") << -1.0 << S("\"12 ml\" is not a volume");
    }
    void readCell()
    {
        QFETCH(QString, cell);
        QFETCH(double, volume);
        QFETCH(QString, refusal);
        const volumeblock::CellVolume read = volumeblock::readCell(cell);
        // The -1 of the table stands for an empty optional, so a volume of 0 still counts as one
        // that was read.
        QCOMPARE(read.volume.has_value(), volume >= 0);
        // Guards the refusal rows, where there is nothing to dereference. The refusal is compared
        // in both cases, so an accepted cell must leave it empty.
        if (read.volume)
            QCOMPARE(*read.volume, volume);
        QCOMPARE(read.refusal, refusal);
    }

    void summary_data()
    {
        QTest::addColumn<int>("pasted");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<bool>("bedSet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all") << 6 << 0 << QStringList() << false << QStringLiteral("Pasted 6 volumes");
        QTest::newRow("one") << 1 << 0 << QStringList() << false << QStringLiteral("Pasted 1 volume");
        // The singular "1 cell" here and "2 cells" in the next row check that the count and the
        // noun agree, as "1 volume" does above.
        QTest::newRow("left out") << 30 << 1 << QStringList() << false
                                  << QStringLiteral("Pasted 30 volumes; 1 cell left out (outside the bed)");
        QTest::newRow("bed set") << 144 << 2 << QStringList() << true
                                 << QStringLiteral(
                                        "Pasted 144 volumes; the bed set to 12 trays across by 11 along; "
                                        "2 cells left out (outside the bed)");
        QTest::newRow("one refused") << 0 << 0 << QStringList {S("c4: \"n/a\" is not a volume")} << false
                                     << QStringLiteral("Nothing pasted: c4: \"n/a\" is not a volume");
        // With one refused cell the reason is given in full; from two on only the count and the
        // names appear. Those names can come only from the refused texts, so each text has to
        // carry its tray name, here before the colon.
        QTest::newRow("refused") << 0 << 0
                                 << QStringList {S("c4: \"n/a\" is not a volume"),
                                                 S("l12: \"-1\" is not a volume")}
                                 << false
                                 << QStringLiteral("Nothing pasted: 2 cells are not volumes (c4, l12)");
    }
    void summary()
    {
        QFETCH(int, pasted);
        QFETCH(int, leftOut);
        QFETCH(QStringList, refused);
        QFETCH(bool, bedSet);
        QFETCH(QString, expected);
        volumeblock::PasteOutcome outcome;
        outcome.pasted = pasted;
        outcome.leftOut = leftOut;
        outcome.refused = refused;
        // countsSet stays empty unless the paste changed the bed. The point holds the trays across
        // in x and along in y, matching "12 trays across by 11 along" in the table.
        if (bedSet)
            outcome.countsSet = QPoint(12, 11);
        QCOMPARE(volumeblock::pasteSummary(outcome), expected);
    }

    void editMenuBetweenFileAndHelp()
    {
        QStringList titles;
        for (QAction* a : h->w->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, L({"&File", "&Edit", "&Help"}));
        QStringList items;
        // Separators have no text of their own and are skipped, so the list checks the order of
        // the commands and not their grouping.
        for (QAction* a : control<QMenu>(h->w, "Edit1")->actions())
            if (!a->isSeparator())
                items << a->text();
        // Plain "&Undo" and "&Redo" appear only while the history is empty; after a step the text
        // names it, as in "&Undo Paste". This test does not clear the history, so it needs to run
        // before the tests that leave steps behind.
        QCOMPARE(items, L({"&Undo", "&Redo", "&Copy Volumes", "&Paste Volumes", "Enter Moves &Along the Rows",
                           "Enter Moves &Down the Columns", "Pre&ferences.."}));
        QCOMPARE(action("Undo1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(action("Redo1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    }

    // A block replaces the cells it covers, each read before any is written; what falls outside
    // the grid or the bed is counted.
    void pasteBlock_data()
    {
        // The number of the field that gets the block's top left cell: row x 12 + column + 1 with
        // both counted from 0, so f6 is 5 x 12 + 5 + 1 = 66.
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<FieldTexts>("expected");
        QTest::addColumn<QString>("status");
        // The marker as a field shows it. A field expected to hold it is one the paste must not
        // touch.
        const QString m = QStringLiteral("99");
        QTest::newRow("3 x 2 at a1") << 1 << QStringLiteral("1\t2\t3\n4\t5\t6\n")
                                     << F({{1, S("1")}, {2, S("2")}, {3, S("3")}, {4, m}, {13, S("4")}, {14, S("5")}, {15, S("6")}, {16, m}, {25, m}})
                                     << QStringLiteral("Pasted 6 volumes");
        // Field 143 is l11, in the last row with one column to its right. Of the 2 x 3 cells only
        // 1 and 2 fit; the 3 and the whole second row fall outside, 6 - 2 = 4.
        QTest::newRow("past the grid's corner from l11")
            << 143 << QStringLiteral("1\t2\t3\r\n4\t5\t6\r\n")
            << F({{142, m}, {143, S("1")}, {144, S("2")}, {131, m}, {132, m}})
            << QStringLiteral("Pasted 2 volumes; 4 cells left out (outside the bed)");
        // The 9 would be the 13th column. Field 25 is checked because a paste that simply counted
        // on through the field numbers would spill into later rows.
        QTest::newRow("past the right edge from b11")
            << 23 << QStringLiteral("7\t8\t9\n") << F({{23, S("7")}, {24, S("8")}, {25, m}})
            << QStringLiteral("Pasted 2 volumes; 1 cell left out (outside the bed)");
        // The second row uses both decimal marks: "7" with the user's own mark and nothing after
        // it gives 7, and "12" and "5" around the other mark give 13. The third row is three empty
        // cells, which write 0 and count as volumes, hence 9.
        QTest::newRow("empty cells as 0, decimals rounded")
            << 1 << S("1\t\t3\n7") + sep() + S("\t12") + otherSep() + S("5\t4\n\t\t\n")
            << F({{1, S("1")},
                  {2, S("0")},
                  {3, S("3")},
                  {13, S("7")},
                  {14, S("13")},
                  {15, S("4")},
                  {25, S("0")},
                  {26, S("0")},
                  {27, S("0")},
                  {4, m},
                  {28, m}})
            << QStringLiteral("Pasted 9 volumes");
        // Rows are filled to the width of the longest, so the lone 4 brings two zeros with it and
        // the count is 2 x 3 = 6.
        QTest::newRow("a short row is filled out")
            << 1 << QStringLiteral("1\t2\t3\n4\n") << F({{13, S("4")}, {14, S("0")}, {15, S("0")}, {16, m}})
            << QStringLiteral("Pasted 6 volumes");
        // The line end makes a block of this single value, as when one cell is copied in a
        // spreadsheet, so it is reported in the status strip, unlike the plain values of
        // pasteOneValue.
        QTest::newRow("one cell with a line end, from f6")
            << 66 << QStringLiteral("250\n") << F({{66, S("250")}, {67, m}, {78, m}})
            << QStringLiteral("Pasted 1 volume");
        QTest::newRow("one value per line from a3")
            << 3 << QStringLiteral("10\n20\n30") << F({{3, S("10")}, {15, S("20")}, {27, S("30")}, {4, m}})
            << QStringLiteral("Pasted 3 volumes");
    }
    void pasteBlock()
    {
        QFETCH(int, first);
        QFETCH(QString, clip);
        QFETCH(FieldTexts, expected);
        QFETCH(QString, status);
        // The fetched local hides the method status(), so the expected text gets a name of its own
        // and the strip is read through this->status().
        const QString expectedStatus = status;
        markAll();
        const QStringList before = allTexts();
        h->markResults();
        // The command from the field that has the focus (Ctrl+V and the field's menu go the same way).
        trayField(h->w, first - 1)->setFocus(Qt::OtherFocusReason);
        // Focus may arrive only after events are processed, so this polls. Pasting earlier could
        // start at a1 and not at the chosen field.
        QTRY_VERIFY(trayField(h->w, first - 1)->hasFocus());
        paste(clip);
        for (const auto& [k, want] : expected)
            QCOMPARE(text(k), want);
        QCOMPARE(this->status(), expectedStatus);
        // No question is asked even when cells are left out, because the bed already fills the
        // grid and cannot grow.
        QVERIFY(h->dialogs.asked.isEmpty());
        QVERIFY(!h->recalculated());   // typed volumes wait for Calculate All
        QCOMPARE(action("Undo1")->text(), QStringLiteral("&Undo Paste"));
        action("Undo1")->trigger();
        QCOMPARE(allTexts(), before);
        // One Undo took back the whole block and emptied the history, so a paste is a single step
        // however many fields it wrote.
        QVERIFY(!action("Undo1")->isEnabled());
        QCOMPARE(this->status(), QStringLiteral("Paste undone"));
    }

    // One cell without a volume and nothing is written; the message names every such cell.
    void refusedCellWritesNothing_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("warning");
        // Only the last of twelve cells is bad. The eleven good ones before it must not be written
        // either, which holds only if reading finishes before writing starts.
        QTest::newRow("one")
            << QStringLiteral("1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\tn/a\n")
            << QStringLiteral("Nothing pasted: c4: \"n/a\" is not a volume")
            << QStringLiteral(
                   "Nothing was pasted: these cells hold no volume.\n\nc4: \"n/a\" is not a volume");
        QTest::newRow("three")
            << QStringLiteral("-1\t2\n3\t1234\n5\ty\n")  // "x" marks a tray missing; "y" is no volume
            << QStringLiteral("Nothing pasted: 3 cells are not volumes (a1, b2, c2)")
            << QStringLiteral(
                   "Nothing was pasted: these cells hold no volume.\n\na1: \"-1\" is not a volume\n"
                   "b2: \"1234\" is more than 999 ml\nc2: \"y\" is not a volume");
    }
    void refusedCellWritesNothing()
    {
        QFETCH(QString, clip);
        QFETCH(QString, status);
        QFETCH(QString, warning);
        markAll();
        const QStringList before = allTexts();
        paste(clip);
        // Hidden by nothing in the message: the fields are compared as well, and the disabled Undo
        // below shows that no empty step was left in the history.
        QCOMPARE(allTexts(), before);
        QCOMPARE(this->status(), status);
        QCOMPARE(h->dialogs.warnings, QStringList {warning});
        QVERIFY(!action("Undo1")->isEnabled());
    }

    // A whole test pasted at a1 into a smaller bed: the bed may grow to the block's size, or only
    // what fits is written; the hidden trays are never written unseen.
    void largerBlockAtA1_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("first");
        QTest::addColumn<QPoint>("counts");
        QTest::addColumn<int>("written");  // fields written, from the top left
        QTest::addColumn<QString>("status");
        // 12 x 11 = 132, so the whole block fits once the bed has grown and nothing is left out.
        QTest::newRow("set bed size")
            << S("Set Bed Size") << 1 << QPoint(12, 11) << 132
            << QStringLiteral("Pasted 132 volumes; the bed set to 12 trays across by 11 along");
        // The bed keeps 6 x 5 = 30 trays, so 132 - 30 = 102 cells are left out.
        QTest::newRow("paste into bed")
            << S("Paste Into Bed") << 1 << QPoint(6, 5) << 30
            << QStringLiteral("Pasted 30 volumes; 102 cells left out (outside the bed)");
        QTest::newRow("cancel") << S("Cancel") << 1 << QPoint(6, 5) << 0 << QStringLiteral("Nothing pasted");
        // The empty answer means that no question is expected. From a2 only columns 2 to 6 are
        // free in each of the five rows: 5 x 5 = 25 written, 132 - 25 = 107 left out.
        QTest::newRow("not at a1: no question")
            << QString() << 2 << QPoint(6, 5) << 25
            << QStringLiteral("Pasted 25 volumes; 107 cells left out (outside the bed)");
    }
    void largerBlockAtA1()
    {
        QFETCH(QString, answer);
        QFETCH(int, first);
        QFETCH(QPoint, counts);
        QFETCH(int, written);
        QFETCH(QString, status);
        h->setCounts(6, 5);
        markAll();
        const QStringList before = allTexts();
        // The answer has to be queued before the paste, because the question is asked and answered
        // while the command runs.
        if (!answer.isEmpty())
            h->dialogs.choiceAnswers.push_back(answer);
        trayField(h->w, first - 1)->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(trayField(h->w, first - 1)->hasFocus());
        // The values run from 101 to 232, all different and none equal to the marker 99, so each
        // field written shows as a change in the count below.
        paste(block(11, 12, [](int r, int c) { return QString::number(101 + r * 12 + c); }));
        QCOMPARE(h->dialogs.choiceButtons.isEmpty() ? QStringList() : h->dialogs.choiceButtons.constLast(),
                 answer.isEmpty() ? QStringList() : L({"Set Bed Size", "Paste Into Bed", "Cancel"}));
        // init does not clear this record. Left in place, it would make the row without a question
        // see the buttons of an earlier row.
        h->dialogs.choiceButtons.clear();
        if (!answer.isEmpty())
            QCOMPARE(
                h->dialogs.asked,
                QStringList {QStringLiteral(
                    "choice: The pasted block is 12 trays across by 11 along; the bed has 6 across by 5 "
                    "along.\n\n"
                    "Set the bed to 12 trays across by 11 along, or paste only what fits into the bed?")});
        QCOMPARE(QPoint(h->w->currentTest().traysAcross, h->w->currentTest().traysAlong), counts);
        // Finds the written fields by comparing with the texts from before the paste, then checks
        // that each lies within the expected counts. This catches a hidden tray being overwritten,
        // which the status text alone would not show.
        int changed = 0;
        for (int k = 1; k <= core::TrayFieldCount; ++k) {
            const int row = (k - 1) / 12;
            const int column = (k - 1) % 12;
            const bool inBed = row < counts.y() && column < counts.x();
            if (text(k) != before[k - 1]) {
                ++changed;
                QVERIFY2(inBed, qPrintable(volumeblock::trayName(row, column)));
            }
        }
        QCOMPARE(changed, written);
        QCOMPARE(this->status(), status);
        // Undo takes back the bed's size with the volumes.
        if (written > 0) {
            action("Undo1")->trigger();
            QCOMPARE(allTexts(), before);
            // The size and the volumes form one step: a single Undo restores both, and a single
            // Redo brings both back.
            QCOMPARE(QPoint(h->w->currentTest().traysAcross, h->w->currentTest().traysAlong), QPoint(6, 5));
            action("Redo1")->trigger();
            QCOMPARE(QPoint(h->w->currentTest().traysAcross, h->w->currentTest().traysAlong), counts);
            // A block that started at a2 leaves a1 with its marker; the others put their first
            // value, 101, there.
            QCOMPARE(text(1), answer.isEmpty() ? S("99") : S("101"));
        }
    }

    void pasteWithoutFocusStartsAtA1()
    {
        // The markers make a wrong start visible: field 41, the one that had the focus, must still
        // hold 99 at the end.
        markAll();
        // A field had the focus earlier and lost it: the command starts at a1 all the same.
        trayField(h->w, 40)->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(trayField(h->w, 40)->hasFocus());
        control<QLineEdit>(h->w, "NurseryEdit")->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control<QLineEdit>(h->w, "NurseryEdit")->hasFocus());
        paste(QStringLiteral("5\t6\n"));
        QCOMPARE(text(1), QStringLiteral("5"));
        QCOMPARE(text(2), QStringLiteral("6"));
        QCOMPARE(text(41), QStringLiteral("99"));
    }

    // One value keeps the field's paste: cut to the room left, refused when not a number.
    void pasteOneValue_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << QStringLiteral("42") << QStringLiteral("42");
        // Three digits fit in a field, so "12345" is cut to "123". The same number as a cell of a
        // block would be refused, as "1234" is.
        QTest::newRow("over-long") << QStringLiteral("12345") << QStringLiteral("123");
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("99");
    }
    void pasteOneValue()
    {
        QFETCH(QString, clip);
        QFETCH(QString, expected);
        markAll();
        // A known text in the strip shows whether anything was written there; a paste into one
        // field reports nothing.
        control<QLabel>(h->w, "StatusBar1")->setText(QStringLiteral("before"));
        paste(clip);
        QCOMPARE(text(1), expected);
        QCOMPARE(status(), QStringLiteral("before"));
        // Typed into the field, it goes back as typing does.
        QCOMPARE(action("Undo1")->isEnabled(), expected != QLatin1String("99"));
    }

    // Every change of the volumes is a step: typing (one step per field until it is left), a
    // paste, Clear All; Undo goes back one at a time to exactly what was shown, Redo forward.
    void undoAndRedoEveryChange()
    {
        markAll();
        const QStringList start = allTexts();
        // Index 14 counts from 0: row 14 / 12 = 1 and column 14 % 12 = 2, which is b3.
        TExtendEdit* b3 = trayField(h->w, 14);
        b3->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(b3->hasFocus());
        QTest::keyClicks(b3, QStringLiteral("42"));
        QCOMPARE(b3->text(), QStringLiteral("42"));
        QCOMPARE(action("Undo1")->text(), QStringLiteral("&Undo Typing"));
        const QStringList typed = allTexts();
        // Closes the typing step and sends the paste to a1. The block then fills a1 to b2 with 1,
        // 0, 0 and 2 and leaves the 42 in b3 alone.
        unfocusGrid();
        paste(QStringLiteral("1\t\n\t2\n"));
        const QStringList pasted = allTexts();
        control<QPushButton>(h->w, "ClearAllBtn")->click();
        QCOMPARE(allTexts(), QStringList(core::TrayFieldCount, QStringLiteral("0")));
        QCOMPARE(action("Undo1")->text(), QStringLiteral("&Undo Clear All"));

        action("Undo1")->trigger();
        QCOMPARE(allTexts(), pasted);
        QCOMPARE(action("Redo1")->text(), QStringLiteral("&Redo Clear All"));
        action("Undo1")->trigger();
        QCOMPARE(allTexts(), typed);
        action("Undo1")->trigger();
        QCOMPARE(allTexts(), start);  // both keys of "42" were one step
        QVERIFY(!action("Undo1")->isEnabled());

        // Redo runs in the order the changes were made, typing first and then the paste. Clear All
        // is still waiting to be redone, and the next change has to drop it.
        action("Redo1")->trigger();
        action("Redo1")->trigger();
        QCOMPARE(allTexts(), pasted);
        // A new change drops what was undone.
        trayField(h->w, 0)->setValue(7);
        QVERIFY(!action("Redo1")->isEnabled());
        QCOMPARE(action("Undo1")->text(), QStringLiteral("&Undo Typing"));
    }

    // Leaving a field ends its step; a field only showing its value in another form is no step.
    void typingStepsPerField()
    {
        markAll();
        TExtendEdit* a1 = trayField(h->w, 0);
        TExtendEdit* a2 = trayField(h->w, 1);
        a1->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(a1->hasFocus());
        // The text is "5" with the mark still open. When the field is left it shows "5", and that
        // change of form must not add a step, or the three Undos below would not reach the start.
        QTest::keyClicks(a1, QStringLiteral("5") + sep());
        a2->setFocus(Qt::OtherFocusReason);  // a1 shows "5" now: the same value
        QTRY_VERIFY(a2->hasFocus());
        QCOMPARE(a1->text(), QStringLiteral("5"));
        QTest::keyClicks(a2, QStringLiteral("6"));
        a1->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(a1->hasFocus());
        QTest::keyClicks(a1, QStringLiteral("7"));
        // The steps are 5 in a1, 6 in a2 and 7 in a1. Undo takes back only the 7, because the
        // visit to a2 separated the two entries in a1.
        action("Undo1")->trigger();
        QCOMPARE(a1->text(), QStringLiteral("5"));
        QCOMPARE(a2->text(), QStringLiteral("6"));
        action("Undo1")->trigger();
        QCOMPARE(a2->text(), QStringLiteral("99"));
        action("Undo1")->trigger();
        QCOMPARE(a1->text(), QStringLiteral("99"));
        QVERIFY(!action("Undo1")->isEnabled());
        unfocusGrid();
    }

    // Another test taken into the page starts a new history: going back would mix two tests.
    void newTestForgetsHistory()
    {
        markAll();
        paste(QStringLiteral("1\t2\n"));
        QVERIFY(action("Undo1")->isEnabled());
        // The pasted volumes are unsaved, so New asks first; the queued answer lets it go on.
        h->dialogs.choiceAnswers.push_back(QStringLiteral("Discard"));
        h->w->New1Click();
        QVERIFY(!action("Undo1")->isEnabled());
        QVERIFY(!action("Redo1")->isEnabled());
        QCOMPARE(text(1), QStringLiteral("0"));
    }

    void fieldMenuUndoesTheGrid()
    {
        markAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("3\t4\n"));
        // The caller owns the menu that createFieldMenu returns, so the pointer deletes it. The
        // local action named paste hides the helper method in this test.
        std::unique_ptr<QMenu> menu(trayField(h->w, 4)->createFieldMenu());
        QAction* paste = nullptr;
        QStringList items;
        for (QAction* a : menu->actions()) {
            items << a->text();
            if (a->text() == QLatin1String("Paste Volumes"))
                paste = a;
        }
        QVERIFY(items.contains(QStringLiteral("Copy Volumes")));
        QVERIFY(paste);
        paste->trigger();   // from the field the menu belongs to: a5
        QCOMPARE(text(5), QStringLiteral("3"));
        QCOMPARE(text(6), QStringLiteral("4"));
        // A fresh menu is made because the first was built before the paste, when there was no
        // step to name in its Undo entry.
        std::unique_ptr<QMenu> again(trayField(h->w, 4)->createFieldMenu());
        // Qt gives the Undo entry of a line edit's standard menu this object name. In a tray field
        // it has to undo the grid's last step, so both a5 and a6 go back to 99.
        auto* undo = again->findChild<QAction*>(QStringLiteral("edit-undo"));
        QVERIFY(undo);
        QCOMPARE(undo->text(), QStringLiteral("&Undo Paste"));
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(text(5), QStringLiteral("99"));
        QCOMPARE(text(6), QStringLiteral("99"));
    }

    // The grid is not changed while the Comparison page hides it.
    void pasteAndUndoOffOnTheComparisonPage()
    {
        markAll();
        paste(QStringLiteral("1\t2\n"));
        QVERIFY(action("Undo1")->isEnabled());
        auto* pages = control<QTabWidget>(h->w, "PageControl1");
        pages->setCurrentWidget(control<QWidget>(h->w, "BackTabSheet"));
        QMenu* edit = control<QMenu>(h->w, "Edit1");
        // Opening a real menu would block or need a popup, so the signal is sent by hand; the
        // checks that follow read the enabled states as they are while the menu is shown.
        // aboutToHide is sent afterwards to complete the pair.
        emit edit->aboutToShow();
        QVERIFY(!action("PasteVolumes1")->isEnabled());
        QVERIFY(!action("Undo1")->isEnabled());
        QVERIFY(action("CopyVolumes1")->isEnabled());
        emit edit->aboutToHide();
        QGuiApplication::clipboard()->setText(QStringLiteral("5\t6\n"));
        // The commands themselves refuse too, not only their menu items.
        volumeBlock()->PasteVolumesClick();
        volumeBlock()->UndoClick();
        // One value rules out both commands: the paste would have put 5 here, and the undo 99.
        QCOMPARE(text(1), QStringLiteral("1"));
        pages->setCurrentWidget(control<QWidget>(h->w, "FrontTabSheet"));
        emit edit->aboutToShow();
        QVERIFY(action("PasteVolumes1")->isEnabled());
        QVERIFY(action("Undo1")->isEnabled());
        emit edit->aboutToHide();
        // The step made before the page was changed is still in the history and can be undone once
        // the grid is shown again.
        action("Undo1")->trigger();
        QCOMPARE(text(1), QStringLiteral("99"));
    }

    // A volume typed with decimals ends as the whole number the same text gives pasted, as a cell
    // of a block or alone, whichever mark it has and whatever the user's separator.
    void typedDecimalEndsAsPasted_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("volume");
        // Every text is tried under each locale, nine texts for three locales, so both marks are
        // tested as the user's own and as the foreign one. The locale in the tag keeps the row
        // names apart.
        for (const char* locale : {"C", "en_US", "de_DE"}) {
            const QByteArray tag = QByteArray(locale) + ' ';
            const QString name = QString::fromLatin1(locale);
            QTest::newRow(tag + "2.5") << name << S("2.5") << 3.0;
            QTest::newRow(tag + "2,5") << name << S("2,5") << 3.0;
            QTest::newRow(tag + "0.5") << name << S("0.5") << 1.0;
            QTest::newRow(tag + "0,5") << name << S("0,5") << 1.0;
            QTest::newRow(tag + "12.49") << name << S("12.49") << 12.0;
            QTest::newRow(tag + "12,49") << name << S("12,49") << 12.0;
            QTest::newRow(tag + "101.5") << name << S("101.5") << 102.0;
            QTest::newRow(tag + ",6") << name << S(",6") << 1.0;
            QTest::newRow(tag + "7.") << name << S("7.") << 7.0;
        }
    }
    void typedDecimalEndsAsPasted()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, volume);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // A failed QCOMPARE returns from the method at once. The guard restores the locale on that
        // path too, so later tests do not run under a foreign separator.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        markAll();
        TExtendEdit* a1 = trayField(h->w, 0);

        a1->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(a1->hasFocus());
        QTest::keyClicks(a1, typed);
        // Rounding takes place when the field is left, so the value is read only after the focus
        // has really gone.
        unfocusGrid();
        QTRY_VERIFY(!a1->hasFocus());
        QCOMPARE(a1->value(), volume);
        QCOMPARE(a1->text(), QString::number(volume));
        // One step, undone and redone to what was shown, not to what was being typed.
        action("Undo1")->trigger();
        QCOMPARE(a1->text(), S("99"));
        action("Redo1")->trigger();
        QCOMPARE(a1->text(), QString::number(volume));

        // The cell reader runs under the same locale, so the typed and the pasted result can be
        // compared for the same text.
        const volumeblock::CellVolume cell = volumeblock::readCell(typed);
        QVERIFY(cell.volume);
        QCOMPARE(*cell.volume, volume);

        markAll();
        paste(typed + S("\t\n"));  // a block: read as a cell
        QCOMPARE(a1->value(), volume);

        // Without new markers the value left by the block paste would pass for the result of the
        // next one.
        markAll();
        a1->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(a1->hasFocus());
        paste(typed);  // one value: into the field, as typing goes
        unfocusGrid();
        QTRY_VERIFY(!a1->hasFocus());
        QCOMPARE(a1->value(), volume);
    }

    // A key the volume field refuses for its length says why in the status strip.
    void refusedDigitSaysWhy_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("fourth digit") << S("2500") << S("250");
        // "999" and a mark are accepted, since the value still fits, and a typed point shows as
        // the user's own mark. The 5 would make it round to 1000, so that key is refused.
        QTest::newRow("a decimal rounding to four digits") << S("999.5") << S("999") + sep();
    }
    void refusedDigitSaysWhy()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        TExtendEdit* b2 = trayField(h->w, 13);
        b2->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(b2->hasFocus());
        control<QLabel>(h->w, "StatusBar1")->setText(S("before"));
        // Types everything but the last key, so that the message can be tied to the one key that
        // is refused.
        QTest::keyClicks(b2, keys.chopped(1));
        QCOMPARE(status(), S("before"));  // nothing refused yet
        QTest::keyClicks(b2, keys.right(1));
        QCOMPARE(b2->text(), text);
        QCOMPARE(status(), S("A tray holds at most 999 ml"));
        unfocusGrid();
    }

    // The active block only, tab-separated, one line per row, as the fields show the values.
    void copyVolumes()
    {
        // A bed smaller than the grid shows that the copy stops at column 7 and row e.
        h->setCounts(7, 5);
        // Each field holds its own number, so the copied text tells which fields it came from: the
        // second row starts at 13 and not at 8, because the grid keeps 12 fields to a row whatever
        // the bed.
        for (int k = 1; k <= core::TrayFieldCount; ++k)
            h->setVolume(k, k);
        h->setVolume(2, 12.5);  // from a file: shown whole
        action("CopyVolumes1")->trigger();
        const QString expected = QStringLiteral("1\t13\t3\t4\t5\t6\t7\n"
                                                "13\t14\t15\t16\t17\t18\t19\n"
                                                "25\t26\t27\t28\t29\t30\t31\n"
                                                "37\t38\t39\t40\t41\t42\t43\n"
                                                "49\t50\t51\t52\t53\t54\t55\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // Beside the text, a table a spreadsheet pastes cell by cell.
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        // The markup is counted as well as sampled: 5 rows of 7 cells make 35.
        QCOMPARE(html.count(QStringLiteral("<tr>")), 5);
        QCOMPARE(html.count(QStringLiteral("<td>")), 35);
        QVERIFY2(html.contains(QStringLiteral("<tr><td>1</td><td>13</td><td>3</td>")), qPrintable(html));
        QCOMPARE(status(), QStringLiteral("Copied the volumes of rows a to e, columns 1 to 7"));

        // Pasted back, the block lands as it was.
        markAll();
        // The bed is still 7 by 5 and no tray field has the focus, so the block starts at a1 and
        // fits exactly, with no question and nothing left out.
        action("PasteVolumes1")->trigger();
        QCOMPARE(status(), QStringLiteral("Pasted 35 volumes"));
        QCOMPARE(volumeBlock()->activeBlockText(), expected);
    }
};

// Creates the QApplication that the widgets and the clipboard need, then runs the private slots in
// the order they are declared.
QTEST_MAIN(TestVolumeBlock)
#include "tst_volumeblock.moc"
