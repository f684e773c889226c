#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/popups/SocialSharePopup.h"

// One comment of the share post, sliding left on the fixed steps. Once its right end has passed
// its spawn threshold it asks the post for a successor on its row, once; far past the left edge
// it goes. It shows only while all of it is inside its row: it fades in once whole inside the
// right end and out before it reaches the left one.
class BulletChatBox : public engine::Component {
public:
    ENGINE_COMPONENT(BulletChatBox)

    // Room beside the comment: the avatar and the padding around the text.
    static constexpr float kFrameWidth = 126.0f;
    static constexpr float kHeight = 100.0f;
    // How far left of the row's anchor a box travels before it goes.
    static constexpr float kTravel = 1440.0f;
    // How far inside its row's ends a box fades in and out.
    static constexpr float kFadeWidth = 60.0f;

    engine::Handle<engine::Image> avatarImage;
    engine::Handle<engine::TextLabel> commentTMP;
    engine::Handle<engine::Text> commentTxt;
    float moveSpeed = 1.0f; // canvas units a second
    // Background colours as "#rrggbb" or "#rrggbbaa"; one is drawn for each comment.
    std::vector<std::string> randomColorRepo;

    std::optional<SocialSharePopup::Chat> chat;

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;

    // Shows `chat`, draws a new spawn threshold and background colour; nothing without a chat.
    void SetContent();
    // Sizes the comment text to one line of its words and the box around it.
    void FitToComment();
    // Its opacity from where it stands in its row (the parent's rectangle): 1 at least
    // kFadeWidth inside both ends, 0 once any of it is outside.
    float RowOpacity() const;

    float Interval() const { return _interval; }
    bool HasTriggeredNext() const { return _hasTriggeredNext; }

    // "#rrggbb" or "#rrggbbaa"; nullopt for anything else.
    static std::optional<glm::vec4> ParseColor(const std::string& text);

private:
    engine::RectTransform* _rectTransform = nullptr;
    bool _hasTriggeredNext = false;
    float _interval = -10.0f;
    float _backgroundAlpha = 1.0f; // of the colour drawn for the comment

    void FadeAtRowEnds();
};
