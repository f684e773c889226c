/*
 * Builds and moves outlines as plain point lists. Curves, ellipses and rounded corners are
 * flattened to short lines as they are made, and strokes become many overlapping quads and discs,
 * which relies on a Shape's contours adding up when filled. Transforms take their shape by value,
 * change the points in place and return it, so calls can be nested. Path's line and curve calls
 * extend the last contour, so MoveTo has to come first.
 */
#include "tools/art/Geometry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace art {
namespace {

Points Transformed(Points points, const glm::mat3& m) {
    for (Vec& p : points) p = Vec(m * glm::vec3(p, 1.0f));
    return points;
}

Shape Transformed(Shape shape, const glm::mat3& m) {
    for (Points& c : shape.contours) c = Transformed(std::move(c), m);
    return shape;
}

} // namespace

Shape& Shape::Add(const Shape& other) {
    contours.insert(contours.end(), other.contours.begin(), other.contours.end());
    return *this;
}

Path& Path::MoveTo(Vec p) {
    contours_.push_back({p});
    return *this;
}

Path& Path::LineTo(Vec p) {
    assert(!contours_.empty() && "MoveTo first");
    contours_.back().push_back(p);
    return *this;
}

Path& Path::QuadTo(Vec control, Vec p) {
    assert(!contours_.empty() && "MoveTo first");
    const Points curve = QuadCurve(contours_.back().back(), control, p);
    // The curve's first point is the pen position, already stored, so it is skipped to avoid a
    // duplicate.
    contours_.back().insert(contours_.back().end(), curve.begin() + 1, curve.end());
    return *this;
}

Path& Path::CubicTo(Vec c1, Vec c2, Vec p) {
    assert(!contours_.empty() && "MoveTo first");
    const Points curve = CubicCurve(contours_.back().back(), c1, c2, p);
    contours_.back().insert(contours_.back().end(), curve.begin() + 1, curve.end());
    return *this;
}

Shape Path::Build() const { return Shape{contours_}; }

Points QuadCurve(Vec p0, Vec control, Vec p1, int segments) {
    Points points;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        points.push_back((1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * control + t * t * p1);
    }
    return points;
}

Points CubicCurve(Vec p0, Vec c1, Vec c2, Vec p1, int segments) {
    Points points;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments, u = 1 - t;
        points.push_back(u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1);
    }
    return points;
}

Points Arc(Vec center, Vec radius, float from, float to, int segments) {
    Points points;
    for (int i = 0; i <= segments; ++i) {
        // With y down, growing angles run clockwise on screen: 0 is right, pi / 2 is the bottom.
        const float a = from + (to - from) * static_cast<float>(i) / segments;
        points.push_back(center + radius * Vec(std::cos(a), std::sin(a)));
    }
    return points;
}

Shape Polygon(Points points) { return Shape{{std::move(points)}}; }

Shape Ellipse(Vec center, Vec radius, float angle) {
    // More segments for larger ellipses: radius 10 stays at the minimum of 24, 76 gets 91, and the
    // cap of 128 is met from about 107.
    const int segments = std::clamp(static_cast<int>(std::max(radius.x, radius.y) * 1.2f), 24, 128);
    Points points = Arc(Vec(0.0f), radius, 0.0f, 2.0f * std::numbers::pi_v<float>, segments);
    // The point at a full turn repeats the one at 0; the polygon closes itself.
    points.pop_back();
    return Translated(Rotated(Polygon(std::move(points)), angle, Vec(0.0f)), center);
}

Shape Circle(Vec center, float radius) { return Ellipse(center, Vec(radius)); }

Shape RoundRect(Vec min, Vec max, float radius) {
    // Capped at half the shorter side so corners cannot overlap: a 100x20 box asked for 30 gets 10
    // and turns into a pill.
    radius = std::min({radius, (max.x - min.x) / 2, (max.y - min.y) / 2});
    const float pi = std::numbers::pi_v<float>;
    Points points;
    auto corner = [&](Vec c, float from) {
        const Points arc = Arc(c, Vec(radius), from, from + pi / 2, 10);
        points.insert(points.end(), arc.begin(), arc.end());
    };
    // Corners go clockwise from the lower right; the straight sides come from joining each arc's
    // end to the next one's start.
    corner({max.x - radius, max.y - radius}, 0.0f);
    corner({min.x + radius, max.y - radius}, pi / 2);
    corner({min.x + radius, min.y + radius}, pi);
    corner({max.x - radius, min.y + radius}, 1.5f * pi);
    return Polygon(std::move(points));
}

Shape Star(Vec center, float outer, float inner, int tips, float angle) {
    Points points;
    for (int i = 0; i < tips * 2; ++i) {
        // Starts a quarter turn back, so the first tip points up at angle 0; five tips give ten
        // points 36 degrees apart, outer and inner in turn.
        const float a = angle - std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * i / tips;
        points.push_back(center + (i % 2 ? inner : outer) * Vec(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(points));
}

Shape Stroke(const Points& points, float width, bool closed) {
    Shape shape;
    const float r = width / 2;
    const size_t count = points.size();
    const size_t segments = closed ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec a = points[i], b = points[(i + 1) % count];
        const Vec d = b - a;
        const float length = glm::length(d);
        // Coinciding points have no direction to divide by; the discs below still cover them.
        if (length < 1e-4f) continue;
        const Vec n = Vec(-d.y, d.x) / length * r;
        shape.contours.push_back({a + n, b + n, b - n, a - n});
    }
    for (const Vec& p : points) shape.Add(Ellipse(p, Vec(r)));
    return shape;
}

Shape Dashes(const Points& points, float dash, float gap, float width) {
    Shape shape;
    Points current;
    float along = 0.0f; // distance into the current dash + gap period
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec a = points[i], b = points[i + 1];
        const float length = glm::length(b - a);
        float t = 0.0f;
        while (t < length) {
            const bool inDash = along < dash;
            // Stops at whichever comes first, the end of the segment or of the dash or gap. With
            // dash 6 and gap 4, a segment of 8 takes 6 and 2, and the next starts with the 2 left
            // of the gap.
            const float step = std::min(length - t, (inDash ? dash : dash + gap) - along);
            const Vec p0 = a + (b - a) * (t / length), p1 = a + (b - a) * ((t + step) / length);
            if (inDash) {
                if (current.empty()) current.push_back(p0);
                current.push_back(p1);
            }
            t += step;
            along += step;
            if (inDash && along >= dash) {
                shape.Add(Stroke(current, width));
                current.clear();
            }
            if (along >= dash + gap) along = 0.0f;
        }
    }
    if (current.size() > 1) shape.Add(Stroke(current, width));
    return shape;
}

Shape Translated(Shape shape, Vec offset) {
    for (Points& c : shape.contours)
        for (Vec& p : c) p += offset;
    return shape;
}

Shape Rotated(Shape shape, float angle, Vec pivot) {
    const float c = std::cos(angle), s = std::sin(angle);
    for (Points& contour : shape.contours)
        for (Vec& p : contour) {
            const Vec d = p - pivot;
            p = pivot + Vec(c * d.x - s * d.y, s * d.x + c * d.y);
        }
    return shape;
}

Shape Scaled(Shape shape, Vec factor, Vec pivot) {
    glm::mat3 m(1.0f);
    m[0][0] = factor.x;
    m[1][1] = factor.y;
    // The shift that holds the pivot still: with pivot 10 and factor 2 it is -10, and 10 * 2 - 10
    // is 10 again.
    m[2] = glm::vec3(pivot - pivot * factor, 1.0f);
    return Transformed(std::move(shape), m);
}

Shape MirroredX(Shape shape, float axisX) {
    for (Points& c : shape.contours) c = MirroredX(std::move(c), axisX);
    return shape;
}

Points MirroredX(Points points, float axisX) {
    // Point order is kept, so the winding flips; Symmetric reverses the list itself.
    for (Vec& p : points) p.x = 2 * axisX - p.x;
    return points;
}

} // namespace art
