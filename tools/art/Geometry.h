#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace art {

using Vec = glm::vec2;
using Points = std::vector<Vec>;

// Closed outlines filled together; every outline adds to the filled area (holes are cut with
// mask subtraction instead), so pieces can be gathered into one shape in any winding.
struct Shape {
    std::vector<Points> contours;

    Shape& Add(const Shape& other);
};

// An outline built from lines and curves; curves are flattened as they are added.
class Path {
public:
    Path& MoveTo(Vec p);
    Path& LineTo(Vec p);
    Path& QuadTo(Vec control, Vec p);
    Path& CubicTo(Vec c1, Vec c2, Vec p);
    Shape Build() const;

private:
    std::vector<Points> contours_;
};

Points QuadCurve(Vec p0, Vec control, Vec p1, int segments = 20);
Points CubicCurve(Vec p0, Vec c1, Vec c2, Vec p1, int segments = 28);
// Points on an elliptic arc; angles in radians, y pointing down.
Points Arc(Vec center, Vec radius, float from, float to, int segments = 32);

Shape Polygon(Points points);
Shape Ellipse(Vec center, Vec radius, float angle = 0.0f);
Shape Circle(Vec center, float radius);
Shape RoundRect(Vec min, Vec max, float radius);
Shape Star(Vec center, float outer, float inner, int tips, float angle = 0.0f);
// A line of the given width with round ends and joins.
Shape Stroke(const Points& points, float width, bool closed = false);
Shape Dashes(const Points& points, float dash, float gap, float width);

Shape Translated(Shape shape, Vec offset);
Shape Rotated(Shape shape, float angle, Vec pivot);
Shape Scaled(Shape shape, Vec factor, Vec pivot);
Shape MirroredX(Shape shape, float axisX);
Points MirroredX(Points points, float axisX);

} // namespace art
