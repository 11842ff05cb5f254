// Print Report and Print Screen through the real main window offscreen, printed to PDF files.
#include "TestDataFolder.h"
#include "MainWindow.h"
#include "Controls.h"

#include "Charts.h"
#include "ComparisonPage.h"
#include "Distribution.h"
#include "DistributionChart.h"
#include "GraphDrawing.h"
#include "NumberText.h"
#include "PdfTools.h"
#include "Evaluation.h"
#include "Report.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "SpinEdit.h"
#include "TextEdit.h"
#include "TrayTable.h"
#include "TraywiseApp.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <map>
#include <memory>

namespace {

// Controls that a print of the window hides while the dialog is open and shows again afterwards.
// Those in the first list are hidden when the Normal page is printed and left alone on the
// Comparison page; those in ScreenOnly are hidden for both.
const QStringList NormalOnly{QStringLiteral("ApplyBtn"), QStringLiteral("ResultsBtn"), QStringLiteral("ClearAllBtn")};
const QStringList ScreenOnly{QStringLiteral("ElTrackBar"),       QStringLiteral("RotTrackBar"),
                             QStringLiteral("ElTrackBar2"),      QStringLiteral("RotTrackBar2"),
                             QStringLiteral("LoadLeftFileBtn"),  QStringLiteral("LoadRightFileBtn"),
                             QStringLiteral("ToolBar1"),         QStringLiteral("ResetSB"),
                             QStringLiteral("ResetTwinGraphsSB")};

// One program with its main window, made anew by each test. The order of the members matters: the
// dialogs are in place before app is built, and w is fetched from an app that exists.
struct Windows {
    ScriptedDialogs dialogs;   // before any window exists
    TraywiseApp app;
    TMainWin* w = app.MainWin();

    Windows()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    // Gives null when no widget has this name, as for a page not built yet. Inside this struct the
    // name hides the global template, hence the :: in front of control in fillTest.
    QWidget* control(const QString& name) const { return w->findChild<QWidget*>(name); }

    // A 12 x 12 test, wetter in the middle, with details and notes, calculated.
    void fillTest()
    {
        ::control<QLineEdit>(w, "NurseryEdit")->setText(QStringLiteral("Greenhill Nursery"));
        ::control<QLineEdit>(w, "BlockEdit")->setText(QStringLiteral("Block 7"));
        ::control<QDateTimeEdit>(w, "DateDTP")->setDate(QDate(2026, 3, 4));
        ::control<QPlainTextEdit>(w, "CommentsMemo")->setPlainText(QStringLiteral("Wind from the west at 5 km/h\nNozzle 3 partly blocked\nPressure 3.2 bar"));
        // Fields are numbered row by row, twelve to a row whatever the bed's size: row 2, column 6
        // is field 30.
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 12; ++column) {
                const double d2 = (column - 5.5) * (column - 5.5) + (row - 4.0) * (row - 4.0);
                // Field 0 lies at d2 46.25 and gets 30 + 2.48 - 0, rounded to 32; row 4, column 5
                // gets 30 + 24.7 - 5, rounded to 50. The loss by column makes the bed lopsided,
                // and the lowest value is 19, so that no tray is dry and the coefficients have
                // values.
                trayField(w, row * 12 + column)->setValue(std::round(30 + 25 * std::exp(-d2 / 20.0) - column));
            }
        QVERIFY(w->ApplyBtnClick());
    }

    // The next print dialog is confirmed and prints to this file.
    void confirmTo(const QString& file, std::function<void(QPrinter&)> inside = {})
    {
        // One answer serves one dialog; the handler set below stays until another replaces it.
        dialogs.printAnswers.push_back(true);
        // Both arguments are captured by value, as the handler runs after this function has
        // returned. What inside itself captures by reference has to live until the print is done.
        dialogs.onPrinterChosen = [file, inside](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            // A quarter of an inch, the same as in printReference: the two files are compared
            // pixel by pixel.
            printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
            // What the user chooses in the dialog, on the printer as it will print.
            if (inside)
                inside(printer);
        };
    }
};

// The report as the window shows it, printed straight through the report functions.
void printReference(TMainWin* w, const QString& file, const QString& duLq)
{
    // Builds the expected file from the window as it stands, so the graph type and the sliders
    // have to be set before the call.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    printer.setPageOrientation(QPageLayout::Portrait);
    ReportContent c;
    c.nursery = QStringLiteral("Greenhill Nursery");
    c.block = QStringLiteral("Block 7");
    c.date = QDate(2026, 3, 4);
    // The results are copied as the labels show them, so a label that differs from the printed
    // line shows up in the comparison.
    c.mar = ::control<QLabel>(w, "MARLab")->text();
    c.cu = ::control<QLabel>(w, "CULab")->text();
    c.scMin = ::control<QLabel>(w, "SCLab")->text();
    c.sc5 = ::control<QLabel>(w, "SC5Lab")->text();
    c.duLq = duLq;
    c.duLh = ::control<QLabel>(w, "DULhLab")->text();
    c.cv = ::control<QLabel>(w, "CVLab")->text();
    // fillTest leaves the diameter, the run time and the spacing alone, so these are the values
    // the window starts with.
    c.diameter = 170;
    c.runTime = 16;
    c.traysAcross = c.traysAlong = 12;
    c.spacingAcross = c.spacingAlong = 100;
    c.noteLines = QStringList{QStringLiteral("Wind from the west at 5 km/h"), QStringLiteral("Nozzle 3 partly blocked"),
                              QStringLiteral("Pressure 3.2 bar")};
    // Evaluated afresh from the window's inputs; the figures match the labels as long as the
    // window has been calculated since the last change.
    const core::Expected<core::Evaluation> evaluation = core::evaluate(w->currentTest());
    QVERIFY(evaluation);
    c.runTimes = core::runTimes(evaluation->uniformity, core::DefaultTargetDepth);
    c.trays = core::traysInGridOrder(*evaluation);
    const ContourChart* contour = ::control<ContourChart>(w, "Chart1");
    const SurfaceChart* surface = ::control<SurfaceChart>(w, "Chart2");
    const int graphType = w->graphTypeIndex();
    const core::Distribution distribution = core::distribution(*evaluation, core::DefaultTargetDepth);
    // The scale covers this one distribution, so the count axis below is likewise topped for it
    // alone.
    const core::DistributionScale scale = core::distributionScale(core::rateSpan(distribution));
    // The report prints the graph's description under it, the text a screen reader hears.
    c.graphCaption = contour->accessibleDescription();
    // The report decides where the graph goes and calls back with that rectangle; the types are 2
    // for the distribution, 0 for the contour and otherwise the 3-D surface with its current view.
    QVERIFY(printReport(printer, ::control<QPlainTextEdit>(w, "CommentsMemo")->font(), c, [&](QPainter& p, const QRect& r) {
        if (graphType == 2)
            drawDistributionGraph(p, r, distribution, scale, DistributionPicture::countTopFor({&distribution}, scale));
        else if (graphType == 0)
            drawContourGraph(p, r, contour->series());
        else
            drawSurfaceGraph(p, r, surface->series(), surface->view());
    }));
}

// The distribution's own words are printed as text, in the graph's place below the notes.
void distributionInGraphArea(const QString& file)
{
    // Word boxes are measured from the top of the page downwards, so a larger top means further
    // down.
    const QList<pdf::Word> words = pdf::words(file);
    const pdf::Word lastNote = pdf::findWord(words, QStringLiteral("Pressure"));
    QCOMPARE(lastNote.page, 1);
    for (const QString& text : {QStringLiteral("Driest"), QStringLiteral("Trays"), QStringLiteral("(mm/hr)")}) {
        const pdf::Word word = pdf::findWord(words, text);
        QCOMPARE(word.page, 1);
        QVERIFY2(word.box.top() > lastNote.box.bottom(), qPrintable(text));
    }
}

}  // namespace

// A typical test makes one Windows object, queues the answers for the dialogs, sends the print to
// a file in m_dir, clicks, and reads the file back as text, words or pictures with the PDF tools.
// What is true only while the dialog is open is recorded by the handler given to confirmTo and
// checked after the click.
class TestPrintWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        useOwnDataFolder();   // recovery files not in the user's folder
        // The expected texts rest on this locale: the date as 4 March 2026 and a point in decimal
        // numbers.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // A skip here passes over the tests of the whole class.
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm / pdfimages not installed");
        QVERIFY(m_dir.isValid());
    }

    void reportOfCalculatedTest_data()
    {
        QTest::addColumn<int>("graphType");
        QTest::newRow("contour") << 0;
        QTest::newRow("3-D, turned") << 1;
        QTest::newRow("distribution") << 2;
    }

    void reportOfCalculatedTest()
    {
        QFETCH(int, graphType);
        Windows win;
        win.fillTest();
        // The sliders set below turn the 3-D view, which printReference then takes from Chart2.
        win.w->setGraphTypeIndex(graphType);
        ::control<QSlider>(win.w, "RotTrackBar")->setValue(300);
        ::control<QSlider>(win.w, "ElTrackBar")->setValue(330);
        const QString file = m_dir.filePath(QStringLiteral("report-%1.pdf").arg(graphType));
        bool hiddenInDialog = false, disabledInDialog = false;
        // The handler notes the window's state while the dialog is open, when the report print has
        // it hidden and disabled. It also asks for landscape, which the report must overrule: the
        // page is checked further down to be taller than wide.
        win.confirmTo(file, [&](QPrinter& printer) {
            hiddenInDialog = !win.w->isVisible();
            disabledInDialog = !win.w->isEnabled();
            printer.setPageOrientation(QPageLayout::Landscape);   // portrait is set after the dialog
        });
        win.w->PrintSBClick();

        QCOMPARE(win.dialogs.asked, QStringList{QStringLiteral("print")});
        const PrintDialogRequest request = win.dialogs.printRequests.constFirst();
        QVERIFY(request.allowPageRange && request.allowSelection);
        // The lines and graph, then the page of trays.
        QCOMPARE(QList<int>({request.fromPage, request.toPage, request.minPage, request.maxPage}),
                 QList<int>({1, 2, 1, 2}));
        QVERIFY(hiddenInDialog);
        QVERIFY(disabledInDialog);
        QVERIFY(win.w->isVisible());
        QVERIFY(win.w->isEnabled());
        QVERIFY(win.dialogs.errors.isEmpty());

        const QStringList lines = pdf::allLines(file);
        // Worked out from the evaluation and not read from a label; the point matches the locale
        // set in initTestCase.
        const QString duLq = QString::fromStdString(
            core::indicatorText(core::evaluate(win.w->currentTest())->uniformity.duLq, "."));
        // A report full of zeros would match labels full of zeros, so the figure has to differ
        // from 0; the same is asked of MARLab below.
        QVERIFY(duLq != QLatin1String("0"));
        // Each entry is one line of the page with its columns joined by single spaces, in the
        // order of the page.
        const QStringList expected {
            QStringLiteral("CORDALE TRAYWISE: Greenhill Nursery"),
            QStringLiteral("Block 7 4 March 2026"),
            QStringLiteral("RESULTS:"),
            QStringLiteral("MAR : %1 mm/hr Cu: %2% SCmin: %3 SC 5%: %4")
                .arg(::control<QLabel>(win.w, "MARLab")->text(), ::control<QLabel>(win.w, "CULab")->text(),
                     ::control<QLabel>(win.w, "SCLab")->text(), ::control<QLabel>(win.w, "SC5Lab")->text()),
            QStringLiteral("DUlq : %1% DUlh: %2% CV: %3%")
                .arg(duLq, ::control<QLabel>(win.w, "DULhLab")->text(), ::control<QLabel>(win.w, "CVLab")->text()),
            QStringLiteral("Run for 10 mm: average %1 min driest quarter %2 min extra water: %3% bed under target: %4%")
                .arg(::control<QLabel>(win.w, "RunAverageLab")->text(),
                     ::control<QLabel>(win.w, "RunLowQuarterLab")->text(),
                     ::control<QLabel>(win.w, "ExtraWaterLab")->text(),
                     ::control<QLabel>(win.w, "BedUnderTargetLab")->text()),
            QStringLiteral("NOTES:"),
            QStringLiteral("Tray diameter: 170 Test Duration: 16 Spacing: 12 trays across @ 100 cm by 12 "
                           "trays along @ 100 cm"),
            QStringLiteral("Wind from the west at 5 km/h"),
            QStringLiteral("Nozzle 3 partly blocked"),
            QStringLiteral("Pressure 3.2 bar"),
        };
        QCOMPARE(lines.mid(0, expected.size()), expected);
        QVERIFY(::control<QLabel>(win.w, "MARLab")->text() != QLatin1String("0"));
        QCOMPARE(pdf::pageLines(file).size(), 2);

        // Page for page what the report functions print from the same graph, view and font.
        const QImage page = pdf::renderPage(file, 1, 50);
        QVERIFY(page.height() > page.width());
        const QString reference = m_dir.filePath(QStringLiteral("reference-%1.pdf").arg(graphType));
        printReference(win.w, reference, duLq);
        QVERIFY(page == pdf::renderPage(reference, 1, 50));
        // And not another graph.
        win.w->setGraphTypeIndex(graphType == 0 ? 1 : 0);
        // The contour is swapped for the 3-D graph and the other two for the contour. Without this
        // second comparison a page whose graph is missing in both files would pass.
        const QString other = m_dir.filePath(QStringLiteral("other-%1.pdf").arg(graphType));
        printReference(win.w, other, duLq);
        QVERIFY(page != pdf::renderPage(other, 1, 50));
        if (graphType == 2)
            distributionInGraphArea(file);
    }

    void reportOfPublishedCans_data()
    {
        // Two locales with one set of catches: the numbers must be the same and differ in the
        // decimal sign alone.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("runTimes");
        // MAR 107.75 ml x 0.16521 = 17.80 mm/hr, the driest quarter the sixteen trays of 85 to 92 ml,
        // 88.5 ml x 0.16521 = 14.62 mm/hr: 600 / 17.80 = 33.7 and 600 / 14.62 = 41.0 minutes, rounded
        // up; 107.75 / 88.5 = 1.2175. The driest half, the eight lowest cans, 96.375 ml: DUlh 89.4 %;
        // the cans' squared deviations from 107.75 add to 2681, x 4 / 63 = 170.2, sd 13.05 ml:
        // CV 12.1 %; in 34 minutes the 7 cans below 106.8 ml get less than 10 mm: 43.75 %.
        QTest::newRow("decimal point")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << QStringLiteral("DUlq : 82.1% DUlh: 89.4% CV: 12.1%")
            << QStringLiteral("Run for 10 mm: average 34 min driest quarter 42 min extra water: 21.8% bed under "
                              "target: 43.8%");
        QTest::newRow("decimal comma")
            << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("DUlq : 82,1% DUlh: 89,4% CV: 12,1%")
            << QStringLiteral("Run for 10 mm: average 34 min driest quarter 42 min extra water: 21,8% bed under "
                              "target: 43,8%");
    }

    void reportOfPublishedCans()
    {
        // Published catch-can depths as whole millilitres, tiled onto 8 x 8 trays, four of each.
        QFETCH(QLocale, locale);
        QFETCH(QString, line);
        QFETCH(QString, runTimes);
        // Set before the window is made, so that its labels are written in this locale from the
        // start.
        QLocale::setDefault(locale);
        Windows win;
        // The mean is 1724 / 16 = 107.75 ml. The field at row 5, column 6 gets cans[1 * 4 + 2],
        // which is 101.
        const int cans[16] = {120, 115, 108, 92, 123, 119, 101, 87, 121, 117, 105, 90, 122, 116, 103, 85};
        ::control<SpinEdit>(win.w, "NumTraysAcrossSE")->setValue(8);
        ::control<SpinEdit>(win.w, "NumTraysAlongSE")->setValue(8);
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 12; ++column)   // the trays outside the bed must not count
                trayField(win.w, row * 12 + column)->setValue(row < 8 && column < 8 ? cans[(row % 4) * 4 + column % 4] : 500);
        QVERIFY(win.w->ApplyBtnClick());
        const QString file = m_dir.filePath(QStringLiteral("cans-%1.pdf").arg(locale.name()));
        win.confirmTo(file);
        win.w->PrintSBClick();
        // Put back before the comparisons, as a failed one returns at once and the later tests
        // count on it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const QStringList lines = pdf::allLines(file);
        const qsizetype results = lines.indexOf(QStringLiteral("RESULTS:"));
        // indexOf gives -1 when the heading is missing, and the lines up to results + 3 are read
        // below.
        QVERIFY(results >= 0 && results + 3 < lines.size());
        QCOMPARE(lines.at(results + 2), line);
        QCOMPARE(lines.at(results + 3), runTimes);

        // The second page: the 8 x 8 bed's trays, four of each can, none of the 500 ml outside it.
        const QStringList second = pdf::pageLines(file).value(1).join(u' ').split(u' ');
        // Words are compared whole, so 85 is not found inside a longer number. The 4 x 4 pattern
        // fits four times into 8 x 8, and 85 and 123 stand once each in it.
        QCOMPARE(second.count(QStringLiteral("85")), 4);
        QCOMPARE(second.count(QStringLiteral("123")), 4);
        QCOMPARE(second.count(QStringLiteral("500")), 0);
    }

    void pageRangePicksTheReportsPages_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("markers");  // a word only that page has, for each page printed
        QTest::newRow("1 to 2") << 1 << 2
                                << QStringList {QStringLiteral("RESULTS:"), QStringLiteral("TRAYS:")};
        QTest::newRow("page 1") << 1 << 1 << QStringList {QStringLiteral("RESULTS:")};
        QTest::newRow("page 2") << 2 << 2 << QStringList {QStringLiteral("TRAYS:")};
    }

    void pageRangePicksTheReportsPages()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, markers);
        Windows win;
        win.fillTest();
        const QString file = m_dir.filePath(QStringLiteral("range-%1-%2.pdf").arg(from).arg(to));
        win.confirmTo(file, [from, to](QPrinter& printer) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        });
        win.w->PrintSBClick();
        const QList<QStringList> pages = pdf::pageLines(file);
        // Fewer pages than asked for, or more, fail here before the loop pairs page i with marker
        // i.
        QCOMPARE(pages.size(), markers.size());
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY2(pages.at(i).join(u' ').split(u' ').contains(markers.at(i)), qPrintable(markers.at(i)));
    }

    // A coefficient without a value (a tray caught nothing) is printed as the window shows it, "–",
    // not as a 0 that would read as a value.
    void reportOfADryTray()
    {
        Windows win;
        win.fillTest();
        // One dry tray inside the bed: the minimum becomes 0, while the driest 5 % of 144 trays,
        // about seven, still catch something together.
        trayField(win.w, 30)->setValue(0);
        QVERIFY(win.w->ApplyBtnClick());
        const QString file = m_dir.filePath(QStringLiteral("report-dry.pdf"));
        win.confirmTo(file);
        win.w->PrintSBClick();
        // SCmin has no value; SC5% keeps the one the window shows, as it rests on the driest 5 %.
        const QString dash = QString::fromUtf8(core::MissingFigureText);
        const QString sc5 = ::control<QLabel>(win.w, "SC5Lab")->text();
        QVERIFY(sc5 != dash && sc5 != QLatin1String("0"));
        const QStringList lines = pdf::allLines(file);
        QVERIFY2(lines.size() > 3 && lines.at(3).endsWith(QStringLiteral("SCmin: %1 SC 5%: %2").arg(dash, sc5)),
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }

    void outOfDateReportAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");  // empty: the question closed with Escape
        QTest::newRow("Calculate and Print") << QStringLiteral("Calculate and Print");
        QTest::newRow("Print as Shown") << QStringLiteral("Print as Shown");
        QTest::newRow("Cancel") << QStringLiteral("Cancel");
        QTest::newRow("Escape") << QString();
    }

    void outOfDateReportAsksFirst()
    {
        QFETCH(QString, answer);
        Windows win;
        win.fillTest();
        QLabel* mar = ::control<QLabel>(win.w, "MARLab");
        const QString calculated = mar->text();
        trayField(win.w, 0)->setValue(400);  // typed, no Calculate All: the results are out of date
        // A disabled label is how the window marks a figure as out of date.
        QVERIFY(!mar->isEnabled());
        win.dialogs.asked.clear();
        // Without a queued answer the question ends as if closed with Escape.
        if (!answer.isEmpty())
            win.dialogs.choiceAnswers.push_back(answer);
        const QString file = m_dir.filePath(
            QStringLiteral("stale-%1.pdf").arg(answer.isEmpty() ? QStringLiteral("escape") : answer));
        QFile::remove(file);
        // Confirmed in advance for the Cancel and Escape rows too: if a dialog came up there, the
        // file would be written and the check for it would fail.
        win.confirmTo(file);
        win.w->PrintSBClick();

        // value(0) gives an empty text when nothing was asked, so the check fails instead of
        // reading past the end.
        QVERIFY2(win.dialogs.asked.value(0).startsWith(QStringLiteral("choice: The results are out of date")),
                 qPrintable(win.dialogs.asked.join(u'|')));
        QCOMPARE(win.dialogs.choiceButtons.constFirst(),
                 (QStringList {QStringLiteral("Calculate and Print"), QStringLiteral("Print as Shown"),
                               QStringLiteral("Cancel")}));
        QVERIFY(win.w->isVisible());
        QVERIFY(win.w->isEnabled());
        if (answer.isEmpty() || answer == QLatin1String("Cancel")) {
            QCOMPARE(win.dialogs.asked.size(), 1);  // no print dialog
            QVERIFY(!QFile::exists(file));
            QCOMPARE(mar->text(), calculated);
            QVERIFY(!mar->isEnabled());
            return;
        }
        QCOMPARE(win.dialogs.asked.mid(1), QStringList {QStringLiteral("print")});
        const QList<QStringList> pages = pdf::pageLines(file);
        QCOMPARE(pages.size(), 2);
        const QString marLine = pages.at(0).filter(QStringLiteral("MAR :")).value(0);
        if (answer == QLatin1String("Calculate and Print")) {
            // Calculated first: the page holds the figures of the inputs, and says nothing more.
            QVERIFY(mar->isEnabled());
            // Field 0 went from 32 to 400 ml, which lifts the mean of 144 trays by 368 / 144 = 2.6
            // ml, so the text must differ.
            QVERIFY(mar->text() != calculated);
            QVERIFY2(marLine.startsWith(QStringLiteral("MAR : %1 mm/hr").arg(mar->text())),
                     qPrintable(marLine));
            QVERIFY(!pdf::layoutText(file).contains(outOfDateNotice()));
        } else {
            // As shown: the old figures, and each page says so in its heading.
            QVERIFY(!mar->isEnabled());
            QCOMPARE(mar->text(), calculated);
            QVERIFY2(marLine.startsWith(QStringLiteral("MAR : %1 mm/hr").arg(calculated)),
                     qPrintable(marLine));
            // The notice takes the first line and pushes the usual title to the second.
            QCOMPARE(pages.at(0).constFirst(), outOfDateNotice());
            QCOMPARE(pages.at(0).value(1), QStringLiteral("CORDALE TRAYWISE: Greenhill Nursery"));
            // On the trays page the notice may stand anywhere in the first four lines.
            QVERIFY2(pages.at(1).mid(0, 4).contains(outOfDateNotice()),
                     qPrintable(pages.at(1).mid(0, 4).join(u'|')));
        }
    }

    void outOfDateCalculationThatFailsPrintsNothing()
    {
        Windows win;
        win.fillTest();
        // A tray diameter of 0 cannot be calculated; while typed it only marks the results.
        ::control<SpinEdit>(win.w, "DiameterSE")->setValue(0);
        QCOMPARE(win.dialogs.errors.size(), 0);
        win.dialogs.asked.clear();
        win.dialogs.choiceAnswers.push_back(QStringLiteral("Calculate and Print"));
        const QString file = m_dir.filePath(QStringLiteral("failed-calculation.pdf"));
        win.confirmTo(file);
        win.w->PrintSBClick();
        // The question and the error, but no print dialog, although confirmTo has an answer
        // waiting for one.
        QCOMPARE(win.dialogs.asked.size(), 2);
        QVERIFY(win.dialogs.asked.at(1).startsWith(QStringLiteral("error: ")));
        QVERIFY(!QFile::exists(file));
        QVERIFY(win.w->isVisible());
        QVERIFY(win.w->isEnabled());

        // Print Screen the same.
        win.dialogs.choiceAnswers.push_back(QStringLiteral("Calculate and Print"));
        win.w->PrintScreenDump1Click();
        QCOMPARE(win.dialogs.asked.size(), 4);
        QVERIFY(!QFile::exists(file));
    }

    void outOfDateScreenPrintAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("heading");  // the page says the results are out of date
        QTest::newRow("Calculate and Print") << QStringLiteral("Calculate and Print") << false;
        QTest::newRow("Print as Shown") << QStringLiteral("Print as Shown") << true;
    }

    void outOfDateScreenPrintAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, heading);
        Windows win;
        win.fillTest();
        trayField(win.w, 0)->setValue(400);
        win.dialogs.asked.clear();
        win.dialogs.choiceAnswers.push_back(answer);
        const QString file = m_dir.filePath(QStringLiteral("stale-screen-%1.pdf").arg(heading));
        win.confirmTo(file);
        win.w->PrintDumpSBClick();
        QCOMPARE(win.dialogs.asked.size(), 2);
        QVERIFY(win.dialogs.asked.at(0).startsWith(QStringLiteral("choice: The results are out of date")));
        QCOMPARE(win.dialogs.asked.at(1), QStringLiteral("print"));
        // Calculating brings the label back to enabled; printing as shown leaves it marked.
        QCOMPARE(::control<QLabel>(win.w, "MARLab")->isEnabled(), !heading);
        // The window is printed as one picture, so its own texts do not come out as words of the
        // page; what words there are belong to the notice.
        QCOMPARE(pdf::images(file).size(), 1);
        const QList<pdf::Word> words = pdf::words(file);
        if (!heading) {
            QVERIFY(words.isEmpty());  // the picture alone
            return;
        }
        // One line above the picture of the window.
        QString line;
        for (const pdf::Word& word : words)
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word.text;
        QCOMPARE(line, outOfDateNotice());
        // Stands for the height of the whole line, which must end near the top edge, above the
        // picture.
        const pdf::Word last = pdf::findWord(words, QStringLiteral("recalculated"));
        QVERIFY2(last.box.bottom() < 40, qPrintable(QString::number(last.box.bottom())));
    }

    void comparisonScreenPrintDoesNotAsk()
    {
        Windows win;
        win.fillTest();
        trayField(win.w, 0)->setValue(400);  // the Normal page's results out of date
        ::control<QTabWidget>(win.w, "PageControl1")
            ->setCurrentWidget(::control<QWidget>(win.w, "BackTabSheet"));
        // On the Comparison page the Normal page's results are not printed, so both commands go
        // straight to the print dialog; Print Report prints the window there as well.
        win.dialogs.asked.clear();
        win.dialogs.printAnswers.push_back(false);
        win.w->PrintScreenDump1Click();
        win.dialogs.printAnswers.push_back(false);
        win.w->PrintSBClick();
        QCOMPARE(win.dialogs.asked, (QStringList {QStringLiteral("print"), QStringLiteral("print")}));
    }

    void cancelPrintsNothingAndShowsTheWindowAgain()
    {
        Windows win;
        win.fillTest();
        const QString file = m_dir.filePath(QStringLiteral("cancelled.pdf"));
        win.dialogs.printAnswers.push_back(false);
        // A cancelled dialog does not run this handler, as screenPrintCancelledRestoresEverything
        // checks; the name is there in case a print went ahead.
        win.dialogs.onPrinterChosen = [file](QPrinter& printer) { printer.setOutputFileName(file); };
        win.w->PrintSBClick();
        QCOMPARE(win.dialogs.asked, QStringList{QStringLiteral("print")});
        QVERIFY(!QFile::exists(file));
        QVERIFY(win.w->isVisible());
        QVERIFY(win.w->isEnabled());
    }

    void printerFailureIsShownAndTheWindowComesBack()
    {
        Windows win;
        win.fillTest();
        win.confirmTo(m_dir.filePath(QStringLiteral("no-such-folder/report.pdf")));
        win.w->PrintSBClick();
        QCOMPARE(win.dialogs.errors.size(), 1);
        QVERIFY2(win.dialogs.errors.constFirst().contains(QStringLiteral("report.pdf")),
                 qPrintable(win.dialogs.errors.constFirst()));
        QVERIFY(win.w->isVisible());
        QVERIFY(win.w->isEnabled());

        win.confirmTo(m_dir.filePath(QStringLiteral("no-such-folder/screen.pdf")));
        win.w->PrintScreenDump1Click();
        QCOMPARE(win.dialogs.errors.size(), 2);
        QCOMPARE(win.dialogs.errorCaptions.constLast(), QApplication::applicationDisplayName());
        QVERIFY(win.dialogs.errors.constLast().contains(QStringLiteral("screen.pdf")));
        // A failed print has to undo its hiding as a successful one does.
        for (const QString& name : ScreenOnly + NormalOnly)
            QVERIFY2(!win.control(name)->isHidden(), qPrintable(name));
    }

    void screenPrintHidesScreenControlsAndRestoresThem_data()
    {
        QTest::addColumn<bool>("comparison");
        // Names of the window's slots, called by name below. On the Comparison page PrintSBClick
        // prints the window and not a report, so it belongs to these rows.
        QTest::addColumn<QString>("command");
        QTest::newRow("Normal, menu") << false << QStringLiteral("PrintScreenDump1Click");
        QTest::newRow("Normal, tool bar") << false << QStringLiteral("PrintDumpSBClick");
        QTest::newRow("Comparison, menu") << true << QStringLiteral("PrintScreenDump1Click");
        QTest::newRow("Comparison, Print Report") << true << QStringLiteral("PrintSBClick");
    }

    void screenPrintHidesScreenControlsAndRestoresThem()
    {
        QFETCH(bool, comparison);
        QFETCH(QString, command);
        Windows win;
        win.fillTest();
        // As after the window's first paint: the companion windows and the Comparison page are made.
        win.w->createCompanions();
        if (comparison)
            ::control<QTabWidget>(win.w, "PageControl1")->setCurrentWidget(::control<QWidget>(win.w, "BackTabSheet"));
        win.dialogs.asked.clear();
        // The state before the print, taken after the page was changed, so that it can be compared
        // both inside the dialog and afterwards.
        const QPalette windowPalette = win.w->palette();
        const QPalette statusPalette = ::control<QLabel>(win.w, "StatusBar1")->palette();
        // Tells whether the window has a palette of its own. Putting equal colours back with
        // setPalette could leave this set, so the colours alone would not show a full return.
        const bool windowPaletteSet = win.w->testAttribute(Qt::WA_SetPalette);
        const QRect toolBarPlace = ::control<QToolBar>(win.w, "ToolBar1")->geometry();
        // Mapped to the window, as a widget's own position is relative to its parent.
        const QRect pagesPlace(::control<QTabWidget>(win.w, "PageControl1")->mapTo(win.w, QPoint(0, 0)), ::control<QTabWidget>(win.w, "PageControl1")->size());

        const QString file = m_dir.filePath(QStringLiteral("screen.pdf"));
        // The four rows share this name, and a file from the row before would hide a print that
        // wrote nothing.
        QFile::remove(file);
        std::map<QString, bool> hiddenInDialog;
        QColor windowColour, statusColour;
        // The orientation and the two flags start at values the checks below refuse, so they fail
        // if the handler never runs.
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        bool visible = false, enabled = false;
        QRect pagesInDialog;
        // By the time the command returns the window is back as it was, so its look has to be
        // noted in here.
        win.confirmTo(file, [&](QPrinter& printer) {
            // A page not built yet has nothing on the screen to hide.
            for (const QString& name : ScreenOnly + NormalOnly)
                hiddenInDialog[name] = !win.control(name) || win.control(name)->isHidden();
            windowColour = win.w->palette().color(QPalette::Window);
            statusColour = ::control<QLabel>(win.w, "StatusBar1")->palette().color(QPalette::Window);
            orientation = printer.pageLayout().orientation();
            visible = win.w->isVisible();
            enabled = win.w->isEnabled();
            pagesInDialog = QRect(::control<QTabWidget>(win.w, "PageControl1")->mapTo(win.w, QPoint(0, 0)), ::control<QTabWidget>(win.w, "PageControl1")->size());
        });
        // Returns false when the window has no slot of that name. On the same thread the call is
        // direct, so the print is over when it returns.
        QVERIFY(QMetaObject::invokeMethod(win.w, command.toLatin1().constData()));

        QCOMPARE(win.dialogs.asked, QStringList{QStringLiteral("print")});
        for (const QString& name : ScreenOnly)
            QVERIFY2(hiddenInDialog[name], qPrintable(name));
        // isHidden tells of a widget hidden itself, not of one on a tab that is not showing, so on
        // the Comparison page these have to be untouched.
        for (const QString& name : NormalOnly)
            QVERIFY2(hiddenInDialog[name] == !comparison, qPrintable(name));
        QCOMPARE(windowColour, windowPalette.color(QPalette::Base));
        QCOMPARE(statusColour, windowPalette.color(QPalette::Base));
        QCOMPARE(orientation, QPageLayout::Landscape);
        QVERIFY(visible);   // the screen print never hides the window
        QVERIFY(enabled);
        // The tool bar's space stays empty: the pages keep their place.
        QCOMPARE(pagesInDialog, pagesPlace);

        // Everything back as it was.
        for (const QString& name : ScreenOnly + NormalOnly)
            QVERIFY2(!win.control(name)->isHidden(), qPrintable(name));
        QCOMPARE(win.w->palette().color(QPalette::Window), windowPalette.color(QPalette::Window));
        QCOMPARE(::control<QLabel>(win.w, "StatusBar1")->palette().color(QPalette::Window), statusPalette.color(QPalette::Window));
        QCOMPARE(win.w->testAttribute(Qt::WA_SetPalette), windowPaletteSet);
        QCOMPARE(::control<QToolBar>(win.w, "ToolBar1")->geometry(), toolBarPlace);
        QVERIFY(win.w->isVisible());
        QVERIFY(win.w->isEnabled());
        QCOMPARE(::control<QTabWidget>(win.w, "PageControl1")->currentWidget(), comparison ? ::control<QWidget>(win.w, "BackTabSheet") : ::control<QWidget>(win.w, "FrontTabSheet"));

        // One landscape page holding the client area (below the menu bar) at its screen size.
        QVERIFY(QFile::exists(file));
        const QImage page = pdf::renderPage(file, 1, 30);
        QVERIFY(page.width() > page.height());
        const QList<pdf::Image> images = pdf::images(file);
        QCOMPARE(images.size(), 1);
        // The picture leaves out the menu bar, or nothing where there is none.
        const int menuHeight = win.w->menuWidget() ? win.w->menuWidget()->height() : 0;
        const double dpr = win.w->devicePixelRatioF();
        // Device pixels: at a ratio of 1.5 a window of 800 x 600 with a menu bar of 20 gives 1200
        // x 870.
        QCOMPARE(images.first().pixels,
                 QSize(qRound(win.w->width() * dpr), qRound((win.w->height() - menuHeight) * dpr)));
        // At a ratio of 2 the picture has twice the pixels on the same length, so 96 dots per inch
        // become 192 and the print keeps the size on the screen.
        const double dpi = win.w->screen()->logicalDotsPerInchX() * dpr;
        QVERIFY2(qAbs(images.first().ppiX - dpi) < 1.0 && qAbs(images.first().ppiY - dpi) < 1.0,
                 qPrintable(QString::number(images.first().ppiX)));
        QVERIFY2(images.first().encoding != QLatin1String("jpeg"), "screen text must not be smudged by JPEG");
    }

    void screenPrintOfMaximisedWindowAtNormalSize()
    {
        Windows win;
        const QSize normal = win.w->size();
        win.w->showMaximized();
        // Where a compositor grants it, the window is maximised once its new size has come.
        QTRY_VERIFY(win.w->isMaximized() && win.w->size() != normal);
        const QSize maximised = win.w->size();
        const QString file = m_dir.filePath(QStringLiteral("maximised.pdf"));
        // Starts as true, so the check fails if the handler never runs.
        bool maximisedInDialog = true;
        QSize inDialog;
        win.confirmTo(file, [&](QPrinter&) {
            maximisedInDialog = win.w->isMaximized();
            inDialog = win.w->size();
        });
        win.w->PrintScreenDump1Click();
        QVERIFY(!maximisedInDialog);
        QCOMPARE(inDialog, normal);
        QVERIFY(win.w->isMaximized());
        QTRY_COMPARE(win.w->size(), maximised);
        QVERIFY(QFile::exists(file));
    }

    void screenPrintCancelledRestoresEverything()
    {
        Windows win;
        win.dialogs.printAnswers.push_back(false);
        bool asked = false;
        win.dialogs.onPrinterChosen = [&](QPrinter&) { asked = true; };
        win.w->PrintDumpSBClick();
        // Nothing was calculated in this window, and so there is no question about old results
        // either.
        QCOMPARE(win.dialogs.asked, QStringList{QStringLiteral("print")});
        // The handler belongs to a confirmed dialog; after a cancel it must not have run.
        QVERIFY(!asked);
        for (const QString& name : ScreenOnly + NormalOnly)
            QVERIFY2(!win.control(name)->isHidden(), qPrintable(name));
    }

    void withoutPrinterTheDialogOffersAPdfBesideTheTest()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed here; the PDF default applies only without one");
        Windows win;
        win.fillTest();
        // Save and reopen, so that the report's suggested file goes beside the test.
        QTemporaryDir dir;
        const QString test = dir.filePath(QStringLiteral("block7.cuf"));
        win.dialogs.saveAnswers.push_back(test);
        win.w->SaveSBClick();
        win.dialogs.openAnswers.push_back(test);
        win.w->OpenSBClick();
        QVERIFY(win.w->FileOpened());

        QString suggested;
        // Not PDF to begin with, so the format checked below must have come from the printer.
        QPrinter::OutputFormat format = QPrinter::NativeFormat;
        win.dialogs.printAnswers.push_back(true);
        // Reads the proposal and changes nothing, so the print goes to the file the program
        // suggested. It stays in place for the second print below and renews suggested.
        win.dialogs.onPrinterChosen = [&](QPrinter& printer) {
            format = printer.outputFormat();
            suggested = printer.outputFileName();
        };
        win.w->PrintSBClick();
        QCOMPARE(format, QPrinter::PdfFormat);
        // Made from the test's folder and its name without the ending: block7.cuf gives block7
        // report.pdf.
        QCOMPARE(suggested, dir.filePath(QStringLiteral("block7 report.pdf")));
        QVERIFY(win.dialogs.errors.isEmpty());
        QVERIFY(pdf::allLines(suggested).contains(QStringLiteral("CORDALE TRAYWISE: Greenhill Nursery")));
        QVERIFY(QFile::exists(test));

        win.dialogs.printAnswers.push_back(true);
        win.w->PrintScreenDump1Click();
        QCOMPARE(suggested, dir.filePath(QStringLiteral("block7 screen.pdf")));
        QCOMPARE(pdf::images(suggested).size(), 1);
    }

private:
    // Shared by the tests of one run and removed with the object, so names used by several rows
    // carry the row or are removed before use.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPrintWindow)
#include "tst_print_window.moc"
