/*
 * Builds the visible part of a partly filled UI rectangle as a triangle list in a unit square with
 * y down, and rotates points on screen. Radial fills are fans from the square's centre to points
 * on its border, so callers can use the results as positions or texture fractions.
 */
#include "engine/render/UiGeometry.h"

#include <cmath>

namespace engine {

namespace {

void AppendRect(std::vector<Vec2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Angles are degrees clockwise on screen from straight up; direction (sin, -cos) in y-down space.
Vec2 BoundaryPoint(float degrees) {
    float r = degrees * kDeg2Rad;
    Vec2 d{std::sin(r), -std::cos(r)};
    // Stretches the direction until its larger component is 0.5, which lands on the square's edge:
    // 45 degrees gives the corner (1, 0).
    float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * reach, 0.5f + d.y * reach};
}

} // namespace

std::vector<Vec2> FillTriangles(UiFill fill, float amount, int origin, bool clockwise) {
    std::vector<Vec2> out;
    if (fill == UiFill::None || amount >= 1.0f) {
        AppendRect(out, 0, 0, 1, 1);
        return out;
    }
    if (amount <= 0.0f) return out;
    switch (fill) {
    case UiFill::Horizontal:
        if (origin == 1)
            AppendRect(out, 1 - amount, 0, 1, 1);
        else
            AppendRect(out, 0, 0, amount, 1);
        break;
    case UiFill::Vertical:
        if (origin == 1)
            AppendRect(out, 0, 0, 1, amount);
        else
            AppendRect(out, 0, 1 - amount, 1, 1);
        break;
    case UiFill::Radial360: {
        static constexpr float kOriginAngle[] = {180, 90, 0, 270}; // bottom, right, top, left
        // The double modulo keeps negative origins in range: -1 becomes 3.
        const float start = kOriginAngle[((origin % 4) + 4) % 4];
        const float sweep = 360.0f * amount * (clockwise ? 1.0f : -1.0f);
        std::vector<Vec2> rim{BoundaryPoint(start)};
        // The corners the sweep passes, at 45 + 90k degrees, in sweep order.
        for (int k = -8; k <= 8; ++k) {
            float corner = 45.0f + 90.0f * static_cast<float>(clockwise ? k : -k);
            float along = (corner - start) * (clockwise ? 1.0f : -1.0f);
            // Strict comparisons avoid repeating a corner that is already an end point. From 0
            // degrees, a clockwise half fill passes 45 and 135, giving three triangles.
            if (along > 0 && along < std::fabs(sweep)) rim.push_back(BoundaryPoint(corner));
        }
        rim.push_back(BoundaryPoint(start + sweep));
        const Vec2 centre{0.5f, 0.5f};
        for (size_t i = 0; i + 1 < rim.size(); ++i)
            out.insert(out.end(), {centre, rim[i], rim[i + 1]});
        break;
    }
    case UiFill::None:
        break;
    }
    return out;
}

// Positive angles turn counter-clockwise on screen, opposite to the fill angles: 90 degrees moves
// a point from right of the centre to above it.
Vec2 RotateOnScreen(Vec2 point, Vec2 centre, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    Vec2 d = point - centre;
    return {centre.x + d.x * c + d.y * s, centre.y - d.x * s + d.y * c};
}

} // namespace engine
