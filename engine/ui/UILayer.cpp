/*
 * Runs the UI below one canvas: it shows and hides views and popups by name, finds what lies under
 * a point and passes taps to buttons and toggles. Views are found in the hierarchy and cached
 * until it changes, while popups are instantiated from prefabs under a common parent and tracked
 * by handles in the order they were shown. A tap goes from TapScreen through Tap to HitTest, which
 * tries the popups before the rest of the layer. The last layer to wake is the current one.
 */
#include "engine/ui/UILayer.h"

#include <algorithm>
#include <cassert>
#include <set>

#include "engine/assets/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Session.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

Handle<UILayer>& CurrentLayer() {
    static Handle<UILayer> layer;
    return layer;
}

const Session::Piece piece("current UI layer", [] { CurrentLayer() = {}; });

bool Contains(const GameObject& object, glm::vec2 point) {
    const auto* rt = object.GetComponent<RectTransform>();
    return rt && rt->WorldRect().Contains(point);
}

// True only for an object that carries a UIPanel itself; the walks below reach it before its
// children, so one test closes off the whole subtree.
bool InsideHiddenPanel(const GameObject& object) {
    const auto* panel = object.GetComponent<UIPanel>();
    return panel && !panel->IsShown();
}

// The Button or Toggle on the object, enabled, interactable or not.
Component* ControlOn(const GameObject& object, bool& interactable) {
    // A Button wins over a Toggle on the same object. The interactable argument is written only
    // when a control is returned, so callers set it first.
    if (auto* button = object.GetComponent<Button>(); button && button->IsEnabled()) {
        interactable = button->interactable;
        return button;
    }
    if (auto* toggle = object.GetComponent<Toggle>(); toggle && toggle->IsEnabled()) {
        interactable = toggle->interactable;
        return toggle;
    }
    return nullptr;
}

// Walks one subtree topmost first: children (the last first) above their parent.
class HitWalk {
public:
    HitWalk(glm::vec2 point, const GameObject* skip) : point_(point), skip_(skip) {}

    bool Visit(GameObject& object, UIHit& out) const {
        if (&object == skip_ || !object.ActiveSelf() || object.IsDestroyPending() || InsideHiddenPanel(object)) return false;
        const auto& children = object.Children();
        // Children are tried even when the point is outside their parent, since they may reach
        // beyond its rectangle.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Visit(**it, out)) return true;
        bool interactable = false;
        // A non-interactable control does not take the hit here. Without a raycast image on the
        // object, the walk goes on to what lies beneath.
        if (Component* control = ControlOn(object, interactable); control && interactable && Contains(object, point_)) {
            out = {&object, control};
            return true;
        }
        // The image takes the hit even when no control is found for it. The null control then
        // makes Tap do nothing, and objects beneath are not reached.
        if (const auto* image = object.GetComponent<Image>();
            image && image->IsEnabled() && image->raycastTarget && Contains(object, point_)) {
            out = {&object, NearestControl(object)};
            return true;
        }
        return false;
    }

private:
    // An image passes its tap to the nearest control on it or above it; a non-interactable one
    // keeps it.
    static Component* NearestControl(GameObject& object) {
        for (GameObject* o = &object; o; o = o->Parent()) {
            bool interactable = false;
            // The search ends at the first enabled control, interactable or not, so a tap on a
            // greyed-out button never reaches a toggle further up.
            if (Component* control = ControlOn(*o, interactable)) return interactable ? control : nullptr;
        }
        return nullptr;
    }

    glm::vec2 point_;
    const GameObject* skip_;
};

bool IsControl(const GameObject& object) {
    auto enabled = [](const Component* c) { return c && c->IsEnabled(); };
    return enabled(object.GetComponent<Button>()) || enabled(object.GetComponent<Toggle>()) ||
           enabled(object.GetComponent<InputField>());
}

// Parent before children; skips inactive objects and panels that are not shown below the root.
GameObject* FindControl(GameObject& object, const std::string& name, bool isRoot) {
    // The root's own panel is not tested, because FindShownControl has already checked that it is
    // shown.
    if (!object.ActiveSelf() || object.IsDestroyPending() || (!isRoot && InsideHiddenPanel(object))) return nullptr;
    // An object with the right name but without an enabled control or a RectTransform is passed
    // over, and the search goes on in its children.
    if (object.name == name && IsControl(object) && object.GetComponent<RectTransform>()) return &object;
    for (const auto& child : object.Children())
        if (GameObject* found = FindControl(*child, name, false)) return found;
    return nullptr;
}

} // namespace

void UILayer::Reflect(FieldVisitor& v) {
    v.Field("popupNames", popupNames);
    v.Field("popupPrefabs", popupPrefabs);
    v.Field("popupParent", popupParent);
}

void UILayer::Awake() {
    CurrentLayer() = this;
    const std::string where = gameObject()->Path() + ": UILayer";
    if (!gameObject()->GetComponent<Canvas>()) {
        Log::Error(where + ": needs a Canvas on the same object; a default one was added");
        gameObject()->AddComponent<Canvas>();
    }
    // Names and prefabs are paired by index. With 3 names and 2 prefabs, the name at index 2 has
    // none and ShowPopup refuses it.
    if (popupNames.size() != popupPrefabs.size())
        Log::Error(where + ".popupPrefabs: holds " + std::to_string(popupPrefabs.size()) + " prefabs for " +
                   std::to_string(popupNames.size()) + " popupNames; a name without a prefab cannot be shown");
    std::set<std::string, std::less<>> seen;
    for (const std::string& name : popupNames)
        if (!seen.insert(name).second) Log::Error(where + ".popupNames: \"" + name + "\" appears twice; the first is used");
}

void UILayer::OnDestroy() {
    // If another layer has become current in the meantime, its handle is left alone.
    if (CurrentLayer() == this) CurrentLayer().Reset();
}

UILayer* UILayer::Current() { return CurrentLayer() ? CurrentLayer().Get() : nullptr; }

Canvas& UILayer::GetCanvas() const {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    assert(canvas && "a layer has its Canvas from Awake on");
    return *canvas;
}

const std::vector<UIView*>& UILayer::Views() const {
    // The hierarchy version tells when the cached list is out of date. A rebuild replaces the
    // contents, so callers must not hold the returned reference across a hierarchy change.
    if (viewsVersion_ != world().HierarchyVersion()) {
        views_ = gameObject()->GetComponentsInChildren<UIView>();
        viewsVersion_ = world().HierarchyVersion();
    }
    return views_;
}

int UILayer::ShowView(const std::string& name, bool instant) {
    int count = 0;
    // A copy: showing may wake objects that change the hierarchy.
    const std::vector<UIView*> views = Views();
    // Showing one view may destroy a later one in the copy, hence the IsDestroyed test on each.
    // Several views may share a name, and all of them are shown.
    for (UIView* view : views)
        if (view->viewName == name && !view->IsDestroyed()) {
            view->Show(instant);
            ++count;
        }
    if (count == 0) Log::Warning(gameObject()->Path() + ": UILayer: no view named \"" + name + "\" to show");
    return count;
}

int UILayer::HideView(const std::string& name, bool instant) {
    int count = 0;
    // Copied as in ShowView: an instant Hide can deactivate objects, and what runs then may change
    // the hierarchy.
    const std::vector<UIView*> views = Views();
    for (UIView* view : views)
        if (view->viewName == name && !view->IsDestroyed()) {
            view->Hide(instant);
            ++count;
        }
    if (count == 0) Log::Warning(gameObject()->Path() + ": UILayer: no view named \"" + name + "\" to hide");
    return count;
}

GameObject* UILayer::PopupParent() {
    // The parent is made on first use and made again if the handle no longer holds an object.
    // HitTest relies on this object to put popups on top.
    if (popupParent) return popupParent.Get();
    GameObject* parent = world().CreateObject("Popups", gameObject());
    popupParent = parent;
    return parent;
}

std::vector<UIPopup*> UILayer::LivePopups() const {
    std::vector<UIPopup*> live;
    // Handles of destroyed popups are empty, and a popup waiting for destruction no longer counts
    // as live. The order is that of showing, oldest first.
    for (const auto& handle : popups_)
        if (handle && !handle->gameObject()->IsDestroyPending()) live.push_back(handle.Get());
    return live;
}

GameObject* UILayer::ShowPopup(const std::string& name) {
    const std::string where = gameObject()->Path() + ": UILayer: popup \"" + name + "\"";
    const auto it = std::find(popupNames.begin(), popupNames.end(), name);
    // For an unknown name the iterator is the end, so the index equals popupNames.size(); the test
    // below covers this and a name without a prefab.
    const auto index = static_cast<size_t>(it - popupNames.begin());
    if (it == popupNames.end() || index >= popupPrefabs.size()) {
        Log::Error(where + ": not in popupNames with a prefab in popupPrefabs");
        return nullptr;
    }
    const std::string& prefab = popupPrefabs[index];
    GameObject* copy = nullptr;
    // A ContentError is logged and turned into a null result, so bad content does not throw into
    // the caller.
    try {
        copy = Instantiate(Prefabs::Get(prefab), PopupParent());
    } catch (const ContentError& e) {
        Log::Error(where + ": " + e.what());
        return nullptr;
    }
    auto* popup = copy->GetComponent<UIPopup>();
    if (!popup) {
        Log::Error(where + ": the prefab \"" + prefab + "\" has no UIPopup on its root");
        // The copy is already in the hierarchy at this point, so it has to be removed again before
        // giving up.
        world().DestroyImmediate(copy);
        return nullptr;
    }
    // Dead handles are dropped whenever a popup is added, which keeps the list from growing with
    // each popup ever shown.
    std::erase_if(popups_, [](const Handle<UIPopup>& h) { return !h; });
    popups_.emplace_back(popup);
    // The name asked for replaces the one from the prefab, because HidePopup and ShownNames go by
    // popupName. It is set before Show so that it already holds while the popup appears.
    popup->popupName = name;
    popup->Show();
    return copy;
}

// Hides each shown popup of that name, since ShowPopup makes a new copy on each call. Finding none
// returns 0 without a warning, unlike HideView.
int UILayer::HidePopup(const std::string& name, bool instant) {
    int count = 0;
    for (UIPopup* popup : LivePopups())
        if (popup->popupName == name && popup->IsShown()) {
            popup->Hide(instant);
            ++count;
        }
    return count;
}

// Views come first, then popups from oldest to newest; a name appears once for each shown object
// that has it.
std::vector<std::string> UILayer::ShownNames() const {
    std::vector<std::string> names;
    for (UIView* view : Views())
        if (view->IsShown()) names.push_back(view->viewName);
    for (UIPopup* popup : LivePopups())
        if (popup->IsShown()) names.push_back(popup->popupName);
    return names;
}

UIHit UILayer::HitTest(glm::vec2 canvasPoint) const {
    UIHit hit;
    if (!gameObject()->ActiveInHierarchy()) return hit;
    // Popups come first wherever their parent sits among the layer's children.
    GameObject* popups = popupParent ? popupParent.Get() : nullptr;
    if (popups && popups->ActiveInHierarchy() && HitWalk(canvasPoint, nullptr).Visit(*popups, hit)) return hit;
    // The popup parent is skipped because it was tested above or is inactive. With no popup parent
    // the skip pointer is null and excludes nothing.
    HitWalk(canvasPoint, popups).Visit(*gameObject(), hit);
    return hit;
}

// Returns whether a control acted, not whether something was hit: a plain image takes the tap and
// still gives false.
bool UILayer::Tap(glm::vec2 canvasPoint) {
    const UIHit hit = HitTest(canvasPoint);
    if (auto* button = dynamic_cast<Button*>(hit.control)) return button->Click();
    if (auto* toggle = dynamic_cast<Toggle*>(hit.control)) return toggle->Click();
    return false;
}

bool UILayer::TapScreen(glm::vec2 pixel, glm::vec2 screenSize) {
    Canvas& canvas = GetCanvas();
    // The screen size must be set before the conversion, which depends on the canvas scale derived
    // from it.
    canvas.SetScreenSize(screenSize);
    return Tap(canvas.ScreenToCanvas(pixel));
}

GameObject* UILayer::FindShownControl(const std::string& name) const {
    const std::vector<UIPopup*> popups = LivePopups();
    // Walks backwards so that the newest popup is searched first, and views only after all popups,
    // much as HitTest prefers what is on top.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if ((*it)->IsShown())
            if (GameObject* found = FindControl(*(*it)->gameObject(), name, true)) return found;
    const std::vector<UIView*>& views = Views();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->IsShown())
            if (GameObject* found = FindControl(*(*it)->gameObject(), name, true)) return found;
    return nullptr;
}

// Looks through the whole tree whether or not objects are active, enabled or shown, so a control
// that FindShownControl cannot find now can still be known to exist.
bool UILayer::HoldsControl(const std::string& name) const {
    auto holds = [&](const GameObject& object, auto& self) -> bool {
        if (object.name == name &&
            (object.GetComponent<Button>() || object.GetComponent<Toggle>() || object.GetComponent<InputField>()))
            return true;
        for (const auto& child : object.Children())
            if (self(*child, self)) return true;
        return false;
    };
    // The lambda is passed to itself because it has no name of its own to recurse with.
    return holds(*gameObject(), holds);
}

glm::vec2 UILayer::CenterOf(const GameObject* object) {
    assert(object);
    const auto* rt = object->GetComponent<RectTransform>();
    assert(rt && "a UI object has a RectTransform");
    return rt->WorldRect().Center();
}

} // namespace engine
