// The flat contour graph: isolines by marching squares, axes with a silver grid, and the legend.
#include "GraphDrawing.h"

#include "AxisTicks.h"
#include "TrayGrid.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

void contourCell(std::vector<QLineF>& out, const QPointF c[4], const double v[4], double level)
{
    // Corners: 0 (x0, z0), 1 (x1, z0), 2 (x1, z1), 3 (x0, z1).
    int mask = 0;
    for (int i = 0; i < 4; ++i) {
        if (v[i] >= level)
            mask |= 1 << i;
    }
    if (mask == 0 || mask == 15)
        return;
    // Edges: 0 bottom (0-1), 1 right (1-2), 2 top (3-2), 3 left (0-3).
    auto edge = [&](int e) {
        switch (e) {
        case 0: return crossing(c[0], v[0], c[1], v[1], level);
        case 1: return crossing(c[1], v[1], c[2], v[2], level);
        case 2: return crossing(c[3], v[3], c[2], v[2], level);
        default: return crossing(c[0], v[0], c[3], v[3], level);
        }
    };
    auto seg = [&](int e1, int e2) { addSegment(out, edge(e1), edge(e2)); };
    const bool centreInside = (v[0] + v[1] + v[2] + v[3]) / 4.0 >= level;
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

// The isolines of the levels over a grid already built, so a frame builds its grid once.
std::array<std::vector<QLineF>, ContourLevelCount> segmentsOver(const TrayGrid& grid, const ContourSeries& series)
{
    std::array<std::vector<QLineF>, ContourLevelCount> result;
    if (!grid.hasCells())
        return result;
    for (int r = 0; r + 1 < grid.rows(); ++r) {
        for (int col = 0; col + 1 < grid.columns(); ++col) {
            const double v[4] = {grid.at(col, r), grid.at(col + 1, r), grid.at(col + 1, r + 1), grid.at(col, r + 1)};
            if (!std::all_of(v, v + 4, [](double d) { return std::isfinite(d); }))
                continue;
            const QPointF c[4] = {{grid.xs[col], grid.zs[r]}, {grid.xs[col + 1], grid.zs[r]},
                                  {grid.xs[col + 1], grid.zs[r + 1]}, {grid.xs[col], grid.zs[r + 1]}};
            const double lo = std::min({v[0], v[1], v[2], v[3]});
            const double hi = std::max({v[0], v[1], v[2], v[3]});
            for (int i = 0; i < ContourLevelCount; ++i) {
                const double level = series.levels()[i].UpToValue;
                if (level > lo && level <= hi)
                    contourCell(result[i], c, v, level);
            }
        }
    }
    return result;
}

}  // namespace

std::array<std::vector<QLineF>, ContourLevelCount> contourSegments(const ContourSeries& series)
{
    return segmentsOver(buildTrayGrid(series.points()), series);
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

void drawContourGraph(QPainter& painter, const QRectF& rect, const ContourSeries& series)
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

    // Legend: as many rows as fit, each at most the text's height plus a little air.
    const auto& levels = series.levels();
    // Formatted once: the locale's number formatting is a good part of a frame's text work.
    std::array<QString, ContourLevelCount> levelTexts;
    double textW = fm.horizontalAdvance(RateHeading);
    for (int i = 0; i < ContourLevelCount; ++i) {
        levelTexts[i] = levelText(levels[i].UpToValue);
        textW = std::max(textW, fm.horizontalAdvance(levelTexts[i]));
    }
    const double swatchW = 14 * u;
    const double legendW = swatchW + 5 * u + textW;
    const double legendLeft = rect.right() - margin - legendW;
    const double rowH = std::min(textH + 3 * u, (rect.height() - 2 * margin - textH - 4 * u) / ContourLevelCount);

    const TrayGrid grid = buildTrayGrid(series.points());
    const Range xr = axisRange(grid.xs);
    const Range zr = axisRange(grid.zs);

    const double top = rect.top() + margin + textH / 2;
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
        const QRectF plot(left, top, plotW, plotH);
        auto toScreen = [&](QPointF bed) {
            return QPointF(left + (bed.x() - xr.low) / xr.span() * plotW,
                           bottom - (bed.y() - zr.low) / zr.span() * plotH);
        };
        double xLabelW =
            std::max(fm.horizontalAdvance(tickText(xr.low, 2)), fm.horizontalAdvance(tickText(xr.high, 2)));
        const AxisTicks xt = niceTicks(xr.low, xr.high, xr.span() * (xLabelW + 12 * u) / plotW);

        painter.setFont(font);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Each pen's lines in one call: line by line, the painter's set-up cost more than the lines.
        std::vector<QLineF> gridLines, axisLines;
        for (double v : xt.values) {
            const double sx = toScreen({v, zr.low}).x();
            gridLines.emplace_back(QPointF(sx, top), QPointF(sx, bottom));
            axisLines.emplace_back(QPointF(sx, bottom), QPointF(sx, bottom + 3 * u));
        }
        for (double v : zt.values) {
            const double sy = toScreen({xr.low, v}).y();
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
            const double sx = toScreen({v, zr.low}).x();
            const QString text = tickText(v, xt.decimals);
            const double w = fm.horizontalAdvance(text);
            painter.drawText(QPointF(sx - w / 2, bottom + 4 * u + fm.ascent()), text);
        }
        for (double v : zt.values) {
            const double sy = toScreen({xr.low, v}).y();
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

        // The isolines on the bed, then moved onto the screen where they are. A flat cap: round
        // ones look no different at two pixels and cost Qt's stroker many times as much.
        std::array<std::vector<QLineF>, ContourLevelCount> screen = segmentsOver(grid, series);
        painter.setClipRect(plot.adjusted(-2 * u, -2 * u, 2 * u, 2 * u));
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (int i = 0; i < ContourLevelCount; ++i) {
            std::vector<QLineF>& lines = screen[i];
            if (lines.empty())
                continue;
            for (QLineF& s : lines)
                s = QLineF(toScreen(s.p1()), toScreen(s.p2()));
            painter.setPen(QPen(levels[i].color, 2 * u, Qt::SolidLine, Qt::FlatCap));
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
        painter.setClipRect(rect);
    }

    // The legend, highest level at the top, headed by its unit so that a print shows it too.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double headingY = rect.top() + margin;
    painter.drawText(QPointF(legendLeft, headingY + fm.ascent()), RateHeading);
    if (rowH > 2 * u) {
        double y = headingY + textH + 4 * u;
        for (int i = ContourLevelCount - 1; i >= 0; --i, y += rowH) {
            const double swatchH = std::max(1.0, std::min(textH, rowH) - 4 * u);
            painter.fillRect(QRectF(legendLeft, y + (rowH - swatchH) / 2, swatchW, swatchH), levels[i].color);
            painter.drawText(QPointF(legendLeft + swatchW + 5 * u, y + (rowH - textH) / 2 + fm.ascent()),
                             levelTexts[i]);
        }
    }
    painter.restore();
}
