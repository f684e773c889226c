/*
 * Turns outlines into coverage masks, one value from 0 to 1 per pixel, and combines, grows,
 * softens and moves such masks. Rasterize collects the edges that touch each pixel row, sums exact
 * horizontal spans over 16 sample lines and writes the row. The other operations build a new mask
 * and leave their inputs unchanged.
 */
#include "tools/art/Mask.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr int kSubRows = 16; // vertical samples per pixel row; horizontal coverage is exact

struct Edge {
    Vec a, b; // a.y < b.y
    int dir;
};

void AddSpan(std::vector<float>& row, float x0, float x1, float weight) {
    const float w = static_cast<float>(row.size());
    x0 = std::clamp(x0, 0.0f, w);
    x1 = std::clamp(x1, 0.0f, w);
    if (x1 <= x0) return;
    const int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
    if (i0 == i1) {
        row[i0] += (x1 - x0) * weight;
        return;
    }
    row[i0] += (i0 + 1 - x0) * weight;
    for (int i = i0 + 1; i < i1; ++i) row[i] += weight;
    if (i1 < static_cast<int>(row.size())) row[i1] += (x1 - i1) * weight;
}

// The result takes a's size and reads b at the same places, so both masks need equal sizes.
template <typename F>
Mask Combine(const Mask& a, const Mask& b, F f) {
    Mask out(a.Width(), a.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) out.At(x, y) = f(a.At(x, y), b.At(x, y));
    return out;
}

// One box pass along rows (horizontal) or columns.
Mask BoxPass(const Mask& in, int radius, bool horizontal) {
    Mask out(in.Width(), in.Height());
    const int lines = horizontal ? in.Height() : in.Width();
    const int length = horizontal ? in.Width() : in.Height();
    const float norm = 1.0f / (2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto get = [&](int i) { return horizontal ? in.Get(i, l) : in.Get(l, i); };
        float sum = 0.0f;
        for (int i = -radius; i <= radius; ++i) sum += get(i);
        for (int i = 0; i < length; ++i) {
            (horizontal ? out.At(i, l) : out.At(l, i)) = sum * norm;
            // Slides the window one cell instead of summing it again, so the cost per pixel
            // doesn't grow with the radius.
            sum += get(i + radius + 1) - get(i - radius);
        }
    }
    return out;
}

} // namespace

Mask Rasterize(const Shape& shape, int width, int height) {
    Mask mask(width, height);
    std::vector<std::vector<Edge>> rows(height);
    for (const Points& contour : shape.contours) {
        const size_t n = contour.size();
        if (n < 3) continue;
        // Every outline adds area: turn clockwise ones around so windings never cancel.
        float area = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            const Vec p = contour[i], q = contour[(i + 1) % n];
            area += p.x * q.y - q.x * p.y;
        }
        const int sign = area < 0 ? -1 : 1;
        for (size_t i = 0; i < n; ++i) {
            Vec a = contour[i], b = contour[(i + 1) % n];
            // A level edge never crosses a sample line, and its zero height would be a divisor
            // below.
            if (a.y == b.y) continue;
            int dir = sign;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -dir;
            }
            const int first = std::max(0, static_cast<int>(std::floor(a.y)));
            const int last = std::min(height - 1, static_cast<int>(std::floor(b.y)));
            for (int y = first; y <= last; ++y) rows[y].push_back({a, b, dir});
        }
    }
    std::vector<float> row(width);
    std::vector<std::pair<float, int>> crossings;
    for (int y = 0; y < height; ++y) {
        if (rows[y].empty()) continue;
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kSubRows; ++s) {
            const float sy = y + (s + 0.5f) / kSubRows;
            crossings.clear();
            // An edge's lower end is left out, so a corner where one edge ends and the next begins
            // counts once, not twice.
            for (const Edge& e : rows[y])
                if (sy >= e.a.y && sy < e.b.y) crossings.push_back({e.a.x + (sy - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y), e.dir});
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                // Any non-zero winding is inside, so overlapping contours merge without a hole.
                if (winding != 0) AddSpan(row, crossings[i].first, crossings[i + 1].first, 1.0f / kSubRows);
            }
        }
        for (int x = 0; x < width; ++x) mask.At(x, y) = std::min(1.0f, row[x]);
    }
    return mask;
}

Mask Union(const Mask& a, const Mask& b) {
    // Keeps the sum within 1: 0.5 and 0.5 give 0.75.
    return Combine(a, b, [](float p, float q) { return p + q - p * q; });
}

Mask Intersect(const Mask& a, const Mask& b) {
    return Combine(a, b, [](float p, float q) { return p * q; });
}

Mask Subtract(const Mask& a, const Mask& b) {
    return Combine(a, b, [](float p, float q) { return p * (1.0f - q); });
}

Mask Dilate(const Mask& mask, float radius) {
    const int r = static_cast<int>(std::ceil(radius));
    std::vector<std::pair<glm::ivec2, float>> taps;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // The half unit gives the grown edge a soft rim. With radius 2.5, a cell 2 away weighs
            // 1, one at (2, 1) weighs 3 - 2.24 = 0.76, and one 3 away weighs 0 and is dropped.
            const float weight = std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (weight > 0.0f) taps.push_back({{dx, dy}, weight});
        }
    Mask out(mask.Width(), mask.Height());
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) {
            float best = 0.0f;
            for (const auto& [d, weight] : taps) best = std::max(best, mask.Get(x + d.x, y + d.y) * weight);
            out.At(x, y) = best;
        }
    return out;
}

Mask Blur(const Mask& mask, int radius) {
    // Three box passes come close to a Gaussian blur. Radius 8 gives boxes of 2 * 4 + 1 = 9 cells;
    // the minimum of 1 means that radius 0 still softens.
    const int box = std::max(1, radius / 2);
    Mask out = mask;
    for (int pass = 0; pass < 3; ++pass) out = BoxPass(BoxPass(out, box, true), box, false);
    return out;
}

Mask Shift(const Mask& mask, int dx, int dy) {
    Mask out(mask.Width(), mask.Height());
    // A cell takes its value from (x - dx, y - dy), so positive offsets move the picture right and
    // down.
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) out.At(x, y) = mask.Get(x - dx, y - dy);
    return out;
}

} // namespace art
