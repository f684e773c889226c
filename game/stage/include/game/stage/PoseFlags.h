#pragma once

// The animator flags the game and the romance timelines raise on the characters; the stage's
// animators switch pose on them.
namespace PoseFlags {

inline constexpr const char* kWalk = "Walk";
inline constexpr const char* kShow = "Show";
inline constexpr const char* kDefeat = "Defeat";
inline constexpr const char* kDance = "Dance";
inline constexpr const char* kProposal = "Proposal";
inline constexpr const char* kFalling = "Falling";
inline constexpr const char* kHug = "Hug";
inline constexpr const char* kKiss = "Kiss";

} // namespace PoseFlags
