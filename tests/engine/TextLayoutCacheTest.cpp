/*
 * Tests the cache with strings in place of real layouts. The wrapper counts how often the cache
 * calls its layout function and puts that number into the result, so a test can see whether a
 * value was kept or made anew.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/TextLayoutCache.h"

using engine::TextAlignment;
using engine::TextLayoutCache;

namespace {

struct Counted {
    TextLayoutCache<std::string> cache;
    int layouts = 0;
    const std::string& Get(const std::string& text, float size = 20.0f, glm::vec2 max = {100, 40},
                           TextAlignment alignment = TextAlignment::Center) {
        return cache.Get(text, size, {0, 0}, max, alignment, [&] {
            ++layouts;
            return text + "#" + std::to_string(layouts);
        });
    }
};

TEST(TextLayoutCache, LaysOutAgainOnlyWhenTheTextOrItsBoxChanges) {
    Counted c;
    EXPECT_EQ(c.Get("Level 1"), "Level 1#1");
    EXPECT_EQ(c.Get("Level 1"), "Level 1#1") << "kept";
    EXPECT_EQ(c.layouts, 1);
    c.Get("Level 2");
    c.Get("Level 2", 24.0f);
    c.Get("Level 2", 24.0f, {120, 40});
    c.Get("Level 2", 24.0f, {120, 40}, TextAlignment::Left);
    // One layout for "Level 1", one for "Level 2", and one for each of the three changes after it.
    EXPECT_EQ(c.layouts, 5) << "each of text, size, box and alignment is part of the key";
    EXPECT_EQ(c.Get("Level 1"), "Level 1#1") << "an earlier text is still kept";
}

TEST(TextLayoutCache, WhenFullTheLeastRecentlyAskedForGoes) {
    Counted c;
    for (std::size_t i = 0; i < TextLayoutCache<std::string>::kMostEntries; ++i) c.Get("t" + std::to_string(i));
    // A hit also renews the entry; otherwise "t0", the first one added, would be the next to go.
    c.Get("t0"); // t1 is now the oldest
    c.Get("new");
    EXPECT_EQ(c.cache.Size(), TextLayoutCache<std::string>::kMostEntries);
    const int before = c.layouts;
    c.Get("t0");
    EXPECT_EQ(c.layouts, before) << "t0 was asked for recently and stays";
    c.Get("t1");
    EXPECT_EQ(c.layouts, before + 1) << "t1 went to make room";
}

} // namespace
