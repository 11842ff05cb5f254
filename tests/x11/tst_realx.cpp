// The program on a real X display with a window manager, driven by real X input (xdotool sends
// XTest events): what the offscreen platform cannot show.
#include "MainWindowHarness.h"
#include "Controls.h"

#include "HelpWin.h"
#include "NormalPage.h"
#include "StaleResults.h"
#include "RecordSink.h"
#include "TestFile.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QAbstractButton>
#include <QTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

bool pressKeys(const QStringList& keys)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
}

bool clickAt(QPoint global, int button = 1)
{
    // Not "mousemove --sync": it waits long when the pointer is there already.
    if (!xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())}))
        return false;
    if (!QTest::qWaitFor([global] { return QCursor::pos() == global; }, 3000))
        return false;
    return xdotool({QStringLiteral("click"), QString::number(button)});
}

bool click(QWidget* widget, int button = 1)
{
    return clickAt(widget->mapToGlobal(widget->rect().center()), button);
}

// A property of a window as the window manager reads it.
QString xprop(const QWidget* window, const char* property)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                            QStringLiteral("-notype"), QString::fromLatin1(property)});
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// _NET_WM_NAME = " Cordale Traywise 1.1"  ->   Cordale Traywise 1.1 (with its blank)
QString shownCaption(const QWidget* window)
{
    const QString line = xprop(window, "_NET_WM_NAME");
    const qsizetype first = line.indexOf(QLatin1Char('"'));
    const qsizetype last = line.lastIndexOf(QLatin1Char('"'));
    return first >= 0 && last > first ? line.mid(first + 1, last - first - 1) : line;
}

bool maximisedForTheWindowManager(const QWidget* window)
{
    const QString state = xprop(window, "_NET_WM_STATE");
    return state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"))
           && state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// Events already sent by xdotool have reached the program once this returns; used before
// checking that something did not happen.
void settle()
{
    QTest::qWait(300);
}

// The sizes at which a window was painted, in order.
class PaintedSizes : public QObject {
public:
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QSize size = static_cast<QWidget*>(watched)->size();
            if (sizes.isEmpty() || sizes.last() != size)
                sizes << size;
        }
        return false;
    }
};

}  // namespace

class TestRealX : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowHarness> h;
    PaintedSizes m_firstShown;
    QTemporaryDir m_dir;

    bool activate(QWidget* window)
    {
        window->show();
        window->raise();
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window, 3000))
            return true;
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window->winId())});
        return QTest::qWaitForWindowActive(window, 3000);
    }
    TExtendEdit* volume(int k) const { return trayField(h->w, k - 1); }
    // Clicks into the field and waits until it has the focus.
    bool enter(QWidget* field)
    {
        // Entering is what selects: a field that has the focus already only takes the click's caret.
        if (field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()))
            control<QPushButton>(h->w, "ApplyBtn")->setFocus(Qt::OtherFocusReason);
        return click(field) && QTest::qWaitFor([field] { return field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()); }, 3000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        h = std::make_unique<MainWindowHarness>();
        h->w->move(0, 0);
        h->w->installEventFilter(&m_firstShown);
        QVERIFY(h->showActive());
        settle();
        h->w->removeEventFilter(&m_firstShown);
    }
    void init()
    {
        QVERIFY(activate(h->w));
    }
    void cleanupTestCase() { h.reset(); }

    // The window comes up 1000 x 760 with the window manager's frame, and is painted at that size
    // only: sized once the frame is known, before its first paint, so it does not jump.
    void firstShownAtItsOuterSize()
    {
        QCOMPARE(h->w->frameGeometry().size(), QSize(1000, 760));
        QVERIFY(h->w->frameGeometry() != h->w->geometry());
        QCOMPARE(m_firstShown.sizes, QList<QSize>{h->w->size()});
    }

    // Typing a volume after Calculate All greys the results and says so; Calculate All restores them.
    void typedVolumeMarksResultsOutOfDate()
    {
        h->fillBlock(12, 12, [](int row, int column) { return 30.0 + row + column; });
        QVERIFY(h->w->ApplyBtnClick());
        QVERIFY(control<QLabel>(h->w, "MARLab")->isEnabled());
        const QString mar = control<QLabel>(h->w, "MARLab")->text();
        TExtendEdit* field = volume(40);
        QVERIFY(enter(field));
        QVERIFY(pressKeys({QStringLiteral("9"), QStringLiteral("9")}));
        QTRY_COMPARE(field->text(), QStringLiteral("99"));
        QTRY_COMPARE(control<QLabel>(h->w, "StatusBar1")->text(), QStringLiteral("Results are out of date: press Calculate All"));
        for (QLabel* result : {control<QLabel>(h->w, "MARLab"), control<QLabel>(h->w, "CULab"), control<QLabel>(h->w, "SCLab"), control<QLabel>(h->w, "SC5Lab"), control<QLabel>(h->w, "DULab")})
            QVERIFY(!result->isEnabled());
        QCOMPARE(control<QLabel>(h->w, "MARLab")->text(), mar);   // the figures stay until recalculated
        QVERIFY(h->results->isOutOfDate());
        if (!qEnvironmentVariableIsEmpty("TRAYWISE_SHOT_DIR"))
            h->w->grab().save(qEnvironmentVariable("TRAYWISE_SHOT_DIR") + QStringLiteral("/stale.png"));

        QVERIFY(click(control<QPushButton>(h->w, "ApplyBtn")));
        QTRY_VERIFY(control<QLabel>(h->w, "MARLab")->isEnabled());
        QVERIFY(control<QLabel>(h->w, "MARLab")->text() != mar);
        QVERIFY(control<QLabel>(h->w, "StatusBar1")->text() != StaleResults::message());
        QVERIFY(!h->results->isOutOfDate());
    }

    // Qt 6.4 crashed inside the text box on a paste while no program owned the clipboard.
    void pasteWithEmptyClipboard_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("comparisonPage");
        QTest::addColumn<QString>("keys");
        for (const char* keys : {"ctrl+v", "shift+Insert"}) {
            const QString suffix = QStringLiteral(" ") + QLatin1String(keys);
            QTest::newRow(qPrintable(QStringLiteral("Notes") + suffix)) << QStringLiteral("CommentsMemo") << false << QString::fromLatin1(keys);
            QTest::newRow(qPrintable(QStringLiteral("left notes") + suffix)) << QStringLiteral("LCommentsMemo") << true << QString::fromLatin1(keys);
            QTest::newRow(qPrintable(QStringLiteral("right notes") + suffix)) << QStringLiteral("RCommentsMemo") << true << QString::fromLatin1(keys);
            QTest::newRow(qPrintable(QStringLiteral("nursery") + suffix)) << QStringLiteral("NurseryEdit") << false << QString::fromLatin1(keys);
            QTest::newRow(qPrintable(QStringLiteral("volume") + suffix)) << QStringLiteral("ExtendEdit1") << false << QString::fromLatin1(keys);
            QTest::newRow(qPrintable(QStringLiteral("diameter") + suffix)) << QStringLiteral("DiameterSE") << false << QString::fromLatin1(keys);
        }
    }
    void pasteWithEmptyClipboard()
    {
        QFETCH(QString, box);
        QFETCH(bool, comparisonPage);
        QFETCH(QString, keys);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear(QClipboard::Clipboard);
        QVERIFY(!clipboard->ownsClipboard());
        QVERIFY(clipboard->text().isEmpty());
        h->dialogs.yesNoAnswers.push_back(false);   // no saving on the way to the Comparison page
        control<QTabWidget>(h->w, "PageControl1")->setCurrentWidget(comparisonPage ? control<QWidget>(h->w, "BackTabSheet") : control<QWidget>(h->w, "FrontTabSheet"));
        auto* widget = h->w->findChild<QWidget*>(box);
        QVERIFY(widget);
        QTRY_VERIFY(widget->isVisible());
        QVERIFY(enter(widget));
        const QString before = h->w->findChild<QPlainTextEdit*>(box) ? h->w->findChild<QPlainTextEdit*>(box)->toPlainText()
                                                                     : QString();
        QVERIFY(pressKeys({keys}));
        settle();
        QVERIFY(widget->isVisible());   // still running
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            QCOMPARE(memo->toPlainText(), before);
        control<QTabWidget>(h->w, "PageControl1")->setCurrentWidget(control<QWidget>(h->w, "FrontTabSheet"));
    }

    // On X11 Delete and Backspace carry a control character as their text.
    void editingKeysInVolumeField_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Home Delete") << QStringList{QStringLiteral("Home"), QStringLiteral("Delete")} << QStringLiteral("50");
        QTest::newRow("End BackSpace") << QStringList{QStringLiteral("End"), QStringLiteral("BackSpace")} << QStringLiteral("25");
        QTest::newRow("all Delete") << QStringList{QStringLiteral("Delete")} << QString();
        QTest::newRow("Home Delete Delete 7") << QStringList{QStringLiteral("Home"), QStringLiteral("Delete"), QStringLiteral("Delete"), QStringLiteral("7")} << QStringLiteral("70");
    }
    void editingKeysInVolumeField()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        TExtendEdit* field = volume(2);
        field->setValue(250);
        QVERIFY(enter(field));
        QTRY_COMPARE(field->selectedText(), QStringLiteral("250"));   // entering selects
        QVERIFY(pressKeys(keys));
        QTRY_COMPARE(field->text(), expected);
    }

    // Paste (Shift+Insert, the context menu's command) and the middle button's selection paste
    // obey the field's rules: its length and its characters.
    void pasteIntoVolumeField_data()
    {
        QTest::addColumn<bool>("middleButton");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("shift+Insert over-long") << false << QStringLiteral("12345") << QStringLiteral("123");
        QTest::newRow("shift+Insert letters") << false << QStringLiteral("Block 12") << QString();
        QTest::newRow("shift+Insert minus") << false << QStringLiteral("-5") << QString();
        QTest::newRow("shift+Insert two digits") << false << QStringLiteral("42") << QStringLiteral("42");
        QTest::newRow("middle over-long") << true << QStringLiteral("12345") << QStringLiteral("123");
        QTest::newRow("middle letters") << true << QStringLiteral("Block 12") << QString();
        // A decimal is taken as typing takes it, and rounded when the field is left.
        QTest::newRow("middle decimals") << true << QStringLiteral("2.5") << QStringLiteral("2.5");
        QTest::newRow("shift+Insert decimal comma")
            << false << QStringLiteral("2,5") << QStringLiteral("2.5");
    }
    void pasteIntoVolumeField()
    {
        QFETCH(bool, middleButton);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        TExtendEdit* field = volume(3);
        QGuiApplication::clipboard()->setText(pasted, middleButton ? QClipboard::Selection : QClipboard::Clipboard);
        QVERIFY(enter(field));
        field->setText(QString());
        if (middleButton)
            QVERIFY(click(field, 2));
        else
            QVERIFY(pressKeys({QStringLiteral("shift+Insert")}));
        settle();
        QCOMPARE(field->text(), expected);
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }

    // The diameter is a whole number: a decimal separator typed with real keys, from the main
    // keyboard or the keypad, is refused, so what the field shows is what the test is saved with.
    void diameterRefusesDecimalSeparator_data()
    {
        QTest::addColumn<QString>("separatorKey");
        QTest::newRow("period") << QStringLiteral("period");
        QTest::newRow("comma") << QStringLiteral("comma");
        QTest::newRow("keypad") << QStringLiteral("KP_Decimal");
    }
    void diameterRefusesDecimalSeparator()
    {
        QFETCH(QString, separatorKey);
        auto* diameter = control<SpinEdit>(h->w, "DiameterSE");
        auto* line = diameter->findChild<QLineEdit*>();
        const auto restore = qScopeGuard([diameter] { diameter->setValue(170); });
        QVERIFY(enter(diameter));
        QVERIFY(pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("5"),
                           separatorKey, QStringLiteral("5")}));
        QTRY_COMPARE(line->text(), QStringLiteral("155"));
        settle();
        QCOMPARE(line->text(), QStringLiteral("155"));
        QCOMPARE(diameter->value(), 155);
        QCOMPARE(h->w->currentTest().diameter, 155);
        // A digit more would make a tray no nursery has: refused, and the status strip says why.
        QVERIFY(pressKeys({QStringLiteral("End"), QStringLiteral("0")}));
        QTRY_COMPARE(control<QLabel>(h->w, "StatusBar1")->text(), QStringLiteral("A tray diameter is at most 1000 mm"));
        QCOMPARE(line->text(), QStringLiteral("155"));
    }

    // A rate in Tray Results takes no typing, deleting or pasting, also after Hide and Show, and
    // can still be copied.
    void trayResultsCellRefusesTyping()
    {
        h->fillBlock(12, 12, [](int, int) { return 0.0; });
        h->setSampling(170, 16);
        h->setVolume(1, 100);  // 17 mm/hr
        QVERIFY(h->w->ApplyBtnClick());
        h->w->ResultsBtnClick();
        QVERIFY(QTest::qWaitForWindowExposed(h->results));
        QVERIFY(activate(h->results));
        TExtendEdit* a1 = trayField(h->results, 0);
        QCOMPARE(a1->text(), QStringLiteral("17"));
        QGuiApplication::clipboard()->setText(QStringLiteral("9"));
        QVERIFY(enter(a1));
        QVERIFY(pressKeys({QStringLiteral("Home"), QStringLiteral("9"), QStringLiteral("End"),
                           QStringLiteral("9"), QStringLiteral("BackSpace"), QStringLiteral("Home"),
                           QStringLiteral("Delete"), QStringLiteral("shift+Insert"), QStringLiteral("ctrl+v"),
                           QStringLiteral("ctrl+a"), QStringLiteral("ctrl+x"), QStringLiteral("period")}));
        settle();
        QCOMPARE(a1->text(), QStringLiteral("17"));
        QVERIFY(click(control<QPushButton>(h->results, "OKBtn")));
        QTRY_VERIFY(h->results->isHidden());
        h->w->ResultsBtnClick();
        QVERIFY(QTest::qWaitForWindowExposed(h->results));
        QCOMPARE(a1->text(), QStringLiteral("17"));
        QVERIFY(enter(a1));
        QVERIFY(pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("17"));
        QVERIFY(click(control<QPushButton>(h->results, "OKBtn")));
        QTRY_VERIFY(h->results->isHidden());
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    }

    void pastedVolumeSavedWithItsThreeDigits()
    {
        TExtendEdit* field = volume(1);
        field->setValue(0);
        QGuiApplication::clipboard()->setText(QStringLiteral("12345"));
        QVERIFY(enter(field));
        QVERIFY(pressKeys({QStringLiteral("shift+Insert")}));
        QTRY_COMPARE(field->text(), QStringLiteral("123"));
        const QString file = m_dir.filePath(QStringLiteral("pasted.cuf"));
        h->dialogs.saveAnswers.push_back(file);
        h->w->SaveSBClick();
        RecordSink sink;
        QVERIFY(readTestFile(file, sink).has_value());
        QCOMPARE(sink.record().volumes[0], 123.0);
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    }

    // A 12 x 12 block from a spreadsheet, pasted at a1 with the key users press there: the
    // calculation gives what the same test opened from a file gives.
    void blockPastedWithCtrlVMatchesTheFile()
    {
        auto ml = [](int row, int column) { return 20 + (row * 37 + column * 11) % 90 + (row == 3 ? 100 : 0); };
        QString block;
        for (int row = 0; row < core::GridSize; ++row) {
            QStringList cells;
            for (int column = 0; column < core::GridSize; ++column)
                cells << QString::number(ml(row, column));
            block += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
        }
        h->setCounts(12, 12);
        h->setSampling(170, 16);
        h->fillBlock(12, 12, [&](int row, int column) { return double(ml(row, column)); });
        const QString file = m_dir.filePath(QStringLiteral("block.cuf"));
        h->dialogs.saveAnswers.push_back(file);
        h->w->SaveSBClick();
        QVERIFY(h->w->LoadFile(file));
        const QStringList fromFile = h->indicators();

        control<NormalPage>(h->w, "normalPage")->ClearAllBtnClick();
        QVERIFY(h->w->ApplyBtnClick());
        QVERIFY(h->indicators() != fromFile);
        QGuiApplication::clipboard()->setText(block);
        h->markResults();
        QVERIFY(enter(volume(1)));
        QVERIFY(pressKeys({QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(control<QLabel>(h->w, "StatusBar1")->text(), QStringLiteral("Pasted 144 volumes"));
        QCOMPARE(volume(144)->text(), QString::number(ml(11, 11)));
        QVERIFY(!h->recalculated());
        QVERIFY(h->w->ApplyBtnClick());
        QCOMPARE(h->indicators(), fromFile);
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    }

    // A 12 x 12 block from a spreadsheet with an empty cell, a decimal and a text cell, pasted at
    // a1 with Ctrl+V: nothing is written and the text cell is named. With the text fixed every
    // cell is written, the decimal rounded as a file's volume is and the empty cell as 0; Ctrl+Z
    // shows the grid exactly as it was.
    void blockWithATextCellThenFixedThenUndone()
    {
        h->setCounts(12, 12);
        for (int k = 1; k <= core::TrayFieldCount; ++k)
            volume(k)->setValue(k % 7 + 1);
        const auto texts = [this] {
            QStringList all;
            for (int k = 1; k <= core::TrayFieldCount; ++k)
                all << volume(k)->text();
            return all;
        };
        const QStringList before = texts();
        const auto block = [](const QString& c4) {
            QString text;
            for (int row = 0; row < core::GridSize; ++row) {
                QStringList cells;
                for (int column = 0; column < core::GridSize; ++column) {
                    if (row == 2 && column == 3)
                        cells << c4;
                    else if (row == 5 && column == 5)
                        cells << QString();
                    else if (row == 7 && column == 1)
                        cells << QStringLiteral("101.5");
                    else
                        cells << QString::number(30 + row * 3 + column);
                }
                text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
            }
            return text;
        };
        h->dialogs.warnings.clear();
        QGuiApplication::clipboard()->setText(block(QStringLiteral("n/a")));
        QVERIFY(enter(volume(1)));
        QVERIFY(pressKeys({QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(h->dialogs.warnings.size(), 1);
        QVERIFY2(h->dialogs.warnings.constFirst().contains(QStringLiteral("c4: \"n/a\" is not a volume")),
                 qPrintable(h->dialogs.warnings.constFirst()));
        QCOMPARE(texts(), before);

        QGuiApplication::clipboard()->setText(block(QStringLiteral("44")));
        QVERIFY(enter(volume(1)));
        QVERIFY(pressKeys({QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(control<QLabel>(h->w, "StatusBar1")->text(), QStringLiteral("Pasted 144 volumes"));
        QCOMPARE(volume(core::fieldNumber(2, 3))->text(), QStringLiteral("44"));
        QCOMPARE(volume(core::fieldNumber(5, 5))->text(), QStringLiteral("0"));
        QCOMPARE(volume(core::fieldNumber(7, 1))->text(), QStringLiteral("102"));
        QCOMPARE(volume(core::fieldNumber(11, 11))->text(), QString::number(30 + 33 + 11));
        QVERIFY(pressKeys({QStringLiteral("ctrl+z")}));
        QTRY_COMPARE(texts(), before);
        QCOMPARE(h->dialogs.warnings.size(), 1);
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    }

    // F1 brings Help up from the grid; Escape puts it away.
    void helpByKeys()
    {
        QVERIFY(enter(volume(5)));
        QVERIFY(pressKeys({QStringLiteral("F1")}));
        QWidget* help = h->app.HelpWindow();
        QTRY_VERIFY(help->isVisible());
        QTRY_VERIFY(help->isActiveWindow());
        QVERIFY(pressKeys({QStringLiteral("Escape")}));
        QTRY_VERIFY(!help->isVisible());
    }

    // Switching to another window and back keeps the text, the caret and the selection.
    void reactivationKeepsTypedText_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("typedText");
        QTest::addColumn<QString>("afterReturn");
        QTest::newRow("25 then 0") << QStringList{QStringLiteral("2"), QStringLiteral("5")} << QStringLiteral("25")
                                   << QStringLiteral("250");
        QTest::newRow("7. kept") << QStringList{QStringLiteral("7"), QStringLiteral("period")} << QStringLiteral("7.")
                                 << QStringLiteral("7.");
    }
    void reactivationKeepsTypedText()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, typedText);
        QFETCH(QString, afterReturn);
        TExtendEdit* field = volume(2);
        field->setValue(0);
        QVERIFY(enter(field));
        QVERIFY(pressKeys(typed));
        QTRY_COMPARE(field->text(), typedText);

        QWidget other;
        other.setWindowTitle(QStringLiteral("Another program"));
        other.resize(200, 150);
        other.move(1050, 850);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QVERIFY(click(&other));
        QTRY_VERIFY(other.isActiveWindow());
        QVERIFY(!h->w->isActiveWindow());
        QCOMPARE(field->text(), typedText);   // leaving the window rewrites nothing

        // Back by the title bar, which gives no field a click.
        const QRect frame = h->w->frameGeometry();
        const int titleHeight = h->w->geometry().top() - frame.top();
        QVERIFY(titleHeight > 4);
        QVERIFY(clickAt(QPoint(frame.left() + frame.width() / 2, frame.top() + titleHeight / 2)));
        QTRY_VERIFY(h->w->isActiveWindow());
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->text(), typedText);
        QVERIFY(!field->hasSelectedText());
        if (afterReturn != typedText)
            QVERIFY(pressKeys({QStringLiteral("0")}));
        settle();
        QCOMPARE(field->text(), afterReturn);
    }

    // Exactly the captions of the windows, with nothing appended.
    void captionsTheWindowManagerShows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("results") << QStringLiteral("results") << QStringLiteral("Tray Results");
        QTest::newRow("help") << QStringLiteral("help") << QStringLiteral("Cordale Traywise Help");
    }
    void captionsTheWindowManagerShows()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QWidget* shown = window == QLatin1String("results") ? static_cast<QWidget*>(h->results)
                                                            : static_cast<QWidget*>(h->app.HelpWindow());
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QCOMPARE(shownCaption(shown), caption);
        shown->hide();
    }

    // The main window's caption as the window manager shows it: the program alone for a new test,
    // the file's name once there is one, and a mark while it has unsaved changes, with a file or
    // without one.
    void captionFollowsTheFileAndUnsavedChanges()
    {
        TMainWin* w = h->w;
        QVERIFY(activate(w));
        h->dialogs.choiceAnswers = {QStringLiteral("Discard")};
        w->New1Click();
        h->dialogs.choiceAnswers.clear();
        QTRY_COMPARE(shownCaption(w), QStringLiteral(" Cordale Traywise 1.1"));
        QVERIFY(enter(volume(2)));
        QVERIFY(pressKeys({QStringLiteral("5")}));
        QTRY_COMPARE(shownCaption(w), QStringLiteral("* Cordale Traywise 1.1"));
        QVERIFY(pressKeys({QStringLiteral("BackSpace")}));
        QTRY_COMPARE(shownCaption(w), QStringLiteral(" Cordale Traywise 1.1"));
        const QString file = m_dir.filePath(QStringLiteral("bed7.cuf"));
        h->dialogs.saveAnswers.push_back(file);
        w->SaveSBClick();
        QTRY_COMPARE(shownCaption(w), QStringLiteral("bed7.cuf - Cordale Traywise 1.1"));
        QVERIFY(enter(volume(2)));
        QVERIFY(pressKeys({QStringLiteral("5")}));
        QTRY_COMPARE(shownCaption(w), QStringLiteral("bed7.cuf* - Cordale Traywise 1.1"));
        QVERIFY(pressKeys({QStringLiteral("BackSpace")}));
        QTRY_COMPARE(shownCaption(w), QStringLiteral("bed7.cuf - Cordale Traywise 1.1"));
    }

    // The real question box before unsaved changes would be lost: Escape cancels and keeps
    // everything; Discard, clicked, lets the command go on.
    void unsavedChangesAskedInARealBox()
    {
        TMainWin* w = h->w;
        QVERIFY(activate(w));
        QVERIFY(enter(volume(3)));
        QVERIFY(pressKeys({QStringLiteral("8")}));
        QTRY_VERIFY(w->isModified());
        const QString typed = volume(3)->text();
        Dialogs::install(nullptr);   // the program's own boxes
        QString askedText;
        QStringList buttons;
        bool answered = false;
        const auto answerWith = [&](bool escape) {
            QTimer::singleShot(0, w, [&, escape] {
                QTRY_VERIFY(QApplication::activeModalWidget());
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QTRY_VERIFY(box->isActiveWindow());
                askedText = box->text();
                buttons.clear();
                for (QAbstractButton* button : box->buttons())
                    buttons << button->text();
                if (escape) {
                    QVERIFY(pressKeys({QStringLiteral("Escape")}));
                } else {
                    QAbstractButton* discard = nullptr;
                    for (QAbstractButton* button : box->buttons())
                        if (button->text() == QLatin1String("Discard"))
                            discard = button;
                    QVERIFY(discard);
                    QVERIFY(click(discard));
                }
                answered = true;
            });
        };
        answerWith(true);
        w->New1Click();
        QVERIFY(answered);
        QCOMPARE(askedText, QStringLiteral("Save changes to bed7.cuf?"));
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Discard"), QStringLiteral("Save")}));
        QCOMPARE(volume(3)->text(), typed);
        QVERIFY(w->isModified());

        answered = false;
        answerWith(false);
        w->New1Click();
        QVERIFY(answered);
        QCOMPARE(volume(3)->text(), QStringLiteral("0"));
        QVERIFY(!w->isModified());
        Dialogs::install(&h->dialogs);
    }

    // A maximised window prints at its normal size and is maximised again, as the window manager
    // sees it and as Qt does, once the window manager has answered.
    void screenPrintKeepsMaximised_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled") << false;
    }
    void screenPrintKeepsMaximised()
    {
        QFETCH(bool, confirm);
        TMainWin* w = h->w;
        // Results that follow the inputs: no question about them comes before the print dialog.
        QVERIFY(w->ApplyBtnClick());
        w->showNormal();
        QTRY_VERIFY(!maximisedForTheWindowManager(w));
        w->showMaximized();
        QTRY_VERIFY(maximisedForTheWindowManager(w));
        QTRY_VERIFY(w->width() > 1200);
        const QSize maximised = w->size();
        for (int attempt = 0; attempt < 2; ++attempt) {
            QSize inDialog;
            if (confirm) {
                h->dialogs.printAnswers.push_back(true);
                h->dialogs.onPrinterChosen = [&](QPrinter& printer) {
                    inDialog = w->size();
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(m_dir.filePath(QStringLiteral("screen.pdf")));
                };
            } else {
                h->dialogs.printAnswers.push_back(false);
                h->dialogs.onPrinterChosen = {};
            }
            QVERIFY(click(control<QToolButton>(w, "PrintDumpSB")));
            QTRY_COMPARE(h->dialogs.printRequests.size(), h->dialogs.printRequests.size());
            QTRY_VERIFY(w->isVisible() && control<QToolButton>(w, "PrintDumpSB")->isVisible());
            if (confirm) {
                QTRY_VERIFY(inDialog.isValid());
                QVERIFY2(inDialog.width() < maximised.width(), "printed at the maximised size");
            }
            // Given time for a late answer of the window manager to undo it.
            QTest::qWait(500);
            QVERIFY(maximisedForTheWindowManager(w));
            QCOMPARE(w->size(), maximised);
            QVERIFY(w->isMaximized());
        }
        h->dialogs.onPrinterChosen = {};
        w->showNormal();
        QTRY_VERIFY(!maximisedForTheWindowManager(w));
    }
};

QTEST_MAIN(TestRealX)
#include "tst_realx.moc"
