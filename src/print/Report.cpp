// The test report and the print of the window's image, on any QPrinter.
#include "Report.h"

#include "LayoutFont.h"
#include "LinePrinter.h"
#include "TrayPage.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QRect>

#include <algorithm>

namespace {

constexpr int NoteLineCount = 10;
// Must match the order in reportLines; printReport changes the type size at this index.
constexpr int FirstBodyLine = 5;   // index of "RESULTS:", the first line in the smaller size

const QString Indent15 = QString(15, QLatin1Char(' '));
const QString Indent18 = QString(18, QLatin1Char(' '));

// A percentage as shown, with its sign; "–" alone.
QString percent(const QString& shown)
{
    return shown == QString::fromUtf8(core::MissingFigureText) ? shown : shown + QLatin1Char('%');
}

// The run times at the report's depth, each figure with its unit, or "–" and why.
QString runTimeLine(const core::RunTimes& times, core::Units units)
{
    const core::RunTimeTexts texts = core::runTimeTexts(times, QLocale().decimalPoint().toStdString());
    // The text is already formatted, a missing figure included; the value only decides whether a
    // unit follows it.
    const auto minutes = [](const std::optional<int>& value, const std::string& text) {
        return QString::fromStdString(text) + (value ? QStringLiteral(" min") : QString());
    };
    QString line =
        QStringLiteral("Run for %1: average %2      driest quarter %3      extra water: %4")
            .arg(millimetreText(times.depthMm, units) + QLatin1Char(' ') + unitText(core::millimetreSymbol(units)),
                 minutes(times.minutesAverage, texts.minutesAverage),
                 minutes(times.minutesLowQuarter, texts.minutesLowQuarter),
                 QString::fromStdString(texts.extraWaterPercent)
                     + (times.extraWaterPercent ? QStringLiteral("%") : QString()));
    line += QCoreApplication::translate("Report", "      bed under target: %1")
                .arg(percent(QString::fromStdString(texts.underTargetPercent)));
    if (!times.reason.empty())
        line += QStringLiteral("      (") + QString::fromStdString(times.reason) + QLatin1Char(')');
    return line;
}

// Whether the printer's page range, if it has one, takes in the report's page.
bool pageWanted(const QPrinter& printer, int page)
{
    // QPrinter gives 0 as the first page when none is set, which counts as no range at all.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
        return true;
    // A range with a start but no valid end runs to the last page: from 2 to 0 leaves page 1 out
    // and takes page 2.
    const int last = printer.toPage() >= printer.fromPage() ? printer.toPage() : ReportPageCount;
    return page >= printer.fromPage() && page <= last;
}

}  // namespace

QString unitText(const char* symbol)
{
    // The same context and texts as the windows' unit captions (ui/UnitTexts.cpp), which mark
    // them for translation: one translation serves screen and paper.
    return QCoreApplication::translate("Units", symbol);
}

// Gives the number alone, converted to the units shown and with the locale's decimal point;
// callers add the unit with unitText.
QString millimetreText(int mm, core::Units units)
{
    return QString::fromStdString(
        core::lengthText(core::shownMillimetres(mm, units), units, QLocale().decimalPoint().toStdString()));
}

QString centimetreText(int cm, core::Units units)
{
    return QString::fromStdString(
        core::lengthText(core::shownCentimetres(cm, units), units, QLocale().decimalPoint().toStdString()));
}

QString outOfDateNotice()
{
    return QStringLiteral("Results out of date: printed as shown, not recalculated");
}

QStringList reportLines(const ReportContent& content)
{
    const QString date = QLocale().toString(content.date, QStringLiteral("d MMMM yyyy"));
    QStringList lines;
    // The second line is there even when the results are up to date, then blank, so "RESULTS:"
    // stays at index 5 and the lines below do not move.
    lines << QString() << (content.outOfDate ? Indent15 + outOfDateNotice() : QString());
    lines << Indent15 + QStringLiteral("CORDALE TRAYWISE:   ") + content.nursery;
    lines << Indent15 + content.block + QStringLiteral("     ") + date;
    lines << QString();
    lines << Indent18 + QStringLiteral("RESULTS: ");
    lines << Indent18 + QStringLiteral("MAR              : ") + content.mar
                 + QLatin1Char(' ') + unitText(core::rateSymbol(content.units)) + QStringLiteral("          Cu: ") + content.cu + QStringLiteral("%      SCmin: ")
                 + content.scMin + QStringLiteral("       SC 5%: ") + content.sc5;
    // As wide as "MAR" in the report's face, so the two colons stand one above the other.
    lines << Indent18 + QStringLiteral("DUlq              : ") + content.duLq + QLatin1Char('%')
                 + QCoreApplication::translate("Report", "      DUlh: %1      CV: %2")
                       .arg(percent(content.duLh), percent(content.cv));
    lines << Indent18 + runTimeLine(content.runTimes, content.units);
    lines << QString();
    lines << Indent18 + QStringLiteral("NOTES:");
    // The metric line never named the diameter's unit; in inches it must.
    const QString diameterUnit = content.units == core::Units::Metric
        ? QString()
        : QLatin1Char(' ') + unitText(core::millimetreSymbol(content.units));
    const QString spacingUnit = QLatin1Char(' ') + unitText(core::centimetreSymbol(content.units));
    lines << Indent18 + QStringLiteral("Tray diameter: ") + millimetreText(content.diameter, content.units)
                 + diameterUnit + QStringLiteral("    Test Duration: ") + QString::number(content.runTime)
                 + QStringLiteral("       Spacing: ") + QString::number(content.traysAcross)
                 + QStringLiteral(" trays across @ ") + centimetreText(content.spacingAcross, content.units)
                 + spacingUnit + QStringLiteral(" by ") + QString::number(content.traysAlong)
                 + QStringLiteral(" trays along @ ") + centimetreText(content.spacingAlong, content.units)
                 + spacingUnit;
    lines << QString();
    // Exactly NoteLineCount lines: missing notes become blank ones and further notes are dropped.
    // The list thus has 23 entries for any content, though a wide one can take more than one row
    // on paper.
    for (int i = 0; i < NoteLineCount; ++i)
        lines << Indent18 + (i < content.noteLines.size() ? content.noteLines.at(i) : QString());
    return lines;
}

// The graph's place is a fixed share of the page and does not follow the text above it. A page of
// 1010 by 1410 gives left 77, top 535, right 876 and bottom 1381, fractions cut off, so the
// rectangle is 799 wide and 846 high.
QRect reportGraphRect(int pageWidth, int pageHeight)
{
    const int left = static_cast<int>(0.0765 * pageWidth);
    const int top = static_cast<int>(0.38 * pageHeight);
    const int right = static_cast<int>(0.868 * pageWidth);
    const int bottom = static_cast<int>(0.98 * pageHeight);
    return QRect(left, top, right - left, bottom - top);
}

core::Expected<void> printReport(QPrinter& printer, const QFont& notesFont, const ReportContent& content,
                                 const GraphPainter& drawGraph)
{
    // The first page holds the text and the graph, the second the trays. The range is applied here
    // by leaving a page undrawn, so the pages must be chosen before anything is written.
    bool first = pageWanted(printer, 1);
    bool second = pageWanted(printer, 2);
    if (!first && !second)
        first = second = true;  // a range beyond the report's pages: the whole report

    LinePrinter output(printer);
    if (const core::Expected<void> started = output.begin(); !started)
        return started;

    if (first) {
        QFont font = notesFont;
        font.setPointSize(HeadingPointSize);
        output.setFont(font);
        const QStringList lines = reportLines(content);
        for (int i = 0; i < lines.size(); ++i) {
            // The lines before this one are in the heading size. The font keeps the body size
            // after the loop, and the graph's caption is then drawn with it.
            if (i == FirstBodyLine) {
                font.setPointSize(BodyPointSize);
                output.setFont(font);
            }
            output.writeLine(lines.at(i));
        }

        if (drawGraph) {
            QPainter& painter = output.painter();
            // The graph's painter may change the pen, font or transformation; the restore keeps
            // such changes from the text and the tray page that follow.
            painter.save();
            QRect graph = reportGraphRect(output.pageWidth(), output.pageHeight());
            if (!content.graphCaption.isEmpty()) {
                // Under the graph, in the body's size, wrapped to the graph's width.
                painter.setFont(font);
                // The caption may take at most the lower quarter of the graph's room, however long
                // it is, so that a graph is still left to draw.
                const QRect room(graph.left(), graph.top(), graph.width(), graph.height() / 4);
                const QRect needed = painter.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                                          content.graphCaption);
                const int captionHeight = std::min(needed.height(), room.height());
                // A QRect's bottom is its top plus its height less 1, hence the + 1: with the
                // graph's bottom at 980 and a caption 60 high, the caption runs from 921 to 980.
                const QRect caption(graph.left(), graph.bottom() - captionHeight + 1, graph.width(), captionHeight);
                // The graph now ends half a text line above the caption. This must be done before
                // drawGraph gets the rectangle, or the two would overlap.
                graph.setBottom(caption.top() - painter.fontMetrics().height() / 2);
                painter.setPen(Qt::black);
                painter.drawText(caption, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, content.graphCaption);
            }
            drawGraph(painter, graph);
            painter.restore();
        }
        // Being empty, this line draws nothing and at most marks a page as due, so it cannot add a
        // blank sheet when the first page is printed alone.
        output.writeLine(QString());
    }
    if (second) {
        // Printed alone, the tray page goes on the sheet that begin() opened; a new page here
        // would put a blank one before it. After the first page, the call only marks the page as
        // due, and output.painter() below starts it.
        if (first)
            output.newPage();
        // Indented as the first page's body lines, and as much on the right.
        QFont body = notesFont;
        body.setPointSize(BodyPointSize);
        // Measured with the printer's resolution, since the rectangle is in printer pixels;
        // metrics for the screen would give a different width.
        const int indent = QFontMetrics(body, &printer).horizontalAdvance(Indent18);
        drawTrayPage(output.painter(), QRect(indent, 0, output.pageWidth() - 2 * indent, output.pageHeight()),
                     notesFont, content);
    }
    return output.end();
}

core::Expected<void> printWindowImage(QPrinter& printer, const QImage& image, double screenDpiX,
                                      double screenDpiY, const QString& heading)
{
    // Refused before the job starts, so no empty page comes out. It also keeps the image's width
    // and height, divided by below, above zero.
    if (image.isNull())
        return printFailure(QStringLiteral("There is no picture of the window to print"));
    LinePrinter output(printer);
    if (const core::Expected<void> started = output.begin(); !started)
        return started;
    QPainter& painter = output.painter();
    double top = 0;
    if (!heading.isEmpty()) {
        QFont font = painter.font();
        font.setPointSize(BodyPointSize);
        font.setBold(true);
        painter.setFont(font);
        const QFontMetricsF metrics(font, &printer);
        painter.drawText(QPointF(0, metrics.ascent()), heading);
        // The picture starts one and a half text lines down, and the fit below counts only the
        // height that is left.
        top = metrics.height() * 1.5;
    }
    // Printer pixels for each screen pixel, which keeps the window's size on paper as on the
    // screen: 600 / 96 = 6.25. Without a usable screen resolution one pixel becomes one printer
    // pixel.
    double scaleX = screenDpiX > 0 ? printer.logicalDpiX() / screenDpiX : 1.0;
    double scaleY = screenDpiY > 0 ? printer.logicalDpiY() / screenDpiY : 1.0;
    // A window larger than the paper is shrunk to fit rather than cut off.
    const double fit = std::min({1.0, output.pageWidth() / (image.width() * scaleX),
                                 (output.pageHeight() - top) / (image.height() * scaleY)});
    scaleX *= fit;
    scaleY *= fit;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Screen text in a JPEG smudges; a window picture compresses well without loss anyway.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(QRectF(0, top, image.width() * scaleX, image.height() * scaleY), image);
    return output.end();
}
