/*
 * Builds JSON nodes for screens and popups out of plain component objects. Rt and Stretch make the
 * rect, Image and Label make components, and Ui joins them into a node through Node; the larger
 * pieces nest Ui calls. Nothing is shared between calls, so each result depends on its arguments
 * alone.
 */
#include "tools/stage/Ui.h"

namespace stagegen {
namespace {

Json ToJson(Xy p) { return Json::array({stagegen::ToJson(p.first), stagegen::ToJson(p.second)}); }
Json ToJson(Rgba c) {
    return Json::array({stagegen::ToJson(c.r), stagegen::ToJson(c.g), stagegen::ToJson(c.b), stagegen::ToJson(c.a)});
}

} // namespace

Json Rt(Xy anchor, Xy pos, Xy size, std::optional<Xy> anchorMax, Xy pivot) {
    // Without anchorMax both anchors are the same point. Whole arguments stay whole in the output:
    // 0 is written as 0, while 0.5 is a fraction.
    return {{"type", "RectTransform"}, {"anchorMin", ToJson(anchor)},     {"anchorMax", ToJson(anchorMax.value_or(anchor))},
            {"pivot", ToJson(pivot)},  {"anchoredPosition", ToJson(pos)}, {"sizeDelta", ToJson(size)}};
}

Json Stretch() { return Rt({0, 0}, {0, 0}, {0, 0}, Xy{1, 1}); }

Json Ui(const std::string& name, const Json& rect, const Nodes& components, const Nodes& children, bool active) {
    // The rect always leads the component list.
    return Node(name, {}, Nodes{rect} + components, children, active);
}

Json Image(const std::string& sprite, Rgba color, bool raycast) {
    Json c = {{"type", "Image"}, {"color", ToJson(color)}, {"raycastTarget", raycast}};
    // An empty name leaves the key out instead of writing an empty string.
    if (!sprite.empty()) c["sprite"] = sprite;
    return c;
}

Json Label(const std::string& text, Num size, Rgba color, const std::string& kind, const std::string& align) {
    return {{"type", kind}, {"text", text}, {"fontSize", stagegen::ToJson(size)}, {"color", ToJson(color)}, {"alignment", align}};
}

Json Button(const std::string& name, const Json& rect, const std::string& caption, Rgba color) {
    return Ui(name, rect, {Json{{"type", "Button"}}, Image("ui_button", color)}, {Ui("Caption", Stretch(), {Label(caption, 56)})});
}

// The fill is found by path, so path must end at this bar's own node: "Hud/Energy" gives
// "Hud/Energy/Fill". Renaming the child means changing both places.
Json Bar(const std::string& name, const Json& rect, Rgba fillColor, const std::string& path, Num max) {
    return Ui(name, rect,
              {Image("ui_bar_back", {0.15, 0.1, 0.2, 0.7}, false),
               Json{{"type", "ProgressBar"}, {"minValue", 0}, {"maxValue", ToJson(max)}, {"fillImage", path + "/Fill"}}},
              {Ui("Fill", Stretch(), {Image("ui_bar_fill", fillColor, false)})});
}

Json Pill(const std::string& name, const Json& rect, Rgba tint, const Nodes& children) {
    return Ui(name, rect, {Image("ui_button", tint, false)}, children);
}

Json PlaceholderView(const std::string& name, const std::string& caption) {
    return Ui(name, Stretch(), {Json{{"type", "UIView"}, {"viewName", name}}},
              {Ui("Caption", Rt({0.5, 0.6}, {0, 0}, {1000, 200}), {Label(caption, 72, {0.5, 0.1, 0.35, 1})})}, false);
}

Json Popup(const std::string& name, const Json& script, const Nodes& children, bool backdrop) {
    Nodes components = {Json{{"type", "UIPopup"}}};
    if (!script.is_null()) components.push_back(script);
    Nodes kids;
    // The backdrop goes in ahead of the children, and its image keeps the default raycast of true,
    // which lets it block input.
    if (backdrop) kids.push_back(Ui("Backdrop", Stretch(), {Image("", {0, 0, 0, 0.45})}));
    return Ui(name, Stretch(), components, kids + children);
}

} // namespace stagegen
