// A tray marked missing on a real X display: "x" typed with real keys and Missing Tray chosen on
// the field's own context menu, Undo, what the field looks like, the count beside the results and
// Calculate All refusing a bed with fewer than half its trays.
#include "MainWindowHarness.h"
#include "Controls.h"

#include "Evaluation.h"
#include "NumberText.h"
#include "SampleTests.h"
#include "TestDocument.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

namespace {

bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

bool pressKeys(const QStringList& keys)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
}

constexpr int B2 = core::fieldNumber(1, 1) - 1;
constexpr int C3 = core::fieldNumber(2, 2) - 1;

// Whether the inside of the field is the grey of a missing tray: no pixel of the field's own
// white ground left in a band across its middle, clear of the dash.
bool looksMissing(TExtendEdit* field)
{
    const QImage image = field->grab().toImage();
    const int y = image.height() / 2;
    int grey = 0, white = 0;
    for (int x = 4; x < 8; ++x) {
        const QColor c = image.pixelColor(x, y);
        grey += c.red() < 235 && c.red() > 120 && c.red() == c.green() && c.green() == c.blue() ? 1 : 0;
        white += c.lightness() > 245 ? 1 : 0;
    }
    return grey == 4 && white == 0;
}

}  // namespace

class TestRealMissing : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<MainWindowHarness> h;

    bool activate()
    {
        h->w->show();
        h->w->raise();
        h->w->activateWindow();
        if (QTest::qWaitForWindowActive(h->w, 3000))
            return true;
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(h->w->winId())});
        return QTest::qWaitForWindowActive(h->w, 3000);
    }
    bool focus(QWidget* field)
    {
        field->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([field] { return field->hasFocus(); }, 3000);
    }
    const core::CatchTest& test() const { return h->w->document()->test(); }
    QString missingCount() const { return control<QLabel>(h->w, "MissingTraysLab")->text(); }
    // MAR as the window shows it for `test` with every missing tray left out by hand.
    static QString marLeftOutByHand(const core::CatchTest& test)
    {
        double sum = 0;
        int n = 0;
        for (int row = 0; row < test.traysAlong; ++row)
            for (int column = 0; column < test.traysAcross; ++column) {
                const int k = core::fieldNumber(row, column) - 1;
                if (!test.missing[std::size_t(k)]) {
                    sum += test.volumes[std::size_t(k)];
                    ++n;
                }
            }
        const double factor = (60.0 / test.runTime) * (1000.0 / (3.141592654 * test.diameter * test.diameter / 4));
        return QString::fromStdString(core::indicatorText(sum / n * factor, "."));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        h = std::make_unique<MainWindowHarness>();
        h->w->move(0, 0);
        QVERIFY(h->showActive());
    }
    void init()
    {
        Dialogs::install(&h->dialogs);
        h->dialogs.choiceAnswers = {QStringLiteral("Discard")};
        h->w->New1Click();
        h->dialogs.choiceAnswers.clear();
        h->dialogs.errors.clear();
        QVERIFY(activate());
        h->setCounts(5, 5);
        h->fillBlock(5, 5, [](int row, int column) { return 20.0 + row + 2 * column; });
        QVERIFY(h->w->ApplyBtnClick());
        h->w->document()->undoStack()->clear();
    }
    void cleanupTestCase()
    {
        Dialogs::install(&h->dialogs);
        h.reset();
    }

    // "x" in b2: a dash on a grey field, the results waiting; Calculate All leaves it out and
    // counts it; Ctrl+Z brings back the volume and the white field.
    void typedXMarksTheTrayAndUndoBringsItBack()
    {
        TExtendEdit* b2 = trayField(h->w, B2);
        const QString volume = b2->text();
        QVERIFY(!looksMissing(b2));
        QCOMPARE(missingCount(), QString());
        QVERIFY(focus(b2));
        QVERIFY(pressKeys({QStringLiteral("x")}));
        QTRY_VERIFY(test().missing[B2]);
        QVERIFY(b2->markedMissing());
        QTRY_VERIFY(looksMissing(b2));
        QVERIFY(!control<QLabel>(h->w, "MARLab")->isEnabled());   // out of date until Calculate All

        QVERIFY(h->w->ApplyBtnClick());
        QCOMPARE(missingCount(), QStringLiteral("1 tray missing"));
        QCOMPARE(control<QLabel>(h->w, "MARLab")->text(), marLeftOutByHand(test()));
        QCOMPARE(h->w->document()->evaluation().uniformity.n, 24);
        // Leaving the field keeps the mark: the field's own rewriting of its text is no edit.
        QVERIFY(focus(trayField(h->w, C3)));
        QVERIFY(test().missing[B2]);
        QVERIFY(looksMissing(b2));

        QVERIFY(pressKeys({QStringLiteral("ctrl+z")}));
        QTRY_VERIFY(!test().missing[B2]);
        QTRY_COMPARE(b2->text(), volume);
        QTRY_VERIFY(!looksMissing(b2));
        QVERIFY(!b2->markedMissing());
    }

    // Missing Tray on the field's context menu marks it, and a second time takes the mark away;
    // a volume typed over the mark is a measurement after all.
    void contextMenuMarksAndTypingUnmarks()
    {
        TExtendEdit* c3 = trayField(h->w, C3);
        QVERIFY(focus(c3));
        // Right-click on c3, then Up and Return: the last entry of the menu, Missing Tray.
        int clicks = 0;
        const auto chooseMissingTray = [this, c3, &clicks](bool expectChecked) {
            if (!QTest::qWaitFor([this, c3] { return QGuiApplication::focusWindow() == h->w->windowHandle() && c3->hasFocus(); }, 5000))
                return false;
            // Each right-click on another spot of the field: two presses close together in time and
            // place are a double click, which opens no menu.
            const QPoint centre = c3->mapToGlobal(c3->rect().center() + QPoint(clicks++ % 2 == 0 ? -7 : 7, 0));
            xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
            xdotool({QStringLiteral("click"), QStringLiteral("3")});
            QMenu* menu = nullptr;
            if (!QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 10000))
                return false;
            const QList<QAction*> actions = menu->actions();
            if (actions.isEmpty() || actions.last()->objectName() != QLatin1String("MissingTray1")
                || actions.last()->isChecked() != expectChecked)
                return false;
            pressKeys({QStringLiteral("Up"), QStringLiteral("Return")});
            return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 10000);
        };
        QVERIFY(chooseMissingTray(false));
        QTRY_VERIFY(test().missing[C3]);
        QTRY_VERIFY(looksMissing(c3));
        QVERIFY(chooseMissingTray(true));
        QTRY_VERIFY(!test().missing[C3]);
        QTRY_VERIFY(!looksMissing(c3));

        // Marked again, then a volume typed over it.
        QVERIFY(focus(c3));
        QVERIFY(pressKeys({QStringLiteral("x")}));
        QTRY_VERIFY(test().missing[C3]);
        QVERIFY(pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("3"), QStringLiteral("7")}));
        QTRY_VERIFY(!test().missing[C3]);
        QTRY_COMPARE(test().volumes[C3], 37.0);
        QVERIFY(!looksMissing(c3));
    }

    // With fewer than half the trays left, Calculate All says why and changes nothing.
    void calculateAllRefusesTooFewTrays()
    {
        const QString before = control<QLabel>(h->w, "MARLab")->text();
        for (int k = 0; k < 13; ++k)
            h->w->document()->setMissing(core::fieldNumber(k / 5, k % 5) - 1, true);
        QVERIFY(!h->w->ApplyBtnClick());
        QCOMPARE(h->dialogs.errors.size(), 1);
        QVERIFY2(h->dialogs.errors.first().contains(QLatin1String("Fewer than half the trays")),
                 qPrintable(h->dialogs.errors.first()));
        QCOMPARE(control<QLabel>(h->w, "MARLab")->text(), before);
        // Twelve missing leave thirteen: enough.
        h->w->document()->setMissing(0, false);
        QVERIFY(h->w->ApplyBtnClick());
        QCOMPARE(missingCount(), QStringLiteral("12 trays missing"));
    }
};

QTEST_MAIN(TestRealMissing)
#include "tst_realmissing.moc"
