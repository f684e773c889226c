#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Scene files: <content>/scenes/<name>.json = {"objects": [node...]} (nodes as FileBuilder reads
// them). Reference paths start with a root object's name: "Stage/Player".
class SceneLoader {
public:
    // Builds the scene into the current world and returns its root objects; everything wakes,
    // parent first, once every field is set. Broken content is a ContentError naming file, entry
    // and rule, and leaves nothing of the scene behind.
    static std::vector<GameObject*> Load(const std::string& name);
};

} // namespace engine
