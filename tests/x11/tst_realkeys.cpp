// A test typed with the keyboard alone on a real X display, with the program's own file dialogs:
// the counts, the details with a date in the user's own form, a 6 x 5 grid typed along its rows
// with Enter as the field sheet reads, F9, Ctrl+S, Ctrl+N and Ctrl+O. Run under a regional setting with a decimal point and
// one with a decimal comma (the date typed with "/" and with ".").
#include "MainWindowHarness.h"
#include "Controls.h"
#include "Units.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

bool pressKeys(const QStringList& keys)
{
    return xdotool(QStringList {QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
}

bool typeText(const QString& text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The widget of that name has the focus, or one inside it does (a spin box's own line edit).
bool focusIn(const QString& name)
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->objectName() == name)
            return true;
    return false;
}

// The volume typed into row `row`, column `column` of the 6 x 5 test.
QString volumeAt(int row, int column)
{
    return QString::number(11 + 17 * column + 3 * row);
}

constexpr int Across = 6;
constexpr int Along = 5;

}  // namespace

class TestRealKeys : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowHarness> h;
    QTemporaryDir m_dir;

    // Tab (or Shift+Tab) until the focus is in the control of that name, as a keyboard user does.
    bool tabTo(const QString& name, bool backwards = false)
    {
        for (int i = 0; i < 60; ++i) {
            if (QTest::qWaitFor([&] { return focusIn(name); }, 100))
                return true;
            if (!pressKeys({backwards ? QStringLiteral("shift+Tab") : QStringLiteral("Tab")}))
                return false;
        }
        qWarning("never reached %s; the focus is in %s", qPrintable(name), qPrintable(focusName()));
        return false;
    }

    // Answers the next file dialog from inside its own event loop: the file name typed into it,
    // then Enter (again, should its completion list have taken the first one).
    void answerFileDialog(const QString& fileName, bool* answered)
    {
        auto* poll = new QTimer(h->w);
        poll->setInterval(50);
        connect(poll, &QTimer::timeout, h->w, [poll, fileName, answered] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isActiveWindow() || !QApplication::focusWidget())
                return;
            poll->stop();
            poll->deleteLater();
            // The name goes where the dialog has put the keyboard: its file name box.
            bool typed = focusName() == QLatin1String("fileNameEdit") && pressKeys({QStringLiteral("ctrl+a")})
                && typeText(fileName) && pressKeys({QStringLiteral("Return")});
            for (int i = 0;
                 typed && i < 3 && !QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 1000); ++i)
                typed = pressKeys({QStringLiteral("Return")});
            if (dialog->isVisible()) {
                qWarning("the file dialog did not take the name; the focus is in %s",
                         qPrintable(focusName()));
                dialog->reject();  // the test fails, but does not hang
                return;
            }
            *answered = typed;
        });
        poll->start();
    }

    // Edit > Preferences.., the units chosen, OK; back to the main window.
    void chooseUnits(core::Units chosen)
    {
        TMainWin* w = h->w;
        control<QAction>(w, "Preferences1")->trigger();
        auto* preferences = control<QDialog>(w, "PreferencesDlg");
        auto* units = control<QComboBox>(preferences, "UnitsCB");
        units->setCurrentIndex(units->findData(int(chosen)));
        control<QDialogButtonBox>(preferences, "PreferencesButtons")->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(w->isActiveWindow());
    }

    QStringList gridTexts() const
    {
        QStringList texts;
        for (int k = 0; k < core::TrayFieldCount; ++k)
            texts << trayField(h->w, k)->text();
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        h = std::make_unique<MainWindowHarness>();
        h->w->move(0, 0);
        QVERIFY(h->showActive());
        Dialogs::install(nullptr);  // the program's own dialogs
    }
    void cleanupTestCase()
    {
        Dialogs::install(&h->dialogs);
        h.reset();
    }

    void typeSaveNewOpen()
    {
        TMainWin* w = h->w;
        // The figures below are worked in mm/hr; en_US now shows US units unless told otherwise.
        chooseUnits(core::Units::Metric);
        const QDate date(2025, 6, 3);
        const QString dateTyped =
            QLocale().toString(date, control<QDateTimeEdit>(w, "DateDTP")->displayFormat());
        QVERIFY2(dateTyped.contains(QLatin1Char('/')) || dateTyped.contains(QLatin1Char('.')),
                 qPrintable(dateTyped));

        // The bed: 6 trays across, 5 along.
        QVERIFY(tabTo(QStringLiteral("NumTraysAcrossSE"), true));  // back past the top of the page
        QVERIFY(typeText(QString::number(Across)));
        QVERIFY(tabTo(QStringLiteral("NumTraysAlongSE")));
        QVERIFY(typeText(QString::number(Along)));
        QVERIFY(tabTo(QStringLiteral("SpacingAlongSE")));
        QTRY_COMPARE(w->currentTest().traysAcross, Across);
        QCOMPARE(w->currentTest().traysAlong, Along);

        // The details, the date as the user writes it.
        QVERIFY(tabTo(QStringLiteral("NurseryEdit")));
        QVERIFY(typeText(QStringLiteral("Oak Lane")));
        QVERIFY(pressKeys({QStringLiteral("Tab")}));
        QVERIFY(typeText(QStringLiteral("B7")));
        QVERIFY(pressKeys({QStringLiteral("Tab")}));
        QTRY_VERIFY(focusIn(QStringLiteral("DateDTP")));
        QVERIFY(typeText(dateTyped));
        QVERIFY(pressKeys({QStringLiteral("Tab")}));
        QTRY_VERIFY2(focusIn(QStringLiteral("CommentsMemo")), qPrintable(focusName()));
        QCOMPARE(control<QDateTimeEdit>(w, "DateDTP")->date(), date);
        QVERIFY(typeText(QStringLiteral("Calm")));

        // The volumes, read off the field sheet as it prints them, a row at a time, each followed by
        // Enter, as the grid takes them unless told otherwise.
        QVERIFY(pressKeys({QStringLiteral("Tab")}));
        QTRY_VERIFY2(focusIn(QStringLiteral("ExtendEdit1")), qPrintable(focusName()));
        for (int row = 0; row < Along; ++row) {
            for (int column = 0; column < Across; ++column) {
                QVERIFY(typeText(volumeAt(row, column)));
                QVERIFY(pressKeys({QStringLiteral("Return")}));
            }
        }
        // The keys reach the program in their own time: the last value first, then the focus.
        QTRY_COMPARE(trayField(w, core::fieldNumber(Along - 1, Across - 1) - 1)->text(),
                     volumeAt(Along - 1, Across - 1));
        QTRY_VERIFY2(focusIn(QStringLiteral("ExtendEdit1")), qPrintable(focusName()));  // round to a1
        for (int row = 0; row < Along; ++row)
            for (int column = 0; column < Across; ++column)
                QCOMPARE(trayField(w, core::fieldNumber(row, column) - 1)->text(), volumeAt(row, column));
        QCOMPARE(control<QPlainTextEdit>(w, "CommentsMemo")->toPlainText(), QStringLiteral("Calm"));

        // F9 from the grid: the results of what was typed. By hand: the mean volume is 11 + 17 x 2.5
        // + 3 x 2 = 59.5 ml, at 170 mm trays and 16 minutes (0.165213 mm/hr per ml) 9.83 mm/hr.
        QVERIFY(pressKeys({QStringLiteral("F9")}));
        QTRY_COMPARE(control<QLabel>(w, "MARLab")->text(), QStringLiteral("9") + QLocale().decimalPoint() + QStringLiteral("83"));
        QVERIFY(control<QLabel>(w, "MARLab")->isEnabled());
        const QStringList typed = gridTexts();
        const core::CatchTest typedTest = w->currentTest();

        // Ctrl+S from the grid: the save dialog takes the name and Enter.
        const QString file = m_dir.filePath(QStringLiteral("keyboard.cuf"));
        bool answered = false;
        answerFileDialog(file, &answered);
        QVERIFY(pressKeys({QStringLiteral("ctrl+s")}));
        QTRY_VERIFY_WITH_TIMEOUT(answered && QFileInfo::exists(file), 20000);
        QTRY_VERIFY(!w->isModified());

        // Ctrl+N: a new test, nothing to ask.
        QVERIFY(pressKeys({QStringLiteral("ctrl+n")}));
        QTRY_COMPARE(trayField(w, 0)->text(), QStringLiteral("0"));
        QCOMPARE(gridTexts(), QStringList(core::TrayFieldCount, QStringLiteral("0")));
        QCOMPARE(control<QLineEdit>(w, "BlockEdit")->text(), QString());

        // Ctrl+O: the same test again.
        answered = false;
        answerFileDialog(file, &answered);
        QVERIFY(pressKeys({QStringLiteral("ctrl+o")}));
        QTRY_VERIFY_WITH_TIMEOUT(answered && trayField(w, 0)->text() == volumeAt(0, 0), 20000);
        QCOMPARE(gridTexts(), typed);
        const core::CatchTest opened = w->currentTest();
        QCOMPARE(opened.nursery, typedTest.nursery);
        QCOMPARE(opened.block, std::string("B7"));
        QCOMPARE(opened.date, typedTest.date);
        QCOMPARE(opened.notes, typedTest.notes);
        QCOMPARE(opened.traysAcross, Across);
        QCOMPARE(opened.traysAlong, Along);
        QVERIFY(opened.volumes == typedTest.volumes);
        QVERIFY(!w->isModified());
    }

    // In US units the diameter is typed in inches with the user's own decimal separator (a
    // comma under de_DE): the key carries its text on X, and the value is held as whole mm.
    void typeInchesIntoDiameter()
    {
        TMainWin* w = h->w;
        chooseUnits(core::Units::UsCustomary);
        auto* diameter = control<SpinEdit>(w, "DiameterSE");
        QCOMPARE(control<QLabel>(w, "DiameterUnitLabel")->text(), QStringLiteral("in"));

        const QString separator = QLocale().decimalPoint();
        const QString other = separator == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
        QVERIFY(tabTo(QStringLiteral("DiameterSE")));
        QVERIFY(pressKeys({QStringLiteral("ctrl+a")}));
        // The other separator is refused; 6.75 in = 171.45 mm, held as 171 and shown as 6.73 as
        // soon as both decimals are in.
        QVERIFY(typeText(QStringLiteral("6") + other + separator + QStringLiteral("75")));
        QTRY_COMPARE(diameter->text(), QStringLiteral("6") + separator + QStringLiteral("73"));
        QCOMPARE(w->currentTest().diameter, 171);
        // 6.7 in = 170.18 mm: shown as 6.69 once the field is left.
        QVERIFY(pressKeys({QStringLiteral("ctrl+a")}));
        QVERIFY(typeText(QStringLiteral("6") + separator + QStringLiteral("7")));
        QTRY_COMPARE(diameter->text(), QStringLiteral("6") + separator + QStringLiteral("7"));
        QVERIFY(pressKeys({QStringLiteral("Tab")}));
        QTRY_COMPARE(diameter->text(), QStringLiteral("6") + separator + QStringLiteral("69"));
        QCOMPARE(w->currentTest().diameter, 170);
    }
};

QTEST_MAIN(TestRealKeys)
#include "tst_realkeys.moc"
