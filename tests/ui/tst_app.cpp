// Program start-up: the windows and their order, the splash on the first activation only, and
// closing windows.
#include "TestDataFolder.h"
#include "About.h"
#include "Charts.h"
#include "ComparisonPage.h"
#include "Controls.h"
#include "HelpWin.h"
#include "MainWindow.h"
#include "ResultsDialog.h"
#include "ScriptedDialogs.h"
#include "Splash.h"
#include "SpinEdit.h"
#include "TextEdit.h"
#include "TraywiseApp.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <memory>

class TestApp : public QObject {
    Q_OBJECT

private slots:
    // Recovery files go to a folder of this test's own, not the user's.
    void initTestCase() { useOwnDataFolder(); }
    void windowsCreatedHiddenInOrder();
    void companionsMadeWhenFirstNeeded_data();
    void companionsMadeWhenFirstNeeded();
    void comparisonPageBuiltWhenTurnedTo();
    void splashOnFirstActivationOnly();
    void splashHiddenByItsTimer();
    void programIconOnceShown_data();
    void programIconOnceShown();
    void otherWindowsOnlyHide();
    void endsWhileCountBeingTyped();
    void closingMainWindowEndsProgram();
};

void TestApp::windowsCreatedHiddenInOrder()
{
    ScriptedDialogs dialogs;
    TraywiseApp app;
    // Tray Results, About and Help are not needed for the first picture.
    QCOMPARE(app.creationOrder(), (QStringList{QStringLiteral("TMainWin"), QStringLiteral("TSplashScreen")}));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Cordale Traywise"));
    for (QWidget* window : std::initializer_list<QWidget*>{app.MainWin(), app.SplashScreen()}) {
        QVERIFY(window->isWindow());
        QVERIFY(window->isHidden());
    }
    // Nor is the Comparison page, which is not seen before the user turns to it.
    QVERIFY(!app.MainWin()->findChild<ComparisonPage*>());
    app.start();
    QVERIFY(QTest::qWaitForWindowExposed(app.MainWin()));
    // They follow the first paint without anybody asking.
    QTRY_COMPARE(app.creationOrder(), (QStringList{QStringLiteral("TMainWin"), QStringLiteral("TSplashScreen"),
                                                   QStringLiteral("TResultsDlg"), QStringLiteral("TAboutBox"),
                                                   QStringLiteral("THelpWindow")}));
    // The welcome window may be up by now; the other three only show when asked for.
    for (QWidget* window : std::initializer_list<QWidget*>{app.ResultsDlg(), app.AboutBox(), app.HelpWindow()}) {
        QVERIFY(window->isWindow());
        QVERIFY(window->isHidden());
    }
    QVERIFY(app.MainWin()->resultsDialog() == app.ResultsDlg());
    QVERIFY(app.MainWin()->findChild<ComparisonPage*>(QStringLiteral("comparisonPage")));
    // Nothing is calculated at start.
    QCOMPARE(control<QLabel>(app.MainWin(), "MARLab")->text(), QStringLiteral("0"));
}

// A command before the first paint that shows one of them brings the three windows at once, in
// their order; a command that only changes the test builds none, and Tray Results shows the test
// as it stands when it is first shown.
void TestApp::companionsMadeWhenFirstNeeded_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("tray count") << "count";
    QTest::newRow("volume typed, then Show Tray Results") << "stale";
    QTest::newRow("Calculate All") << "calculate";
    QTest::newRow("Help") << "help";
    QTest::newRow("About") << "about";
}

void TestApp::companionsMadeWhenFirstNeeded()
{
    QFETCH(QString, command);
    ScriptedDialogs dialogs;
    TraywiseApp app;
    TMainWin* w = app.MainWin();
    if (command == QLatin1String("count")) {
        control<SpinEdit>(w, "NumTraysAcrossSE")->setValue(8);
        QCOMPARE(app.creationOrder().size(), 2);   // the test changed: no window shows it yet
        w->ResultsBtnClick();
    } else if (command == QLatin1String("stale")) {
        trayField(w, 0)->setText(QStringLiteral("250"));
        QCOMPARE(app.creationOrder().size(), 2);   // marking the results out of date needs none of them
        w->ResultsBtnClick();
    } else if (command == QLatin1String("calculate")) {
        trayField(w, 0)->setValue(250);
        QVERIFY(w->ApplyBtnClick());
        QCOMPARE(app.creationOrder().size(), 2);
        w->ResultsBtnClick();
    } else if (command == QLatin1String("help")) {
        w->HelpSBClick();
    } else {
        w->About1Click();
    }
    const QStringList order{QStringLiteral("TMainWin"), QStringLiteral("TSplashScreen"), QStringLiteral("TResultsDlg"),
                            QStringLiteral("TAboutBox"), QStringLiteral("THelpWindow")};
    QCOMPARE(app.creationOrder(), order);
    TResultsDlg* results = app.ResultsDlg();
    QVERIFY(w->resultsDialog() == results);
    if (command == QLatin1String("count")) {
        QVERIFY(!trayField(results, 7)->isHidden());   // column 8
        QVERIFY(trayField(results, 8)->isHidden());    // column 9 is off the bed
    } else if (command == QLatin1String("stale")) {
        QVERIFY(!control<QLabel>(results, "OutOfDateNotice")->isHidden());
    } else if (command == QLatin1String("calculate")) {
        QVERIFY(control<QLabel>(results, "OutOfDateNotice")->isHidden());
        QVERIFY(trayField(results, 0)->value() > 0);
    } else if (command == QLatin1String("help")) {
        QVERIFY(app.HelpWindow()->isVisible());
    } else {
        QVERIFY(app.AboutBox()->isVisible());
    }
    QCOMPARE(app.creationOrder(), order);   // once only
}

// Turned to before the program built it, the Comparison page is there, laid out for the window,
// and its buttons load the sides.
void TestApp::comparisonPageBuiltWhenTurnedTo()
{
    ScriptedDialogs dialogs;
    TraywiseApp app;
    TMainWin* w = app.MainWin();
    app.start();
    QVERIFY(!w->findChild<ComparisonPage*>());   // the program's own turn comes after the first paint
    control<QTabWidget>(w, "PageControl1")->setCurrentWidget(control<QWidget>(w, "BackTabSheet"));
    auto* page = w->findChild<ComparisonPage*>(QStringLiteral("comparisonPage"));
    QVERIFY(page);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->comparison() == page);   // once only
    QTRY_VERIFY(page->isVisible());
    QTRY_COMPARE(app.creationOrder().size(), 5);
    QCOMPARE(w->findChildren<ComparisonPage*>().size(), 1);
    QCOMPARE(page->size(), control<QWidget>(w, "BackTabSheet")->size());
    QVERIFY(page->LoadLeftFileBtn->isVisible());
    QVERIFY(page->Chart3->width() > 100);
    // A Load File button reaches the main window: its open dialog is asked for.
    QTest::mouseClick(page->LoadLeftFileBtn, Qt::LeftButton);
    QCOMPARE(dialogs.fileRequests.size(), 1);
}

void TestApp::splashOnFirstActivationOnly()
{
    SKIP_WHERE_THE_COMPOSITOR_DECIDES_ACTIVATION();
    ScriptedDialogs dialogs;
    TraywiseApp app;
    TSplashScreen* splash = app.SplashScreen();
    QVERIFY(splash->isHidden());
    app.start();
    QTRY_VERIFY(splash->isVisible());
    splash->hide();

    // Away to another of the program's windows and back: no second splash.
    app.MainWin()->About1Click();
    QVERIFY(QTest::qWaitForWindowActive(app.AboutBox()));
    app.AboutBox()->OKButtonClick();
    // The window's activation handler has run by the time it is the active window, so the
    // splash would already be showing; one more activation sent by hand must not bring it either.
    app.MainWin()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.MainWin()));
    QVERIFY(splash->isHidden());
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(app.MainWin(), &activate);
    QVERIFY(splash->isHidden());
}

void TestApp::splashHiddenByItsTimer()
{
    SKIP_WHERE_THE_COMPOSITOR_DECIDES_ACTIVATION();
    ScriptedDialogs dialogs;
    QElapsedTimer sinceCreation;
    sinceCreation.start();
    TraywiseApp app;
    TSplashScreen* splash = app.SplashScreen();
    QTest::qWait(300);   // the main window shows late
    app.start();
    QTRY_VERIFY(splash->isVisible());
    // Showing the splash does not restart its timer: what is left of it is the 3 s from creation
    // minus at least the time already gone, however slow the machine.
    QVERIFY(splash->Timer1->isActive());
    const qint64 gone = sinceCreation.elapsed();
    QVERIFY2(splash->Timer1->remainingTime() <= 3000 - 300,
             qPrintable(QStringLiteral("%1 ms left after %2 ms").arg(splash->Timer1->remainingTime()).arg(gone)));
    // Let it run out now rather than wait for it: the splash goes, the main window stays.
    splash->Timer1->setInterval(1);
    QTRY_VERIFY(splash->isHidden());
    QVERIFY(app.MainWin()->isVisible());
}

// The icon is drawn after the window's first paint; a window that is never painted (started
// minimised) gets it all the same.
void TestApp::programIconOnceShown_data()
{
    QTest::addColumn<bool>("painted");
    QTest::newRow("painted") << true;
    QTest::newRow("never painted") << false;
}

namespace {

// Installed after the program's own filter, so it sees the paint first and may swallow it.
struct PaintFilter : QObject {
    bool swallow = false;
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        seen = true;
        return swallow;
    }
};

}  // namespace

void TestApp::programIconOnceShown()
{
    QFETCH(bool, painted);
    ScriptedDialogs dialogs;
    QApplication::setWindowIcon(QIcon());
    TraywiseApp app;
    PaintFilter paint;
    paint.swallow = !painted;
    app.MainWin()->installEventFilter(&paint);
    app.start();
    QVERIFY(QApplication::windowIcon().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), 3000);
    QVERIFY(paint.seen);
    QVERIFY(!app.MainWin()->windowIcon().isNull());
}

void TestApp::otherWindowsOnlyHide()
{
    ScriptedDialogs dialogs;
    TraywiseApp app;
    app.start();
    TMainWin* w = app.MainWin();
    for (QWidget* window : std::initializer_list<QWidget*>{app.ResultsDlg(), app.AboutBox(), app.HelpWindow()}) {
        QPointer<QWidget> guard(window);
        window->show();
        QVERIFY(window->isVisible());
        QVERIFY(window->close());
        QVERIFY(guard);
        QVERIFY(window->isHidden());
    }
    QVERIFY(w->isVisible());
}

void TestApp::endsWhileCountBeingTyped()
{
    // Taking the windows down moves the focus out of a count field holding 13, which corrects
    // it to 12: that must neither reach a window already gone nor the half-destroyed main window.
    ScriptedDialogs dialogs;
    auto app = std::make_unique<TraywiseApp>();
    app->start();
    TMainWin* w = app->MainWin();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    app->SplashScreen()->hide();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    control<SpinEdit>(w, "NumTraysAlongSE")->setFocus();
    QTest::keyClick(control<SpinEdit>(w, "NumTraysAlongSE"), Qt::Key_End);
    QTest::keyClicks(control<SpinEdit>(w, "NumTraysAlongSE"), QStringLiteral("3"));   // 12 -> 123
    QCOMPARE(control<SpinEdit>(w, "NumTraysAlongSE")->value(), 123);
    app.reset();
}

void TestApp::closingMainWindowEndsProgram()
{
    ScriptedDialogs dialogs;
    TraywiseApp app;
    app.start();
    QVERIFY(QTest::qWaitForWindowExposed(app.MainWin()));
    // Exit with the help window and the Tray Results still open, and changes unsaved.
    app.MainWin()->HelpSBClick();
    app.MainWin()->ResultsBtnClick();
    trayField(app.MainWin(), 0)->setValue(12);
    // The first close is cancelled at the question; the second discards the changes and ends.
    dialogs.choiceAnswers = {QStringLiteral("Cancel"), QStringLiteral("Discard")};
    QTimer::singleShot(0, app.MainWin(), &TMainWin::Exit1Click);
    QTimer::singleShot(100, app.MainWin(), [&app] {
        QVERIFY(app.MainWin()->isVisible());
        app.MainWin()->Exit1Click();
    });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });   // only if it did not end
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(dialogs.asked, (QStringList{QStringLiteral("choice: Save changes to the new test?"),
                                         QStringLiteral("choice: Save changes to the new test?")}));
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
