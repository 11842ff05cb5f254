// The 3-D view's projection of the graph box onto the panel.
#pragma once

#include "GraphView.h"

#include <QPointF>
#include <QRectF>

// Box coordinates are centred on the box: X across (-w/2..w/2), Y up (-h/2..h/2), Z along going
// away (-d/2..d/2). The box keeps one size whatever the angles, so it turns in place under the
// bars: zoom 100 % would just fit its largest outline over the bars' range into the panel.
class Projection3D {
public:
    // The box is centred in area; panel is what zoom 100 % would fill.
    Projection3D(const View3D& view, const QRectF& area, const QRectF& panel, double width, double height,
                 double depth);

    QPointF project(double x, double y, double z) const;
    // Distance from the viewer along the floor, for drawing far to near.
    double floorDepth(double x, double z) const;

private:
    struct Unscaled {
        double x, y;
    };
    Unscaled projectUnscaled(double x, double y, double z, double cosA, double sinA, double cosB, double sinB) const;

    double m_cosA, m_sinA, m_cosB, m_sinB;
    double m_distance = 0.0;   // viewer to box centre in box units; 0 for a parallel view
    double m_scale = 1.0;
    QPointF m_centre;
};
