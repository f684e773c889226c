/*
 * Drives one comment box of the share post. SocialSharePopup sets the chat and calls SetContent,
 * which fills the picture and text, draws a spawn threshold and a background colour, sizes the box
 * and sets its first opacity. From then on each fixed step moves the box left, asks the owning
 * post for a successor once, destroys the box far to the left and refreshes its opacity. The width
 * set by FitToComment feeds the spawn test, the removal test and the fade alike.
 */
#include "game/ui/popups/BulletChatBox.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/TextLayout.h"
#include "game/foundation/Extensions.h"

namespace {

// Negative, so the box is past its row's anchor by 10 to 120 units before the next one spawns.
constexpr float kIntervalMin = -120.0f, kIntervalMax = -10.0f;
// A text box exactly as wide as its line can wrap its last word on rounding: leave a hair.
constexpr float kTextSlack = 4.0f;

// The search starts at the object itself and climbs; null when no ancestor carries the post.
SocialSharePopup* OwningPost(engine::GameObject* object) {
    for (engine::GameObject* o = object; o; o = o->Parent())
        if (auto* post = o->GetComponent<SocialSharePopup>()) return post;
    return nullptr;
}

} // namespace

void BulletChatBox::Reflect(engine::FieldVisitor& v) {
    v.Field("avatarImage", avatarImage);
    v.Field("commentTMP", commentTMP);
    v.Field("commentTxt", commentTxt);
    v.Field("moveSpeed", moveSpeed);
    v.Field("randomColorRepo", randomColorRepo, 1);
}

std::optional<glm::vec4> BulletChatBox::ParseColor(const std::string& text) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    int read = 0;
    // The %n stores how many characters were consumed and is not counted in the result. "#12345g"
    // fills three fields but stops after 6 characters, so it is refused; "#ff8000" gives red 1,
    // green about 0.5, blue 0 and alpha 1.
    if (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &read) == 3 && read == 7)
        return glm::vec4(r, g, b, a) / 255.0f;
    if (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &read) == 4 && read == 9)
        return glm::vec4(r, g, b, a) / 255.0f;
    return std::nullopt;
}

void BulletChatBox::SetContent() {
    if (!chat) return;
    if (auto* avatar = avatarImage.Get()) avatar->sprite = chat->avatar;
    if (auto* text = commentTxt.Get()) text->text = chat->comment;
    _interval = engine::Random::Range(kIntervalMin, kIntervalMax);
    const std::string colorText = Misc::Extensions::GetRandomOne(randomColorRepo);
    if (auto* background = gameObject()->GetComponent<engine::Image>()) {
        // An unreadable colour leaves the image as it was and only logs.
        if (auto color = ParseColor(colorText)) background->color = *color;
        else
            engine::Log::Warning(gameObject()->Path() + ": BulletChatBox.randomColorRepo: \"" + colorText +
                                 "\" is not a colour (#rrggbb or #rrggbbaa)");
        // Kept apart because every fade overwrites the image's alpha; multiplying the faded value
        // again would shrink it step by step.
        _backgroundAlpha = background->color.a;
    }
    // Must precede the fade, which measures the box's new width.
    FitToComment();
    FadeAtRowEnds(); // before its first frame is drawn
}

void BulletChatBox::FitToComment() {
    auto* text = commentTxt.Get();
    auto* textRect = text ? text->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto* box = gameObject()->GetComponent<engine::RectTransform>();
    if (!textRect || !box) return;
    // Text measuring 200 gives a text rectangle of 204 and a box 330 wide.
    textRect->sizeDelta.x = engine::TextWidth(text->text, text->fontSize) + kTextSlack;
    box->sizeDelta = {textRect->sizeDelta.x + kFrameWidth, kHeight};
}

float BulletChatBox::RowOpacity() const {
    const engine::GameObject* parent = gameObject()->Parent();
    const auto* row = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    const auto* box = gameObject()->GetComponent<engine::RectTransform>();
    if (!row || !box) return 1.0f;
    const engine::Rect r = box->WorldRect(), bounds = row->WorldRect();
    // In world units, which a popping panel scales.
    const float unit = box->sizeDelta.x > 0.0f ? (r.max.x - r.min.x) / box->sizeDelta.x : 1.0f;
    // The smaller gap to either end, negative once the box sticks out, which the clamp turns into
    // 0. A box 300 wide drawn 150 world units wide has a unit of 0.5, so it fades over 30 world
    // units, and a gap of 15 gives 0.5.
    const float room = std::min(r.min.x - bounds.min.x, bounds.max.x - r.max.x);
    return std::clamp(room / (kFadeWidth * unit), 0.0f, 1.0f);
}

void BulletChatBox::FadeAtRowEnds() {
    const float opacity = RowOpacity();
    if (auto* background = gameObject()->GetComponent<engine::Image>()) background->color.a = _backgroundAlpha * opacity;
    if (auto* avatar = avatarImage.Get()) avatar->color.a = opacity;
    if (auto* text = commentTxt.Get()) text->color.a = opacity;
    if (auto* badge = commentTMP.Get()) badge->color.a = opacity;
}

void BulletChatBox::FixedUpdate() {
    if (!_rectTransform) {
        _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
        if (auto* label = commentTMP.Get()) label->text = std::string(label->text);
        if (!_rectTransform) return;
    }
    glm::vec2& at = _rectTransform->anchoredPosition;
    const float width = _rectTransform->sizeDelta.x;
    // With a width of 330 and a threshold of -60, this fires once x drops below -390. The flag is
    // set even if no post is found, so the search is not repeated.
    if (!_hasTriggeredNext && width + at.x < _interval) {
        _hasTriggeredNext = true;
        if (auto* post = OwningPost(gameObject())) post->SpawnBulletChatBox(at.y);
    }
    // A box 330 wide goes once x is below -1770.
    if (width + kTravel + at.x < 0.0f) world().Destroy(gameObject());
    at += glm::vec2(-1.0f, 0.0f) * engine::Time::fixedDeltaTime * moveSpeed;
    FadeAtRowEnds();
}
