// Rotation about the vertical, tilt towards the bed, perspective, and the fit into the panel.
#include "Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

Projection3D::Projection3D(const View3D& view, const QRectF& area, const QRectF& panel, double width,
                           double height, double depth)
{
    // 360 is square-on and level; lower values turn the right end of the bed towards the viewer
    // and tilt the view down onto the bed (270: a quarter turn, straight down).
    const double a = radians(360.0 - view.rotation);
    const double b = radians(360.0 - view.elevation);
    m_cosA = std::cos(a);
    m_sinA = std::sin(a);
    m_cosB = std::cos(b);
    m_sinB = std::sin(b);
    const double size = std::max({width, height, depth, 1e-9});
    const int strength = std::clamp(view.perspective, 0, 100);
    // 30 % puts the viewer five box sizes away: a moderate, natural taper.
    m_distance = strength > 0 ? size * 150.0 / strength : 0.0;
    m_centre = area.center();

    // The largest outline over the bars' range (and the current view) sets the scale.
    double extentX = 1e-9, extentY = 1e-9;
    auto cover = [&](double cA, double sA, double cB, double sB) {
        for (int corner = 0; corner < 8; ++corner) {
            const double x = (corner & 1 ? 0.5 : -0.5) * width;
            const double y = (corner & 2 ? 0.5 : -0.5) * height;
            const double z = (corner & 4 ? 0.5 : -0.5) * depth;
            const Unscaled p = projectUnscaled(x, y, z, cA, sA, cB, sB);
            extentX = std::max(extentX, std::abs(p.x));
            extentY = std::max(extentY, std::abs(p.y));
        }
    };
    for (int r = 270; r <= 360; r += 5) {
        for (int e = 270; e <= 360; e += 5)
            cover(std::cos(radians(360.0 - r)), std::sin(radians(360.0 - r)), std::cos(radians(360.0 - e)),
                  std::sin(radians(360.0 - e)));
    }
    cover(m_cosA, m_sinA, m_cosB, m_sinB);
    const double zoom = std::clamp(view.zoom, 1, 1000) / 100.0;
    m_scale = zoom * std::min(panel.width() / 2 / extentX, panel.height() / 2 / extentY);
    if (!std::isfinite(m_scale) || m_scale < 0)
        m_scale = 0;
}

Projection3D::Unscaled Projection3D::projectUnscaled(double x, double y, double z, double cosA, double sinA,
                                                     double cosB, double sinB) const
{
    const double x1 = x * cosA + z * sinA;
    const double z1 = -x * sinA + z * cosA;
    const double y2 = y * cosB + z1 * sinB;
    const double z2 = -y * sinB + z1 * cosB;
    double k = 1.0;
    if (m_distance > 0.0)
        // Never at or behind the eye, even for a point far outside the box.
        k = m_distance / std::max(m_distance + z2, m_distance * 0.05);
    return {x1 * k, y2 * k};
}

QPointF Projection3D::project(double x, double y, double z) const
{
    const Unscaled p = projectUnscaled(x, y, z, m_cosA, m_sinA, m_cosB, m_sinB);
    return {m_centre.x() + p.x * m_scale, m_centre.y() - p.y * m_scale};
}

double Projection3D::floorDepth(double x, double z) const
{
    return -x * m_sinA + z * m_cosA;
}
