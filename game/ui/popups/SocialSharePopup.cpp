/*
 * Fills the share post and keeps its comment rows supplied. Awake copies the comments out of the
 * asset, then Start sets both counters, wires the next button and fills the two starting boxes.
 * Each box later calls back into SpawnBulletChatBox with its own height, which clones the template
 * for that row. Both counters derive from the player's total score and the current level.
 */
#include "game/ui/popups/SocialSharePopup.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameData.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/NameUtils.h"
#include "game/ui/popups/BulletChatBox.h"

namespace {

// The share count is a random 60% to 80% of the like count.
constexpr float kShareMin = 0.6f, kShareMax = 0.8f;

int MatchTotal() { return Manager::ResManager::Instance()->player->totalScore; }

} // namespace

void SocialSharePopup::Reflect(engine::FieldVisitor& v) {
    v.Field("screenshotImage", screenshotImage);
    v.Field("bulletChatContainer", bulletChatContainer);
    v.Field("bulletChatTemplate", bulletChatTemplate);
    v.Field("box01", box01);
    v.Field("box02", box02);
    v.Field("likeCountTxt", likeCountTxt);
    v.Field("transmitCountTxt", transmitCountTxt);
    v.Field("chatList", chatList);
}

void SocialSharePopup::Awake() {
    BaseUIView::Awake();
    if (chatList) bulletChatList = chatList->chats;
}

void SocialSharePopup::Start() {
    SetLikeCount();
    SetTransmitCount();
    // It closes as the victory popup opens, so the two never stack.
    SetButtonListener(NameUtils::ButtonNext, [this] {
        UiLayerCalls::ShowPopup("VictoryPopup");
        Next();
    });
    InitPopup();
}

void SocialSharePopup::InitPopup() {
    if (auto* image = screenshotImage.Get()) image->sprite = engine::Sprite::FromPicture(Screenshot);
    // Indexing both results needs at least two comments, which ChatList::FromJson guarantees for a
    // loaded asset.
    const auto pair = Misc::Extensions::GetRandomElems(bulletChatList, 2);
    box01->chat = pair[0];
    box02->chat = pair[1];
    box01->SetContent();
    box02->SetContent();
}

void SocialSharePopup::SpawnBulletChatBox(float yPos) {
    engine::GameObject* copy = engine::Instantiate(bulletChatTemplate->gameObject(), bulletChatContainer.Get());
    auto* box = copy->GetComponent<BulletChatBox>();
    auto* rect = copy->GetComponent<engine::RectTransform>();
    // Keeps the template's starting x and takes only the row's height from the caller.
    rect->anchoredPosition = {rect->anchoredPosition.x, yPos};
    // The chat has to be set before SetContent, which does nothing without one.
    box->chat = Misc::Extensions::GetRandomOne(bulletChatList);
    box->SetContent(); // also sizes the box to its comment
    // Activated last, once the copy has its text, size and opacity.
    copy->SetActive(true);
}

// A total of 250 at level 4 gives 250 x 16 + 100 = 4100.
long long SocialSharePopup::BaseNumber(int totalScore, int level) {
    long long product = 0;
    // level x level always fits; the total's factor may not.
    if (__builtin_mul_overflow(static_cast<long long>(totalScore), static_cast<long long>(level) * level, &product))
        return totalScore < 0 ? LLONG_MIN : LLONG_MAX;
    // Compares before adding, since the signed sum itself must not overflow.
    return product > LLONG_MAX - 100 ? LLONG_MAX : product + 100;
}

std::string SocialSharePopup::FormatThousands(long long count) {
    // In whole numbers, so an exact half such as 1050 is not a float a hair below it.
    const bool negative = count < 0;
    // Negating in unsigned arithmetic also works for the lowest long long, whose positive
    // counterpart does not fit the signed type.
    const unsigned long long size = negative ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
    // Counts tenths of a thousand: 1050 gives 10 plus 1 for the half, shown as "1.1k", and 2000
    // gives 20, shown as "2k". -30 rounds to 0 tenths and loses its sign, giving "0k".
    const unsigned long long tenths = size / 100 + (size % 100 >= 50 ? 1 : 0);
    std::string text = (negative && tenths > 0 ? "-" : "") + std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + "k";
}

void SocialSharePopup::SetLikeCount() {
    if (auto* label = likeCountTxt.Get()) label->text = FormatThousands(BaseNumber(MatchTotal(), GameData::Level()));
}

void SocialSharePopup::SetTransmitCount() {
    // A double holds every share of a long long count (at most 0.8 of it) within its range.
    const double share = static_cast<double>(engine::Random::Range(kShareMin, kShareMax)) *
                         static_cast<double>(BaseNumber(MatchTotal(), GameData::Level()));
    // With 4100 likes and a share of 0.7 this shows 2870 as "2.9k".
    if (auto* label = transmitCountTxt.Get()) label->text = FormatThousands(std::llround(share));
}

void SocialSharePopup::Next() { UiLayerCalls::HideOwn(*gameObject()); }
