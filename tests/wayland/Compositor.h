// What a Weston compositor shows, for tests on the Wayland platform: its picture of the whole
// output (Weston's debug protocol, through weston-screenshooter), and where a window's own
// rendering of itself lies in it. A Wayland client cannot grab the screen, and is never told
// where its windows are.
#pragma once

#include <QDir>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace compositor {

// Whether the compositor was started so that it gives its picture (tests/wayland/run-on-weston).
inline bool givesPictures()
{
    return qEnvironmentVariableIsSet("TRAYWISE_WESTON_SCREENSHOTS");
}

// The output as the compositor shows it now; a null image when it gives none.
inline QImage picture()
{
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), QStringList{});
    if (!shooter.waitForFinished(10000) || shooter.exitStatus() != QProcess::NormalExit
        || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    if (shots.isEmpty())
        return {};
    return QImage(dir.filePath(shots.constFirst())).convertToFormat(QImage::Format_RGB32);
}

// Share of the pixels of `part` that differ from `whole` at `at` by more than a trace.
inline double differingShare(const QImage& whole, const QImage& part, QPoint at)
{
    if (!QRect(QPoint(0, 0), whole.size()).contains(QRect(at, part.size())))
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < part.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(whole.constScanLine(at.y() + y)) + at.x();
        for (int x = 0; x < part.width(); ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            differing += d > 8;
        }
    }
    return double(differing) / (qint64(part.width()) * part.height());
}

// Where `part` (a window's or a widget's rendering of itself) lies in the compositor's picture,
// allowing a share of differing pixels; none when it is not shown there.
inline std::optional<QPoint> find(const QImage& shown, const QImage& partImage, double allowed = 0.005)
{
    const QImage whole = shown.convertToFormat(QImage::Format_RGB32);
    const QImage part = partImage.convertToFormat(QImage::Format_RGB32);
    if (part.isNull() || whole.isNull() || part.width() > whole.width() || part.height() > whole.height())
        return std::nullopt;
    // A coarse grid of the part's pixels must match exactly before the whole part is compared:
    // only the right place and a few plain areas pass it.
    constexpr int Grid = 9;
    QList<QPoint> probes;
    for (int j = 0; j < Grid; ++j)
        for (int i = 0; i < Grid; ++i)
            probes << QPoint((part.width() - 1) * i / (Grid - 1), (part.height() - 1) * j / (Grid - 1));
    int needed = probes.size() - 2;  // a blinking caret or a hover may sit on a probe
    for (int y = 0; y + part.height() <= whole.height(); ++y)
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            int matching = 0, missing = 0;
            for (const QPoint& p : probes) {
                if (whole.pixel(x + p.x(), y + p.y()) == part.pixel(p))
                    ++matching;
                else if (++missing > probes.size() - needed)
                    break;
            }
            if (matching >= needed && differingShare(whole, part, QPoint(x, y)) <= allowed)
                return QPoint(x, y);
        }
    return std::nullopt;
}

}  // namespace compositor
