// The share popup: its counters, the photo, and the comment boxes that scroll, spawn one
// successor each and go once far past the left edge.
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/text/TextLayout.h"
#include "game/stage/ResManager.h"
#include "game/ui/popups/BulletChatBox.h"
#include "game/ui/popups/SkipPopup.h"
#include "game/ui/popups/SocialSharePopup.h"
#include "tests/match/WinPathFixture.h"

namespace {

struct CountCase {
    int total, level;
    const char* likes;
};

TEST(SocialShareCounts, TheLikeCountReadsInThousandsWithAtMostOneDecimal) {
    // The expected texts fit total times level squared, plus 100: 40 points at level 3 give 360 +
    // 100 = 460, shown as 0.5k. The last case would overflow 64 bits in the product, so it must
    // stop at the largest long long.
    for (const CountCase c :
         {CountCase{9, 10, "1k"}, CountCase{30, 10, "3.1k"}, CountCase{0, 1, "0.1k"}, CountCase{40, 3, "0.5k"},
          CountCase{12, 7, "0.7k"}, CountCase{100, 50, "250.1k"}, CountCase{38, 5, "1.1k"}, // 1050: an exact half rounds up
          CountCase{0, INT_MAX, "0.1k"}, CountCase{30, 50'000, "75000000.1k"},
          CountCase{INT_MAX, INT_MAX, "9223372036854775.8k"}}) // saturated, not wrapped
        EXPECT_EQ(SocialSharePopup::FormatThousands(SocialSharePopup::BaseNumber(c.total, c.level)), c.likes)
            << c.total << " at level " << c.level;
    // These skip BaseNumber to test the rounding alone: 2960 rounds to 3.0 and loses its zero
    // decimal, while 1049 falls just short of the half that would make it 1.1k.
    for (const auto& [count, text] : {std::pair{680LL, "0.7k"}, std::pair{2960LL, "3k"}, std::pair{1049LL, "1k"}, std::pair{0LL, "0k"},
                                      std::pair{LLONG_MAX, "9223372036854775.8k"}})
        EXPECT_EQ(SocialSharePopup::FormatThousands(count), text) << count;
}

class SharePopup : public WinPathFixture {
protected:
    // Takes the total first, while WinAt takes the level first: Show(10, 2) is 10 points at level
    // 2. The score and photo are set before the popup opens, and one frame runs before it is
    // returned. The result is null if the popup did not open or lacks the component, so callers
    // assert on it.
    SocialSharePopup* Show(int total, int level) {
        WinAt(level, total);
        SocialSharePopup::Screenshot = Manager::ResManager::Instance()->Capture();
        engine::GameObject* popup = UiLayerCalls::ShowPopup(Popup::SkipPopup::kSharePopupName);
        Frame();
        return popup ? popup->GetComponent<SocialSharePopup>() : nullptr;
    }
    // Boxes whose own object is inactive are left out. The order is that of the child search, and
    // the successor test relies on it when it takes the last entry as the newest box.
    std::vector<BulletChatBox*> Boxes(SocialSharePopup& post) const {
        std::vector<BulletChatBox*> live;
        for (auto* box : post.bulletChatContainer->GetComponentsInChildren<BulletChatBox>())
            if (box->gameObject()->ActiveSelf()) live.push_back(box);
        return live;
    }
};

TEST_F(SharePopup, TheSkipButtonOpensThePostWithThePhotoCountersAndTwoComments) {
    UiLayerCalls::ShowPopup("SkipPopup");
    // Level 10 with a total of 9 gives 9 x 100 + 100 = 1000 likes, the 1k expected further down.
    WinAt(10, 9);
    SocialSharePopup::Screenshot = Manager::ResManager::Instance()->Capture();
    // With nothing to draw it, the photo is opaque black to its last byte.
    const std::vector<std::uint8_t>& rgba = SocialSharePopup::Screenshot.rgba;
    ASSERT_EQ(rgba.size(), 882u * 496u * 4u);
    // The scan stops at the first byte that breaks the pattern 0, 0, 0, 255, so reaching the size
    // means every pixel matched, and a failure reports one index instead of a flood of bytes.
    size_t wrong = 0;
    while (wrong < rgba.size() && rgba[wrong] == (wrong % 4 == 3 ? 255 : 0)) ++wrong;
    EXPECT_EQ(wrong, rgba.size()) << "the first wrong byte";
    RunFor(0.3);
    Tap("ButtonSkip");
    RunFor(0.5);
    EXPECT_FALSE(Shown("SkipPopup"));
    ASSERT_TRUE(Shown("TakingPicture"));
    // The popup is found by climbing two parents from its Next button, so moving that button in
    // the hierarchy breaks this lookup.
    auto* post = GameProbe::Ui()->FindShownControl("ButtonNext")->Parent()->Parent()->GetComponent<SocialSharePopup>();
    ASSERT_NE(post, nullptr);
    const auto& photo = post->screenshotImage->sprite;
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(photo->pixels, nullptr);
    EXPECT_EQ(photo->pixels->width, 882);
    EXPECT_EQ(photo->pixels->height, 496);
    EXPECT_EQ(post->likeCountTxt->text, "1k");
    // stof reads the leading number and ignores a suffix such as k. The share count is held to a
    // range, unlike the exact like count.
    const float share = std::stof(post->transmitCountTxt->text);
    EXPECT_GE(share, 0.6f);
    EXPECT_LE(share, 0.8f);
    EXPECT_NE(post->box01->chat->comment, post->box02->chat->comment) << "two different comments start the post";
    EXPECT_NE(post->box01->avatarImage->sprite, nullptr);
    Tap("ButtonNext");
    RunFor(0.5);
    EXPECT_FALSE(Shown("TakingPicture"));
    EXPECT_TRUE(Shown("VictoryPopup"));
}

TEST_F(SharePopup, ABoxFitsItsCommentAndSpawnsExactlyOneSuccessorOnItsRow) {
    SocialSharePopup* post = Show(10, 2);
    ASSERT_NE(post, nullptr);
    BulletChatBox& first = *post->box01.Get();
    auto& rect = *first.gameObject()->GetComponent<engine::RectTransform>();
    const float textWidth = engine::TextWidth(first.chat->comment, first.commentTxt->fontSize);
    // The box is as wide as its measured comment plus 126 units, within 5, while its height stays
    // at 100 whatever the text.
    EXPECT_NEAR(rect.sizeDelta.x, textWidth + 126.0f, 5.0f);
    EXPECT_EQ(rect.sizeDelta.y, 100.0f);
    EXPECT_LE(first.Interval(), -10.0f);
    EXPECT_GE(first.Interval(), -120.0f);
    const float row = rect.anchoredPosition.y;
    // Counted just before the wait, which ends as soon as the first box has triggered. The exact
    // difference of one relies on no other change to the number of live boxes by then.
    const size_t before = Boxes(*post).size();
    ASSERT_TRUE(RunUntil([&] { return first.HasTriggeredNext(); }, 20));
    const auto after = Boxes(*post);
    ASSERT_EQ(after.size(), before + 1);
    const auto& spawned = *after.back()->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(spawned.anchoredPosition.y, row);
    EXPECT_NE(after.back()->chat, std::nullopt);
    RunFor(1.0); // long past its threshold: still one successor
    int onRow = 0;
    // Each comparison adds 1 when true. Exact float equality works because a successor takes over
    // its predecessor's y unchanged, so the two counted are the first box and its one successor.
    for (auto* box : Boxes(*post)) onRow += box->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y == row;
    EXPECT_EQ(onRow, 2);
    // The popup's reference turns false once the box is gone. From here on, first and rect must
    // not be used, as they refer to that box.
    ASSERT_TRUE(RunUntil([&] { return !post->box01; }, 20)) << "the box goes far past the left edge";
    EXPECT_LT(Boxes(*post).size(), 8u) << "boxes come and go; they do not pile up";
}

// Comments ride inside the photo, inside the card: each is seen only while all of it is in.
TEST_F(SharePopup, ACommentIsSeenOnlyWhileAllOfItIsInsideThePhoto) {
    SocialSharePopup* post = Show(10, 2);
    ASSERT_NE(post, nullptr);
    RunFor(0.5); // its pop
    const auto rectOf = [](const engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->WorldRect(); };
    const engine::Rect row = rectOf(post->bulletChatContainer.Get());
    const engine::Rect card = rectOf(post->gameObject()->FindPath("Post"));
    EXPECT_TRUE(row.min.x >= card.min.x && row.max.x <= card.max.x && row.min.y >= card.min.y && row.max.y <= card.max.y);
    int seenWhole = 0, seenFading = 0;
    // The 600 frames let boxes enter, cross and leave, so the bounds are tested at many positions
    // and not just at the start.
    for (int frame = 0; frame < 600; ++frame) {
        for (BulletChatBox* box : Boxes(*post)) {
            const float opacity = box->commentTxt->color.a;
            // A fully transparent box may lie partly outside the photo, so its bounds are not
            // checked.
            if (opacity == 0.0f) continue;
            const engine::Rect r = rectOf(box->gameObject());
            // Half a unit of slack is allowed sideways, the direction in which boxes scroll; the
            // vertical check below allows none.
            EXPECT_TRUE(r.min.x >= row.min.x - 0.5f && r.max.x <= row.max.x + 0.5f) << "a comment seen past the photo's edge";
            EXPECT_TRUE(r.min.y >= row.min.y && r.max.y <= row.max.y) << "a comment's row off the photo";
            seenWhole += opacity == 1.0f;
            seenFading += opacity < 1.0f;
        }
        Frame();
    }
    // Without these two counts the loop would also pass if every comment stayed invisible.
    EXPECT_GT(seenWhole, 0);
    EXPECT_GT(seenFading, 0) << "comments fade in and out rather than pop";
}

TEST_F(SharePopup, SetContentWithoutAChatChangesNothing) {
    SocialSharePopup* post = Show(10, 2);
    BulletChatBox& box = *post->box01.Get();
    box.chat.reset();
    // Both values are read after the chat is cleared and before SetContent runs, so any difference
    // can only come from that call.
    const float interval = box.Interval();
    const std::string text = box.commentTxt->text;
    box.SetContent();
    EXPECT_EQ(box.Interval(), interval);
    EXPECT_EQ(box.commentTxt->text, text);
}

} // namespace
