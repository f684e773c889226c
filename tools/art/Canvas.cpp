/*
 * Composites masks, colours and other canvases onto a grid of pixels stored row by row, and writes
 * the result as a PNG. Colours are held premultiplied by alpha, so Fill, Place and Draw share one
 * rule: new pixel plus old pixel times one minus the new alpha. Tone changes colour without
 * touching alpha, and WritePng divides alpha out again at the end.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <stb_image_write.h>

namespace art {

Mask Canvas::Painted() const {
    Mask mask(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) mask.At(x, y) = Premultiplied(x, y).a;
    return mask;
}

void Canvas::Fill(const Mask& mask, Color color) {
    Fill(mask, [&](Vec) { return color; });
}

void Canvas::Fill(const Mask& mask, const std::function<Color(Vec)>& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float m = mask.At(x, y);
            if (m <= 0.0f) continue;
            const Color c = paint(Vec(x + 0.5f, y + 0.5f));
            // Half coverage of opaque red over opaque white gives a = 0.5 and the pixel (1, 0.5,
            // 0.5, 1).
            const float a = std::clamp(c.a * m, 0.0f, 1.0f);
            glm::vec4& px = pixels_[static_cast<size_t>(y) * width_ + x];
            px = glm::vec4(glm::vec3(c) * a, a) + px * (1.0f - a);
        }
}

void Canvas::Tone(const Mask& mask, const std::function<float(Vec)>& factor) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float m = mask.At(x, y);
            if (m <= 0.0f) continue;
            glm::vec4& px = pixels_[static_cast<size_t>(y) * width_ + x];
            // The mask fades the factor towards 1, which means no change: factor 0.6 at half
            // coverage gives 0.8.
            const float k = 1.0f + (factor(Vec(x + 0.5f, y + 0.5f)) - 1.0f) * m;
            // A premultiplied channel may not exceed its alpha, so brightening is capped there.
            // Empty pixels stay empty.
            px = glm::vec4(glm::min(glm::vec3(px) * k, glm::vec3(px.a)), px.a);
        }
}

void Canvas::Place(const Canvas& picture, int x0, int y0, int shrink) {
    // Each target pixel is the mean of a shrink by shrink block, so shrink must be at least 1.
    // Columns and rows left over are dropped: 5 pixels at shrink 2 give 2.
    const float norm = 1.0f / (shrink * shrink);
    for (int y = 0; y < picture.height_ / shrink; ++y)
        for (int x = 0; x < picture.width_ / shrink; ++x) {
            if (x0 + x < 0 || y0 + y < 0 || x0 + x >= width_ || y0 + y >= height_) continue;
            glm::vec4 sum(0.0f);
            for (int dy = 0; dy < shrink; ++dy)
                for (int dx = 0; dx < shrink; ++dx) sum += picture.Premultiplied(x * shrink + dx, y * shrink + dy);
            sum *= norm;
            glm::vec4& px = pixels_[static_cast<size_t>(y0 + y) * width_ + x0 + x];
            px = sum + px * (1.0f - sum.a);
        }
}

void Canvas::Draw(const Canvas& picture, Vec centre, float scale) {
    constexpr int kTaps = 4;
    auto sample = [&](Vec p) {
        // Rounds down, since a plain cast would turn -0.5 into 0 and smear the picture's edge
        // outwards.
        const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
        if (x < 0 || y < 0 || x >= picture.width_ || y >= picture.height_) return glm::vec4(0.0f);
        return picture.Premultiplied(x, y);
    };
    const Vec half = Vec(picture.width_, picture.height_) * 0.5f;
    // The extra pixel on each side makes up for the cast cutting off fractions. Clamping keeps the
    // loops on the canvas, and they do not run when the picture lies wholly outside it.
    const glm::ivec2 lo = glm::max(glm::ivec2(centre - half * scale) - 1, glm::ivec2(0));
    const glm::ivec2 hi = glm::min(glm::ivec2(centre + half * scale) + 1, glm::ivec2(width_ - 1, height_ - 1));
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kTaps; ++sy)
                for (int sx = 0; sx < kTaps; ++sx) {
                    const Vec d(x + (sx + 0.5f) / kTaps, y + (sy + 0.5f) / kTaps);
                    // Works backwards from target to source, so scale must not be zero. With a 100
                    // pixel wide picture at scale 0.5 and centre 64, the first tap of x = 64 is
                    // 64.125 and reads source 50.25, pixel 50.
                    sum += sample((d - centre) / scale + half);
                }
            sum /= static_cast<float>(kTaps * kTaps);
            glm::vec4& px = pixels_[static_cast<size_t>(y) * width_ + x];
            px = sum + px * (1.0f - sum.a);
        }
}

bool Canvas::WritePng(const std::filesystem::path& file) const {
    std::vector<uint8_t> bytes(pixels_.size() * 4);
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4 p = pixels_[i];
        // PNG stores colour not multiplied by alpha; fully clear pixels are written as black to
        // avoid dividing by zero.
        const glm::vec3 rgb = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
        bytes[i * 4 + 0] = byte(rgb.r);
        bytes[i * 4 + 1] = byte(rgb.g);
        bytes[i * 4 + 2] = byte(rgb.b);
        bytes[i * 4 + 3] = byte(p.a);
    }
    return stbi_write_png(file.string().c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

} // namespace art
