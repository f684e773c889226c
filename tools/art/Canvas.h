#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "tools/art/Color.h"
#include "tools/art/Mask.h"

namespace art {

// A picture being painted, kept premultiplied so layers blend without fringes.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    glm::vec4 Premultiplied(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    Mask Cover(const Shape& shape) const { return Rasterize(shape, width_, height_); }
    // Where anything has been painted.
    Mask Painted() const;

    void Fill(const Mask& mask, Color color);
    void Fill(const Mask& mask, const std::function<Color(Vec)>& paint);
    void Fill(const Shape& shape, Color color) { Fill(Cover(shape), color); }
    // Scales the colour (not the alpha) under the mask: shading and lighting.
    void Tone(const Mask& mask, const std::function<float(Vec)>& factor);
    // Another picture drawn over this one, shrunk by a whole factor, its top-left at (x, y).
    void Place(const Canvas& picture, int x, int y, int shrink);
    // Another picture drawn over this one at any scale, its centre at `centre`.
    void Draw(const Canvas& picture, Vec centre, float scale);

    bool WritePng(const std::filesystem::path& file) const;

private:
    int width_, height_;
    std::vector<glm::vec4> pixels_;
};

} // namespace art
