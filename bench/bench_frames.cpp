// Milliseconds per frame of each graph at the main window's size, in plain figures a script can
// read: the same 144-tray field that bench/compare-matplotlib draws with matplotlib. The contour
// is measured drawn anew (after a calculation) and painted again by its chart (an exposure).
#include "Charts.h"
#include "GraphDrawing.h"
#include "GraphView.h"
#include "Series.h"
#include "SprinklerField.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Median over several rounds of the mean time per frame, so a neighbour's build does not decide it.
double msPerFrame(const std::function<void(int)>& frame)
{
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < 20; ++i)
        frame(i);
    std::vector<double> rounds;
    int step = 0;
    for (int round = 0; round < 9; ++round) {
        const int frames = 40;
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i)
            frame(step++);
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames);
    }
    std::nth_element(rounds.begin(), rounds.begin() + rounds.size() / 2, rounds.end());
    return rounds[rounds.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QImage image(1000, 760, QImage::Format_ARGB32_Premultiplied);

    ContourSeries contour;
    feedSprinklers(contour);
    double low = 1e6, high = 0.0;
    for (const GraphPoint& p : contour.points()) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    SetLevels(contour, high, low);
    // Under a profiler (valgrind --tool=callgrind counts instructions, which a loaded machine does
    // not blur): "--profile contour" or "--profile surface" draws 50 frames of one graph, untimed.
    const QStringList arguments = application.arguments();
    const qsizetype profiled = arguments.indexOf(QStringLiteral("--profile"));
    if (profiled >= 0 && profiled + 1 < arguments.size()) {
        SurfaceSeries surface;
        feedSprinklers(surface);
        View3D view;
        for (int step = 0; step < 50; ++step) {
            QPainter painter(&image);
            if (arguments[profiled + 1] == QStringLiteral("surface")) {
                view.rotation = 270 + (step % 91);
                drawSurfaceGraph(painter, QRectF(image.rect()), surface, view);
            } else {
                drawContourGraph(painter, QRectF(image.rect()), contour);
            }
        }
        return 0;
    }

    const double contourMs = msPerFrame([&](int) {
        QPainter painter(&image);
        drawContourGraph(painter, QRectF(image.rect()), contour);
    });

    // The chart with nothing changed since its last frame.
    ContourChart chart;
    chart.resize(image.size());
    chart.series() = contour;
    const double repaintMs = msPerFrame([&](int) { chart.render(&image); });

    SurfaceSeries surface;
    feedSprinklers(surface);
    View3D view;
    // A bar drag: every frame a new rotation.
    const double surfaceMs = msPerFrame([&](int step) {
        view.rotation = 270 + (step % 91);
        QPainter painter(&image);
        drawSurfaceGraph(painter, QRectF(image.rect()), surface, view);
    });

    std::printf("contour %.4f ms\ncontour-repaint %.4f ms\nsurface %.4f ms\n", contourMs, repaintMs,
                surfaceMs);
    for (int i = 1; i < argc; ++i) {
        // Optional: keep the last frames to look at.
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--save")) {
            {
                QPainter painter(&image);
                drawContourGraph(painter, QRectF(image.rect()), contour);
            }
            image.save(QStringLiteral("bench-contour.png"));
            {
                view.rotation = 345;
                QPainter painter(&image);
                drawSurfaceGraph(painter, QRectF(image.rect()), surface, view);
            }
            image.save(QStringLiteral("bench-surface.png"));
        }
    }
    return 0;
}
