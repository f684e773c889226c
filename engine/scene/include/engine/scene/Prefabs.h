#pragma once
#include <string>

namespace engine {

class GameObject;

// Prefab templates: the file <content>/prefabs/<name>.json (one node, the root) built once per
// world into real objects under the inactive root "[prefabs]", so templates never wake or update.
// Copy one with Instantiate.
class Prefabs {
public:
    static constexpr const char* kHolderName = "[prefabs]";

    // The template's root object in the current world. A missing or broken file is a ContentError.
    static GameObject* Get(const std::string& name);
};

} // namespace engine
