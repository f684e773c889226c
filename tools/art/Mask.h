#pragma once
#include <vector>

#include "tools/art/Geometry.h"

namespace art {

// Coverage in [0, 1] per pixel: where a shape lies, anti-aliased at its edges.
class Mask {
public:
    Mask(int width, int height) : width_(width), height_(height), values_(static_cast<size_t>(width) * height, 0.0f) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    float& At(int x, int y) { return values_[static_cast<size_t>(y) * width_ + x]; }
    float At(int x, int y) const { return values_[static_cast<size_t>(y) * width_ + x]; }
    // Zero outside the picture.
    float Get(int x, int y) const { return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0.0f : At(x, y); }

private:
    int width_, height_;
    std::vector<float> values_;
};

Mask Rasterize(const Shape& shape, int width, int height);

Mask Union(const Mask& a, const Mask& b);
Mask Intersect(const Mask& a, const Mask& b);
Mask Subtract(const Mask& a, const Mask& b);
// Grows the covered area by radius pixels (for outlines).
Mask Dilate(const Mask& mask, float radius);
// A soft copy, close to a Gaussian of about the given radius.
Mask Blur(const Mask& mask, int radius);
Mask Shift(const Mask& mask, int dx, int dy);

} // namespace art
