#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
} // namespace engine

// The loading screen for the very first frame, before the game is built: the scene's own
// LoadingView node with only its pictures, texts and bar, so it is exactly the screen the game
// shows next. Build it into the current (empty) world, draw it, then Remove it before the scene
// loads; a scene without that node gives nothing, and the scene's own check reports it.
namespace LoadingPreview {

// Reads the scene file for the node, null when there is none. It touches no world, so it can run
// on another thread while the window opens.
nlohmann::json ReadNode(const std::string& sceneName);
// The sprites its pictures show, by name, so they can be decoded while the window opens.
std::vector<std::string> PictureNames(const nlohmann::json& node);
// Every text its labels show, run together: the characters whose glyphs it needs.
std::string Texts(const nlohmann::json& node);
std::vector<engine::GameObject*> Build(const nlohmann::json& node, const std::string& sceneName);
void Remove(const std::vector<engine::GameObject*>& built);

} // namespace LoadingPreview
