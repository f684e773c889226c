#include "game/ui/popups/SocialSharePopup.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameData.h"
#include "game/foundation/Extensions.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/NameUtils.h"
#include "game/ui/UiLayerCalls.h"
#include "game/ui/popups/BulletChatBox.h"

namespace {

constexpr float kShareMin = 0.6f, kShareMax = 0.8f;

int MatchTotal() { return Manager::ResManager::Instance()->player->totalScore; }

long long BaseNumber(int totalScore, int level) {
    return static_cast<long long>(totalScore) * level * level + 100;
}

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
    rect->anchoredPosition = {rect->anchoredPosition.x, yPos};
    box->chat = Misc::Extensions::GetRandomOne(bulletChatList);
    box->SetContent(); // also sizes the box to its comment
    copy->SetActive(true);
}

float SocialSharePopup::BaseCount(int totalScore, int level) {
    return static_cast<float>(BaseNumber(totalScore, level)) / 1000.0f;
}

std::string SocialSharePopup::FormatThousands(float thousands) {
    const double tenths = std::round(static_cast<double>(thousands) * 10.0);
    char text[64];
    if (std::fmod(tenths, 10.0) == 0.0) std::snprintf(text, sizeof text, "%.0fk", tenths / 10.0);
    else std::snprintf(text, sizeof text, "%.1fk", tenths / 10.0);
    return text;
}

void SocialSharePopup::SetLikeCount() {
    if (auto* label = likeCountTxt.Get()) label->text = FormatThousands(BaseCount(MatchTotal(), GameData::Level()));
}

void SocialSharePopup::SetTransmitCount() {
    const float share = engine::Random::Range(kShareMin, kShareMax) *
                        static_cast<float>(BaseNumber(MatchTotal(), GameData::Level())) / 1000.0f;
    if (auto* label = transmitCountTxt.Get()) label->text = FormatThousands(share);
}

void SocialSharePopup::Next() { UiLayerCalls::HideOwn(*gameObject()); }
