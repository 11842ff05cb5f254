// The flat contour graph: isolines by marching squares, axes with a silver grid, and the legend.
#include "GraphDrawing.h"

#include "AxisTicks.h"
#include "BedFrame.h"
#include "TrayGrid.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString AcrossTitle = QStringLiteral("m across");
const QString AlongTitle = QStringLiteral("m along");
const QString RateHeading = QStringLiteral("mm/hr");

// Where a level crosses the edge from corner a to corner b (a is always the corner nearer the
// origin, so the two cells sharing an edge compute the very same point).
QPointF crossing(QPointF a, double va, QPointF b, double vb, double level)
{
    const double t = (level - va) / (vb - va);
    return a + (b - a) * t;
}

void addSegment(std::vector<QLineF>& out, QPointF p, QPointF q)
{
    // A level exactly at a lone corner's value touches it in a point: nothing to draw.
    if (p != q)
        out.emplace_back(p, q);
}

// The four corners of a cell and where a level crosses its edges.
struct Cell {
    QPointF c[4];   // 0 (x0, z0), 1 (x1, z0), 2 (x1, z1), 3 (x0, z1)
    double v[4];

    int insideMask(double level) const
    {
        int mask = 0;
        for (int i = 0; i < 4; ++i) {
            if (v[i] >= level)
                mask |= 1 << i;
        }
        return mask;
    }
    // Edges: 0 bottom (0-1), 1 right (1-2), 2 top (3-2), 3 left (0-3).
    QPointF edge(int e, double level) const
    {
        switch (e) {
        case 0: return crossing(c[0], v[0], c[1], v[1], level);
        case 1: return crossing(c[1], v[1], c[2], v[2], level);
        case 2: return crossing(c[3], v[3], c[2], v[2], level);
        default: return crossing(c[0], v[0], c[3], v[3], level);
        }
    }
    bool centreInside(double level) const { return (v[0] + v[1] + v[2] + v[3]) / 4.0 >= level; }
};

void contourCell(std::vector<QLineF>& out, const Cell& cell, double level)
{
    const int mask = cell.insideMask(level);
    if (mask == 0 || mask == 15)
        return;
    auto seg = [&](int e1, int e2) { addSegment(out, cell.edge(e1, level), cell.edge(e2, level)); };
    const bool centreInside = cell.centreInside(level);
    switch (mask) {
    case 1: case 14: seg(3, 0); break;
    case 2: case 13: seg(0, 1); break;
    case 3: case 12: seg(3, 1); break;
    case 4: case 11: seg(1, 2); break;
    case 6: case 9: seg(0, 2); break;
    case 7: case 8: seg(2, 3); break;
    case 5:   // corners 0 and 2 inside
        if (centreInside) { seg(0, 1); seg(2, 3); } else { seg(3, 0); seg(1, 2); }
        break;
    case 10:  // corners 1 and 3 inside
        if (centreInside) { seg(3, 0); seg(1, 2); } else { seg(0, 1); seg(2, 3); }
        break;
    default: break;
    }
}

// The part of the cell at or above the level. Going round the cell, the corners inside and the
// crossings between: the cut edges are exactly contourCell's segments. A saddle whose centre lies
// outside falls apart into its two inside corners' triangles.
void regionCell(std::vector<QPolygonF>& out, const Cell& cell, double level)
{
    const int mask = cell.insideMask(level);
    if (mask == 0)
        return;
    if ((mask == 5 || mask == 10) && !cell.centreInside(level)) {
        if (mask == 5) {
            out.push_back(QPolygonF{cell.c[0], cell.edge(0, level), cell.edge(3, level)});
            out.push_back(QPolygonF{cell.edge(1, level), cell.c[2], cell.edge(2, level)});
        } else {
            out.push_back(QPolygonF{cell.edge(0, level), cell.c[1], cell.edge(1, level)});
            out.push_back(QPolygonF{cell.edge(2, level), cell.c[3], cell.edge(3, level)});
        }
        return;
    }
    // Corner i is followed by the edge to corner i + 1: edges 0, 1, 2, 3 in that order.
    QPolygonF region;
    for (int i = 0; i < 4; ++i) {
        const bool here = mask & (1 << i);
        const bool next = mask & (1 << ((i + 1) % 4));
        if (here)
            region << cell.c[i];
        if (here != next)
            region << cell.edge(i, level);
    }
    out.push_back(region);
}

// Calls visit(cell, low, high) for every cell of the grid whose four corners have a rate.
template <class Visit>
void forEachCell(const TrayGrid& grid, Visit visit)
{
    if (!grid.hasCells())
        return;
    for (int r = 0; r + 1 < grid.rows(); ++r) {
        for (int col = 0; col + 1 < grid.columns(); ++col) {
            const Cell cell{{{grid.xs[col], grid.zs[r]}, {grid.xs[col + 1], grid.zs[r]},
                             {grid.xs[col + 1], grid.zs[r + 1]}, {grid.xs[col], grid.zs[r + 1]}},
                            {grid.at(col, r), grid.at(col + 1, r), grid.at(col + 1, r + 1), grid.at(col, r + 1)}};
            if (!std::all_of(cell.v, cell.v + 4, [](double d) { return std::isfinite(d); }))
                continue;
            visit(cell, std::min({cell.v[0], cell.v[1], cell.v[2], cell.v[3]}),
                  std::max({cell.v[0], cell.v[1], cell.v[2], cell.v[3]}));
        }
    }
}

struct Range {
    double low = 0.0;
    double high = 1.0;
    double span() const { return high - low; }
};

Range axisRange(const std::vector<double>& sorted)
{
    if (sorted.empty())
        return {};
    Range r{sorted.front(), sorted.back()};
    // One column or one row only (a spacing of 0): give the axis some width around it.
    if (!(r.span() > 0.0))
        r = {r.low - 0.5, r.low + 0.5};
    return r;
}

std::vector<double> levelValues(const ContourSeries& series)
{
    std::vector<double> values;
    values.reserve(ContourLevelCount);
    for (const ContourLevel& level : series.levels())
        values.push_back(level.UpToValue);
    return values;
}

}  // namespace

std::vector<std::vector<QLineF>> isolines(const TrayGrid& grid, const std::vector<double>& levels)
{
    std::vector<std::vector<QLineF>> result(levels.size());
    forEachCell(grid, [&](const Cell& cell, double low, double high) {
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i] > low && levels[i] <= high)
                contourCell(result[i], cell, levels[i]);
        }
    });
    return result;
}

std::vector<QPolygonF> regionsAtOrAbove(const TrayGrid& grid, double level)
{
    std::vector<QPolygonF> result;
    forEachCell(grid, [&](const Cell& cell, double, double high) {
        if (level <= high)
            regionCell(result, cell, level);
    });
    return result;
}

std::array<std::vector<QLineF>, ContourLevelCount> contourSegments(const ContourSeries& series)
{
    std::vector<std::vector<QLineF>> lines = isolines(buildTrayGrid(series.points()), levelValues(series));
    std::array<std::vector<QLineF>, ContourLevelCount> result;
    std::move(lines.begin(), lines.end(), result.begin());
    return result;
}

QString levelText(double value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0.0)
        return locale.toString(0);
    QString text = locale.toString(value, 'f', 3);
    const QString point = locale.decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    if (at >= 0) {
        qsizetype end = text.size();
        while (end > at + point.size() && text.at(end - 1) == locale.zeroDigit().at(0))
            --end;
        if (end == at + point.size())
            end = at;
        text.truncate(end);
    }
    return text;
}

void drawBedFrame(QPainter& painter, const QRectF& rect, const TrayGrid& grid, const QString& title,
                  const QString& keyHeading, const std::vector<KeyRow>& key,
                  const std::function<void(QPainter&, const BedPlot&)>& content, const RowEnds& rowLetters)
{
    if (!painter.isActive() || !(rect.width() > 0) || !(rect.height() > 0))
        return;
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, Qt::white);

    const double u = devicePixel(painter);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, qRound(11 * u)));
    QFontMetricsF fm(font, painter.device());
    const double margin = 8 * u;
    const double textH = fm.height();

    // Key: as many rows as fit, each at most the text's height plus a little air.
    double textW = fm.horizontalAdvance(keyHeading);
    for (const KeyRow& row : key)
        textW = std::max(textW, fm.horizontalAdvance(row.text));
    const double swatchW = 14 * u;
    const double legendW = swatchW + 5 * u + textW;
    const double legendLeft = rect.right() - margin - legendW;
    const int rows = std::max(1, static_cast<int>(key.size()));
    const double rowH = std::min(textH + 3 * u, (rect.height() - 2 * margin - textH - 4 * u) / rows);

    const Range xr = axisRange(grid.xs);
    const Range zr = axisRange(grid.zs);

    const double titleH = title.isEmpty() ? 0.0 : textH + 4 * u;
    const double top = rect.top() + margin + textH / 2 + titleH;
    const double bottom = rect.bottom() - margin - 2 * textH - 6 * u;
    const double plotH = bottom - top;
    const AxisTicks zt = niceTicks(zr.low, zr.high, zr.span() * 2.2 * textH / std::max(plotH, 1.0));
    double zLabelW = 0;
    for (double v : zt.values)
        zLabelW = std::max(zLabelW, fm.horizontalAdvance(tickText(v, zt.decimals)));
    const double left = rect.left() + margin + textH + 4 * u + zLabelW + 4 * u;
    const double right = legendLeft - 3 * margin;
    const double plotW = right - left;

    if (plotW > 4 * u && plotH > 4 * u) {
        const BedPlot plot{QRectF(left, top, plotW, plotH), u, xr.low, xr.span(), zr.low, zr.span()};
        double xLabelW =
            std::max(fm.horizontalAdvance(tickText(xr.low, 2)), fm.horizontalAdvance(tickText(xr.high, 2)));
        const AxisTicks xt = niceTicks(xr.low, xr.high, xr.span() * (xLabelW + 12 * u) / plotW);

        painter.setFont(font);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (!title.isEmpty()) {
            painter.setPen(Qt::black);
            painter.drawText(QPointF((left + right) / 2 - fm.horizontalAdvance(title) / 2,
                                     rect.top() + margin + fm.ascent()),
                             title);
        }
        // Each pen's lines in one call: line by line, the painter's set-up cost more than the lines.
        std::vector<QLineF> gridLines, axisLines;
        for (double v : xt.values) {
            const double sx = plot.toScreen({v, zr.low}).x();
            gridLines.emplace_back(QPointF(sx, top), QPointF(sx, bottom));
            axisLines.emplace_back(QPointF(sx, bottom), QPointF(sx, bottom + 3 * u));
        }
        for (double v : zt.values) {
            const double sy = plot.toScreen({xr.low, v}).y();
            gridLines.emplace_back(QPointF(left, sy), QPointF(right, sy));
            axisLines.emplace_back(QPointF(left - 3 * u, sy), QPointF(left, sy));
        }
        axisLines.emplace_back(QPointF(left, top), QPointF(left, bottom));
        axisLines.emplace_back(QPointF(left, bottom), QPointF(right, bottom));
        painter.setPen(QPen(QColor(192, 192, 192), 0));
        painter.drawLines(gridLines.data(), static_cast<int>(gridLines.size()));
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLines(axisLines.data(), static_cast<int>(axisLines.size()));
        for (double v : xt.values) {
            const double sx = plot.toScreen({v, zr.low}).x();
            const QString text = tickText(v, xt.decimals);
            const double w = fm.horizontalAdvance(text);
            painter.drawText(QPointF(sx - w / 2, bottom + 4 * u + fm.ascent()), text);
        }
        for (double v : zt.values) {
            const double sy = plot.toScreen({xr.low, v}).y();
            const QString text = tickText(v, zt.decimals);
            const double w = fm.horizontalAdvance(text);
            painter.drawText(QPointF(left - 4 * u - w, sy - textH / 2 + fm.ascent()), text);
        }
        painter.drawText(QPointF((left + right) / 2 - fm.horizontalAdvance(AcrossTitle) / 2,
                                 bottom + 4 * u + textH + 2 * u + fm.ascent()),
                         AcrossTitle);
        painter.save();
        painter.translate(rect.left() + margin + fm.ascent(),
                          (top + bottom) / 2 + fm.horizontalAdvance(AlongTitle) / 2);
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), AlongTitle);
        painter.restore();

        // The rows at the ends of the along axis by their letters, just right of the plot.
        if (!grid.zs.empty()) {
            for (const auto& [letter, z] : {std::pair(rowLetters.atLow, grid.zs.front()),
                                            std::pair(rowLetters.atHigh, grid.zs.back())}) {
                if (letter.isEmpty())
                    continue;
                const double sy = plot.toScreen({xr.low, z}).y();
                painter.drawText(QPointF(right + 4 * u, sy - textH / 2 + fm.ascent()), letter);
            }
        }

        painter.save();
        painter.setClipRect(plot.area.adjusted(-2 * u, -2 * u, 2 * u, 2 * u));
        content(painter, plot);
        painter.restore();
    }

    // The key, headed by its unit so that a print shows it too.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double headingY = rect.top() + margin;
    painter.drawText(QPointF(legendLeft, headingY + fm.ascent()), keyHeading);
    if (rowH > 2 * u) {
        double y = headingY + textH + 4 * u;
        for (const KeyRow& row : key) {
            const double swatchH = std::max(1.0, std::min(textH, rowH) - 4 * u);
            const QRectF swatch(legendLeft, y + (rowH - swatchH) / 2, swatchW, swatchH);
            painter.fillRect(swatch, row.color);
            if (row.outlined) {
                painter.save();
                painter.setPen(QPen(QColor(160, 160, 160), 0));
                painter.drawRect(swatch);
                painter.restore();
            }
            painter.drawText(QPointF(legendLeft + swatchW + 5 * u, y + (rowH - textH) / 2 + fm.ascent()), row.text);
            y += rowH;
        }
    }
    painter.restore();
}

void drawMissingTrayMark(QPainter& painter, QPointF centre, double unit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double r = 5 * unit;
    painter.setPen(QPen(QColor(64, 64, 64), 1.5 * unit));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, r, r);
    const double a = r * 0.55;
    painter.drawLine(centre + QPointF(-a, -a), centre + QPointF(a, a));
    painter.drawLine(centre + QPointF(-a, a), centre + QPointF(a, -a));
    painter.restore();
}

void drawContourGraph(QPainter& painter, const QRectF& rect, const ContourSeries& series)
{
    // The legend, highest level at the top; formatted once, as the locale's number formatting is
    // a good part of a frame's text work.
    const auto& levels = series.levels();
    std::vector<KeyRow> key;
    key.reserve(ContourLevelCount);
    for (int i = ContourLevelCount - 1; i >= 0; --i)
        key.push_back({levels[i].color, levelText(levels[i].UpToValue)});

    const TrayGrid grid = buildTrayGrid(series.points());
    drawBedFrame(
        painter, rect, grid, QString(), RateHeading, key,
        [&](QPainter& p, const BedPlot& plot) {
            // The isolines on the bed, then moved onto the screen where they are. A flat cap: round
            // ones look no different at two pixels and cost Qt's stroker many times as much.
            std::vector<std::vector<QLineF>> screen = isolines(grid, levelValues(series));
            p.setRenderHint(QPainter::Antialiasing, true);
            for (int i = 0; i < ContourLevelCount; ++i) {
                std::vector<QLineF>& lines = screen[i];
                if (lines.empty())
                    continue;
                for (QLineF& s : lines)
                    s = QLineF(plot.toScreen(s.p1()), plot.toScreen(s.p2()));
                p.setPen(QPen(levels[i].color, 2 * plot.unit, Qt::SolidLine, Qt::FlatCap));
                p.drawLines(lines.data(), static_cast<int>(lines.size()));
            }
            for (const GraphPoint& missing : series.missingPoints())
                drawMissingTrayMark(p, plot.toScreen(QPointF(missing.x, missing.z)), plot.unit);
        },
        rowEnds(series.points(), grid));
}
