// The printed report: its lines, their sizes and order on paper, the graph's rectangle, the page of
// trays, the page range, printer failures; and the print of the window's image.
#include "Report.h"

#include "LayoutFont.h"
#include "NumberText.h"
#include "TrayPage.h"

#include "PdfTools.h"
#include "SampleTests.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two margins: 15 blanks before the heading lines, 18 before the rest. A note line without text is
// still B18, not an empty string, so the tests can tell a blank note line from a plain spacer
// line.
const QString B15 = QString(15, QLatin1Char(' '));
const QString B18 = QString(18, QLatin1Char(' '));

// The baseline the tests start from, each changing just the fields it is about. It leaves trays
// empty, so a report printed from it as it stands has the "no results yet" text on its second
// page, and it leaves units and outOfDate at their defaults, which the expected lines take as
// metric and up to date.
ReportContent sampleContent()
{
    ReportContent c;
    c.nursery = QStringLiteral("Greenhill Nursery");
    c.block = QStringLiteral("Block 7");
    c.date = QDate(2005, 4, 12);
    c.mar = QStringLiteral("11.4");
    c.cu = QStringLiteral("83.6");
    c.scMin = QStringLiteral("1.75");
    c.sc5 = QStringLiteral("1.32");
    c.duLq = QStringLiteral("78.4");
    c.duLh = QStringLiteral("86.9");
    c.cv = QStringLiteral("15.2");
    c.diameter = 170;
    c.runTime = 16;
    c.traysAcross = 12;
    c.spacingAcross = 100;
    c.traysAlong = 12;
    c.spacingAlong = 100;
    c.noteLines = {QStringLiteral("Wind from the west"), QStringLiteral("Nozzle 3 blocked")};
    // MAR 11.4 and a low quarter of 78.4 % of it, 8.94 mm/hr: 52.6 -> 53 and 67.1 -> 68 minutes.
    c.runTimes.depthMm = 10;
    c.runTimes.minutesAverage = 53;
    c.runTimes.minutesLowQuarter = 68;
    // Follows from the DUlq text: 1 / 0.784 - 1 = 0.2755, the water beyond the average that brings
    // the low quarter up to the depth. The report prints one decimal, so 27.55 shows as 27.6 and
    // 41.66 as 41.7.
    c.runTimes.extraWaterPercent = 27.55;
    c.runTimes.underTargetPercent = 41.66;
    return c;
}

// A bed of 5 trays across by 4 along at 170 mm for 16 minutes, each tray its own volume: 20 trays,
// so the low quarter is exactly the 5 driest (10 to 14 ml, in the middle of rows b and c).
std::vector<core::TrayRow> sampleTrays(int across = 5, int along = 4)
{
    // Rows step by 3 * across, more than the columns can add within a row, so no two of these
    // volumes are equal. They start at 20 or more, which keeps the values from 10 to 14 set below
    // as the smallest in the bed.
    core::CatchTest test =
        samples::bed(across, along, [across](int row, int column) { return 20 + 3 * row * across + column; });
    // fieldNumber takes a row and a column counted from zero: (1, 1) is b2 and (2, 3) is c4. The
    // number it returns counts from one, hence the - 1 when it indexes volumes, and as called here
    // it does not depend on how wide the bed is.
    const int dry[5] = {core::fieldNumber(1, 1), core::fieldNumber(1, 2), core::fieldNumber(1, 3),
                        core::fieldNumber(2, 2), core::fieldNumber(2, 3)};
    for (int i = 0; i < 5; ++i)
        test.volumes[size_t(dry[i] - 1)] = 10 + i;
    // The result is dereferenced at once, so across and along have to describe a bed that evaluate
    // accepts.
    return core::traysInGridOrder(*core::evaluate(test));
}

// Formats a rate with the decimal sign of the default locale, which initTestCase pins to British
// English. The tray page is searched for exactly this text, so a test that prints under another
// locale has to build its expected text under that locale too.
QString rateText(const core::TrayRow& tray)
{
    return QString::fromStdString(core::indicatorText(tray.rate, QLocale().decimalPoint().toStdString()));
}

// Sets the whole page layout, portrait included, so a landscape test has to change the orientation
// after this call. It may be called again on the same printer to send the next job to another
// file.
void pointAtPdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

// The notes box's font, as the window passes it.
QFont notesFont()
{
    return layoutFont(11);
}

// The printable area's top left on the page, in points.
QPointF printableOrigin(const QPrinter& printer)
{
    return printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
}

// Turns a rectangle in the painter's pixels into points on the page. The painter's origin is the
// corner of the printable area, not of the sheet, so that corner is added after scaling; without
// it everything would be off by the margins.
QRectF toPagePoints(const QPrinter& printer, const QRect& pixels)
{
    // At 1200 dpi, for example, k is 0.06, so 600 pixels become 36 points.
    const double k = 72.0 / printer.resolution();
    return QRectF(printableOrigin(printer) + QPointF(pixels.x() * k, pixels.y() * k),
                  QSizeF(pixels.width() * k, pixels.height() * k));
}

// Compares the four edges one by one rather than position and size, so an error in the size cannot
// hide behind a position that matches.
bool near(const QRectF& a, const QRectF& b, double tolerance)
{
    return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.top() - b.top()) <= tolerance
           && qAbs(a.right() - b.right()) <= tolerance && qAbs(a.bottom() - b.bottom()) <= tolerance;
}

// Also called with the integer boxes found in a rendered page; they convert to QRectF, so both
// halves of a failure message have the same form.
QString describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2) - (%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

}  // namespace

// Qt Test runs these slots in the order they are declared, with a _data slot supplying the rows of
// the test it is named after. The tests share the temporary folder and the process-wide default
// locale, so a test that changes the locale must put it back. Those that read a printed PDF skip
// themselves where the PDF tools are not installed; the checks on reportLines and reportGraphRect
// run regardless.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    // Month names and decimal signs in the report come from the default locale, so it is fixed
    // here instead of being inherited from the machine. If the temporary folder cannot be made,
    // the failure here keeps the other tests from running.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QVERIFY(m_dir.isValid());
    }

    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void linesAreTheTableWithTheirBlanks()
    {
        const QStringList lines = reportLines(sampleContent());
        // The positions matter as much as the texts, because later tests address lines by index: 1
        // is the slot for the out-of-date notice, 3 the block and date, 6 MAR, 7 DUlq, 8 the run
        // times, 11 the tray line, and 13 onwards the notes. A line inserted here shifts all of
        // those.
        const QStringList expected{
            QString(),
            QString(),
            B15 + QStringLiteral("CORDALE TRAYWISE:   Greenhill Nursery"),
            B15 + QStringLiteral("Block 7     12 April 2005"),
            QString(),
            B18 + QStringLiteral("RESULTS: "),
            B18 + QStringLiteral("MAR              : 11.4 mm/hr          Cu: 83.6%      SCmin: 1.75       SC 5%: 1.32"),
            B18 + QStringLiteral("DUlq              : 78.4%      DUlh: 86.9%      CV: 15.2%"),
            B18 + QStringLiteral("Run for 10 mm: average 53 min      driest quarter 68 min      extra water: 27.6%      "
                                 "bed under target: 41.7%"),
            QString(),
            B18 + QStringLiteral("NOTES:"),
            B18 + QStringLiteral("Tray diameter: 170    Test Duration: 16       Spacing: 12 trays across @ 100 cm by 12 trays along @ 100 cm"),
            QString(),
            B18 + QStringLiteral("Wind from the west"),
            B18 + QStringLiteral("Nozzle 3 blocked"),
        };
        // 13 lines up to the spacer after the tray line, then ten note lines: 13 + 10 = 23.
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines.mid(0, expected.size()), expected);
        // The sample's two notes fill 13 and 14. The eight places left over, 15 to 22, hold the
        // margin alone.
        for (int i = 15; i < 23; ++i)
            QCOMPARE(lines.at(i), B18);
    }

    void linesInUsUnits()
    {
        // The MAR text comes in as shown (11.4 mm/hr = 0.449 in/hr); the lengths are converted here:
        // 10 mm = 0.3937 in, 170 mm = 6.6929 in, 100 cm = 3.2808 ft, 45 cm = 1.4764 ft.
        ReportContent content = sampleContent();
        content.units = core::Units::UsCustomary;
        // MAR arrives as finished text, and switching the units only changes the label after it,
        // so the test has to supply the converted figure itself.
        content.mar = QStringLiteral("0.449");
        // Different from the spacing across, so that the line would show it if the two were
        // swapped or one were used twice.
        content.spacingAlong = 45;
        const QStringList lines = reportLines(content);
        QCOMPARE(lines.at(6), B18 + QStringLiteral("MAR              : 0.449 in/hr          Cu: 83.6%      SCmin: 1.75       SC 5%: 1.32"));
        // The depth is rounded to two decimals, 0.3937 to 0.39, but the minutes stay as they were:
        // the depth is the same, only written in another unit.
        QCOMPARE(lines.at(8), B18 + QStringLiteral("Run for 0.39 in: average 53 min      driest quarter 68 min      extra water: 27.6%      bed under target: 41.7%"));
        // The diameter carries its unit here, while the metric line prints a bare 170.
        QCOMPARE(lines.at(11), B18 + QStringLiteral("Tray diameter: 6.69 in    Test Duration: 16       Spacing: 12 trays across @ 3.28 ft by 12 trays along @ 1.48 ft"));
    }

    void outOfDateNoticeInTheHeading()
    {
        ReportContent content = sampleContent();
        content.outOfDate = true;
        const QStringList lines = reportLines(content);
        // Where the heading had an empty line: nothing below it moves.
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines.at(1),
                 B15 + QStringLiteral("Results out of date: printed as shown, not recalculated"));
        // From index 2 on, the report must equal the one without the notice, so the notice takes
        // over an empty line and pushes nothing down towards the graph.
        QCOMPARE(lines.mid(2), reportLines(sampleContent()).mid(2));
    }

    // Covers both sides of the limit: too few notes are padded to ten lines, ten fit exactly, and
    // of fourteen the last four are dropped.
    void noteLinesAreAlwaysTen_data()
    {
        QTest::addColumn<int>("memoLines");
        QTest::newRow("no notes") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("exactly ten") << 10;
        QTest::newRow("more than ten") << 14;
    }

    void noteLinesAreAlwaysTen()
    {
        QFETCH(int, memoLines);
        ReportContent c = sampleContent();
        c.noteLines.clear();
        for (int i = 1; i <= memoLines; ++i)
            c.noteLines << QStringLiteral("note %1").arg(i);
        const QStringList lines = reportLines(c);
        QCOMPARE(lines.size(), 23);
        // Checks the ten places and not the notes given. With one note, place 13 holds "note 1"
        // and places 14 to 22 just the margin; with fourteen, place 22 holds "note 10" and nothing
        // follows it.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(lines.at(13 + i), B18 + (i < memoLines ? QStringLiteral("note %1").arg(i + 1) : QString()));
    }

    // The indicators reach the report as text and must come out unchanged, with just a unit or a
    // percent sign added.
    void indicatorsAndNumbersAsGiven_data()
    {
        QTest::addColumn<QString>("mar");
        QTest::addColumn<QString>("cu");
        QTest::addColumn<QString>("scMin");
        QTest::addColumn<QString>("sc5");
        QTest::addColumn<QString>("duLq");
        QTest::addColumn<QString>("duLh");   // "–" where it has no value, as the window shows it
        QTest::addColumn<QString>("cv");
        QTest::addColumn<int>("diameter");
        // The column names do not share one way of counting: line7 and line8 are the lines at
        // index 6 and 7, while line11 is the line at index 11.
        QTest::addColumn<QString>("line7");
        QTest::addColumn<QString>("line8");
        QTest::addColumn<QString>("line11");
        // Before the first calculation the labels show "0"; the report prints them as they are.
        QTest::newRow("before calculation") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0")
            << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("\u2013") << QStringLiteral("\u2013") << 170
            << QStringLiteral("MAR              : 0 mm/hr          Cu: 0%      SCmin: 0       SC 5%: 0")
            << QStringLiteral("DUlq              : 0%      DUlh: \u2013      CV: \u2013")
            << QStringLiteral("Tray diameter: 170    Test Duration: 16       Spacing: 12 trays across @ 100 cm by 12 trays along @ 100 cm");
        // The default locale is British here, so these commas survive only if the text is never
        // parsed and formatted again. The percent sign is added whatever the text looks like, also
        // after an exponent, and a diameter of 0 is printed, not left out.
        QTest::newRow("decimal comma, exponent") << QStringLiteral("1,23E+03") << QStringLiteral("99,9")
            << QStringLiteral("0,5") << QStringLiteral("0,25") << QStringLiteral("-1,5E+03")
            << QStringLiteral("99,7") << QStringLiteral("1,2E3") << 0
            << QStringLiteral("MAR              : 1,23E+03 mm/hr          Cu: 99,9%      SCmin: 0,5       SC 5%: 0,25")
            << QStringLiteral("DUlq              : -1,5E+03%      DUlh: 99,7%      CV: 1,2E3%")
            << QStringLiteral("Tray diameter: 0    Test Duration: 16       Spacing: 12 trays across @ 100 cm by 12 trays along @ 100 cm");
    }

    void indicatorsAndNumbersAsGiven()
    {
        QFETCH(QString, mar);
        QFETCH(QString, cu);
        QFETCH(QString, scMin);
        QFETCH(QString, sc5);
        QFETCH(QString, duLq);
        QFETCH(QString, duLh);
        QFETCH(QString, cv);
        QFETCH(int, diameter);
        QFETCH(QString, line7);
        QFETCH(QString, line8);
        QFETCH(QString, line11);
        ReportContent c = sampleContent();
        c.mar = mar;
        c.cu = cu;
        c.scMin = scMin;
        c.sc5 = sc5;
        c.duLq = duLq;
        c.duLh = duLh;
        c.cv = cv;
        c.diameter = diameter;
        const QStringList lines = reportLines(c);
        QCOMPARE(lines.at(6), B18 + line7);
        QCOMPARE(lines.at(7), B18 + line8);
        QCOMPARE(lines.at(11), B18 + line11);
    }

    // The layout stays day, month, year in every row; the locale supplies just the name of the
    // month. German shows this best: "1 März 2005" has no full stop after the day, which the
    // locale's own long date would have.
    void dateWithFullMonthNameOfTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English, no leading zero") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                  << QDate(2026, 5, 3) << QStringLiteral("3 May 2026");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QDate(2005, 3, 1)
                                << QStringLiteral("1 März 2005");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << QDate(1999, 12, 31)
                                << QStringLiteral("31 décembre 1999");
    }

    void dateWithFullMonthNameOfTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        // Set just before the call because reportLines takes no locale and reads the default one.
        QLocale::setDefault(locale);
        ReportContent c = sampleContent();
        c.date = date;
        const QString line = reportLines(c).at(3);
        // Put back before the comparison, not after it: a QCOMPARE that fails leaves the function
        // at once, and the tests that follow would then run in the wrong language.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(line, B15 + QStringLiteral("Block 7     ") + expected);
    }

    // A -1 in a number column stands for "no value", which runTimeLine turns into a field left
    // unset; the report shows that as a dash without a unit.
    void runTimeLine_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("average");
        QTest::addColumn<int>("lowQuarter");
        QTest::addColumn<double>("extra");
        QTest::addColumn<double>("underTarget");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("line");
        const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
        const QLocale de(QLocale::German, QLocale::Germany);
        QTest::newRow("every figure")
            << gb << 10 << 53 << 68 << 27.55 << 41.66 << QString()
            << "Run for 10 mm: average 53 min      driest quarter 68 min      extra water: 27.6%      "
               "bed under target: 41.7%";
        QTest::newRow("decimal comma, 25 mm") << de << 25 << 132 << 168 << 27.55 << 12.5 << QString()
                                              << "Run for 25 mm: average 132 min      driest quarter 168 min      "
                                                 "extra water: 27,6%      bed under target: 12,5%";
        // Only the figures that depend on the low quarter are missing, so the average and the
        // share under target still print. The reason follows in brackets on the same line, and
        // 28.0 loses its zero decimal to become "28%".
        QTest::newRow("driest quarter dry") << gb << 10 << 200 << -1 << -1.0 << 28.0
                                            << "the driest quarter of the bed caught no water"
                                            << "Run for 10 mm: average 200 min      driest quarter \u2013      extra "
                                               "water: \u2013      bed under target: 28%      (the driest quarter of "
                                               "the bed caught no water)";
        QTest::newRow("nothing caught") << gb << 10 << -1 << -1 << -1.0 << -1.0 << "no water was caught, so MAR is 0"
                                        << "Run for 10 mm: average \u2013      driest quarter \u2013      extra "
                                           "water: \u2013      bed under target: \u2013      (no water was caught, "
                                           "so MAR is 0)";
    }

    // The line after DUlq's: the run times at the report's depth as the window shows them.
    void runTimeLine()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, depth);
        QFETCH(int, average);
        QFETCH(int, lowQuarter);
        QFETCH(double, extra);
        QFETCH(double, underTarget);
        QFETCH(QString, reason);
        QFETCH(QString, line);
        ReportContent c = sampleContent();
        // Clears the sample's figures first. Otherwise a row with -1 would still carry the
        // sample's 53 or 68 minutes, and no dash would be printed.
        c.runTimes = core::RunTimes{};
        c.runTimes.depthMm = depth;
        if (average >= 0)
            c.runTimes.minutesAverage = average;
        if (lowQuarter >= 0)
            c.runTimes.minutesLowQuarter = lowQuarter;
        if (extra >= 0)
            c.runTimes.extraWaterPercent = extra;
        if (underTarget >= 0)
            c.runTimes.underTargetPercent = underTarget;
        c.runTimes.reason = reason.toStdString();
        QLocale::setDefault(locale);
        const QStringList lines = reportLines(c);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // The neighbours are checked as well: the DUlq line before, and the empty line after. Even
        // with a reason added, the run times take up a single line, so the notes do not move.
        QCOMPARE(lines.at(7), B18 + QStringLiteral("DUlq              : 78.4%      DUlh: 86.9%      CV: 15.2%"));
        QCOMPARE(lines.at(8), B18 + line);
        QCOMPARE(lines.at(9), QString());
    }

    // Every tray under its column number and beside its row letter, with its volume and rate; the
    // driest quarter shaded, the others not; the key below the table.
    // A missing tray's box: no volume or rate but a dash and "missing" on grey hatching, and a
    // key line that says so; the other trays as ever.
    void trayPageMarksMissingTrays()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        core::CatchTest test = samples::bed(5, 4, [](int row, int column) { return 20 + 3 * row + column; });
        const int b3 = core::fieldNumber(1, 2) - 1;
        // With its volume at 0, the tray differs from a dry one by this flag alone, so the page
        // has to go by the flag and not by the volume.
        test.missing[size_t(b3)] = true;
        test.volumes[size_t(b3)] = 0;
        const QString file = m_dir.filePath(QStringLiteral("missing.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        ReportContent c = sampleContent();
        c.trays = core::traysInGridOrder(*core::evaluate(test));
        // A missing tray keeps its row in the grid, so 5 x 4 still gives 20 entries; the page
        // needs the entry to draw the hatched box in its place.
        QCOMPARE(int(c.trays.size()), 20);
        // An empty graph painter is accepted: the report is printed without a graph.
        QVERIFY(printReport(printer, notesFont(), c, {}));

        // The list of pages counts from zero, so 1 is the second page, while Word::page counts
        // from one. value() gives an empty list if that page is absent, so the check below fails
        // with a message and does not read past the end.
        const QStringList lines = pdf::pageLines(file).value(1);
        QVERIFY2(lines.contains(QStringLiteral("Hatched: a missing tray, left out of every figure")),
                 qPrintable(lines.join(u'\n')));
        QList<pdf::Word> onPage;
        for (const pdf::Word& word : pdf::words(file))
            if (word.page == 2)
                onPage << word;
        // "missing" in b3's box, in the key's box and in the key's words.
        int missingWords = 0;
        pdf::Word inBox;
        for (const pdf::Word& word : onPage)
            if (word.text == QLatin1String("missing")) {
                // Counts every hit but keeps the first as the one in the tray's box. This relies
                // on the words coming in reading order, with the table ahead of the key.
                ++missingWords;
                if (inBox.text.isEmpty())
                    inBox = word;
            }
        QCOMPARE(missingWords, 3);
        // b3 lies under column 3, beside row b: its box holds no volume of its own (0 or 23).
        const pdf::Word column3 = pdf::findWord(onPage, QStringLiteral("3"));
        QVERIFY(qAbs(inBox.box.center().x() - column3.box.center().x()) < 2.0);
        // At 72 dpi one pixel is one point, so the positions of words in the PDF serve directly as
        // pixel coordinates.
        const QImage page = pdf::renderPage(file, 2, 72);
        // Beside the word: grey, not white paper and not the low quarter's tint.
        const QColor beside = page.pixelColor(int(inBox.box.right() + 4), int(inBox.box.center().y()));
        QVERIFY2(beside != QColor(Qt::white) && beside.red() < 245, qPrintable(beside.name()));
        QCOMPARE(beside.red(), beside.blue());
    }

    // The larger bed brings headings of two digits, rows down to the letter l and volumes above
    // 400 ml, so it tests how the boxes fit as well as their order.
    void trayPageShowsEveryTrayInItsPlace_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("along");
        QTest::newRow("5 x 4") << 5 << 4;
        QTest::newRow("12 x 12") << 12 << 12;
    }

    void trayPageShowsEveryTrayInItsPlace()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        QFETCH(int, across);
        QFETCH(int, along);
        const QString file = m_dir.filePath(QStringLiteral("trays-%1.pdf").arg(across));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        ReportContent c = sampleContent();
        c.trays = sampleTrays(across, along);
        QCOMPARE(int(c.trays.size()), across * along);
        QVERIFY(printReport(printer, notesFont(), c, {}));

        const QList<QStringList> pages = pdf::pageLines(file);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(1).mid(0, 4),
                 (QStringList{QStringLiteral("CORDALE TRAYWISE: Greenhill Nursery"),
                              QStringLiteral("Block 7 12 April 2005"),
                              QStringLiteral("TRAYS: the water caught in each tray (ml) and its application rate (mm/hr)"),
                              QStringLiteral("MAR: 11.4 mm/hr DUlq: 78.4%")}));

        QList<pdf::Word> onPage;
        for (const pdf::Word& word : pdf::words(file))
            if (word.page == 2)
                onPage << word;
        // The headings: column numbers in a row above the table, row letters in a column left of it.
        QList<pdf::Word> numbers, letters;
        // The search for column numbers starts below this line because the page's heading contains
        // numbers too: in "Block 7 12 April 2005", both 7 and 12 would be taken for columns of the
        // 12 x 12 bed.
        const pdf::Word marLabel = pdf::findWord(onPage, QStringLiteral("MAR:"));
        for (int column = 1; column <= across; ++column) {
            for (const pdf::Word& word : onPage)
                if (word.text == QString::number(column) && word.box.top() > marLabel.box.bottom()) {
                    numbers << word;
                    break;
                }
        }
        for (int row = 0; row < along; ++row)
            letters << pdf::findWord(onPage, QString(QChar(u'a' + row)));
        // Must hold before the loop over the trays, which uses a tray's column as an index into
        // this list. A number not found would shorten the list and shift the ones after it.
        QCOMPARE(numbers.size(), across);
        // One common height also shows that the hits really are headings. A volume with the same
        // digits, such as the 10, 11 or 12 ml of the dry trays, would sit lower on the page.
        for (const pdf::Word& number : numbers)
            QVERIFY(qAbs(number.box.top() - numbers.first().box.top()) < 0.5);
        // findWord gives a word with empty text when it finds nothing, so that is tested first.
        // Each letter must then start below the end of the one before.
        for (int row = 0; row < along; ++row)
            QVERIFY2(!letters.at(row).text.isEmpty()
                         && (row == 0 || letters.at(row).box.top() > letters.at(row - 1).box.bottom()),
                     qPrintable(QString(QChar(u'a' + row))));

        const QImage page = pdf::renderPage(file, 2, 72);
        QVERIFY(!page.isNull());
        // Distances on the page grow downwards, so the lowest rate is the one with the largest
        // bottom edge, which std::max collects in the loop.
        double lowestRate = 0;
        int shaded = 0;
        for (const core::TrayRow& tray : c.trays) {
            const pdf::Word& number = numbers.at(tray.column);
            const pdf::Word& letter = letters.at(tray.row);
            // The volume above the rate, both under the column's number and level with the row's letter.
            const QString volume = QString::number(tray.volumeMl);
            // A text may occur more than once on the page, so a word counts only where the tray's
            // column and row cross. The volume is the first match, and a rate is accepted only if
            // it starts lower than that volume.
            pdf::Word volumeWord, rateWord;
            for (const pdf::Word& word : onPage) {
                // Volume and rate are centred under the column's number, hence 2 points of
                // tolerance. The row's letter stands beside a box with two lines of text, hence 12
                // points of reach above and below it.
                const bool inColumn = qAbs(word.box.center().x() - number.box.center().x()) < 2.0;
                const bool inRow = word.box.bottom() > letter.box.top() - 12 && word.box.top() < letter.box.bottom() + 12;
                if (inColumn && inRow && word.text == volume && volumeWord.text.isEmpty())
                    volumeWord = word;
                else if (inColumn && inRow && word.text == rateText(tray) && word.box.top() > volumeWord.box.top())
                    rateWord = word;
            }
            QVERIFY2(!volumeWord.text.isEmpty() && !rateWord.text.isEmpty(), tray.name().c_str());
            QVERIFY(volumeWord.box.bottom() <= rateWord.box.top() + 0.5);
            // Beside the rate, inside the box: the tint of the driest quarter or white paper.
            const QColor beside = page.pixelColor(int(rateWord.box.right() + 3), int(rateWord.box.center().y()));
            const QColor tint = lowQuarterTint();
            // The rendered colour may differ a little from the one drawn, so each channel has a
            // tolerance of 12. White has none: a tray outside the low quarter must have untouched
            // paper beside its rate.
            const bool tinted = qAbs(beside.red() - tint.red()) < 12 && qAbs(beside.green() - tint.green()) < 12
                                && qAbs(beside.blue() - tint.blue()) < 12;
            // Tests both directions at once: a dry tray left white fails, and so does any other
            // tray that is tinted.
            QVERIFY2(tinted == tray.lowQuarter, tray.name().c_str());
            QVERIFY2(tinted || beside == QColor(Qt::white), tray.name().c_str());
            shaded += tinted;
            lowestRate = std::max(lowestRate, rateWord.box.bottom());
        }
        const auto inLowQuarter = [](const core::TrayRow& t) { return t.lowQuarter; };
        QCOMPARE(shaded, int(std::count_if(c.trays.begin(), c.trays.end(), inLowQuarter)));
        // Without this, a sample with no tray flagged would pass the count above as 0 equal to 0.
        // The bounds are 20 / 4 = 5 and 144 / 4 = 36.
        QVERIFY(shaded >= across * along / 4);

        // The key, below the table and on the page.
        const pdf::Word framed = pdf::findWord(onPage, QStringLiteral("Framed"));
        const pdf::Word each = pdf::findWord(onPage, QStringLiteral("Each"));
        QVERIFY(!framed.text.isEmpty() && !each.text.isEmpty());
        // The key has its own order: "Each" comes first, below the last rate, and "Framed" follows
        // under it, still above the bottom edge of the sheet.
        QVERIFY(each.box.top() > lowestRate);
        QVERIFY(framed.box.top() > each.box.bottom());
        QVERIFY(framed.box.bottom() < printer.pageLayout().fullRect(QPageLayout::Point).height());
        QVERIFY(pdf::layoutText(file).contains(QStringLiteral("the driest quarter of the bed (low quarter)")));
    }

    void trayPageBeforeAnyResults()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        const QString file = m_dir.filePath(QStringLiteral("no-trays.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        // The sample has no trays, and the second page is printed all the same with a sentence in
        // place of the table, so the page count does not depend on whether results exist.
        QVERIFY(printReport(printer, notesFont(), sampleContent(), {}));
        const QList<QStringList> pages = pdf::pageLines(file);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(1).contains(QStringLiteral("No tray results yet: Calculate All fills this page.")));
    }

    void pageRangeOfTheDialog_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("firstWords");   // the first word of each page printed
        const QStringList both{QStringLiteral("RESULTS:"), QStringLiteral("TRAYS:")};
        // 0 and 0 are not passed to the printer; the test takes them to mean that no range was
        // chosen and leaves the printer's default, which prints everything.
        QTest::newRow("all pages") << 0 << 0 << both;
        QTest::newRow("1 to 2") << 1 << 2 << both;
        QTest::newRow("page 1") << 1 << 1 << QStringList{QStringLiteral("RESULTS:")};
        QTest::newRow("page 2") << 2 << 2 << QStringList{QStringLiteral("TRAYS:")};
    }

    void pageRangeOfTheDialog()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, firstWords);
        const QString file = m_dir.filePath(QStringLiteral("range-%1-%2.pdf").arg(from).arg(to));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        // Both calls belong together: the first says that a range applies, the second which pages
        // it covers.
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        ReportContent c = sampleContent();
        c.trays = sampleTrays();
        bool graphDrawn = false;
        QVERIFY(printReport(printer, notesFont(), c, [&](QPainter&, const QRect&) { graphDrawn = true; }));
        const QList<QStringList> pages = pdf::pageLines(file);
        QCOMPARE(pages.size(), firstWords.size());
        for (int i = 0; i < pages.size(); ++i) {
            const QString marker = firstWords.at(i);
            QVERIFY2(pages.at(i).join(u' ').contains(marker), qPrintable(marker));
        }
        // The graph belongs to the first page, so its painter must not be called at all when the
        // range leaves that page out.
        QCOMPARE(graphDrawn, firstWords.contains(QStringLiteral("RESULTS:")));
        // The tray page, alone or second, starts at the top of its page.
        const pdf::Word heading = pdf::findWord(pdf::words(file), QStringLiteral("TRAYS:"));
        // The page is counted within the file, not within the report: TRAYS: is on page 2 when
        // both are printed, but on page 1 when the range asks for page 2 alone. A blank page left
        // in front would show up here.
        if (firstWords.contains(QStringLiteral("TRAYS:")))
            QCOMPARE(heading.page, firstWords.size());
    }

    // The rows fit edges at 0.38 and 0.98 of the height and about 0.868 of the width, each cut
    // down to a whole pixel. QRect's second corner is the last pixel inside, one before the edge.
    // In the small row the top is 3.8, cut to 3 where rounding would give 4; the right edge is
    // 8.68, cut to 8, so the last pixel is 7; the bottom is 9.8, cut to 9, so the last is 8.
    void graphRectangleTruncatesEachEdge_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1000 x 1000") << 1000 << 1000 << QRect(QPoint(76, 380), QPoint(867, 979));
        QTest::newRow("A4 at 1200 dpi") << 9921 << 14031 << QRect(QPoint(758, 5331), QPoint(8610, 13749));
        QTest::newRow("small") << 10 << 10 << QRect(QPoint(0, 3), QPoint(7, 8));
    }

    void graphRectangleTruncatesEachEdge()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, expected);
        QCOMPARE(reportGraphRect(width, height), expected);
    }

    void printedPageHasTheLinesInOrder()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        const QString file = m_dir.filePath(QStringLiteral("lines.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        ReportContent c = sampleContent();
        for (int i = 3; i <= 12; ++i)
            c.noteLines << QStringLiteral("note %1").arg(i);   // twelve in all: the last two stay out
        const core::Expected<void> printed = printReport(printer, notesFont(), c, {});
        // The conditional keeps error() from being called on a result that succeeded and so holds
        // no error.
        QVERIFY2(printed, printed ? "" : printed.error().message.c_str());

        const QList<QStringList> pages = pdf::pageLines(file);
        QCOMPARE(pages.size(), 2);
        // pageLines gives a line's words with single blanks between them and no empty lines, so
        // the expected lines are brought to the same form. The margins and inner gaps are
        // therefore not tested here but in the tests of reportLines.
        QStringList expected;
        for (const QString& line : reportLines(c))
            if (!line.simplified().isEmpty())
                expected << line.simplified();
        QCOMPARE(pages.first(), expected);
        QVERIFY(pages.first().contains(QStringLiteral("note 10")));
        QVERIFY(!pdf::layoutText(file).contains(QStringLiteral("note 11")));
        // The CU and DUlq texts run straight into their percent signs.
        QVERIFY(pdf::layoutText(file).contains(QStringLiteral("Cu: 83.6%")));
        QVERIFY(pdf::layoutText(file).contains(QStringLiteral("78.4%")));
    }

    void headingIsFourteenPointAndTheRestTen()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        const QString file = m_dir.filePath(QStringLiteral("sizes.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        QVERIFY(printReport(printer, notesFont(), sampleContent(), {}));

        const auto words = pdf::words(file);
        const auto height = [&](const QString& text) { return pdf::findWord(words, text).box.height(); };
        QFont tenPoint = notesFont();
        tenPoint.setPointSize(10);
        // Metrics taken for the printer count in its pixels, so the height is scaled by 72 /
        // resolution to compare with the PDF's points.
        const QFontMetricsF ten(tenPoint, &printer);
        const double tenPoints = ten.height() * 72.0 / printer.resolution();
        // Same font family as the notes, so the boxes scale with the point size.
        QVERIFY2(qAbs(height(QStringLiteral("NOTES:")) - tenPoints) < 0.6,
                 qPrintable(QString::number(height(QStringLiteral("NOTES:")))));
        // 14 / 10 = 1.4. The words come from both heading lines, the nursery's and the one with
        // the date, so neither can fall back to the body size unnoticed.
        for (const QString& heading : {QStringLiteral("CORDALE"), QStringLiteral("Greenhill"), QStringLiteral("April")})
            QVERIFY(qAbs(height(heading) / height(QStringLiteral("NOTES:")) - 1.4) < 0.03);
        for (const QString& body : {QStringLiteral("RESULTS:"), QStringLiteral("mm/hr"), QStringLiteral("Nozzle")})
            QVERIFY(qAbs(height(body) / height(QStringLiteral("NOTES:")) - 1.0) < 0.03);
    }

    void emptyNoteLinesStillTakeTheirPlace()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        // Only the tenth note line has text: it lands ten lines below the sampling line.
        const QString file = m_dir.filePath(QStringLiteral("tenth.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        ReportContent c = sampleContent();
        // Nine empty notes put "tenth" in the last place that is printed, index 22, and "eleventh"
        // just beyond it, where it must be dropped.
        c.noteLines = QStringList(9, QString()) << QStringLiteral("tenth") << QStringLiteral("eleventh");
        QVERIFY(printReport(printer, notesFont(), c, {}));

        const auto words = pdf::words(file);
        const pdf::Word sampling = pdf::findWord(words, QStringLiteral("Tray"));
        const pdf::Word tenth = pdf::findWord(words, QStringLiteral("tenth"));
        QVERIFY(pdf::findWord(words, QStringLiteral("eleventh")).text.isEmpty());
        QFont ten = notesFont();
        ten.setPointSize(10);
        // From the tray line at index 11 to the tenth note at index 22 there are eleven steps. Ten
        // of them advance by the font height plus 2 printer pixels and one by the height alone,
        // which gives 10 * (h + 2) + h. The gap is in pixels, so the sum is turned into points
        // only at the end.
        const int h = QFontMetrics(ten, &printer).height();
        const double expected = (10 * (h + 2) + h) * 72.0 / printer.resolution();
        QVERIFY2(qAbs(tenth.box.top() - sampling.box.top() - expected) < 0.2,
                 qPrintable(QString::number(tenth.box.top() - sampling.box.top())));
    }

    void graphIsDrawnIntoItsRectangle()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        const QString file = m_dir.filePath(QStringLiteral("rect.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        // A list and not a single rectangle, so that a second call of the painter would be
        // noticed.
        QList<QRect> given;
        const GraphPainter fillRed = [&](QPainter& painter, const QRect& rect) {
            given << rect;
            painter.fillRect(rect, Qt::red);
            painter.setPen(Qt::blue);   // a pen left behind must not colour the final line
        };
        QVERIFY(printReport(printer, notesFont(), sampleContent(), fillRed));
        QCOMPARE(given.size(), 1);
        // width() and height() are the printable area in pixels, the same space the painter draws
        // in, so no margin is added until toPagePoints.
        QCOMPARE(given.first(), reportGraphRect(printer.width(), printer.height()));

        // One pixel per point: the red area sits where the rectangle says, below the text.
        const QImage page = pdf::renderPage(file, 1, 72);
        QVERIFY(!page.isNull());
        const QRect red = pdf::boundingBox(page, [](const QColor& c) {
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        });
        const QRectF expected = toPagePoints(printer, given.first());
        QVERIFY2(near(QRectF(red).adjusted(0, 0, 1, 1), expected, 1.5),
                 qPrintable(describe(red) + QStringLiteral(" vs ") + describe(expected)));
        const auto words = pdf::words(file);
        // The words of both pages are in this list, so the second page's text is held to the same
        // height. That works because the sample has no trays and so no table reaching further
        // down.
        for (const pdf::Word& word : words)
            QVERIFY2(word.box.bottom() < expected.top(), qPrintable(word.text));
    }

    void tenNoteLinesStayAboveTheGraph()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        // Every line the report can have, each short enough not to wrap: all of it clears the graph.
        const QString file = m_dir.filePath(QStringLiteral("full.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        ReportContent c = sampleContent();
        c.noteLines.clear();
        for (int i = 1; i <= 10; ++i)
            c.noteLines << QStringLiteral("Observation %1 of the test").arg(i);
        QRect given;
        // This painter draws nothing and just records where the graph would go; the text's
        // position does not depend on what the graph contains.
        QVERIFY(printReport(printer, notesFont(), c, [&](QPainter&, const QRect& r) { given = r; }));
        const QRectF graph = toPagePoints(printer, given);
        const auto words = pdf::words(file);
        QVERIFY(!pdf::findWord(words, QStringLiteral("10")).text.isEmpty());
        for (const pdf::Word& word : words)
            QVERIFY2(word.box.bottom() < graph.top(),
                     qPrintable(word.text + QStringLiteral(" at ") + QString::number(word.box.bottom())));
    }

    void longNotesRunIntoTheGraphAndBothAreDrawn()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        const QString file = m_dir.filePath(QStringLiteral("overlap.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        ReportContent c = sampleContent();
        c.noteLines.clear();
        // Each note repeats a word of its own, so finding "word10" later proves that the last note
        // was still printed after the nine before it had overflowed.
        for (int i = 1; i <= 10; ++i)
            c.noteLines << QStringLiteral("word%1 ").arg(i).repeated(40);   // each wraps over several rows
        QRect given;
        QVERIFY(printReport(printer, notesFont(), c, [&](QPainter& p, const QRect& r) {
            given = r;
            p.fillRect(r, Qt::yellow);
        }));
        QCOMPARE(given, reportGraphRect(printer.width(), printer.height()));
        const QList<QStringList> pages = pdf::pageLines(file);
        // Notes that are too long do not open another page: the report keeps its two pages, and
        // the graph its usual rectangle.
        QCOMPARE(pages.size(), 2);
        const QString text = pdf::layoutText(file);
        QVERIFY(text.contains(QStringLiteral("word10")));
        const QRectF graph = toPagePoints(printer, given);
        bool textInGraph = false;
        for (const pdf::Word& word : pdf::words(file))
            textInGraph = textInGraph || word.box.top() > graph.top();
        QVERIFY(textInGraph);
        // The graph is on the page too, filling its whole rectangle over the notes that ran into it.
        const QImage page = pdf::renderPage(file, 1, 72);
        QVERIFY(!page.isNull());
        const auto isYellow = [](const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() < 60; };
        const QRect yellow = pdf::boundingBox(page, isYellow);
        QVERIFY2(near(QRectF(yellow).adjusted(0, 0, 1, 1), graph, 1.5),
                 qPrintable(describe(yellow) + QStringLiteral(" vs ") + describe(graph)));
        // The bounding box would also match if only the outline were yellow. Counting the pixels
        // shows that the inside is filled: text lying on top of the graph would take yellow away,
        // and the 3 % allowed is for the edges.
        int filled = 0;
        for (int y = yellow.top(); y <= yellow.bottom(); ++y) {
            for (int x = yellow.left(); x <= yellow.right(); ++x)
                filled += isYellow(page.pixelColor(x, y));
        }
        QVERIFY(filled > 0.97 * yellow.width() * yellow.height());
    }

    void failingPrinterIsReportedAndDrawsNothing()
    {
        QPrinter printer(QPrinter::HighResolution);
        // The folders are never created, so the file cannot be opened when printing starts.
        const QString file = m_dir.filePath(QStringLiteral("missing/folder/report.pdf"));
        pointAtPdf(printer, file);
        bool drawn = false;
        const core::Expected<void> printed =
            printReport(printer, notesFont(), sampleContent(), [&](QPainter&, const QRect&) { drawn = true; });
        QVERIFY(!printed);
        // The painter must not run on a job that did not start, and the message has to name the
        // file so that the user knows which one failed.
        QVERIFY(!drawn);
        const QString error = QString::fromStdString(printed.error().message);
        QVERIFY2(error.contains(QStringLiteral("report.pdf")), qPrintable(error));
        QVERIFY(!QFile::exists(file));
    }

    // The image keeps its size on the screen, pixels * 72 / dpi, separately in each direction: 480
    // x 300 pixels are 360 x 225 points at 96 dpi, 360 x 450 with 48 dpi down the screen, and 180
    // x 112.5 at 192 dpi. These fit on landscape A4, so no shrinking takes part here.
    void windowImageAtScreenSizeTopLeft_data()
    {
        QTest::addColumn<double>("dpiX");
        QTest::addColumn<double>("dpiY");
        QTest::newRow("96 dpi") << 96.0 << 96.0;
        QTest::newRow("each direction its own") << 96.0 << 48.0;
        QTest::newRow("high density screen") << 192.0 << 192.0;
    }

    void windowImageAtScreenSizeTopLeft()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        QFETCH(double, dpiX);
        QFETCH(double, dpiY);
        const QString file = m_dir.filePath(QStringLiteral("image.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        // Has to come after pointAtPdf, which sets portrait.
        printer.setPageOrientation(QPageLayout::Landscape);
        QImage image(480, 300, QFormat());
        image.fill(Qt::green);
        const core::Expected<void> printed = printWindowImage(printer, image, dpiX, dpiY);
        QVERIFY2(printed, printed ? "" : printed.error().message.c_str());

        const QImage page = pdf::renderPage(file, 1, 72);
        QVERIFY(page.width() > page.height());
        const QRect green = pdf::boundingBox(page, [](const QColor& c) {
            return c.green() > 200 && c.red() < 60 && c.blue() < 60;
        });
        const QRectF expected(printableOrigin(printer), QSizeF(480 * 72.0 / dpiX, 300 * 72.0 / dpiY));
        // The renderer snaps an image's edges outward by up to a pixel.
        QVERIFY2(near(QRectF(green).adjusted(0, 0, 1, 1), expected, 2.5),
                 qPrintable(describe(green) + QStringLiteral(" vs ") + describe(expected)));
        QCOMPARE(pdf::pageLines(file).size(), 1);
    }

    // At 96 dpi 2400 pixels are 1800 points, far more than either side of an A4 sheet. One row
    // goes over in width and the other in height, so each direction gets to be the one that limits
    // the scale.
    void windowImageLargerThanThePaperIsShrunkToFit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("too wide") << QSize(2400, 300);
        QTest::newRow("too tall") << QSize(300, 2400);
    }

    void windowImageLargerThanThePaperIsShrunkToFit()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        QFETCH(QSize, size);
        const QString file = m_dir.filePath(QStringLiteral("large.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        printer.setPageOrientation(QPageLayout::Landscape);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(printWindowImage(printer, image, 96, 96));

        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
        // 0.75 is 72 / 96, the points per pixel at the dpi passed above. The smaller of the two
        // ratios is used for both directions, so the image fits in the tighter one and keeps its
        // proportions.
        const double scale = std::min(area.width() / (size.width() * 0.75), area.height() / (size.height() * 0.75));
        const QRectF expected(area.topLeft(), QSizeF(size.width() * 0.75 * scale, size.height() * 0.75 * scale));
        const QRect green = pdf::boundingBox(pdf::renderPage(file, 1, 72), [](const QColor& c) {
            return c.green() > 200 && c.red() < 60 && c.blue() < 60;
        });
        QVERIFY2(near(QRectF(green).adjusted(0, 0, 1, 1), expected, 2.5),
                 qPrintable(describe(green) + QStringLiteral(" vs ") + describe(expected)));
        QCOMPARE(pdf::pageLines(file).size(), 1);
    }

    void windowImageFailures()
    {
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, m_dir.filePath(QStringLiteral("missing/screen.pdf")));
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        const core::Expected<void> unopened = printWindowImage(printer, image, 96, 96);
        QVERIFY(!unopened);
        QVERIFY(QString::fromStdString(unopened.error().message).contains(QStringLiteral("screen.pdf")));
        // The same printer now points into a folder that exists, so the second failure can come
        // only from the null image and not from the file.
        pointAtPdf(printer, m_dir.filePath(QStringLiteral("empty.pdf")));
        const core::Expected<void> noPicture = printWindowImage(printer, QImage(), 96, 96);
        QVERIFY(!noPicture);
        QVERIFY(!noPicture.error().message.empty());
    }

private:
    static QImage::Format QFormat() { return QImage::Format_RGB32; }
    // Holds the PDFs of all tests and is deleted with them when the test object goes. Tests use
    // file names of their own; where the rows of one test share a name, as with image.pdf, each
    // row overwrites the last.
    QTemporaryDir m_dir;
};

// Supplies main() with the application object that fonts and printers need. The moc output is
// included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
