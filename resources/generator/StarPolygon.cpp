/*
 * Builds a closed path around centre. When inner is above zero it alternates outer and inner radii
 * over twice as many points; otherwise it places corners points all at outer. Angles start at turn
 * radians and step evenly, so 5 corners with an inner radius give ten points 36° apart.
 */
#include "resources/generator/Generators.h"

#include <cmath>

QPainterPath starPolygon(QPointF centre, int corners, double outer, double inner, double turn)
{
    QPainterPath path;
    const int points = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const double radius = inner > 0 && i % 2 ? inner : outer;
        const double angle = turn + i * 2 * M_PI / points;
        const QPointF p(
            centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}
