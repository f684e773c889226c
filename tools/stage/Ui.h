#pragma once
// Helpers that screens and popups are built from. Positions and sizes are on the 1080 x 1920
// reference canvas; anchors and pivots run 0..1 from the bottom left.
#include <string>
#include <utility>

#include "tools/stage/Node.h"

namespace stagegen {

using Xy = std::pair<Num, Num>;
struct Rgba {
    Num r, g, b, a;
};

inline const Rgba kOpaqueWhite{1, 1, 1, 1};

// A rect anchored at `anchor` (or stretched between anchor and anchorMax).
Json Rt(Xy anchor = {0.5, 0.5}, Xy pos = {0, 0}, Xy size = {100, 100}, std::optional<Xy> anchorMax = {}, Xy pivot = {0.5, 0.5});
// A rect filling its parent.
Json Stretch();
Json Ui(const std::string& name, const Json& rect, const Nodes& components = {}, const Nodes& children = {}, bool active = true);
// An empty sprite name draws a flat colour.
Json Image(const std::string& sprite = "", Rgba color = kOpaqueWhite, bool raycast = true);
Json Label(const std::string& text, Num size = 48, Rgba color = kOpaqueWhite, const std::string& kind = "TextLabel",
           const std::string& align = "Center");
Json Button(const std::string& name, const Json& rect, const std::string& caption, Rgba color = {1.0, 0.45, 0.65, 1});
// A progress bar over 0..max whose fill is its child "Fill"; path is the bar's own scene path.
Json Bar(const std::string& name, const Json& rect, Rgba fillColor, const std::string& path, Num max = 1);
// A rounded lozenge behind a counter or a title.
Json Pill(const std::string& name, const Json& rect, Rgba tint, const Nodes& children);
// A screen that says what it is and nothing more.
Json PlaceholderView(const std::string& name, const std::string& caption);
// A popup prefab: script is its own component (null for none); a backdrop blocks what lies beneath.
Json Popup(const std::string& name, const Json& script, const Nodes& children, bool backdrop = true);

} // namespace stagegen
