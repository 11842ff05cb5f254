// The flat contour graph: isolines by marching squares, axes with a silver grid, and the legend.
#include "GraphDrawing.h"

#include "AxisTicks.h"
#include "TrayGrid.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

// Isolines rasterised here rather than by Qt's stroker, for painters on raster devices (screen and
// images). Qt turns every round-capped 2 px segment into curves and its antialiasing rasterizer then
// fills the union of a level's outlines over the whole plot: that was nearly all of a contour frame.
// Here each segment is a capsule of the pen's half width around it, and a pixel's coverage comes
// from its centre's distance to the segment; a level's coverage is the largest over its segments,
// so crossings and joints are not blended twice, as with one stroke per level. Only the row spans
// the capsules reach are visited, computed and blended.

// Columns from..to of one row that a segment's capsule may reach.
struct RowSpan {
    int y;
    int from;
    int to;
};

// A column as a straight function of the row: x = start + (y - ay) * slope.
struct ColumnLine {
    float start;
    float slope;
    float at(float t) const { return start + t * slope; }
};

// A segment in box pixels (centres on whole numbers), made ready for its rows once: its unit
// direction and length, the lines left of which its capsule does not reach on a row, and how many
// groups of four pixels from there cover the capsule on any row.
struct BoxSegment {
    float ax, ay;
    float ux, uy;
    float length;
    int firstRow, lastRow;
    ColumnLine left[2];
    int groups;
    int level;
};

// The box is drawn in bands of rows, each band all levels in order: a band's pixels and coverage
// stay in the cache, where level after level over the whole box went to memory for every pixel.
constexpr int BandRows = 32;

// Everything lives on between frames, so a frame allocates nothing once the first has run.
struct IsolineScratch {
    std::vector<quint8> coverage;   // 0 to 255 per pixel of a band, 0 again after each level
    std::vector<RowSpan> spans;     // of the band being drawn
    std::vector<BoxSegment> segments;
    std::vector<std::vector<int>> bands;   // per band the segments reaching it, by level
    QImage layer;                   // for devices not written directly; transparent between frames
};

// dst = src * c + dst * (1 - c) on all four 8-bit channels of a premultiplied pixel, c in 0..255.
inline QRgb blendOver(QRgb src, QRgb dst, uint c)
{
    const uint keep = 255 - c;
    uint rb = (src & 0xff00ff) * c + (dst & 0xff00ff) * keep;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint ag = ((src >> 8) & 0xff00ff) * c + ((dst >> 8) & 0xff00ff) * keep;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return ag | rb;
}

// Rows first..last whose pixel centres the capsule around a and b may reach, within 0..height - 1.
std::pair<int, int> rowsReached(QPointF a, QPointF b, float reach, int height)
{
    return {std::max(0, static_cast<int>(std::ceil(std::min(a.y(), b.y()) - reach))),
            std::min(height - 1, static_cast<int>(std::floor(std::max(a.y(), b.y()) + reach)))};
}

BoxSegment boxSegment(QPointF a, QPointF b, float reach, int height, int level)
{
    BoxSegment s;
    s.level = level;
    std::tie(s.firstRow, s.lastRow) = rowsReached(a, b, reach, height);
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    // A segment of no length is a disc around its point.
    s.ux = length > 1e-9 ? static_cast<float>(dx / length) : 1.0f;
    s.uy = length > 1e-9 ? static_cast<float>(dy / length) : 0.0f;
    s.length = static_cast<float>(length);
    s.ax = static_cast<float>(a.x());
    s.ay = static_cast<float>(a.y());
    // The capsule lies where -reach <= along <= length + reach and -reach <= across <= reach, with
    // along = (x - ax) ux + t uy and across = t ux - (x - ax) uy on row t = y - ay. On a row each
    // pair of bounds is a pair of columns moving straight with the row, `extent` apart; a direction
    // with no part across the rows bounds no columns (the rows reached already bound it).
    constexpr float Unbounded = 1e7f;
    auto leftOf = [&](float k, float m, float lo, float hi, float& extent) {
        // The column left of which lo <= (x - ax) k + t m <= hi fails.
        if (std::abs(k) < 1e-6f) {
            extent = Unbounded;
            return ColumnLine{-Unbounded, 0.0f};
        }
        extent = (hi - lo) / std::abs(k);
        return ColumnLine{s.ax + (k > 0 ? lo : hi) / k, -m / k};
    };
    float alongExtent = 0, acrossExtent = 0;
    s.left[0] = leftOf(s.ux, s.uy, -reach, s.length + reach, alongExtent);
    s.left[1] = leftOf(-s.uy, s.ux, -reach, reach, acrossExtent);
    // Every row's reached columns lie within the narrower extent from the row's left bound; the
    // same number of groups on every row keeps the loop's branches foreseeable.
    const float extent = std::min(alongExtent, acrossExtent);
    s.groups = static_cast<int>(extent + 1e-3f) / 4 + 1;
    return s;
}

// Coverage 0..255 of a pixel whose centre lies `along` the segment from its start and `across` it:
// from the centre's distance to the segment, whose capsule reaches `reach`.
inline int coverageAt(float along, float across, float length, float reach)
{
    const float beyond = std::max(0.0f, std::max(-along, along - length));   // past an end
    const float distance = std::sqrt(across * across + beyond * beyond);
    const float c = std::min(1.0f, reach - distance);
    return static_cast<int>(std::max(0.0f, c * 255.0f + 0.5f));
}

#ifdef __SSE2__
// The same for four pixels side by side, as four bytes: no branch, so short rows cost no misses.
inline __m128i coverageAt4(__m128 along, __m128 across, __m128 length, __m128 reach)
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 beyond = _mm_max_ps(zero, _mm_max_ps(_mm_sub_ps(zero, along), _mm_sub_ps(along, length)));
    const __m128 distance = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(across, across), _mm_mul_ps(beyond, beyond)));
    const __m128 c = _mm_min_ps(_mm_set1_ps(1.0f), _mm_sub_ps(reach, distance));
    const __m128i level = _mm_cvttps_epi32(_mm_max_ps(zero, _mm_add_ps(_mm_mul_ps(c, _mm_set1_ps(255.0f)),
                                                                        _mm_set1_ps(0.5f))));
    const __m128i words = _mm_packs_epi32(level, level);
    return _mm_packus_epi16(words, words);
}

inline __m128i load4(const void* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(static_cast<int>(v));
}

inline void store4(void* p, __m128i v)
{
    const quint32 word = static_cast<quint32>(_mm_cvtsi128_si32(v));
    std::memcpy(p, &word, 4);
}
#endif

// Adds one segment's coverage on rows bandTop..bandBottom of the box's `width` columns to the
// band's coverage (whose first row is bandTop, `pitch` cells a row: the width rounded up to whole
// groups of four), and the row spans it reached to `spans`. Each row takes the segment's groups of
// four cells from its left bound, moved left where the row would end past the pitch: cells beyond
// the capsule get their coverage of 0 like any other, and those past the width are never blended.
void rasteriseSegment(const BoxSegment& s, float reach, int width, int pitch, int bandTop, int bandBottom,
                      quint8* coverage, std::vector<RowSpan>& spans)
{
    const int y0 = std::max(s.firstRow, bandTop), y1 = std::min(s.lastRow, bandBottom);
    const int groups = std::min(s.groups, pitch / 4), count = groups * 4;
    const int lastFrom = pitch - count;
#ifdef __SSE2__
    const __m128 ux4 = _mm_set1_ps(s.ux), uy4 = _mm_set1_ps(s.uy);
    const __m128 length4 = _mm_set1_ps(s.length), reach4 = _mm_set1_ps(reach);
    const __m128 lanes = _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f), four = _mm_set1_ps(4.0f);
#endif
    for (int y = y0; y <= y1; ++y) {
        const float t = static_cast<float>(y) - s.ay;
        // Clamped first: the bound of a nearly level or upright segment runs far off the box.
        // Truncation rounds these small positive columns up without a library call.
        const float low = std::min(static_cast<float>(lastFrom), std::max({0.0f, s.left[0].at(t), s.left[1].at(t)}));
        const int from = static_cast<int>(low + (1.0f - 1e-3f));
        quint8* cells = coverage + static_cast<size_t>(y - bandTop) * pitch + from;
        // Along and across the segment at the row's first pixel.
        const float dx = static_cast<float>(from) - s.ax;
        const float along = t * s.uy + dx * s.ux, across = t * s.ux - dx * s.uy;
#ifdef __SSE2__
        const __m128 along4 = _mm_set1_ps(along), across4 = _mm_set1_ps(across);
        __m128 step = lanes;
        for (int group = 0; group < groups; ++group, cells += 4, step = _mm_add_ps(step, four)) {
            const __m128i level = coverageAt4(_mm_add_ps(along4, _mm_mul_ps(step, ux4)),
                                              _mm_sub_ps(across4, _mm_mul_ps(step, uy4)), length4, reach4);
            store4(cells, _mm_max_epu8(load4(cells), level));
        }
#else
        for (int x = 0; x < count; ++x) {
            const float step = static_cast<float>(x);
            const int level = coverageAt(along + step * s.ux, across - step * s.uy, s.length, reach);
            cells[x] = static_cast<quint8>(std::max<int>(cells[x], level));
        }
#endif
        // Cells past the width are cleared again at once, as the blend clears the others.
        if (from + count > width)
            std::memset(coverage + static_cast<size_t>(y - bandTop) * pitch + width, 0, from + count - width);
        spans.push_back({y, from, std::min(width - 1, from + count - 1)});
    }
}

#ifdef __SSE2__
// blendOver on four pixels at once, each with its own coverage (one byte each in `coverage`): the
// same sums in 16-bit lanes, so the same results. A coverage of 0 leaves its pixel as it was.
inline __m128i blendOver4(__m128i colour, __m128i pixels, __m128i coverage)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i twice = _mm_unpacklo_epi8(coverage, coverage);
    const __m128i spread = _mm_unpacklo_epi16(twice, twice);   // each pixel's coverage on its four channels
    const __m128i full = _mm_set1_epi16(255);
    const __m128i src = _mm_unpacklo_epi8(colour, zero);
    auto half = [&](__m128i c, __m128i dst) {
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(src, c), _mm_mullo_epi16(dst, _mm_sub_epi16(full, c)));
        sum = _mm_add_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), _mm_set1_epi16(0x80));
        return _mm_srli_epi16(sum, 8);
    };
    const __m128i low = half(_mm_unpacklo_epi8(spread, zero), _mm_unpacklo_epi8(pixels, zero));
    const __m128i high = half(_mm_unpackhi_epi8(spread, zero), _mm_unpackhi_epi8(pixels, zero));
    return _mm_packus_epi16(low, high);
}
#endif

// Blends a level's coverage over `spans` into the pixels at `origin` (the box's top left, `stride`
// pixels a row) and clears the coverage behind it. Pixels of no coverage, or already blended
// through an overlapping span, come out as they were.
void blendLevel(const std::vector<RowSpan>& spans, int pitch, int bandTop, quint8* coverage, QRgb colour,
                QRgb* origin, qsizetype stride)
{
#ifdef __SSE2__
    const __m128i colour4 = _mm_set1_epi32(static_cast<int>(colour));
#endif
    for (const RowSpan& span : spans) {
        quint8* cells = coverage + static_cast<size_t>(span.y - bandTop) * pitch;
        QRgb* pixels = origin + span.y * stride;
        int x = span.from;
#ifdef __SSE2__
        // Four at a time without a branch: a blend that changes nothing costs less than a guess
        // that fails.
        for (; x + 3 <= span.to; x += 4) {
            const __m128i c = load4(cells + x);
            store4(cells + x, _mm_setzero_si128());
            __m128i* four = reinterpret_cast<__m128i*>(pixels + x);
            _mm_storeu_si128(four, blendOver4(colour4, _mm_loadu_si128(four), c));
        }
#endif
        for (; x <= span.to; ++x) {
            const uint c = cells[x];
            if (c == 0)
                continue;
            cells[x] = 0;
            pixels[x] = c == 255 ? colour : blendOver(colour, pixels[x], c);
        }
    }
}

// Some of Qt's drawing leaves the upper halves of the wide vector registers in use, and until they
// are cleared every plain SSE instruction after it waits on them: the isolines took three to four
// times as long. Clearing them takes an AVX instruction, so only where the processor has AVX.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) void clearUpperVectorsAvx()
{
    _mm256_zeroupper();
}

void clearUpperVectors()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        clearUpperVectorsAvx();
}
#else
void clearUpperVectors() {}
#endif

// Returns false where the painter needs Qt's own strokes (printer, picture, scaled or turned painter).
bool drawIsolinesRaster(QPainter& painter, const QRectF& clip,
                        const std::array<std::vector<QLineF>, ContourLevelCount>& lines,
                        const std::array<ContourLevel, ContourLevelCount>& levels, double penWidth)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    // The pixels are the engine's: a widget's painter reaches its window's backing store, where the
    // widget sits at an offset that the device transform carries. Printers, pictures and pixmaps
    // get Qt's strokes.
    QPaintDevice* engineDevice = engine->paintDevice();
    if (!engineDevice || engineDevice->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(engineDevice);
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m11() != toDevice.m22())
        return false;
    const double scale = toDevice.m11();
    QRect deviceBox = toDevice.mapRect(clip).toAlignedRect().intersected(image->rect());
    // The system clip is what the window may paint now (a widget's update region), in the same pixels.
    const QRegion systemClip = engine->systemClip();
    if (!systemClip.isEmpty())
        deviceBox = deviceBox.intersected(systemClip.boundingRect());

    // Straight into the pixels when the image has a premultiplied format and nothing but a
    // rectangle is in the way (a widget's update region usually is one).
    QImage* target = nullptr;
    const QImage::Format format = image->format();
    if (painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && systemClip.rectCount() <= 1
        && (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32))
        target = image;
    if (deviceBox.isEmpty())
        return true;

    const int width = deviceBox.width(), height = deviceBox.height();
    thread_local IsolineScratch scratch;
    const int pitch = (width + 3) / 4 * 4;
    const size_t cells = static_cast<size_t>(pitch) * BandRows;
    if (scratch.coverage.size() < cells)
        scratch.coverage.assign(cells, 0);
    quint8* coverage = scratch.coverage.data();
    std::vector<RowSpan>& spans = scratch.spans;

    QRgb* origin = nullptr;
    qsizetype stride = 0;
    if (target) {
        stride = target->bytesPerLine() / 4;
        origin = reinterpret_cast<QRgb*>(target->bits()) + deviceBox.top() * stride + deviceBox.left();
    } else {
        if (scratch.layer.width() < width || scratch.layer.height() < height) {
            scratch.layer = QImage(std::max(width, scratch.layer.width()), std::max(height, scratch.layer.height()),
                                   QImage::Format_ARGB32_Premultiplied);
            scratch.layer.fill(Qt::transparent);
        }
        stride = scratch.layer.bytesPerLine() / 4;
        origin = reinterpret_cast<QRgb*>(scratch.layer.bits());
    }

    const float reach = static_cast<float>(penWidth * scale / 2 + 0.5);
    // Box pixel (x, y) has its centre at device (left + x + 0.5, top + y + 0.5).
    const QPointF shift(deviceBox.left() + 0.5, deviceBox.top() + 0.5);
    std::vector<BoxSegment>& segments = scratch.segments;
    segments.clear();
    const int bandCount = (height + BandRows - 1) / BandRows;
    if (static_cast<int>(scratch.bands.size()) < bandCount)
        scratch.bands.resize(bandCount);
    for (int band = 0; band < bandCount; ++band)
        scratch.bands[band].clear();
    // The transform only scales and moves (checked above): mapped here without a call per point.
    auto toBox = [&](QPointF p) {
        return QPointF(p.x() * toDevice.m11() + toDevice.dx(), p.y() * toDevice.m22() + toDevice.dy()) - shift;
    };
    for (int i = 0; i < ContourLevelCount; ++i) {
        for (const QLineF& line : lines[i]) {
            const QPointF a = toBox(line.p1()), b = toBox(line.p2());
            if (!std::isfinite(a.x() + a.y() + b.x() + b.y()))
                continue;
            const BoxSegment segment = boxSegment(a, b, reach, height, i);
            if (segment.firstRow > segment.lastRow)
                continue;
            for (int band = segment.firstRow / BandRows; band <= segment.lastRow / BandRows; ++band)
                scratch.bands[band].push_back(static_cast<int>(segments.size()));
            segments.push_back(segment);
        }
    }

    // The drawn part, for the layer's way to the device.
    int left = width, right = -1, top = height, bottom = -1;
    for (int band = 0; band < bandCount; ++band) {
        const std::vector<int>& inBand = scratch.bands[band];
        const int bandTop = band * BandRows, bandBottom = std::min(height, bandTop + BandRows) - 1;
        for (size_t k = 0; k < inBand.size();) {
            const int level = segments[inBand[k]].level;
            spans.clear();
            for (; k < inBand.size() && segments[inBand[k]].level == level; ++k) {
                rasteriseSegment(segments[inBand[k]], reach, width, pitch, bandTop, bandBottom, coverage, spans);
            }
            blendLevel(spans, pitch, bandTop, coverage, levels[level].color.rgba() | 0xff000000u, origin, stride);
            if (target)
                continue;
            for (const RowSpan& span : spans) {
                left = std::min(left, span.from);
                right = std::max(right, span.to);
                top = std::min(top, span.y);
                bottom = std::max(bottom, span.y);
            }
        }
    }
    if (target || right < 0)
        return true;

    // Only the rows and columns drawn go through the painter, and only they are cleared again.
    const QRect drawn(left, top, right - left + 1, bottom - top + 1);
    const QRectF onDevice = drawn.translated(deviceBox.topLeft());
    painter.drawImage(toDevice.inverted().mapRect(QRectF(onDevice)), scratch.layer, QRectF(drawn));
    for (int y = top; y <= bottom; ++y)
        std::fill(origin + y * stride + left, origin + y * stride + right + 1, QRgb(0));
    return true;
}

}  // namespace

namespace {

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


// The graph's labels laid out once and kept between frames: shaping the same two dozen labels
// again every frame cost as much as all the isolines. Kept for one font on one resolution.
class Labels {
public:
    Labels(QPainter& painter, const QFont& font, const QFontMetricsF& metrics)
        : m_painter(painter), m_ascent(metrics.ascent()), m_metrics(metrics)
    {
        // One store, for the application's own thread, emptied before the application goes (fonts
        // must not outlive it); drawing on other threads lays its labels out every time.
        const QCoreApplication* application = QCoreApplication::instance();
        m_cached = application && QThread::currentThread() == application->thread();
        if (!m_cached)
            return;
        const QPaintDevice* device = painter.device();
        const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
        Store& store = storage();
        if (store.font != font || store.dpiX != dpiX || store.dpiY != dpiY || store.labels.size() > 200) {
            store.labels.clear();
            store.font = font;
            store.dpiX = dpiX;
            store.dpiY = dpiY;
        }
        // Laid-out glyphs only go straight onto raster devices; a printer gets the text itself.
        const QPaintEngine* engine = painter.paintEngine();
        m_static = engine && engine->type() == QPaintEngine::Raster;
    }

    double advance(const QString& text) { return m_cached ? label(text).advance : m_metrics.horizontalAdvance(text); }

    // Draws the text with its baseline starting at `baseline`.
    void draw(QPointF baseline, const QString& text)
    {
        if (m_cached && m_static && m_painter.transform().type() <= QTransform::TxTranslate)
            m_painter.drawStaticText(baseline - QPointF(0, m_ascent), label(text).text);
        else
            m_painter.drawText(baseline, text);
    }

private:
    struct Label {
        QStaticText text;
        double advance = 0;
    };
    struct Store {
        QFont font;
        int dpiX = 0;
        int dpiY = 0;
        QHash<QString, Label> labels;
    };
    static Store& storage()
    {
        static Store* store = nullptr;
        if (!store) {
            store = new Store;
            qAddPostRoutine([] {
                delete store;
                store = nullptr;
            });
        }
        return *store;
    }
    const Label& label(const QString& text)
    {
        QHash<QString, Label>& labels = storage().labels;
        auto found = labels.find(text);
        if (found == labels.end()) {
            Label label;
            label.text = QStaticText(text);
            label.text.setTextFormat(Qt::PlainText);
            label.text.setPerformanceHint(QStaticText::AggressiveCaching);
            label.advance = m_metrics.horizontalAdvance(text);
            found = labels.insert(text, label);
        }
        return found.value();
    }

    QPainter& m_painter;
    double m_ascent;
    const QFontMetricsF& m_metrics;
    bool m_cached = false;
    bool m_static = false;
};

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
    Labels labels(painter, font, fm);

    // Legend: as many rows as fit, each at most the text's height plus a little air.
    const auto& levels = series.levels();
    // Formatted once: the locale's number formatting is a good part of a frame's text work.
    std::array<QString, ContourLevelCount> levelTexts;
    double textW = labels.advance(RateHeading);
    for (int i = 0; i < ContourLevelCount; ++i) {
        levelTexts[i] = levelText(levels[i].UpToValue);
        textW = std::max(textW, labels.advance(levelTexts[i]));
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
        zLabelW = std::max(zLabelW, labels.advance(tickText(v, zt.decimals)));
    const double left = rect.left() + margin + textH + 4 * u + zLabelW + 4 * u;
    const double right = legendLeft - 3 * margin;
    const double plotW = right - left;

    if (plotW > 4 * u && plotH > 4 * u) {
        const QRectF plot(left, top, plotW, plotH);
        auto toScreen = [&](QPointF bed) {
            return QPointF(left + (bed.x() - xr.low) / xr.span() * plotW,
                           bottom - (bed.y() - zr.low) / zr.span() * plotH);
        };
        double xLabelW = std::max(labels.advance(tickText(xr.low, 2)), labels.advance(tickText(xr.high, 2)));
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
            const double w = labels.advance(text);
            labels.draw(QPointF(sx - w / 2, bottom + 4 * u + fm.ascent()), text);
        }
        for (double v : zt.values) {
            const double sy = toScreen({xr.low, v}).y();
            const QString text = tickText(v, zt.decimals);
            const double w = labels.advance(text);
            labels.draw(QPointF(left - 4 * u - w, sy - textH / 2 + fm.ascent()), text);
        }
        labels.draw(QPointF((left + right) / 2 - labels.advance(AcrossTitle) / 2,
                                 bottom + 4 * u + textH + 2 * u + fm.ascent()),
                         AcrossTitle);
        painter.save();
        painter.translate(rect.left() + margin + fm.ascent(), (top + bottom) / 2 + labels.advance(AlongTitle) / 2);
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), AlongTitle);
        painter.restore();

        // The labels and lines drawn so far leave the wide registers in use; the isolines' own
        // arithmetic from here on is much faster once they are cleared.
        clearUpperVectors();
        // The isolines on the bed, then moved onto the screen where they are.
        auto screen = segmentsOver(grid, series);
        painter.setClipRect(plot.adjusted(-2 * u, -2 * u, 2 * u, 2 * u));
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (std::vector<QLineF>& level : screen) {
            for (QLineF& s : level)
                s = QLineF(toScreen(s.p1()), toScreen(s.p2()));
        }
        if (!drawIsolinesRaster(painter, plot.adjusted(-2 * u, -2 * u, 2 * u, 2 * u), screen, levels, 2 * u)) {
            for (int i = 0; i < ContourLevelCount; ++i) {
                if (screen[i].empty())
                    continue;
                painter.setPen(QPen(levels[i].color, 2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.drawLines(screen[i].data(), static_cast<int>(screen[i].size()));
            }
        }
        painter.setClipRect(rect);
    }

    // The legend, highest level at the top, headed by its unit so that a print shows it too.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double headingY = rect.top() + margin;
    labels.draw(QPointF(legendLeft, headingY + fm.ascent()), RateHeading);
    if (rowH > 2 * u) {
        double y = headingY + textH + 4 * u;
        for (int i = ContourLevelCount - 1; i >= 0; --i, y += rowH) {
            const double swatchH = std::max(1.0, std::min(textH, rowH) - 4 * u);
            painter.fillRect(QRectF(legendLeft, y + (rowH - swatchH) / 2, swatchW, swatchH), levels[i].color);
            labels.draw(QPointF(legendLeft + swatchW + 5 * u, y + (rowH - textH) / 2 + fm.ascent()),
                             levelTexts[i]);
        }
    }
    painter.restore();
}
