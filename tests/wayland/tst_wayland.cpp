// The program on a Wayland compositor (a headless Weston, tests/wayland/run-on-weston): it starts
// with and without test files, shows its windows, calculates, prints and ends there as on X11.
// Where Wayland differs, what is checked is the Wayland behaviour: the compositor places the
// windows (a dialog gets the main window as its transient parent instead of a position), answers
// a maximise request in its own time, and decides which window is active.
#include "Compositor.h"
#include "Controls.h"
#include "MainWindowHarness.h"
#include "PdfTools.h"
#include "SampleTests.h"

#include "Charts.h"
#include "ComparisonPage.h"
#include "GraphDrawing.h"
#include "NormalPage.h"
#include "TestFile.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

core::CatchTest bed(const char* nursery, int across, int along, int graphType, int seed)
{
    core::CatchTest test = samples::bed(across, along);
    test.nursery = nursery;
    test.block = "Bed 4";
    test.date = {2024, 5, 17, 0, 0, 0};
    test.notes = {"calm morning"};
    test.diameter = 160;
    test.runTime = 20;
    test.spacingAcross = 150;
    test.spacingAlong = 120;
    test.volumes = samples::fieldVolumes([seed](int k) { return 30 + (k * seed) % 41; });
    test.graphType = graphType;
    return test;
}

// Waits until the compositor shows the widget as the widget renders itself; the place found.
std::optional<QPoint> shownByCompositor(QWidget* widget, int timeout = 20000)
{
    std::optional<QPoint> at;
    const bool shown = QTest::qWaitFor(
        [&] {
            at = compositor::find(compositor::picture(), widget->grab().toImage());
            return at.has_value();
        },
        timeout);
    return shown ? at : std::nullopt;
}

// Pixels of clearly coloured ink (isolines, legend swatches, the coloured surface).
int colouredPixels(const QImage& image)
{
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            count += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 80;
        }
    return count;
}

}  // namespace

class TestWayland : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The command line's files: none, a contour test, then a 3-D one.
    QStringList testFiles(int count)
    {
        QStringList files;
        if (count >= 1)
            files << write(QStringLiteral("west.cuf"), bed("West Nursery", 7, 6, 0, 5));
        if (count >= 2)
            files << write(QStringLiteral("east.cuf"), bed("East Nursery", 9, 8, 1, 11));
        return files;
    }

    QString write(const QString& name, const core::CatchTest& test)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write a fixture file");
        file.write(testFileBytes(test));
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY2(compositor::givesPictures(),
                 "run by tests/wayland/run-on-weston, which lets the compositor give its picture");
        QVERIFY2(!compositor::picture().isNull(), "weston-screenshooter gave no picture");
        QVERIFY(!windowPositionsHonoured());
    }

    // The program itself, from its command line to its first painted window, and out again.
    void programPaintsItsWindow_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("no file") << 0;
        QTest::newRow("one file") << 1;
        QTest::newRow("two files") << 2;
    }
    void programPaintsItsWindow()
    {
        QFETCH(int, files);
        const QStringList arguments = testFiles(files);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TRAYWISE_FIRST_PAINT"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("TRAYWISE_BUILD_DIR") + QStringLiteral("/traywise"), arguments);
        QVERIFY(program.waitForFinished(30000));
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(out.startsWith(QStringLiteral("first-paint ")), qPrintable(out + err));
        QVERIFY2(err.isEmpty(), qPrintable(err));  // no complaint of the platform
    }

    // Started with no file, one file or two, the window reaches the compositor with what the
    // command line asked for, and closing it ends the program.
    void startShowAndClose_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("no file") << 0;
        QTest::newRow("one file") << 1;
        QTest::newRow("two files") << 2;
    }
    void startShowAndClose()
    {
        QFETCH(int, files);
        const QStringList arguments = testFiles(files);
        ScriptedDialogs dialogs;
        TraywiseApp app;
        TMainWin* w = app.MainWin();
        const QString before = control<QLabel>(w, "StatusBar1")->text();
        app.start(arguments);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (files > 0)
            QTRY_VERIFY(control<QLabel>(w, "StatusBar1")->text() != before);
        QWidget* page = control<QTabWidget>(w, "PageControl1")->currentWidget();
        QCOMPARE(page, control<QWidget>(w, files == 2 ? "BackTabSheet" : "FrontTabSheet"));
        if (files == 1)
            QCOMPARE(control<QLineEdit>(w, "NurseryEdit")->text(), QStringLiteral("West Nursery"));
        if (files == 2) {
            QCOMPARE(w->comparison()->LNurseryEdit->text(), QStringLiteral("West Nursery"));
            QCOMPARE(w->comparison()->RNurseryEdit->text(), QStringLiteral("East Nursery"));
        }
        // The window as the compositor shows it: its whole content, the page included.
        const std::optional<QPoint> at = shownByCompositor(w);
        QVERIFY2(at.has_value(), "the compositor does not show the window as it renders itself");
        if (!qEnvironmentVariableIsEmpty("TRAYWISE_SHOT_DIR"))
            compositor::picture().save(qEnvironmentVariable("TRAYWISE_SHOT_DIR")
                                       + QStringLiteral("/start-%1.png").arg(files));

        // The outer size is the frame's (Qt's own decorations here) and the client area together.
        QCOMPARE(w->frameGeometry().size(), QSize(1000, 760));
        QTimer::singleShot(0, w, &TMainWin::Exit1Click);
        // Ends the loop only if the program did not; gone with this row, so that it cannot end
        // the next row's loop.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
        stuck.start(60000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(dialogs.asked.isEmpty());
    }

    // Calculate All draws both graphs; the compositor shows them as they render themselves.
    void calculateAllDrawsBothGraphs_data()
    {
        QTest::addColumn<int>("graphType");
        QTest::newRow("contour") << 0;
        QTest::newRow("3-D") << 1;
    }
    void calculateAllDrawsBothGraphs()
    {
        QFETCH(int, graphType);
        MainWindowHarness h;
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        h.fillBlock(12, 12, [](int row, int column) { return 20.0 + 3 * row + (column % 5) * 7; });
        QTest::mouseClick(
            control<QRadioButton>(h.w, graphType == 0 ? "ContourGraphItem" : "SurfaceGraphItem"),
            Qt::LeftButton);
        QCOMPARE(h.w->graphTypeIndex(), graphType);
        QVERIFY(h.w->ApplyBtnClick());
        const NormalPage* normal = control<NormalPage>(h.w, "normalPage");
        QWidget* chart = graphType == 0 ? static_cast<QWidget*>(control<ContourChart>(h.w, "Chart1"))
                                        : static_cast<QWidget*>(control<SurfaceChart>(h.w, "Chart2"));
        QTRY_VERIFY(chart->isVisible());
        QVERIFY(normal->shownIndicators().mar != QLatin1String("0"));
        const QImage rendered = chart->grab().toImage();
        QVERIFY2(colouredPixels(rendered) > 1000, "no graph drawn");
        const std::optional<QPoint> at = shownByCompositor(chart);
        if (!qEnvironmentVariableIsEmpty("TRAYWISE_SHOT_DIR")) {
            compositor::picture().save(qEnvironmentVariable("TRAYWISE_SHOT_DIR")
                                       + QStringLiteral("/graph-%1.png").arg(graphType));
            rendered.save(qEnvironmentVariable("TRAYWISE_SHOT_DIR")
                          + QStringLiteral("/graph-%1-rendered.png").arg(graphType));
        }
        QVERIFY2(at.has_value(), "the compositor does not show the graph as it renders itself");
    }

    // Tray Results comes up with the rates; the compositor places it, over the main window as
    // its transient child, where X11 would be given a position.
    void trayResultsOverTheMainWindow()
    {
        MainWindowHarness h;
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        h.fillBlock(6, 6, [](int row, int column) { return 10.0 + row * 6 + column; });
        h.setCounts(6, 6);
        QVERIFY(h.w->ApplyBtnClick());
        h.w->ResultsBtnClick();
        QVERIFY(QTest::qWaitForWindowExposed(h.results));
        QCOMPARE(h.results->windowHandle()->transientParent(), h.w->windowHandle());
        QVERIFY(trayField(h.results, 0)->value() > 0);
        QVERIFY(shownByCompositor(h.results).has_value());
        QTest::mouseClick(control<QPushButton>(h.results, "OKBtn"), Qt::LeftButton);
        QVERIFY(h.results->isHidden());
    }

    // The Comparison page with two tests, both graphs, as the compositor shows it.
    void comparisonPageShown()
    {
        const QString left = write(QStringLiteral("left.cuf"), bed("West Nursery", 7, 6, 0, 5));
        const QString right = write(QStringLiteral("right.cuf"), bed("East Nursery", 9, 8, 0, 11));
        MainWindowHarness h;
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        h.dialogs.yesNoAnswers = {false};
        control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
        ComparisonPage* page = h.w->comparison();
        h.dialogs.openAnswers = {left, right};
        QTest::mouseClick(page->LoadLeftFileBtn, Qt::LeftButton);
        QTest::mouseClick(page->LoadRightFileBtn, Qt::LeftButton);
        QCOMPARE(page->RNurseryEdit->text(), QStringLiteral("East Nursery"));
        QTRY_VERIFY(page->Chart3->isVisible() && page->Chart5->isVisible());
        QVERIFY(colouredPixels(page->Chart3->grab().toImage()) > 500);
        QVERIFY(colouredPixels(page->Chart5->grab().toImage()) > 500);
        // The whole window: a page alone renders without the tab frame its parent draws behind it.
        QVERIFY2(shownByCompositor(h.w).has_value(), "the compositor does not show the Comparison page");
    }

    // Print Screen prints what the compositor shows of the window (below the menu bar, with the
    // screen-only controls hidden), and Print Report prints its page, both to PDF files.
    void printScreenIsWhatTheCompositorShows()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm / pdfimages not installed");
        MainWindowHarness h;
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        h.fillBlock(12, 12, [](int row, int column) { return 25.0 + (row * 7 + column * 3) % 19; });
        h.w->setGraphTypeIndex(0);
        QVERIFY(h.w->ApplyBtnClick());
        const QString file = m_dir.filePath(QStringLiteral("screen.pdf"));
        QImage clientArea;
        std::optional<QPoint> shownAt;
        h.dialogs.printAnswers = {true};
        h.dialogs.onPrinterChosen = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
            const int top = h.w->menuWidget()->geometry().bottom() + 1;
            clientArea = h.w->grab(QRect(0, top, h.w->width(), h.w->height() - top)).toImage();
            if (!QTest::qWaitFor(
                    [&] {
                        shownAt = compositor::find(compositor::picture(), clientArea);
                        return shownAt.has_value();
                    },
                    20000))
                shownAt.reset();
        };
        h.w->PrintScreenDump1Click();
        QVERIFY(h.dialogs.errors.isEmpty());
        QVERIFY2(shownAt.has_value(), "the window prepared for printing never reached the compositor");
        QVERIFY(!control<QToolButton>(h.w, "PrintDumpSB")->isHidden());  // put back

        // The page's picture is the window's, pixel for pixel.
        QTemporaryDir images;
        QProcess::execute(QStringLiteral("pdfimages"),
                          {QStringLiteral("-png"), file, images.filePath(QStringLiteral("img"))});
        const QImage printed(images.filePath(QStringLiteral("img-000.png")));
        QCOMPARE(printed.size(), clientArea.size());
        QVERIFY(compositor::differingShare(printed.convertToFormat(QImage::Format_RGB32),
                                           clientArea.convertToFormat(QImage::Format_RGB32), QPoint(0, 0))
                < 0.001);

        const QString report = m_dir.filePath(QStringLiteral("report.pdf"));
        h.dialogs.printAnswers = {true};
        h.dialogs.onPrinterChosen = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(report);
        };
        h.w->PrintSBClick();
        QVERIFY(h.dialogs.errors.isEmpty());
        QTRY_VERIFY(h.w->isVisible());
        QVERIFY(pdf::allLines(report).contains(QStringLiteral("RESULTS:")));
        QVERIFY(colouredPixels(pdf::renderPage(report, 1, 40)) > 500);
    }

    // Maximising is the compositor's to grant: the window waits for its answer. Print Screen
    // prints it at its normal size and asks for it maximised again afterwards; after Print Report
    // it is maximised still.
    void maximisedByTheCompositor()
    {
        MainWindowHarness h;
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        const QSize normal = h.w->size();
        h.w->showMaximized();
        QTRY_VERIFY(h.w->width() > normal.width());
        const QSize maximised = h.w->size();
        QVERIFY(h.w->isMaximized());

        QSize inDialog;
        h.dialogs.printAnswers = {true};
        h.dialogs.onPrinterChosen = [&](QPrinter& printer) {
            inDialog = h.w->size();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir.filePath(QStringLiteral("maximised.pdf")));
        };
        h.w->PrintScreenDump1Click();
        QCOMPARE(inDialog, normal);
        QTRY_COMPARE(h.w->size(), maximised);
        QVERIFY(h.w->isMaximized());
        QTest::qWait(300);  // a late answer of the compositor must not undo it
        QCOMPARE(h.w->size(), maximised);
        QVERIFY(h.w->isMaximized());

        // Print Report hides the window and shows it again; on Wayland that is a new window for
        // the compositor, which must be maximised again all the same.
        h.dialogs.printAnswers = {true};
        h.dialogs.onPrinterChosen = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir.filePath(QStringLiteral("maximised report.pdf")));
        };
        h.w->PrintSBClick();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        QTRY_COMPARE(h.w->size(), maximised);
        QVERIFY(h.w->isMaximized());
        QVERIFY(h.dialogs.errors.isEmpty());
    }

    // The compositor decides which window is active: the splash waits for the main window's
    // first activation and never takes the keyboard itself; its timer runs regardless.
    void splashWaitsForTheCompositor()
    {
        ScriptedDialogs dialogs;
        TraywiseApp app;
        TSplashScreen* splash = app.SplashScreen();
        app.start();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainWin()));
        const bool activated = QTest::qWaitFor([&] { return app.MainWin()->isActiveWindow(); }, 1500);
        if (activated) {
            QTRY_VERIFY(splash->isVisible());
            QCOMPARE(splash->windowHandle()->transientParent(), app.MainWin()->windowHandle());
            QVERIFY(app.MainWin()->isActiveWindow());
        } else {
            QVERIFY(splash->isHidden());
        }
        QTRY_VERIFY_WITH_TIMEOUT(splash->isHidden(), 5000);
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
