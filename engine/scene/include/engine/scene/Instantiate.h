#pragma once

namespace engine {

class GameObject;

// Copies original and its subtree under parent (null: a new root), every component with its
// reflected fields. References to objects inside the copied subtree point into the copy; others
// stay as they were. The copy is active as original->ActiveSelf() says, so a prefab template
// (active itself under an inactive root) comes out live, and it wakes parent first once all its
// fields are set. The local pose is copied, or the world pose with keepWorldPose.
// Every component type in the subtree must be in the ComponentRegistry.
GameObject* Instantiate(GameObject* original, GameObject* parent, bool keepWorldPose = false);

} // namespace engine
