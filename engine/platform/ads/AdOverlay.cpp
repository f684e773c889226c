/*
 * Draws simulated ads from ordinary UI widgets: one full-screen card with a countdown and a close
 * button, and strips for the two banner formats. Everything hangs under one root object, made on
 * first use in the current UILayer and made again if the scene took the old one away. The overlay
 * holds its widgets by handles and checks that they live before touching them. A card goes up with
 * ShowCard, its close button opens only through SetCountdown, and HideCard takes it down; a Banner
 * strip also reserves a band at the canvas edge.
 */
#include "engine/platform/ads/AdOverlay.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayer.h"

namespace engine::ads {
namespace {

const char* Title(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::ExtraInterstitial: return "Extra Interstitial";
    case AdFormat::Rewarded: return "Rewarded Ad";
    case AdFormat::AppOpen: return "App Open Ad";
    case AdFormat::Banner: return "Banner";
    case AdFormat::MediumBanner: return "Medium Banner";
    }
    return "Ad";
}

// Each format has its own colour, so a screenshot tells them apart at a glance.
glm::vec4 Accent(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return {0.16f, 0.45f, 0.85f, 1.0f};
    case AdFormat::ExtraInterstitial: return {0.45f, 0.3f, 0.85f, 1.0f};
    case AdFormat::Rewarded: return {0.95f, 0.62f, 0.1f, 1.0f};
    case AdFormat::AppOpen: return {0.15f, 0.65f, 0.45f, 1.0f};
    // Both banner formats land here, but their strips do not use this grey: the badge borrows the
    // Interstitial colour.
    default: return {0.3f, 0.3f, 0.3f, 1.0f};
    }
}

// Size is added to the area between the anchors: with equal anchors it is the widget's own width
// and height, while with anchors from 0 to 1 a size of {-160, 0} makes it 160 narrower than its
// parent.
GameObject* Widget(GameObject* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                   glm::vec2 size) {
    GameObject* object = World::Current()->CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

GameObject* Fill(GameObject* parent, const char* name) { return Widget(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

Image* Paint(GameObject* object, glm::vec4 color, bool blocksTaps = true) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = blocksTaps;
    return image;
}

TextLabel* Write(GameObject* object, const std::string& text, float size, glm::vec4 color) {
    auto* label = object->AddComponent<TextLabel>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    return label;
}

// The anchor point of a position on the screen, as fractions of the canvas.
glm::vec2 AnchorOf(AdViewPosition position) {
    // The positions are read as a 3 by 3 grid, row by row from the top left, so this depends on
    // the enum's order. Value 7 gives column 1 and row 2, which is {0.5, 0}: the middle of the
    // bottom edge.
    const int i = static_cast<int>(position);
    return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

// What a handle holds while its widget lives: the network outlives the scene's widgets.
template <class T>
T* Alive(const Handle<T>& handle) {
    return handle.IsAlive() ? handle.Get() : nullptr;
}

// Gone from the screen and the hit test at once; freed at the frame's end, since its own close
// button may be the one being clicked.
void Remove(GameObject* object) {
    object->SetActive(false);
    object->world().Destroy(object);
}

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kInk{0.12f, 0.12f, 0.16f, 1.0f};

} // namespace

AdOverlay::~AdOverlay() {
    // The root may have gone with its scene already, hence the check.
    if (GameObject* root = Alive(root_)) root->world().DestroyImmediate(root);
}

GameObject* AdOverlay::Root() {
    if (GameObject* root = Alive(root_)) return root;
    UILayer* layer = UILayer::Current();
    // Without a UI layer there is nowhere to draw, so callers must take null for an answer.
    if (!layer) return nullptr;
    GameObject* root = Fill(layer->PopupParent(), "AdOverlay");
    root_ = root;
    return root;
}

// Replaces any card already up. Without a UI layer no card appears and onClose is dropped, so it
// will not be called.
void AdOverlay::ShowCard(AdFormat format, std::function<void()> onClose) {
    HideCard();
    GameObject* root = Root();
    if (!root) return;
    // Popups opened since the root was made may lie above it; the card has to cover them too.
    KeepOnTop();
    GameObject* card = Fill(root, "AdCard");
    card_ = card;
    Paint(card, {0.05f, 0.05f, 0.08f, 1.0f}); // covers the game and takes every tap
    const glm::vec4 accent = Accent(format);
    GameObject* panel = Widget(card, "AdPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 1500});
    Paint(panel, accent);
    Write(Widget(panel, "AdTitle", {0.5f, 0.72f}, {0.5f, 0.72f}, {0, 0}, {880, 160}), Title(format), 96, kWhite);
    Write(Widget(panel, "AdNote", {0.5f, 0.6f}, {0.5f, 0.6f}, {0, 0}, {880, 80}), "Test ad from the simulated network", 40,
          {1, 1, 1, 0.85f});
    GameObject* poster = Widget(panel, "AdPoster", {0.5f, 0.36f}, {0.5f, 0.36f}, {0, 0}, {700, 420});
    Paint(poster, {1, 1, 1, 0.92f}, false);
    Write(Widget(poster, "AdPosterText", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Your product here", 64, accent);
    countdown_ = Write(Widget(panel, "AdCountdown", {0.5f, 0.1f}, {0.5f, 0.1f}, {0, 0}, {880, 90}), "", 52, kWhite);

    GameObject* close = Widget(card, "AdClose", {1, 1}, {1, 1}, {-110, -150}, {150, 150});
    Paint(close, {1, 1, 1, 0.35f});
    Write(Widget(close, "AdCloseText", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "X", 80, kInk);
    auto* button = close->AddComponent<Button>();
    // Stays shut, with an empty countdown label, until SetCountdown is called with 0 or less.
    button->interactable = false;
    button->onClick.AddListener([onClose = std::move(onClose)] { onClose(); });
    close_ = button;
}

// Does nothing when no card is up. It sets the whole state each time, so a later call with a
// positive value shuts the button again.
void AdOverlay::SetCountdown(double secondsToClose) {
    Button* button = Alive(close_);
    TextLabel* label = Alive(countdown_);
    if (!button || !label) return;
    const bool open = secondsToClose <= 0.0;
    button->interactable = open;
    if (Image* image = button->gameObject()->GetComponent<Image>()) image->color = open ? kWhite : glm::vec4(1, 1, 1, 0.35f);
    // Rounded up, so 2.1 seconds left reads "Close in 3" and the label does not show 0 while the
    // button is still shut.
    label->text = open ? "Tap X to close" : "Close in " + std::to_string(static_cast<int>(std::ceil(secondsToClose)));
}

void AdOverlay::HideCard() {
    if (GameObject* card = Alive(card_)) Remove(card);
    // The removed object may live on until the frame's end, so the handles are cleared now;
    // SetCountdown and ActiveCloseButton then find no card.
    card_.Reset();
    close_.Reset();
    countdown_.Reset();
}

bool AdOverlay::CardShown() const { return static_cast<bool>(card_); }

// Null while the countdown runs as well as when there is no card, so a non-null result is a button
// that can be clicked now.
GameObject* AdOverlay::ActiveCloseButton() const {
    Button* button = Alive(close_);
    return button && button->interactable ? button->gameObject() : nullptr;
}

void AdOverlay::ShowStrip(AdFormat format, AdViewPosition position, glm::vec4 background) {
    // One strip per format: the old one goes first, and for a banner its reserved band with it.
    HideStrip(format);
    GameObject* root = Root();
    if (!root) return;
    const bool banner = format == AdFormat::Banner;
    const glm::vec2 anchor = AnchorOf(position);
    // A banner spans the width; the strip's edge sits on its anchor's edge of the screen.
    const glm::vec2 size = banner ? glm::vec2(0, kBannerHeight) : glm::vec2(kMediumBannerWidth, kMediumBannerHeight);
    // At a bottom position the banner's anchors run from {0, 0} to {1, 0}, so its width of 0 means
    // the full width; a medium banner keeps a single anchor point and its own width.
    const glm::vec2 anchorMin = banner ? glm::vec2(0, anchor.y) : anchor;
    const glm::vec2 anchorMax = banner ? glm::vec2(1, anchor.y) : anchor;
    GameObject* strip = Widget(root, banner ? "AdBanner" : "AdMediumBanner", anchorMin, anchorMax, {0, 0}, size);
    auto* rect = strip->GetComponent<RectTransform>();
    // The pivot matches the anchor, so the strip lies inside the screen: at anchor y 1 its top
    // edge touches the top and it hangs down from there.
    rect->pivot = {banner ? 0.5f : anchor.x, anchor.y};
    Paint(strip, background);
    GameObject* badge = Widget(strip, "AdBadge", {0, 0.5f}, {0, 0.5f}, {80, 0}, {110, 70});
    Paint(badge, Accent(AdFormat::Interstitial), false);
    Write(Widget(badge, "AdBadgeText", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "AD", 40, kWhite);
    Write(Widget(strip, "AdStripText", {0, 0}, {1, 1}, {60, 0}, {-160, 0}),
          banner ? "Test banner from the simulated network" : "Test medium banner", 38, kInk);
    Strip(format) = strip;
    // Only the banner takes space from the canvas; a medium banner lies over the content.
    if (banner) ReserveBannerBand(position);
}

void AdOverlay::HideStrip(AdFormat format) {
    if (GameObject* strip = Alive(Strip(format))) Remove(strip);
    Strip(format).Reset();
    if (format == AdFormat::Banner) ReserveBannerBand(std::nullopt);
}

void AdOverlay::ReserveBannerBand(std::optional<AdViewPosition> banner) {
    UILayer* layer = UILayer::Current();
    GameObject* root = Alive(root_);
    if (!layer || !root) return;
    // 0.5 stands for no edge: both a missing banner and one in the middle row reserve nothing. The
    // exact comparisons below hold because 0, 0.5 and 1 have no rounding error.
    const float edge = banner ? AnchorOf(*banner).y : 0.5f;
    const float bottom = edge == 0.0f ? kBannerHeight : 0.0f, top = edge == 1.0f ? kBannerHeight : 0.0f;
    layer->GetCanvas().SetReservedEdges(bottom, top);
    auto* rect = root->GetComponent<RectTransform>();
    // The root outgrows its parent by the height of the band. For a bottom banner it also moves
    // down by half of that, so with a centred pivot only its lower edge moves, out over the
    // reserved band.
    rect->sizeDelta = {0.0f, bottom + top};
    rect->anchoredPosition = {0.0f, (top - bottom) * 0.5f};
}

bool AdOverlay::StripShown(AdFormat format) const { return static_cast<bool>(Strip(format)); }

void AdOverlay::KeepOnTop() {
    GameObject* root = Alive(root_);
    GameObject* parent = root ? root->Parent() : nullptr;
    // Reordered only when something else is last, so repeated calls change nothing.
    if (parent && root->SiblingIndex() != parent->ChildCount() - 1) root->SetAsLastSibling();
}

} // namespace engine::ads
