/*
 * Shows the scene's loading view ahead of the scene itself. ReadNode takes the "UI" root with its
 * "LoadingView" child from the scene file and strips both to their visual components; PictureNames
 * and Texts gather the sprites and strings in that node; Build makes world objects from it, and
 * Remove destroys them. The node passes between these steps as JSON, and null stands for no
 * preview: the gatherers then return nothing and Build makes nothing. Broken content costs only
 * the preview, since ReadNode and Build catch the content error.
 */
#include "app/LoadingPreview.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDB.h"
#include "engine/assets/BakedContent.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/ContentNode.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FileBuilder.h"
#include "engine/ui/UiComponents.h"

namespace {

constexpr std::string_view kCanvasRoot = "UI";
constexpr std::string_view kLoadingView = "LoadingView";
// What only looks: the game's behaviours and the UI layer's own bookkeeping wake with the scene.
constexpr std::array<std::string_view, 6> kVisualTypes{"RectTransform", "Canvas", "Image", "TextLabel", "Text", "ProgressBar"};

// Edits the node in place at every depth. A component without a string type is dropped along with
// those of unlisted types, while the node's other fields, such as its name, stay.
void KeepVisualOnly(nlohmann::json& node) {
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& component : *it)
            if (component.is_object() && component.contains("type") && component["type"].is_string() &&
                std::find(kVisualTypes.begin(), kVisualTypes.end(), component["type"].get<std::string>()) != kVisualTypes.end())
                kept.push_back(component);
        *it = std::move(kept);
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& child : *it) KeepVisualOnly(child);
}

// The canvas root with the loading view as its only child, or null. Only those two nodes become
// JSON: the rest of the scene's tree is never converted.
nlohmann::json LoadingNode(const engine::ContentNode& scene) {
    const auto objects = scene.IsObject() ? scene.Find("objects") : std::nullopt;
    if (!objects || !objects->IsArray()) return nullptr;
    // A node that is not an object or has no name matches nothing, so odd entries are passed over
    // instead of ending the search.
    auto named = [](const engine::ContentNode& node, std::string_view name) {
        const auto found = node.IsObject() ? node.Find("name") : std::nullopt;
        return found && *found == name;
    };
    for (std::uint32_t i = 0; i < objects->Size(); ++i) {
        const engine::ContentNode root = (*objects)[i];
        const auto children = named(root, kCanvasRoot) ? root.Find("children") : std::nullopt;
        // A canvas root without a child list does not end the search; a later root of the same
        // name may still hold the loading view.
        if (!children || !children->IsArray()) continue;
        for (std::uint32_t j = 0; j < children->Size(); ++j) {
            const engine::ContentNode child = (*children)[j];
            if (!named(child, kLoadingView)) continue;
            nlohmann::json node = nlohmann::json::object();
            for (std::uint32_t k = 0; k < root.Size(); ++k)
                if (root.Key(k) != "children") node[std::string(root.Key(k))] = root[k].ToJson();
            node["children"] = nlohmann::json::array({child.ToJson()});
            KeepVisualOnly(node);
            return node;
        }
    }
    return nullptr;
}

// Each component object of the node and of its children, in order.
void EachComponent(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& visit) {
    if (!node.is_object()) return;
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (const auto& component : *it)
            if (component.is_object()) visit(component);
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) EachComponent(child, visit);
}

} // namespace

namespace LoadingPreview {

nlohmann::json ReadNode(const std::string& sceneName) {
    const engine::AssetDB& db = engine::AssetDB::Current();
    try {
        return LoadingNode(db.ReadTree(db.Root() / "scenes" / (sceneName + ".json")).root);
    } catch (const engine::ContentError&) {
        return nullptr; // the scene's own load reports it, with the whole file's context
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

// Lists each sprite once, in order of first appearance: a, b, a gives a, b. Images with a missing
// or empty sprite are skipped.
std::vector<std::string> PictureNames(const nlohmann::json& node) {
    std::vector<std::string> names;
    EachComponent(node, [&names](const nlohmann::json& component) {
        if (component.value("type", "") != "Image") return;
        const auto sprite = component.find("sprite");
        if (sprite == component.end() || !sprite->is_string() || sprite->get<std::string>().empty()) return;
        if (std::find(names.begin(), names.end(), sprite->get<std::string>()) == names.end()) names.push_back(*sprite);
    });
    return names;
}

// Joins the strings with nothing between them, repeats included, from components of any type that
// have a text string: "Load" and "ing" give "Loading".
std::string Texts(const nlohmann::json& node) {
    std::string texts;
    EachComponent(node, [&texts](const nlohmann::json& component) {
        const auto text = component.find("text");
        if (text != component.end() && text->is_string()) texts += text->get<std::string>();
    });
    return texts;
}

std::vector<engine::GameObject*> Build(const nlohmann::json& node, const std::string& sceneName) {
    if (node.is_null()) return {};
    engine::RegisterUiComponents(); // the game registers the rest when it boots
    engine::World* world = engine::World::Current();
    const std::string file = "scenes/" + sceneName + ".json";
    // The builder takes its root from baked content, not from this JSON, so the node is baked in
    // memory first. It is stored under the scene file's name, and Root must be asked for that same
    // name.
    std::vector<std::pair<std::string, nlohmann::json>> preview;
    preview.emplace_back(file, node);
    const auto baked = engine::BakedContent::FromBytes(engine::WriteBakedContent(std::move(preview), 0), file);
    engine::FileBuilder builder(*world, file, nullptr);
    engine::World::AwakeningScope scope(*world);
    try {
        engine::GameObject* root = builder.Build(*baked.Root(file), nullptr, engine::FileBuilder::Label{"(loading preview)"});
        // Resolves paths that start at the built root. For "UI/LoadingView/Bar" the part before
        // the slash must equal the root's name, and "LoadingView/Bar" is then looked up below it;
        // "UI" alone gives the root. A path under any other root gives null, as only this one was
        // built.
        auto findPath = [&root](std::string_view p) -> engine::GameObject* {
            const size_t slash = p.find('/');
            if (p.substr(0, slash) != root->name) return nullptr;
            return slash == std::string_view::npos ? root : root->FindPath(p.substr(slash + 1));
        };
        // Comes after Build, because references are looked up among objects that must already
        // exist.
        builder.SetFields(engine::RefScope{*world, findPath, nullptr});
        return {root};
    } catch (const engine::ContentError&) {
        // Takes down what was built before the error, so no half-made view stays in the world.
        builder.DestroyBuilt();
        return {};
    }
}

// Takes the list that Build returned; an empty one, from a null node or a failed build, destroys
// nothing.
void Remove(const std::vector<engine::GameObject*>& built) {
    engine::World* world = engine::World::Current();
    for (engine::GameObject* object : built) world->DestroyImmediate(object);
}

} // namespace LoadingPreview
