#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

// The loading screen for the very first frame, before the game is built: the scene's own
// LoadingView node with only its pictures, texts and bar, so it is exactly the screen the game
// shows next. Build it into the current (empty) world, draw it, then Remove it before the scene
// loads; a scene without that node gives nothing, and the scene's own check reports it.
namespace LoadingPreview {

std::vector<engine::GameObject*> Build(const std::string& sceneName);
void Remove(const std::vector<engine::GameObject*>& built);

} // namespace LoadingPreview
