#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/platform/ads/AdProfile.h"
#include "engine/platform/ads/MediationSdk.h"

namespace engine {
class GameObject;
class Button;
class TextLabel;
} // namespace engine

namespace engine::ads {

// What the simulated network puts on the screen, built from the UI layer's widgets as the last
// child of its popups so it lies over every screen and popup: a full-screen card with the
// format's name, a countdown and a close button, and banner strips at their anchors. A banner at
// the top or bottom edge reserves its band of the canvas, so the screens lay out beside it. Headless
// runs build it too, so scripts and the bot tap it through the same hit test.
class AdOverlay {
public:
    // Canvas units: a 50 dp strip and a 300 x 250 dp rectangle on the 1080-wide reference.
    static constexpr float kBannerHeight = 150.0f;
    static constexpr float kMediumBannerWidth = 900.0f, kMediumBannerHeight = 750.0f;

    AdOverlay() = default;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;
    ~AdOverlay();

    // onClose runs when a finger taps the active close button.
    void ShowCard(AdFormat format, std::function<void()> onClose);
    // The countdown to the close button; 0 makes the button active.
    void SetCountdown(double secondsToClose);
    void HideCard();
    bool CardShown() const;
    // The card's close button while it can be tapped, else null.
    GameObject* ActiveCloseButton() const;

    void ShowStrip(AdFormat format, AdViewPosition position, glm::vec4 background);
    void HideStrip(AdFormat format);
    bool StripShown(AdFormat format) const;

    // Keeps the overlay over popups made since; call once a frame.
    void KeepOnTop();

private:
    GameObject* Root();
    // The canvas keeps the banner's band free; the overlay itself still spans the whole screen.
    void ReserveBannerBand(std::optional<AdViewPosition> banner);
    Handle<GameObject>& Strip(AdFormat format) { return format == AdFormat::Banner ? banner_ : mediumBanner_; }
    const Handle<GameObject>& Strip(AdFormat format) const { return format == AdFormat::Banner ? banner_ : mediumBanner_; }

    Handle<GameObject> root_;
    Handle<GameObject> card_;
    Handle<Button> close_;
    Handle<TextLabel> countdown_;
    Handle<GameObject> banner_, mediumBanner_;
};

} // namespace engine::ads
