#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/TextLayout.h"

namespace engine {

// What texts laid out in their boxes came to, kept until a text, its size, its box or its
// alignment changes: a screen that holds still lays nothing out again, and allocates nothing.
// The least recently asked for goes when the cache is full.
template <class Laid>
class TextLayoutCache {
public:
    static constexpr std::size_t kMostEntries = 128;

    TextLayoutCache() { entries_.reserve(kMostEntries); }

    // The entry for that text, made by `layOut` when it is not kept. The reference holds until a
    // text that is not kept is asked for.
    template <class LayOut>
    const Laid& Get(const std::string& text, float pixelSize, glm::vec2 rectMin, glm::vec2 rectMax, TextAlignment alignment,
                    LayOut&& layOut) {
        ++clock_;
        for (Entry& e : entries_)
            if (e.pixelSize == pixelSize && e.rectMin == rectMin && e.rectMax == rectMax && e.alignment == alignment &&
                e.text == text) {
                e.used = clock_;
                return e.laid;
            }
        if (entries_.size() >= kMostEntries)
            entries_.erase(
                std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; }));
        entries_.push_back({text, pixelSize, rectMin, rectMax, alignment, clock_, layOut()});
        return entries_.back().laid;
    }

    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string text;
        float pixelSize;
        glm::vec2 rectMin, rectMax;
        TextAlignment alignment;
        std::uint64_t used;
        Laid laid;
    };
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};

} // namespace engine
