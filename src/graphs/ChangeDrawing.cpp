// The change map: bands of right minus left rate filled on the bed's frame, their edges drawn as
// isolines, the trays marked, and a key in mm/hr from wetter at the top to drier at the bottom.
#include "GraphDrawing.h"

#include "AxisTicks.h"
#include "BedFrame.h"
#include "TrayGrid.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <limits>

namespace {

const QString ChangeTitle =
    QStringLiteral("Change from left to right: blue wetter, brown drier, white no change");

QString signedText(double value)
{
    const QString text = levelText(std::abs(value));
    if (value > 0 && text != levelText(0))
        return u'+' + text;
    if (value < 0 && text != levelText(0))
        return QChar(0x2212) + text;
    return text;
}

void drawReason(QPainter& painter, const QRectF& rect, const QString& reason)
{
    painter.save();
    painter.fillRect(rect, Qt::white);
    const double u = devicePixel(painter);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, qRound(12 * u)));
    painter.setFont(font);
    painter.setPen(QColor(64, 64, 64));
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    painter.drawText(rect.adjusted(24 * u, 24 * u, -24 * u, -24 * u), reason, option);
    painter.restore();
}

// The plot's content: the bands filled, their edges, a dot on every tray.
void drawBands(QPainter& p, const BedPlot& plot, const TrayGrid& grid, const ChangeMap& map)
{
    const auto onScreen = [&plot](QPolygonF polygon) {
        for (QPointF& point : polygon)
            point = plot.toScreen(point);
        return polygon;
    };
    // Band by band from the driest up, each over the last: what lies at or above an edge takes the
    // colour of the band above it. Without smoothing, neighbouring cells meet without seams.
    const std::vector<double> edges = changeBandEdges(map.step);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(changeColor(-ChangeBandsEachSide, map.colours));
    for (const QPolygonF& region : regionsAtOrAbove(grid, -std::numeric_limits<double>::infinity()))
        p.drawPolygon(onScreen(region));
    for (size_t i = 0; i < edges.size(); ++i) {
        p.setBrush(changeColor(-ChangeBandsEachSide + static_cast<int>(i) + 1, map.colours));
        for (const QPolygonF& region : regionsAtOrAbove(grid, edges[i]))
            p.drawPolygon(onScreen(region));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(96, 96, 96), plot.unit, Qt::SolidLine, Qt::FlatCap));
    for (std::vector<QLineF>& lines : isolines(grid, edges)) {
        for (QLineF& s : lines)
            s = QLineF(plot.toScreen(s.p1()), plot.toScreen(s.p2()));
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    const double radius = 2 * plot.unit;
    for (const GraphPoint& tray : map.points)
        p.drawEllipse(plot.toScreen({tray.x, tray.z}), radius, radius);
}

}  // namespace

std::vector<double> changeBandEdges(double step)
{
    std::vector<double> edges;
    for (int b = -ChangeBandsEachSide; b < ChangeBandsEachSide; ++b)
        edges.push_back((b + 0.5) * step);
    return edges;
}

void drawChangeGraph(QPainter& painter, const QRectF& rect, const ChangeMap& map)
{
    if (!painter.isActive() || !(rect.width() > 0) || !(rect.height() > 0))
        return;
    if (!map.available()) {
        drawReason(painter, rect, map.reason);
        return;
    }
    // Wetter at the top, as a rising rate is drawn upwards everywhere else.
    std::vector<KeyRow> key;
    for (int b = ChangeBandsEachSide; b >= -ChangeBandsEachSide; --b)
        key.push_back({changeColor(b, map.colours), signedText(b * map.step), b == 0});

    const TrayGrid grid = buildTrayGrid(map.points);
    drawBedFrame(painter, rect, grid, ChangeTitle, QStringLiteral("mm/hr"), key,
                 [&](QPainter& p, const BedPlot& plot) {
                     drawBands(p, plot, grid, map);
                     for (const GraphPoint& missing : map.missingPoints)
                         drawMissingTrayMark(p, plot.toScreen(QPointF(missing.x, missing.z)), plot.unit);
                 });
}
