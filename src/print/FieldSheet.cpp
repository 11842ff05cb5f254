// The field sheet.
#include "FieldSheet.h"

#include "BedGrid.h"
#include "LayoutFont.h"
#include "LinePrinter.h"
#include "Report.h"
#include "TrayTable.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QRect>

#include <algorithm>

namespace {

constexpr int NoteLineCount = 4;

QString trayName(int row, int column)
{
    return QString::fromStdString(core::rowLetter(row)) + QString::number(column + 1);
}

// An arrow from `from` to `to` with a filled head.
void drawArrow(QPainter& painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    // The line runs back from the tip, because changing a QLineF's length or angle keeps its first
    // point. Both sides thus start at the tip and open 25 degrees either way from the shaft.
    const QLineF line(to, from);
    const double head = millimetres(painter, 2.2);
    QLineF side1 = line;
    side1.setLength(head);
    side1.setAngle(line.angle() + 25);
    QLineF side2 = line;
    side2.setLength(head);
    side2.setAngle(line.angle() - 25);
    QPainterPath path(to);
    path.lineTo(side1.p2());
    path.lineTo(side2.p2());
    path.closeSubpath();
    painter.fillPath(path, painter.pen().color());
}

// Text lines from the top of the page down; a blank to fill in is a label and a ruled line.
class SheetWriter {
public:
    SheetWriter(QPainter& painter, const QRect& page) : m_painter(painter), m_page(page), m_y(page.top()) {}

    double y() const { return m_y; }
    void skip(double pixels) { m_y += pixels; }

    // Draws one line without wrapping and moves down past it. The position kept is the top of the
    // next line, while drawText at a point takes the baseline, hence the ascent.
    void text(const QFont& font, const QString& line)
    {
        m_painter.setFont(font);
        const QFontMetricsF metrics(font, m_painter.device());
        m_painter.drawText(QPointF(m_page.left(), m_y + metrics.ascent()), line);
        m_y += metrics.height() + millimetres(m_painter, 1);
    }

    // Labels, each followed by a ruled line of its share of the width, on one line.
    void blanks(const QFont& font, const QList<std::pair<QString, double>>& fields)
    {
        m_painter.setFont(font);
        const QFontMetricsF metrics(font, m_painter.device());
        const double gap = millimetres(m_painter, 4);
        // Each call moves down by the font's height plus 6 mm, 3 above the text and 3 below. The
        // room for the notes in drawFieldSheet is reckoned from the same step, so change both
        // together.
        const double baseline = m_y + metrics.ascent() + millimetres(m_painter, 3);
        double x = m_page.left();
        for (const auto& [label, share] : fields) {
            // From the second field on, the gap comes out of the field's own share, so shares that
            // add up to 1 end at the right edge. On a page 1000 wide with a gap of 40, shares of
            // 0.6 and 0.4 cover 0 to 600 and 640 to 1000.
            const double width = share * m_page.width() - (x > m_page.left() ? gap : 0);
            if (x > m_page.left())
                x += gap;
            m_painter.drawText(QPointF(x, baseline), label);
            const double lineStart = x + metrics.horizontalAdvance(label) + millimetres(m_painter, 1.5);
            m_painter.drawLine(QPointF(lineStart, baseline + metrics.descent() / 2),
                               QPointF(x + width, baseline + metrics.descent() / 2));
            x += width;
        }
        m_y = baseline + metrics.descent() + millimetres(m_painter, 3);
    }

private:
    QPainter& m_painter;
    QRect m_page;
    double m_y;
};

}  // namespace

// The second row or column is named only if there is one, and the closing part needs a third. For
// 2 trays across and 6 along, read down the columns, the text is "a1, b1 ... f1, then a2 ... f2".
QString readingOrderText(int traysAcross, int traysAlong, bool alongRows)
{
    const int lastColumn = traysAcross - 1;
    const int lastRow = traysAlong - 1;
    if (!alongRows) {
        QString order = trayName(0, 0) + QStringLiteral(", ") + trayName(1, 0) + QStringLiteral(" ... ")
            + trayName(lastRow, 0);
        if (traysAcross > 1)
            order += QStringLiteral(", then ") + trayName(0, 1) + QStringLiteral(" ... ") + trayName(lastRow, 1);
        if (traysAcross > 2)
            order += QStringLiteral(", and so on to ") + trayName(lastRow, lastColumn);
        return order;
    }
    QString order = trayName(0, 0) + QStringLiteral(", ") + trayName(0, 1) + QStringLiteral(" ... ")
        + trayName(0, lastColumn);
    if (traysAlong > 1)
        order +=
            QStringLiteral(", then ") + trayName(1, 0) + QStringLiteral(" ... ") + trayName(1, lastColumn);
    if (traysAlong > 2)
        order += QStringLiteral(", and so on to ") + trayName(lastRow, lastColumn);
    return order;
}

void drawFieldSheet(QPainter& painter, const QRect& page, const QFont& face, const FieldSheetContent& content)
{
    painter.save();
    // This pen draws the ruled lines, the boxes and the arrow shafts, and its colour fills the
    // arrow heads. The restore at the end gives the caller's pen and font back.
    painter.setPen(QPen(Qt::black, millimetres(painter, 0.2)));
    const QFont heading = sizedFont(face, HeadingPointSize);
    const QFont body = sizedFont(face, BodyPointSize);
    const QFont bold = sizedFont(face, BodyPointSize, true);
    // A content left at its defaults has 0 trays each way, for which layBedGrid would return an
    // empty grid. From here on use these limited counts, not the content's, so that the layout
    // line, the reading order and the boxes agree.
    const int across = std::clamp(content.traysAcross, 1, 12);
    const int along = std::clamp(content.traysAlong, 1, 12);

    SheetWriter sheet(painter, page);
    sheet.text(heading, QStringLiteral("CORDALE TRAYWISE:   Field sheet"));
    // One arg call with all the strings fills the markers in a single pass, so a percent sign
    // inside a filled-in text is not taken for a marker. %3 stands twice, as both spacings share a
    // unit.
    sheet.text(body,
               QStringLiteral("Bed layout: %1 trays across @ %2 %3 by %4 trays along @ %5 %3      "
                              "Tray diameter: %6 %7")
                   .arg(QString::number(across), centimetreText(content.spacingAcross, content.units),
                        unitText(core::centimetreSymbol(content.units)), QString::number(along),
                        centimetreText(content.spacingAlong, content.units),
                        millimetreText(content.diameter, content.units),
                        unitText(core::millimetreSymbol(content.units))));
    sheet.skip(millimetres(painter, 1));
    sheet.blanks(body, {{QStringLiteral("Nursery:"), 0.6}, {QStringLiteral("Block:"), 0.4}});
    sheet.blanks(body,
                 {{QStringLiteral("Date:"), 0.28},
                  {QStringLiteral("Started:"), 0.22},
                  {QStringLiteral("Stopped:"), 0.22},
                  {QStringLiteral("Duration (min):"), 0.28}});
    sheet.skip(millimetres(painter, 2));
    sheet.text(bold,
               QStringLiteral("Write the water caught in each tray (ml; 1 g of water is 1 ml) in its box."));
    // A tray that measured nothing is not a dry one: it is typed as "x" and left out of the results.
    sheet.text(body, QCoreApplication::translate("FieldSheet",
                                                 "A tray knocked over or spoilt: write x in its box, and type x "
                                                 "for it; it is then missing, left out of every figure."));
    // The order Enter takes through the grid, so that typing from the sheet puts every value in its tray.
    sheet.text(body,
               (content.alongRows ? QStringLiteral("Read the trays row by row, in the order Enter takes on the screen: ")
                                  : QStringLiteral("Read the trays column by column, in the order Enter takes on the screen: "))
                   + readingOrderText(across, along, content.alongRows) + QLatin1Char('.'));
    // The graphs and Export Trays measure along the bed from the last row: say which end that is,
    // so that a tray on the map can be found on the bed.
    const QString lastRow = QString::fromStdString(core::rowLetter(along - 1));
    // Between the first and last rows lie one fewer spacings than rows, and the distance is in
    // metres whatever the units: 6 rows at 150 cm give 5 * 150 / 100 = 7.50 m.
    sheet.text(body,
               QCoreApplication::translate("FieldSheet",
                                           "On the graphs the last row, %1, lies at 0 m along the bed and "
                                           "row a furthest along, at %2 m.")
                   .arg(lastRow, QLocale().toString((along - 1) * content.spacingAlong / 100.0, 'f', 2)));
    sheet.skip(millimetres(painter, 3));

    // The bed: arrows for the two directions as in Help's picture, then the boxes.
    const QFontMetricsF metrics(body, painter.device());
    // A strip this wide is kept free above the grid and to its left for the direction arrows,
    // beyond the room layBedGrid takes for the headings.
    const double arrowRoom = metrics.height() + millimetres(painter, 2);
    // The notes take NoteLineCount steps of blanks(); the one extra step covers the 5 mm left
    // under the grid and keeps the last line off the page's edge.
    const double notesHeight = (NoteLineCount + 1) * (metrics.height() + millimetres(painter, 6));
    const QRectF gridArea(page.left() + arrowRoom, sheet.y() + arrowRoom, page.width() - arrowRoom,
                          page.bottom() - notesHeight - sheet.y() - arrowRoom);
    // Rows follow each other along the bed, so the counts change places: 8 trays across and 6
    // along make 6 rows of 8 boxes. A box is at most 30 mm wide, and so 22.5 mm high.
    const BedGrid grid = layBedGrid(gridArea, along, across, body, painter, millimetres(painter, 30), 0.75);
    drawBedHeadings(painter, grid, body);

    painter.setFont(body);
    // The middle line of the text and its arrow, above the column numbers that drawBedHeadings put
    // 1.5 mm over the boxes. Adding the ascent less half the height below centres the text on this
    // line.
    const double acrossY = grid.boxes.top() - metrics.height() - millimetres(painter, 2) - arrowRoom / 2;
    const QString acrossText = QStringLiteral("Across the bed");
    const double acrossTextWidth = metrics.horizontalAdvance(acrossText);
    painter.drawText(QPointF(grid.boxes.left(), acrossY + metrics.ascent() - metrics.height() / 2),
                     acrossText);
    drawArrow(painter, QPointF(grid.boxes.left() + acrossTextWidth + millimetres(painter, 2), acrossY),
              QPointF(grid.boxes.left() + acrossTextWidth + millimetres(painter, 20), acrossY));
    // Clears the row letters by the same "m" width and 1.5 mm gap that drawBedHeadings uses, then
    // goes on to the middle of the free strip.
    const double alongX = grid.boxes.left() - metrics.horizontalAdvance(QStringLiteral("m"))
        - millimetres(painter, 1.5) - arrowRoom / 2 - millimetres(painter, 1);
    painter.save();
    painter.translate(alongX, grid.boxes.top());
    // Turning by 90 degrees makes x run down the page, so the text and arrow are drawn as if level
    // but point from row a to the last row. The move must come first, so that the turn is about
    // the grid's top.
    painter.rotate(90);
    const QString alongText = QStringLiteral("Along the bed");
    painter.drawText(QPointF(0, metrics.ascent() - metrics.height() / 2), alongText);
    const double alongTextWidth = metrics.horizontalAdvance(alongText);
    drawArrow(painter, QPointF(alongTextWidth + millimetres(painter, 2), 0),
              QPointF(alongTextWidth + millimetres(painter, 20), 0));
    painter.restore();

    // Each box named in its top left corner, the rest left free for the figure.
    QFont label = sizedFont(face, std::min(8.0, BodyPointSize * grid.boxHeight() / millimetres(painter, 12)));
    painter.setFont(label);
    const double pad = millimetres(painter, 0.8);
    for (int row = 0; row < along; ++row) {
        for (int column = 0; column < across; ++column) {
            const QRectF box = grid.box(row, column);
            painter.drawRect(box);
            painter.drawText(box.adjusted(pad, pad / 2, -pad, -pad), Qt::AlignLeft | Qt::AlignTop,
                             trayName(row, column));
        }
    }

    // Notes: ruled lines to the foot of the page.
    SheetWriter notes(painter, page);
    // A new writer starts at the top of the page, so it is first moved to 5 mm below the lowest
    // boxes.
    notes.skip(grid.boxes.bottom() - page.top() + millimetres(painter, 5));
    notes.blanks(body, {{QStringLiteral("Notes (sprinklers, pressure, wind, bed orientation):"), 1.0}});
    // Counts from 1 because the labelled line above is the first of the NoteLineCount lines.
    for (int i = 1; i < NoteLineCount; ++i)
        notes.blanks(body, {{QString(), 1.0}});
    painter.restore();
}

// The drawing itself returns nothing, so an error during it shows only in the result of end().
// begin() must succeed first, as the painter draws only while a job is active.
core::Expected<void> printFieldSheet(QPrinter& printer, const QFont& face, const FieldSheetContent& content)
{
    LinePrinter output(printer);
    if (const core::Expected<void> started = output.begin(); !started)
        return started;
    drawFieldSheet(output.painter(), QRect(0, 0, output.pageWidth(), output.pageHeight()), face, content);
    return output.end();
}
