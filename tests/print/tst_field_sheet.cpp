// The field sheet: a box for every tray named as on the screen, in the grid's places, with the
// bed's layout, the blanks to fill in and the reading order, on one page.
#include "FieldSheet.h"

#include "LayoutFont.h"
#include "PdfTools.h"

#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Prints field sheets into PDF files in a temporary folder and reads their words and positions
// back, so the checks apply to what lands on paper. Each print first aims the printer at its own
// file, then passes a FieldSheetContent to printFieldSheet(). One printer serves three sheets in a
// row: by rows, by columns and in US units. The box positions are taken from the first of them.
// The wording of the reading order is checked without a printer, which lets the page checks search
// for whatever readingOrderText() returns.
void pointAtPdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

// Takes indexes from 0, while the printed column numbers start at 1: row 2, column 4 gives "c5".
// One letter per row suffices for the 12 rows used at most here.
QString trayName(int row, int column)
{
    return QString(QChar(u'a' + row)) + QString::number(column + 1);
}

}  // namespace

class TestFieldSheet : public QObject {
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the tests below, so they can rely on the folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void readingOrder_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("along");
        QTest::addColumn<bool>("alongRows");
        QTest::addColumn<QString>("order");
        QTest::newRow("12 x 12") << 12 << 12 << true << "a1, a2 ... a12, then b1 ... b12, and so on to l12";
        QTest::newRow("5 x 5") << 5 << 5 << true << "a1, a2 ... a5, then b1 ... b5, and so on to e5";
        // Unequal counts show up a mix-up of the two directions, which the square beds cannot: 6
        // along ends the rows at f, 8 across ends the columns at 8.
        QTest::newRow("8 across, 6 along") << 8 << 6 << true << "a1, a2 ... a8, then b1 ... b8, and so on to f8";
        QTest::newRow("8 across, 6 along, columns") << 8 << 6 << false << "a1, b1 ... f1, then a2 ... f2, and so on to f8";
    }

    void readingOrder()
    {
        QFETCH(int, across);
        QFETCH(int, along);
        QFETCH(bool, alongRows);
        QFETCH(QString, order);
        QCOMPARE(readingOrderText(across, along, alongRows), order);
    }

    void boxesInTheGridsPlaces_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("along");
        QTest::newRow("5 x 5") << 5 << 5;
        QTest::newRow("8 across, 6 along") << 8 << 6;
        QTest::newRow("12 x 12") << 12 << 12;
    }

    void boxesInTheGridsPlaces()
    {
        // The text and word positions are read from the PDF by external programs, so without them
        // there is nothing to compare.
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm not installed");
        QFETCH(int, across);
        QFETCH(int, along);
        const QString file = m_dir.filePath(QStringLiteral("sheet-%1x%2.pdf").arg(across).arg(along));
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, file);
        // In order: trays across and along, their spacings in cm, and the tray diameter in mm, as
        // the expected layout line below spells out.
        const FieldSheetContent content {across, along, 75, 150, 170};
        const core::Expected<void> printed = printFieldSheet(printer, layoutFont(11), content);
        // The condition asks for error() only when the print has failed.
        QVERIFY2(printed, printed ? "" : printed.error().message.c_str());

        const QList<QStringList> pages = pdf::pageLines(file);
        QCOMPARE(pages.size(), 1);
        const QString text = pages.first().join(u'\n');
        // Layout and diameter are searched for as one string, so they must come out on the same
        // line of the page.
        QVERIFY2(
            text.contains(QStringLiteral("Bed layout: %1 trays across @ 75 cm by %2 trays along @ 150 cm "
                                         "Tray diameter: 170 mm")
                              .arg(across)
                              .arg(along)),
            qPrintable(text));
        for (const QString& blank :
             {QStringLiteral("Nursery:"), QStringLiteral("Block:"), QStringLiteral("Date:"),
              QStringLiteral("Started:"), QStringLiteral("Stopped:"), QStringLiteral("Duration (min):"),
              QStringLiteral("Notes")})
            QVERIFY2(text.contains(blank), qPrintable(blank));
        QVERIFY(text.contains(readingOrderText(across, along)));
        QVERIFY(text.contains(QStringLiteral("row by row")));
        // Typed down the columns: the sheet says so, in that order.
        const QString byColumns = m_dir.filePath(QStringLiteral("columns-%1x%2.pdf").arg(across).arg(along));
        // A new file name keeps the first sheet intact, which is read again for the positions
        // further down.
        pointAtPdf(printer, byColumns);
        // Copied from the first content, so the reading direction is the only difference between
        // the two sheets.
        FieldSheetContent columns = content;
        columns.alongRows = false;
        QVERIFY(printFieldSheet(printer, layoutFont(11), columns));
        const QString columnText = pdf::pageLines(byColumns).first().join(u'\n');
        QVERIFY2(columnText.contains(QStringLiteral("column by column")), qPrintable(columnText));
        QVERIFY(columnText.contains(readingOrderText(across, along, false)));
        // In US units the layout in feet and inches: 75 cm = 2.4606 ft, 150 cm = 4.9213 ft,
        // 170 mm = 6.6929 in.
        const QString inFeet = m_dir.filePath(QStringLiteral("us-%1x%2.pdf").arg(across).arg(along));
        pointAtPdf(printer, inFeet);
        FieldSheetContent us = content;
        us.units = core::Units::UsCustomary;
        QVERIFY(printFieldSheet(printer, layoutFont(11), us));
        const QString usText = pdf::pageLines(inFeet).first().join(u'\n');
        // The expected text is written with points and then changed to the locale's decimal sign;
        // it holds no other full stops that this could spoil.
        QVERIFY2(usText.contains(QStringLiteral("Bed layout: %1 trays across @ 2.46 ft by %2 trays along @ 4.92 ft "
                                                "Tray diameter: 6.69 in")
                                     .arg(across)
                                     .arg(along)
                                     .replace(QLatin1Char('.'), QLocale().decimalPoint())),
                 qPrintable(usText));
        // Which end of the bed the graphs' along axis starts at: the last row at 0 m, row a 1.5 m per row
        // further.
        const QString ends =
            QStringLiteral("On the graphs the last row, %1, lies at 0 m along the bed and row a "
                           "furthest along, at %2 m.")
                .arg(QChar(char16_t(u'a' + along - 1)))
                .arg(QLocale().toString((along - 1) * 1.5, 'f', 2));
        // simplified() turns line breaks into single spaces, so the sentence may wrap on the page.
        // With 6 rows it names row f at 0 m and puts row a at 5 * 1.5 = 7.50 m.
        QVERIFY2(text.simplified().contains(ends), qPrintable(text));

        // Every tray once, row "a" at the top and column "1" at the left, as on the screen.
        const QList<pdf::Word> words = pdf::words(file);
        // The whole sheet, margins included, in points, to compare with the word boxes.
        const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
        for (const pdf::Word& word : words)
            QVERIFY2(word.box.left() >= 0 && word.box.right() <= paper.width()
                         && word.box.bottom() <= paper.height(),
                     qPrintable(word.text));
        // The reading order names trays too, such as b1, so only words below this line count as
        // box labels.
        const pdf::Word order = pdf::findWord(words, QStringLiteral("Read"));
        // Indexed by row, then column; the inner lists are filled by appending, so the columns
        // must be visited in order.
        QList<QList<QRectF>> boxes(along);
        for (int row = 0; row < along; ++row) {
            for (int column = 0; column < across; ++column) {
                const QString name = trayName(row, column);
                QList<pdf::Word> found;
                for (const pdf::Word& word : words)
                    if (word.text == name && word.box.top() > order.box.bottom())
                        found << word;
                // None found means a missing tray, two a doubled one. Leaving the test here also
                // keeps first() from being called on an empty list.
                QVERIFY2(found.size() == 1, qPrintable(name));
                boxes[row] << found.first().box;
            }
        }
        // Comparing each label with its left and upper neighbours is enough to fix the order of
        // the whole grid; half a point of play is allowed within a row or column.
        for (int row = 0; row < along; ++row) {
            for (int column = 0; column < across; ++column) {
                const QRectF here = boxes[row][column];
                if (column > 0) {
                    QVERIFY(here.left() > boxes[row][column - 1].right());
                    QVERIFY(qAbs(here.top() - boxes[row][column - 1].top()) < 0.5);
                }
                if (row > 0) {
                    QVERIFY(here.top() > boxes[row - 1][column].bottom());
                    QVERIFY(qAbs(here.left() - boxes[row - 1][column].left()) < 0.5);
                }
            }
        }
        // The notes below the last row of boxes.
        QVERIFY(pdf::findWord(words, QStringLiteral("Notes")).box.top() > boxes.last().last().bottom());
        // Room to write: a box is at least a centimetre high (labels a row apart).
        if (along > 1)
            QVERIFY(boxes[1][0].top() - boxes[0][0].top() > 28);
    }

    // The folder "missing" is never created, so the PDF cannot be opened for writing. The error
    // has to name the file.
    void failingPrinterIsReported()
    {
        QPrinter printer(QPrinter::HighResolution);
        const QString file = m_dir.filePath(QStringLiteral("missing/sheet.pdf"));
        pointAtPdf(printer, file);
        const core::Expected<void> printed =
            printFieldSheet(printer, layoutFont(11), FieldSheetContent {5, 5, 100, 100, 170});
        QVERIFY(!printed);
        QVERIFY(QString::fromStdString(printed.error().message).contains(QStringLiteral("sheet.pdf")));
    }

private:
    // Deleted with its contents when the test object goes; file names carry the bed's size so that
    // the data rows do not overwrite each other.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFieldSheet)
#include "tst_field_sheet.moc"
