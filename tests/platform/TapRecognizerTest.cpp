// What counts as a tap: a press and a release close together in place and time.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/TapRecognizer.h"

namespace {

using engine::TapRecognizer;

constexpr glm::vec2 kScreen{540.0f, 960.0f}; // slop: 2.5% of 540 = 13.5 px

// A Cancel step uses only its kind: it drops all pointers at once, so its other fields are
// fillers.
struct Step {
    enum Kind { Press, Move, Release, Cancel } kind;
    std::int64_t pointer;
    glm::vec2 at;
    double seconds;
};

struct TapCase {
    // Doubles as the test's name, so it must be unique and hold only letters, digits and
    // underscores; PrintTo shows it in failure messages.
    const char* what;
    std::vector<Step> steps;
    std::vector<glm::vec2> taps; // what the releases gave, in order
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }
};

class Taps : public testing::TestWithParam<TapCase> {};

TEST_P(Taps, AreTheGesturesThatStayPutAndEndSoon) {
    TapRecognizer recognizer;
    std::vector<glm::vec2> taps;
    for (const Step& s : GetParam().steps) {
        switch (s.kind) {
        case Step::Press: recognizer.Press(s.pointer, s.at, s.seconds); break;
        case Step::Move: recognizer.Move(s.pointer, s.at, kScreen); break;
        case Step::Cancel: recognizer.CancelAll(); break;
        case Step::Release:
            // Release gives a point only for a tap, so a rejected gesture leaves no entry in the
            // list.
            if (auto tap = recognizer.Release(s.pointer, s.at, s.seconds, kScreen)) taps.push_back(*tap);
            break;
        }
    }
    EXPECT_EQ(taps, GetParam().taps);
}

const std::int64_t kMouse = TapRecognizer::kMouse;

// The jitter case ends sqrt(12*12 + 4*4) = 12.6 px away, under the 13.5 px slop, and reports the
// press point, not the release point. The plain drag has no Move, so the release's own 60 px must
// rule it out. Out and back ends 0 px away, so the earlier Move of 100 px must be remembered. With
// two fingers, the second one's drag must not spoil the first one's tap.
INSTANTIATE_TEST_SUITE_P(
    Gestures, Taps,
    testing::Values(
        TapCase{"click", {{Step::Press, kMouse, {100, 200}, 0.0}, {Step::Release, kMouse, {100, 200}, 0.1}}, {{100, 200}}},
        TapCase{
            "jitter_within_the_slop_lands_where_it_went_down",
            {{Step::Press, kMouse, {100, 200}, 0.0}, {Step::Move, kMouse, {110, 205}, 0.05}, {Step::Release, kMouse, {112, 204}, 0.1}},
            {{100, 200}}},
        TapCase{"drag", {{Step::Press, kMouse, {100, 200}, 0.0}, {Step::Release, kMouse, {100, 260}, 0.2}}, {}},
        TapCase{
            "drag_out_and_back",
            {{Step::Press, kMouse, {100, 200}, 0.0}, {Step::Move, kMouse, {100, 300}, 0.1}, {Step::Release, kMouse, {100, 200}, 0.2}},
            {}},
        TapCase{"held_too_long", {{Step::Press, 3, {100, 200}, 0.0}, {Step::Release, 3, {100, 200}, 1.5}}, {}},
        TapCase{"release_without_press", {{Step::Release, kMouse, {100, 200}, 0.1}}, {}},
        TapCase{"interrupted_by_the_background",
                {{Step::Press, 3, {100, 200}, 0.0}, {Step::Cancel, 3, {}, 0.0}, {Step::Release, 3, {100, 200}, 0.1}},
                {}},
        TapCase{"two_fingers_each_their_own",
                {{Step::Press, 1, {100, 200}, 0.0},
                 {Step::Press, 2, {400, 700}, 0.05},
                 {Step::Move, 2, {400, 800}, 0.1},
                 {Step::Release, 1, {101, 201}, 0.15},
                 {Step::Release, 2, {400, 800}, 0.2}},
                {{100, 200}}}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

} // namespace
