// The 3-D surface graph: coloured cells drawn far to near inside an open box with three axes.
#include "GraphDrawing.h"

#include "AxisTicks.h"
#include "Projection.h"
#include "TrayGrid.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

const QString AcrossTitle = QStringLiteral("m across                    ");
const QString AlongTitle = QStringLiteral("m along");
const QString RateTitle = QStringLiteral("mm/hr");

int blend(int from, int to, double t)
{
    return static_cast<int>(std::lround(from + (to - from) * t));
}

QColor mix(const QColor& from, const QColor& to, double t)
{
    return QColor(blend(from.red(), to.red(), t), blend(from.green(), to.green(), t),
                  blend(from.blue(), to.blue(), t));
}

void drawSunkenBevel(QPainter& painter, const QRectF& rect, double u)
{
    const QColor outerDark(128, 128, 128), outerLight(255, 255, 255);
    const QColor innerDark(64, 64, 64), innerLight(212, 208, 200);
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto frame = [&](const QRectF& r, const QColor& dark, const QColor& light) {
        const double w = u;
        painter.fillRect(QRectF(r.left(), r.top(), r.width(), w), dark);
        painter.fillRect(QRectF(r.left(), r.top(), w, r.height()), dark);
        painter.fillRect(QRectF(r.left(), r.bottom() - w, r.width(), w), light);
        painter.fillRect(QRectF(r.right() - w, r.top(), w, r.height()), light);
    };
    frame(rect, outerDark, outerLight);
    frame(rect.adjusted(u, u, -u, -u), innerDark, innerLight);
}

struct Cell {
    double depth;
    QPolygonF corners;
    QColor color;
};

// Texts beside an axis edge, on the side away from the box, thinned until they do not touch.
struct AxisEdge {
    QPointF from, to;      // screen ends of the edge
    QPointF outward;       // unit normal pointing away from the box
    double length = 0.0;
    QPointF along;         // unit direction from -> to

    AxisEdge(QPointF a, QPointF b, QPointF boxCentre) : from(a), to(b)
    {
        const QPointF d = b - a;
        length = std::hypot(d.x(), d.y());
        along = length > 0 ? d / length : QPointF(1, 0);
        QPointF n(-along.y(), along.x());
        const QPointF mid = (a + b) / 2;
        if (QPointF::dotProduct(n, mid - boxCentre) < 0)
            n = -n;
        if (length <= 0)
            n = QPointF(0, 1);
        outward = n;
    }
    // Room a text of this size takes up along the edge.
    double footprint(QSizeF size) const
    {
        return std::abs(along.x()) * size.width() + std::abs(along.y()) * size.height();
    }
    // A text of this size placed just outside the edge at point p.
    QRectF place(QPointF p, QSizeF size, double gap) const
    {
        const QPointF c = p + outward * gap
                          + QPointF(outward.x() * size.width() / 2, outward.y() * size.height() / 2);
        return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
    }
    double extentOutward(QSizeF size) const
    {
        return std::abs(outward.x()) * size.width() + std::abs(outward.y()) * size.height();
    }
};

}  // namespace

QColor surfaceColor(const SurfaceSeries& series, double value, double low, double high)
{
    if (!(high > low) || !std::isfinite(value))
        return series.endColor();
    const double f = std::clamp((value - low) / (high - low), 0.0, 1.0);
    if (!std::isfinite(f))
        return series.endColor();
    if (series.colours() == GraphColours::ColourBlindSafe) {
        // Along the whole sequence, so the lightness rises with the rate all the way.
        const auto& levels = colourBlindSafeLevels();
        const double at = f * (ContourLevelCount - 1);
        const int below = std::min(static_cast<int>(at), ContourLevelCount - 2);
        return mix(levels[below], levels[below + 1], at - below);
    }
    if (f < 0.5)
        return mix(series.endColor(), series.midColor(), f * 2.0);
    return mix(series.midColor(), series.startColor(), f * 2.0 - 1.0);
}

void drawSurfaceGraph(QPainter& painter, const QRectF& rect, const SurfaceSeries& series, const View3D& view)
{
    if (!painter.isActive() || !(rect.width() > 0) || !(rect.height() > 0))
        return;
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, Qt::white);
    const double u = devicePixel(painter);
    drawSunkenBevel(painter, rect, u);
    const QRectF inner = rect.adjusted(2 * u, 2 * u, -2 * u, -2 * u);
    painter.setClipRect(inner);

    QFont font = painter.font();
    font.setPixelSize(std::max(1, qRound(9 * u)));
    const QFontMetricsF fm(font, painter.device());
    painter.setFont(font);
    const double textH = fm.height();

    const TrayGrid grid = buildTrayGrid(series.points());
    double low = 0.0, high = 0.0;
    const bool anyRate = rateRange(series.points(), low, high);
    double top = view.fixedMaximum && std::isfinite(*view.fixedMaximum) && *view.fixedMaximum > 0
                     ? *view.fixedMaximum
                     : (anyRate ? high : 0.0);
    // An all-zero (or all-negative) test still needs a box with some height.
    if (!(top > 0.0))
        top = 1.0;

    const QRectF area = inner.adjusted(3 * textH, 1.5 * textH, -3 * textH, -3 * textH);
    if (area.width() < 4 * u || area.height() < 4 * u) {
        painter.restore();
        return;
    }
    const double w = 1.0, d = 1.0;
    const double h = std::clamp(area.height() / area.width(), 0.5, 1.5);
    const Projection3D proj(view, area, inner, w, h, d);

    const double xLow = grid.xs.empty() ? 0.0 : grid.xs.front();
    const double xHigh = grid.xs.empty() ? 1.0 : grid.xs.back();
    const double zLow = grid.zs.empty() ? 0.0 : grid.zs.front();
    const double zHigh = grid.zs.empty() ? 1.0 : grid.zs.back();
    auto boxX = [&](double x) { return xHigh > xLow ? (x - xLow) / (xHigh - xLow) * w - w / 2 : 0.0; };
    auto boxZ = [&](double z) { return zHigh > zLow ? (z - zLow) / (zHigh - zLow) * d - d / 2 : 0.0; };
    auto boxY = [&](double y) { return y / top * h - h / 2; };

    // Axes: the rate up the left front edge, across along the front, along on the right.
    const QPointF boxCentre = proj.project(0, 0, 0);
    const double gap = 4 * u;
    auto drawAxis = [&](const AxisEdge& edge, const AxisTicks& ticks, double low, double span) {
        painter.drawLine(edge.from, edge.to);
        double outwardExtent = 0;
        for (double v : ticks.values) {
            const QPointF p = edge.from + (edge.to - edge.from) * ((v - low) / span);
            painter.drawLine(p, p + edge.outward * (2 * u));
            const QString text = tickText(v, ticks.decimals);
            const QSizeF size(fm.horizontalAdvance(text), textH);
            const QRectF box = edge.place(p, size, gap);
            painter.drawText(QPointF(box.left(), box.top() + fm.ascent()), text);
            outwardExtent = std::max(outwardExtent, edge.extentOutward(size));
        }
        return outwardExtent;
    };
    auto ticksFor = [&](const AxisEdge& edge, double low, double high, bool rateAxis) {
        if (edge.length < textH)
            return AxisTicks{};
        const QSizeF label(std::max(fm.horizontalAdvance(tickText(high, 2)), fm.horizontalAdvance(tickText(low, 2))),
                           textH);
        const double minStep = (high - low) * (edge.footprint(label) + textH / 2) / edge.length;
        return rateAxis ? rateAxisTicks(high, minStep) : niceTicks(low, high, minStep);
    };

    // The rate axis stands at the back of the box, at the far corner further left on screen: seen
    // from above, the back is where a height shows highest, so the axis's top is level with the
    // highest the surface can reach, never below it. Drawn after the cells, it is never hidden.
    std::pair<double, double> corners[4] = {
        {-w / 2, -d / 2}, {w / 2, -d / 2}, {-w / 2, d / 2}, {w / 2, d / 2}};
    std::sort(std::begin(corners), std::end(corners), [&](const auto& a, const auto& b) {
        return proj.floorDepth(a.first, a.second) > proj.floorDepth(b.first, b.second);
    });
    const bool firstIsLeft = proj.project(corners[0].first, -h / 2, corners[0].second).x()
        <= proj.project(corners[1].first, -h / 2, corners[1].second).x();
    const auto [rateX, rateZ] = firstIsLeft ? corners[0] : corners[1];
    const AxisEdge rateEdge(proj.project(rateX, -h / 2, rateZ), proj.project(rateX, h / 2, rateZ), boxCentre);
    const AxisTicks rateTicks = ticksFor(rateEdge, 0.0, top, true);
    const double xSpan = xHigh > xLow ? xHigh - xLow : 1.0;
    const AxisEdge acrossEdge(proj.project(-w / 2, -h / 2, -d / 2), proj.project(w / 2, -h / 2, -d / 2), boxCentre);
    const AxisTicks acrossTicks = ticksFor(acrossEdge, xLow, xLow + xSpan, false);
    const double zSpan = zHigh > zLow ? zHigh - zLow : 1.0;
    const AxisEdge alongEdge(proj.project(w / 2, -h / 2, -d / 2), proj.project(w / 2, -h / 2, d / 2), boxCentre);
    const AxisTicks alongTicks = ticksFor(alongEdge, zLow, zLow + zSpan, false);

    // The floor with its grid, under everything else: it shows how the bed lies.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF floor[4] = {proj.project(-w / 2, -h / 2, -d / 2), proj.project(w / 2, -h / 2, -d / 2),
                              proj.project(w / 2, -h / 2, d / 2), proj.project(-w / 2, -h / 2, d / 2)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(244, 244, 244));
    painter.drawConvexPolygon(floor, 4);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(192, 192, 192), 0));
    for (double v : acrossTicks.values) {
        const double x = boxX(v);
        painter.drawLine(proj.project(x, -h / 2, -d / 2), proj.project(x, -h / 2, d / 2));
    }
    for (double v : alongTicks.values) {
        const double z = boxZ(v);
        painter.drawLine(proj.project(-w / 2, -h / 2, z), proj.project(w / 2, -h / 2, z));
    }
    painter.drawPolygon(floor, 4);

    // The cells, far to near; plain fills without antialiasing leave no seams between them.
    if (grid.hasCells()) {
        std::vector<Cell> cells;
        cells.reserve(static_cast<size_t>(grid.rows() - 1) * (grid.columns() - 1));
        for (int r = 0; r + 1 < grid.rows(); ++r) {
            for (int c = 0; c + 1 < grid.columns(); ++c) {
                const double v[4] = {grid.at(c, r), grid.at(c + 1, r), grid.at(c + 1, r + 1), grid.at(c, r + 1)};
                if (!std::all_of(v, v + 4, [](double x) { return std::isfinite(x); }))
                    continue;
                const double x0 = boxX(grid.xs[c]), x1 = boxX(grid.xs[c + 1]);
                const double z0 = boxZ(grid.zs[r]), z1 = boxZ(grid.zs[r + 1]);
                Cell cell;
                cell.depth = proj.floorDepth((x0 + x1) / 2, (z0 + z1) / 2);
                cell.corners = QPolygonF({proj.project(x0, boxY(v[0]), z0), proj.project(x1, boxY(v[1]), z0),
                                          proj.project(x1, boxY(v[2]), z1), proj.project(x0, boxY(v[3]), z1)});
                cell.color = surfaceColor(series, (v[0] + v[1] + v[2] + v[3]) / 4.0, low, high);
                cells.push_back(std::move(cell));
            }
        }
        std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.depth > b.depth; });
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        // A PDF viewer or printer smooths every cell's edge on its own, so touching cells show a
        // light seam there: on such devices each cell is also outlined in its own colour with the
        // thinnest line the device draws, which closes the gap. The screen's plain fills have none.
        const bool outlineCells = painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster;
        for (const Cell& cell : cells) {
            painter.setBrush(cell.color);
            if (outlineCells)
                painter.setPen(QPen(cell.color, 0));
            painter.drawConvexPolygon(cell.corners);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
    }

    // Where a missing tray stood, on the surface its neighbours make there.
    for (const GraphPoint& missing : series.missingPoints()) {
        double height = 0.0;
        for (const GraphPoint& p : series.points())
            if (std::abs(p.x - missing.x) < 1e-9 && std::abs(p.z - missing.z) < 1e-9 && std::isfinite(p.y))
                height = p.y;
        drawMissingTrayMark(painter, proj.project(boxX(missing.x), boxY(height), boxZ(missing.z)), u);
    }

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 0));
    const double rateExtent = drawAxis(rateEdge, rateTicks, 0.0, top);
    if (rateEdge.length >= textH) {
        // The rate title stands turned a quarter, beside its labels.
        const QPointF mid = (rateEdge.from + rateEdge.to) / 2;
        const QSizeF size(textH, fm.horizontalAdvance(RateTitle));
        const QRectF box = rateEdge.place(mid, size, gap + rateExtent + gap);
        painter.save();
        painter.translate(box.left() + fm.ascent(), box.bottom());
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), RateTitle);
        painter.restore();
    }

    const double acrossExtent = drawAxis(acrossEdge, acrossTicks, xLow, xSpan);
    if (acrossEdge.length >= textH) {
        // White words with a black shadow 6 px below: on the white panel the shadow is what shows.
        const QPointF mid = (acrossEdge.from + acrossEdge.to) / 2;
        const QSizeF size(fm.horizontalAdvance(AcrossTitle), textH);
        const QRectF box = acrossEdge.place(mid, size, gap + acrossExtent + gap);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.left(), box.top() + fm.ascent() + 6 * u), AcrossTitle);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(box.left(), box.top() + fm.ascent()), AcrossTitle);
        painter.setPen(QPen(Qt::black, 0));
    }

    const double alongExtent = drawAxis(alongEdge, alongTicks, zLow, zSpan);
    if (alongEdge.length >= textH) {
        const QPointF mid = (alongEdge.from + alongEdge.to) / 2;
        const QSizeF size(fm.horizontalAdvance(AlongTitle), textH);
        const QRectF box = alongEdge.place(mid, size, gap + alongExtent + gap);
        painter.drawText(QPointF(box.left(), box.top() + fm.ascent()), AlongTitle);
        // The rows at the two ends of the along axis by their letters, level with the ends and
        // beyond the tick labels, clear of the across axis's labels at the front corner.
        const RowEnds rows = rowEnds(series.points(), grid);
        for (const auto& [letter, end] :
             {std::pair(rows.atLow, alongEdge.from), std::pair(rows.atHigh, alongEdge.to)}) {
            if (letter.isEmpty())
                continue;
            const QSizeF letterSize(fm.horizontalAdvance(letter), textH);
            const QRectF letterBox = alongEdge.place(end, letterSize, gap + alongExtent + gap);
            painter.drawText(QPointF(letterBox.left(), letterBox.top() + fm.ascent()), letter);
        }
    }
    painter.restore();
}
