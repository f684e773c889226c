#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIPopup.h"
#include "engine/ui/UIView.h"

namespace engine {

// What a tap at a point meets: the topmost object that takes it (null: nothing there), and the
// Button or Toggle it clicks (null: the tap is blocked, e.g. by a backdrop Image).
struct UIHit {
    GameObject* hit = nullptr;
    Component* control = nullptr;
};

// The UI of a scene: one per scene, on the UI root next to its Canvas. It shows and hides views
// by name, makes popups from prefabs by name, and routes taps to controls.
//
// Tap order, topmost first: popups (the newest first) above everything else on the canvas, then
// the canvas tree with later siblings above earlier ones and children above their parent. Only
// objects active in the hierarchy take part, and nothing inside a hiding view or popup. What
// takes a tap: an interactable Button or Toggle (its whole rectangle), or an Image with
// raycastTarget, which passes the tap to the nearest Button or Toggle on it or above it, or
// blocks it. A non-interactable control without such an Image lets taps through.
class UILayer : public Component {
public:
    ENGINE_COMPONENT(UILayer)

    // The popup database: popupNames[i] is made from the prefab popupPrefabs[i].
    std::vector<std::string> popupNames;
    std::vector<std::string> popupPrefabs;
    // Popups are made under it; empty: a "Popups" child added last under the layer when first needed.
    Handle<GameObject> popupParent;

    void Reflect(FieldVisitor& v) override;
    // Becomes Current; reports a broken popup database and a missing Canvas (then adds one).
    void Awake() override;
    void OnDestroy() override;

    // The layer that woke last and still exists, or null.
    static UILayer* Current();

    Canvas& GetCanvas() const;

    // Every view of that name under the layer, inactive ones included; returns how many. None is
    // reported as a warning.
    int ShowView(const std::string& name, bool instant = false);
    int HideView(const std::string& name, bool instant = false);

    // A fresh copy of the popup's prefab under the popup parent, shown at once; null (and an
    // error logged) when the name or its prefab is unknown or the prefab has no UIPopup.
    GameObject* ShowPopup(const std::string& name);
    // Hides every shown popup of that name; returns how many.
    int HidePopup(const std::string& name, bool instant = false);

    // Shown views in tree order, then shown popups in the order they were made.
    std::vector<std::string> ShownNames() const;

    UIHit HitTest(glm::vec2 canvasPoint) const;
    // Clicks what a tap at the point reaches; says whether something was clicked.
    bool Tap(glm::vec2 canvasPoint);
    // The same from a window pixel (origin top-left, y down) on a screen of that size.
    bool TapScreen(glm::vec2 pixel, glm::vec2 screenSize);

    // The first object of that name with a Button, Toggle or InputField, active and enabled, under
    // a shown popup or view: popups newest first, then views topmost first, each searched
    // parent before children. Null when none.
    GameObject* FindShownControl(const std::string& name) const;
    // Whether any object of that name under the layer, hidden ones included, carries a Button,
    // Toggle or InputField.
    bool HoldsControl(const std::string& name) const;
    // The centre of the object's rectangle in canvas units; the object needs a RectTransform.
    static glm::vec2 CenterOf(const GameObject* object);

    // Where popups are made; what must lie over every popup (an ad) goes in as its last child.
    GameObject* PopupParent();

private:
    std::vector<UIPopup*> LivePopups() const;
    // Every view under the layer in tree order, found again only when the hierarchy changed, so
    // a driver may ask what is shown every frame.
    const std::vector<UIView*>& Views() const;

    std::vector<Handle<UIPopup>> popups_; // in the order they were made
    mutable std::vector<UIView*> views_;
    mutable std::uint64_t viewsVersion_ = UINT64_MAX;
};

} // namespace engine
