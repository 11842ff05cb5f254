// The line-by-line text output: advances, wrapping at the page width, new pages, printer failures.
#include "LinePrinter.h"

#include "PdfTools.h"

#include <QFontMetrics>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes lines through LinePrinter into PDF files, then compares its own position and page count
// with the text found on paper. Each successful run goes through begin(), setFont(), writeLine()
// and end(), and the file is read only after end(). Expected positions come from font metrics
// measured on the same printer, in its pixels, and are converted to points where they meet
// positions from the PDF. The last test covers a begin() that fails and the calls that follow it.
void pointAtPdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

// The tests build the same font for their own measurements and for the output, so both rest on
// equal metrics.
QFont testFont(int points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    return font;
}

// A point is 1/72 inch: at 1200 pixels per inch, 600 pixels become 36 points.
double toPoints(const QPrinter& printer, double pixels)
{
    return pixels * 72.0 / printer.resolution();
}

}  // namespace

class TestLinePrinter : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, unlike initTestCase(), so missing tools skip them one by one.
    void init()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        QVERIFY(m_dir.isValid());
    }

    // A line of text advances by its font's height plus 2, an empty line by the height alone. With
    // heights of 20 and 14 pixels, y() would read 22, 42, 64, 80 and 94 in turn.
    void advancesByTextHeightPlusTwoAndEmptyLineByCharacterHeight()
    {
        const QString file = m_dir.filePath(QStringLiteral("advance.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        // Passing the printer gives heights at its resolution; screen metrics would not match y().
        const int h14 = QFontMetrics(testFont(14), &printer).height();
        const int h10 = QFontMetrics(testFont(10), &printer).height();

        LinePrinter output(printer);
        QVERIFY(output.begin());
        output.setFont(testFont(14));
        output.writeLine(QStringLiteral("Alpha"));
        QCOMPARE(output.y(), h14 + 2);
        output.writeLine(QString());
        QCOMPARE(output.y(), 2 * h14 + 2);
        output.writeLine(QStringLiteral("Delta"));
        const int afterDelta = 3 * h14 + 4;
        QCOMPARE(output.y(), afterDelta);
        output.setFont(testFont(10));
        output.writeLine(QStringLiteral("Beta"));
        QCOMPARE(output.y(), afterDelta + h10 + 2);
        output.writeLine(QString());
        QCOMPARE(output.y(), afterDelta + 2 * h10 + 2);
        // Gives the empty line after "Beta" a word below it, so that its advance can be measured
        // on paper.
        output.writeLine(QStringLiteral("Gamma"));
        QVERIFY(output.end());

        // Where the lines landed on paper: tops of lines in one font differ by exactly the advances.
        const auto words = pdf::words(file);
        const pdf::Word alpha = pdf::findWord(words, QStringLiteral("Alpha"));
        const pdf::Word delta = pdf::findWord(words, QStringLiteral("Delta"));
        const pdf::Word beta = pdf::findWord(words, QStringLiteral("Beta"));
        const pdf::Word gamma = pdf::findWord(words, QStringLiteral("Gamma"));
        // Tops can be subtracted only between words on the same page.
        QVERIFY(alpha.page == 1 && delta.page == 1 && beta.page == 1 && gamma.page == 1);
        // Both words are in one font, so the gap between a line's top and its word's box cancels
        // out. What remains is one text line plus one empty line.
        QVERIFY2(qAbs(delta.box.top() - alpha.box.top() - toPoints(printer, h14 + 2 + h14)) < 0.2,
                 qPrintable(QString::number(delta.box.top() - alpha.box.top())));
        QVERIFY(qAbs(gamma.box.top() - beta.box.top() - toPoints(printer, h10 + 2 + h10)) < 0.2);
        // Every line starts at the left edge of the printable area.
        const double left = printer.pageLayout().paintRect(QPageLayout::Point).left();
        QVERIFY2(qAbs(alpha.box.left() - left) < 1.5, qPrintable(QString::number(alpha.box.left())));
        QVERIFY(qAbs(gamma.box.left() - left) < 1.5);
    }

    void wideLineBreaksAfterLastCharacterThatFits_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("repeat");
        // The units hold no spaces, so a row can break only between characters and each row reads
        // back as a single word. The lines are 360 and 800 characters long.
        QTest::newRow("narrow and wide letters") << QStringLiteral("WiWmil") << 60;
        QTest::newRow("digits, several rows") << QStringLiteral("0123456789") << 80;
    }

    void wideLineBreaksAfterLastCharacterThatFits()
    {
        QFETCH(QString, unit);
        QFETCH(int, repeat);
        const QString line = unit.repeated(repeat);
        const QString file = m_dir.filePath(QStringLiteral("wrap.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        const QFont font = testFont(12);
        const QFontMetrics metrics(font, &printer);

        LinePrinter output(printer);
        QVERIFY(output.begin());
        output.setFont(font);
        output.writeLine(line);
        output.writeLine(QStringLiteral("after"));
        const int yAfter = output.y();
        QVERIFY(output.end());

        // On paper: the line in order, nothing lost or doubled, over several rows; each row fits
        // the page, and each but the last would not fit with one character more.
        QStringList rows = pdf::allLines(file);
        QVERIFY(!rows.isEmpty());
        // Removes the marker line, leaving only the pieces of the long line in rows.
        QCOMPARE(rows.takeLast(), QStringLiteral("after"));
        QVERIFY2(rows.size() >= 2, qPrintable(rows.join(QLatin1Char('|'))));
        QCOMPARE(rows.join(QString()), line);
        qsizetype start = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString& row = rows.at(i);
            QVERIFY2(metrics.horizontalAdvance(row) <= printer.width(), qPrintable(row));
            // Now start is the index of the next row's first character, the one that must not have
            // fitted. After the last row it equals the line's length, hence the check on i before
            // at().
            start += row.size();
            if (i + 1 < rows.size())
                QVERIFY2(metrics.horizontalAdvance(row + line.at(start)) > printer.width(), qPrintable(row));
        }
        // Each wrapped row advances like a line of its own, and "after" adds one more: 4 rows at a
        // height of 30 give 5 * 32 = 160.
        QCOMPARE(yAfter, (rows.size() + 1) * (metrics.height() + 2));
        const double left = printer.pageLayout().paintRect(QPageLayout::Point).left();
        const double right = printer.pageLayout().paintRect(QPageLayout::Point).right();
        // With no spaces in the text, every word found begins a row and so must sit at the left
        // edge.
        for (const pdf::Word& word : pdf::words(file)) {
            QVERIFY(qAbs(word.box.left() - left) < 1.5);
            QVERIFY(word.box.right() <= right + 0.5);
        }
    }

    void newPageWhenNextLineComesWithinTwoLineHeightsOfBottom()
    {
        const QString file = m_dir.filePath(QStringLiteral("pages.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        const QFont font = testFont(10);
        const int lineHeight = QFontMetrics(font, &printer).height() + 2;
        // Line k (from 1) starts at (k - 1) * lineHeight and stays on the page while it has
        // two line heights below it.
        const int perPage = (printer.height() - 2 * lineHeight) / lineHeight + 1;

        LinePrinter output(printer);
        QVERIFY(output.begin());
        output.setFont(font);
        // Five lines spill over, so the second page must stand at five line heights.
        const int total = perPage + 5;
        for (int k = 1; k <= total; ++k)
            output.writeLine(QStringLiteral("Line %1").arg(k));
        QCOMPARE(output.pageCount(), 2);
        QCOMPARE(output.y(), 5 * lineHeight);
        QVERIFY(output.end());

        const QList<QStringList> pages = pdf::pageLines(file);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].size(), perPage);
        QCOMPARE(pages[0].last(), QStringLiteral("Line %1").arg(perPage));
        QCOMPARE(pages[1].first(), QStringLiteral("Line %1").arg(perPage + 1));
        QCOMPARE(pages[1].last(), QStringLiteral("Line %1").arg(total));
        // The first line of the new page is at its top again.
        const double top = printer.pageLayout().paintRect(QPageLayout::Point).top();
        for (const pdf::Word& word : pdf::words(file))
            if (word.text == QString::number(perPage + 1))
                QVERIFY(word.box.top() - top < toPoints(printer, lineHeight));
    }

    void emptyLinesAtTheBottomStartNoBlankPage()
    {
        const QString file = m_dir.filePath(QStringLiteral("blank.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        const QFont font = testFont(10);
        const int lineHeight = QFontMetrics(font, &printer).height() + 2;
        const int perPage = (printer.height() - 2 * lineHeight) / lineHeight + 1;

        LinePrinter output(printer);
        QVERIFY(output.begin());
        output.setFont(font);
        for (int k = 1; k <= perPage; ++k)
            output.writeLine(QStringLiteral("Line %1").arg(k));
        // The page is already full, so these ten lines run past the two-line limit at the bottom.
        // Only a line with text may start a page there.
        for (int k = 0; k < 10; ++k)
            output.writeLine(QString());
        QCOMPARE(output.pageCount(), 1);
        QVERIFY(output.end());
        // Checks the paper as well as the counter, as a blank page could still reach the file.
        QCOMPARE(pdf::pageLines(file).size(), 1);
    }

    // After a failed begin() the object must stay inactive, ignore writeLine() and return an error
    // with a message from end(), so a caller may run through the usual calls.
    void unwritableFileIsReportedWithItsName()
    {
        QPrinter printer(QPrinter::HighResolution);
        // This folder is never created, so the file cannot be opened.
        const QString file = m_dir.filePath(QStringLiteral("no-such-folder/report.pdf"));
        pointAtPdf(printer, file);
        LinePrinter output(printer);
        const core::Expected<void> started = output.begin();
        QVERIFY(!started);
        const QString error = QString::fromStdString(started.error().message);
        QVERIFY2(error.contains(QStringLiteral("report.pdf")), qPrintable(error));
        QVERIFY(started.error().code == core::ErrorCode::PrintFailed);
        QVERIFY(!output.isActive());
        output.writeLine(QStringLiteral("ignored"));   // must not crash
        const core::Expected<void> ended = output.end();
        QVERIFY(!ended);
        QVERIFY(!ended.error().message.empty());
        QVERIFY(!QFile::exists(file));
    }

private:
    // Both data rows of the wrapping test write wrap.pdf; each reads it back before the next one
    // replaces it.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestLinePrinter)
#include "tst_line_printer.moc"
