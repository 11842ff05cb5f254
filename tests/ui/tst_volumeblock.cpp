// A block of volumes copied from a spreadsheet and pasted into the grid, copied back out, and
// taken back with Undo Paste; run also under a real decimal-comma locale.
#include "MainWindowHarness.h"

#include "VolumeBlock.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

using FieldTexts = QList<QPair<int, QString>>;   // field number, expected text

namespace {

QStringList L(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromLatin1(t);
    return list;
}
FieldTexts F(std::initializer_list<std::pair<int, QString>> texts)
{
    FieldTexts list;
    for (const auto& [k, t] : texts)
        list << qMakePair(k, t);
    return list;
}
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

constexpr double Marker = 99;   // every field holds this before a paste, so an untouched one shows

QString sep()
{
    return QLocale().decimalPoint();
}
// The separator the user's locale does not use.
QString otherSep()
{
    return sep() == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
}

}  // namespace

class TestVolumeBlock : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowHarness> h;
    QAction* action(const char* name) const { return h->w->findChild<QAction*>(QLatin1String(name)); }
    void markAll()
    {
        for (int k = 1; k <= core::TrayFieldCount; ++k)
            h->setVolume(k, Marker);
    }
    QString text(int k) const { return trayField(h->w, k - 1)->text(); }

private slots:
    void initTestCase()
    {
        h = std::make_unique<MainWindowHarness>();
        QVERIFY(h->showActive());
    }
    void cleanupTestCase() { h.reset(); }

    void parseBlock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        using R = QList<QStringList>;
        QTest::newRow("spreadsheet, trailing line end") << QStringLiteral("1\t2\n3\t4\n") << R{L({"1", "2"}), L({"3", "4"})};
        QTest::newRow("CR LF") << QStringLiteral("1\t2\r\n3\t4\r\n") << R{L({"1", "2"}), L({"3", "4"})};
        QTest::newRow("CR alone") << QStringLiteral("1\r2") << R{L({"1"}), L({"2"})};
        QTest::newRow("one per line, none at the end") << QStringLiteral("5\n6\n7") << R{L({"5"}), L({"6"}), L({"7"})};
        QTest::newRow("blank line keeps its row") << QStringLiteral("1\n\n3\n") << R{L({"1"}), L({""}), L({"3"})};
        QTest::newRow("empty cells kept in place") << QStringLiteral("\t2\t\n") << R{L({"", "2", ""})};
        QTest::newRow("blanks around a cell") << QStringLiteral(" 12 \t 3\n") << R{L({"12", "3"})};
        QTest::newRow("only a line end") << QStringLiteral("\n") << R{};
    }
    void parseBlock()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QVERIFY(volumeblock::isBlock(text));
        QCOMPARE(volumeblock::parseBlock(text), rows);
    }

    void summary_data()
    {
        QTest::addColumn<int>("pasted");
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all") << 6 << 0 << 0 << QStringLiteral("Pasted 6 volumes");
        QTest::newRow("one") << 1 << 0 << 0 << QStringLiteral("Pasted 1 volume");
        QTest::newRow("both") << 6 << 1 << 2 << QStringLiteral("Pasted 6 volumes; 1 cell refused, 2 left out (outside the grid)");
        QTest::newRow("refused") << 0 << 3 << 0 << QStringLiteral("Pasted 0 volumes; 3 cells refused");
        QTest::newRow("left out") << 2 << 0 << 1 << QStringLiteral("Pasted 2 volumes; 1 cell left out (outside the grid)");
    }
    void summary()
    {
        QFETCH(int, pasted);
        QFETCH(int, refused);
        QFETCH(int, leftOut);
        QFETCH(QString, expected);
        QCOMPARE(volumeblock::pasteSummary({pasted, refused, leftOut}), expected);
    }

    void editMenuBetweenFileAndHelp()
    {
        QStringList titles;
        for (QAction* a : h->w->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, L({"File", "Edit", "Help"}));
        QStringList items;
        for (QAction* a : control<QMenu>(h->w, "Edit1")->actions())
            if (!a->isSeparator())
                items << a->text();
        QCOMPARE(items, L({"Copy Volumes", "Paste Volumes", "Undo Paste"}));
    }

    // Each cell goes through the field's own rules; what it refuses and what falls outside the
    // grid is counted, an empty cell leaves its field alone.
    void pasteBlock_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<FieldTexts>("expected");
        QTest::addColumn<QString>("status");
        const QString m = QStringLiteral("99");
        QTest::newRow("3 x 2 at a1") << 1 << QStringLiteral("1\t2\t3\n4\t5\t6\n")
                                     << F({{1, S("1")}, {2, S("2")}, {3, S("3")}, {4, m}, {13, S("4")}, {14, S("5")}, {15, S("6")}, {16, m}, {25, m}})
                                     << QStringLiteral("Pasted 6 volumes");
        QTest::newRow("past the grid's corner from l11")
            << 143 << QStringLiteral("1\t2\t3\r\n4\t5\t6\r\n")
            << F({{142, m}, {143, S("1")}, {144, S("2")}, {131, m}, {132, m}})
            << QStringLiteral("Pasted 2 volumes; 4 cells left out (outside the grid)");
        QTest::newRow("past the right edge from b11")
            << 23 << QStringLiteral("7\t8\t9\n")
            << F({{23, S("7")}, {24, S("8")}, {25, m}})
            << QStringLiteral("Pasted 2 volumes; 1 cell left out (outside the grid)");
        QTest::newRow("empty, text, decimal, too long, minus")
            << 1
            << QStringLiteral("1\t\tabc\n7%1\t12%15\t4\n12%25\t1234\t-5\n").arg(sep(), otherSep())
            << F({{1, S("1")}, {2, m}, {3, m}, {13, S("7")}, {14, m}, {15, S("4")}, {25, m}, {26, m}, {27, m}})
            << QStringLiteral("Pasted 3 volumes; 5 cells refused");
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
        markAll();
        h->markResults();
        QGuiApplication::clipboard()->setText(clip);
        // The field's own paste (Shift+Insert and its menu's Paste go the same way) and the window's
        // command from the field that has the focus.
        trayField(h->w, first - 1)->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(trayField(h->w, first - 1)->hasFocus());
        action("PasteVolumes1")->trigger();
        for (const auto& [k, want] : expected)
            QCOMPARE(text(k), want);
        QCOMPARE(control<QLabel>(h->w, "StatusBar1")->text(), status);
        QVERIFY(!h->recalculated());   // typed volumes wait for Calculate All
        QVERIFY(action("UndoPaste1")->isEnabled());
        action("UndoPaste1")->trigger();
        for (int k = 1; k <= core::TrayFieldCount; ++k)
            QCOMPARE(text(k), QStringLiteral("99"));
        QVERIFY(!action("UndoPaste1")->isEnabled());
    }

    void pasteWithoutFocusStartsAtA1()
    {
        markAll();
        control<QPushButton>(h->w, "ApplyBtn")->setFocus(Qt::OtherFocusReason);
        QGuiApplication::clipboard()->setText(QStringLiteral("5\t6\n"));
        action("PasteVolumes1")->trigger();
        QCOMPARE(text(1), QStringLiteral("5"));
        QCOMPARE(text(2), QStringLiteral("6"));
        action("UndoPaste1")->trigger();
    }

    // One value keeps the field's paste: cut to the room left, refused when not a number.
    void pasteOneValue_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << QStringLiteral("42") << QStringLiteral("42");
        QTest::newRow("over-long") << QStringLiteral("12345") << QStringLiteral("123");
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("99");
    }
    void pasteOneValue()
    {
        QFETCH(QString, clip);
        QFETCH(QString, expected);
        markAll();
        control<QLabel>(h->w, "StatusBar1")->setText(QStringLiteral("before"));
        control<QPushButton>(h->w, "ApplyBtn")->setFocus(Qt::OtherFocusReason);
        QGuiApplication::clipboard()->setText(clip);
        action("PasteVolumes1")->trigger();
        QCOMPARE(text(1), expected);
        QCOMPARE(control<QLabel>(h->w, "StatusBar1")->text(), QStringLiteral("before"));
        QVERIFY(!action("UndoPaste1")->isEnabled());
    }

    // Going back after a later change of a volume would lose that change.
    void laterChangeEndsUndo_data()
    {
        QTest::addColumn<int>("change");   // 0 typing in a pasted field, 1 Clear All, 2 reformatting only
        QTest::addColumn<bool>("undoable");
        QTest::newRow("typed into a pasted field") << 0 << false;
        QTest::newRow("Clear All") << 1 << false;
        QTest::newRow("same value in another form") << 2 << true;
    }
    void laterChangeEndsUndo()
    {
        QFETCH(int, change);
        QFETCH(bool, undoable);
        markAll();
        QVERIFY(!action("UndoPaste1")->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n"));
        action("PasteVolumes1")->trigger();
        QVERIFY(action("UndoPaste1")->isEnabled());
        TExtendEdit* a2 = trayField(h->w, 1);
        if (change == 0) {
            a2->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(a2->hasFocus());
            QTest::keyClick(a2, Qt::Key_7);
        } else if (change == 1) {
            control<QPushButton>(h->w, "ClearAllBtn")->click();
        } else {
            a2->setText(QStringLiteral("2") + sep());
        }
        QCOMPARE(action("UndoPaste1")->isEnabled(), undoable);
        QCOMPARE(control<VolumeBlock>(h->w, "volumeBlock")->canUndo(), undoable);
        control<QPushButton>(h->w, "ApplyBtn")->setFocus(Qt::OtherFocusReason);
    }

    void fieldMenuOffersTheCommands()
    {
        markAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("3\t4\n"));
        std::unique_ptr<QMenu> menu(trayField(h->w, 4)->createFieldMenu());
        QStringList items;
        QAction* paste = nullptr;
        QAction* undo = nullptr;
        for (QAction* a : menu->actions()) {
            items << a->text();
            if (a->text() == QLatin1String("Paste Volumes"))
                paste = a;
            if (a->text() == QLatin1String("Undo Paste"))
                undo = a;
        }
        QVERIFY(items.contains(QStringLiteral("Copy Volumes")));
        QVERIFY(paste && undo);
        QVERIFY(!undo->isEnabled());
        paste->trigger();   // from the field the menu belongs to: a5
        QCOMPARE(text(5), QStringLiteral("3"));
        QCOMPARE(text(6), QStringLiteral("4"));
        std::unique_ptr<QMenu> again(trayField(h->w, 4)->createFieldMenu());
        for (QAction* a : again->actions())
            if (a->text() == QLatin1String("Undo Paste")) {
                QVERIFY(a->isEnabled());
                a->trigger();
            }
        QCOMPARE(text(5), QStringLiteral("99"));
    }

    // The grid is not pasted into while the Comparison page hides it.
    void pasteAndUndoOffOnTheComparisonPage()
    {
        markAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n"));
        action("PasteVolumes1")->trigger();
        QVERIFY(action("UndoPaste1")->isEnabled());
        auto* pages = control<QTabWidget>(h->w, "PageControl1");
        pages->setCurrentWidget(control<QWidget>(h->w, "BackTabSheet"));
        QMenu* edit = control<QMenu>(h->w, "Edit1");
        emit edit->aboutToShow();
        QVERIFY(!action("PasteVolumes1")->isEnabled());
        QVERIFY(!action("UndoPaste1")->isEnabled());
        QVERIFY(action("CopyVolumes1")->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("5\t6\n"));
        // The command itself refuses too, not only its menu item.
        control<VolumeBlock>(h->w, "volumeBlock")->PasteVolumesClick();
        QCOMPARE(text(1), QStringLiteral("1"));
        pages->setCurrentWidget(control<QWidget>(h->w, "FrontTabSheet"));
        emit edit->aboutToShow();
        QVERIFY(action("PasteVolumes1")->isEnabled());
        QVERIFY(action("UndoPaste1")->isEnabled());
        action("UndoPaste1")->trigger();
        QCOMPARE(text(1), QStringLiteral("99"));
    }

    // The active block only, tab-separated, one line per row, as the fields show the values.
    void copyVolumes()
    {
        h->setCounts(7, 5);
        for (int k = 1; k <= core::TrayFieldCount; ++k)
            h->setVolume(k, k);
        h->setVolume(2, 12.5);   // from a file: shown whole
        control<QPushButton>(h->w, "ApplyBtn")->setFocus(Qt::OtherFocusReason);
        action("CopyVolumes1")->trigger();
        const QString expected = QStringLiteral("1\t13\t3\t4\t5\t6\t7\n"
                                                "13\t14\t15\t16\t17\t18\t19\n"
                                                "25\t26\t27\t28\t29\t30\t31\n"
                                                "37\t38\t39\t40\t41\t42\t43\n"
                                                "49\t50\t51\t52\t53\t54\t55\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QCOMPARE(control<QLabel>(h->w, "StatusBar1")->text(), QStringLiteral("Copied the volumes of rows a to e, columns 1 to 7"));

        // Pasted back elsewhere, the block lands as it was.
        markAll();
        action("PasteVolumes1")->trigger();
        QCOMPARE(control<QLabel>(h->w, "StatusBar1")->text(), QStringLiteral("Pasted 35 volumes"));
        QCOMPARE(control<VolumeBlock>(h->w, "volumeBlock")->activeBlockText(), expected);
        h->setCounts(12, 12);
    }
};

QTEST_MAIN(TestVolumeBlock)
#include "tst_volumeblock.moc"
