// The report's page of trays.
#include "TrayPage.h"

#include "BedGrid.h"
#include "LayoutFont.h"
#include "NumberText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace {

// The frame of a tray of the driest quarter: thick, inside its box, so that the mark does not
// rest on colour alone.
void markLowQuarter(QPainter& painter, const QRectF& box)
{
    // All sizes here are in millimetres converted for the painter's device, so the frame is
    // equally thick on paper at any printer resolution.
    const double width = millimetres(painter, 0.8);
    painter.fillRect(box, lowQuarterTint());
    painter.save();
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle it draws, so half its width is added to the 0.3 mm gap.
    // With the 0.8 mm pen the inset is 0.4 + 0.3 = 0.7 mm, and the frame covers 0.3 to 1.1 mm
    // inside the box edge. That keeps it apart from the thin outline drawn on the edge afterwards.
    const double inset = width / 2 + millimetres(painter, 0.3);
    painter.drawRect(box.adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

// A missing tray's box: grey diagonal hatching, drawn as lines so that it keeps its spacing on
// any printer (a pattern brush is measured in device pixels).
void markMissing(QPainter& painter, const QRectF& box)
{
    painter.save();
    painter.fillRect(box, QColor(232, 232, 232));
    // The diagonals start and end beyond the left and right sides of the box; without the clip
    // they would run into the neighbouring boxes. The restore at the end lifts it again.
    painter.setClipRect(box);
    painter.setPen(QPen(QColor(150, 150, 150), millimetres(painter, 0.2)));
    const double step = millimetres(painter, 1.5);
    // Each line climbs at 45 degrees from the bottom edge to the top, so the first must start one
    // box height left of the box to reach the top left corner. For a box 20 mm wide and 16 mm
    // high, d runs from -16 in steps of 1.5 up to 18.5, which gives 24 lines.
    for (double d = -box.height(); d < box.width(); d += step)
        painter.drawLine(QPointF(box.left() + d, box.bottom()), QPointF(box.left() + d + box.height(), box.top()));
    painter.restore();
}

// The two figures of a box: the volume above, the rate below in bold.
void drawFigures(QPainter& painter, const QRectF& box, const QFont& font, const QString& volume,
                 const QString& rate)
{
    // The halves meet at the middle of the box. The volume is aligned to the bottom of its half
    // and the rate to the top of its own, so the pair stays together at the centre whatever the
    // box height.
    const QRectF upper(box.left(), box.top(), box.width(), box.height() / 2);
    const QRectF lower(box.left(), box.center().y(), box.width(), box.height() / 2);
    painter.setFont(font);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, volume);
    // The bold font stays set on the painter after the return, so a caller must set its own font
    // before it draws other text.
    painter.setFont(sizedFont(font, font.pointSizeF(), true));
    painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, rate);
}

}  // namespace

QColor lowQuarterTint()
{
    return QColor(255, 224, 140);
}

// Works down the page with y: the heading lines move it, the table starts where they end, and the
// key hangs below the table's boxes. The painter's state is saved first and has to be restored on
// both ways out, the early return for an empty bed included.
void drawTrayPage(QPainter& painter, const QRect& page, const QFont& face, const ReportContent& content)
{
    painter.save();
    painter.setPen(Qt::black);
    const QLocale locale;
    const std::string separator = locale.decimalPoint().toStdString();

    // The heading as on the first page, then what the table shows.
    double y = page.top();
    // Takes y as the top of the line and moves it on by the font's height plus 2 device pixels.
    // drawText at a point expects the baseline, hence the ascent. The metrics are taken for the
    // painter's device, since screen metrics would give the wrong heights on a printer.
    const auto writeLine = [&](const QFont& font, const QString& text) {
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        painter.drawText(QPointF(page.left(), y + metrics.ascent()), text);
        y += metrics.height() + 2;
    };
    const QFont heading = sizedFont(face, HeadingPointSize);
    const QFont body = sizedFont(face, BodyPointSize);
    // Above the heading, as on the first page.
    if (content.outOfDate)
        writeLine(heading, outOfDateNotice());
    writeLine(heading, QStringLiteral("CORDALE TRAYWISE:   ") + content.nursery);
    writeLine(heading,
              content.block + QStringLiteral("     ")
                  + locale.toString(content.date, QStringLiteral("d MMMM yyyy")));
    y += QFontMetricsF(body, painter.device()).height();
    writeLine(body,
              QStringLiteral("TRAYS: the water caught in each tray (ml) and its application rate (%1)")
                  .arg(unitText(core::rateSymbol(content.units))));
    writeLine(body,
              QStringLiteral("MAR: ") + content.mar + QLatin1Char(' ') + unitText(core::rateSymbol(content.units))
                  + QStringLiteral("      DUlq: ") + content.duLq
                  + QLatin1Char('%'));
    y += millimetres(painter, 4);

    // The size of the table comes from the trays themselves. Their rows and columns count from 0,
    // so a highest row of 5 and a highest column of 3 give 6 rows and 4 columns.
    int rows = 0, columns = 0;
    for (const core::TrayRow& tray : content.trays) {
        rows = std::max(rows, tray.row + 1);
        columns = std::max(columns, tray.column + 1);
    }
    // Without trays there are 0 rows and 0 columns to lay out, so the page ends after its heading
    // and this message.
    if (content.trays.empty()) {
        writeLine(body, QStringLiteral("No tray results yet: Calculate All fills this page."));
        painter.restore();
        return;
    }

    // Room below the table for the key.
    const double keyHeight = millimetres(painter, 38);
    const QRectF tableArea(page.left(), y, page.width(), page.bottom() - y - keyHeight);
    const BedGrid grid = layBedGrid(tableArea, rows, columns, body, painter, millimetres(painter, 24), 0.8);
    drawBedHeadings(painter, grid, body);

    // The figures as large as a box holds, never above the body size.
    const double figurePoints = std::min<double>(
        BodyPointSize, grid.boxHeight() * 0.3 * 72.0 / std::max(1, painter.device()->logicalDpiY()));
    // The size computed above is 30 % of the box height turned into points, which lets two lines
    // share a box. At 600 dpi a box 300 pixels high gives 300 * 0.3 * 72 / 600 = 10.8 points,
    // unless the body size is smaller.
    const QFont figures = sizedFont(face, figurePoints);
    const QPen thin(Qt::black, millimetres(painter, 0.2));
    const QString missingText = QCoreApplication::translate("TrayPage", "missing");
    bool anyMissing = false;
    // The order within a box matters: the marks fill the whole box, so they come first, then the
    // outline, then the figures on top.
    for (const core::TrayRow& tray : content.trays) {
        const QRectF box = grid.box(tray.row, tray.column);
        if (tray.lowQuarter)
            markLowQuarter(painter, box);
        if (tray.missing)
            markMissing(painter, box);
        anyMissing = anyMissing || tray.missing;
        // Set afresh for each tray: this pen also gives the figures their colour, and an empty
        // brush keeps the outline from painting over the mark.
        painter.setPen(thin);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        // A missing tray gets a dash and a word instead of numbers, so that it cannot be taken for
        // a tray that caught 0 ml. For the others only the rate follows the chosen units; the
        // volume is in ml in both.
        if (tray.missing)
            drawFigures(painter, box, figures, QStringLiteral("\u2013"), missingText);
        else
            drawFigures(painter, box, figures, QString::fromStdString(core::volumeText(tray.volumeMl, separator)),
                        QString::fromStdString(
                            core::indicatorText(core::shownRate(tray.rate, content.units), separator)));
    }

    // The key: one marked box and one plain, each with its meaning.
    const double keyBox = std::min(grid.boxWidth(), millimetres(painter, 16));
    // Placed from the bottom of the boxes, not of the area set aside, so the key stays close to a
    // table that does not fill its area. A key box 16 mm wide is 12.8 mm high.
    const QRectF plain(grid.boxes.left(), grid.boxes.bottom() + millimetres(painter, 6), keyBox,
                       keyBox * 0.8);
    const QRectF marked(plain.left(), plain.bottom() + millimetres(painter, 3), keyBox, keyBox * 0.8);
    painter.setPen(thin);
    painter.drawRect(plain);
    drawFigures(painter, plain, figures, QStringLiteral("ml"), unitText(core::rateSymbol(content.units)));
    markLowQuarter(painter, marked);
    painter.setPen(thin);
    painter.drawRect(marked);
    // Needed because drawFigures left its bold figure font on the painter.
    painter.setFont(body);
    const double textLeft = plain.right() + millimetres(painter, 3);
    const double textWidth = page.right() - textLeft;
    painter.drawText(
        QRectF(textLeft, plain.top(), textWidth, plain.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Each box: the volume caught (ml) above, the application rate (%1) below")
            .arg(unitText(core::rateSymbol(content.units))));
    painter.drawText(
        QRectF(textLeft, marked.top(), textWidth, marked.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Framed and shaded: the driest quarter of the bed (low quarter), as in Tray Results"));
    // The hatching is explained only on a page that shows it.
    if (anyMissing) {
        const QRectF missing(plain.left(), marked.bottom() + millimetres(painter, 3), keyBox, keyBox * 0.8);
        markMissing(painter, missing);
        painter.setPen(thin);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(missing);
        drawFigures(painter, missing, figures, QStringLiteral("\u2013"), missingText);
        painter.setFont(body);
        painter.drawText(QRectF(textLeft, missing.top(), textWidth, missing.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QCoreApplication::translate("TrayPage", "Hatched: a missing tray, left out of every figure"));
    }
    painter.restore();
}
