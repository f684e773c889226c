#pragma once
#include <cstddef>

// How much content may declare. A file past one of these is refused at start and by
// `check-content`, naming the file, the entry and the limit; each is far above what the game's
// own content uses, and low enough that no file can take the memory, the stack or the time of a
// phone.
namespace engine::limits {

inline constexpr std::size_t kMiB = 1024 * 1024;

// Any content file, before it is parsed.
inline constexpr std::size_t kFileBytes = 8 * kMiB;
// The baked content file, which holds every JSON file the game loads at start.
inline constexpr std::size_t kBakedFileBytes = 32 * kMiB;
// Arrays and objects nested inside one another in a JSON file (the stage uses under 30).
inline constexpr int kJsonDepth = 100;
// Entries in one JSON array or object.
inline constexpr std::size_t kJsonListEntries = 10000;

// Objects nested inside one another, counted from the scene's top, prefab instances included.
inline constexpr int kObjectDepth = 40;
// Prefabs holding instances of prefabs holding instances of ...
inline constexpr int kPrefabNesting = 8;

// Particle effects.
inline constexpr int kParticlesPerEffect = 1000;
inline constexpr float kEmissionPerSecond = 1000.0f;
inline constexpr float kEffectSeconds = 60.0f; // a play's duration, a particle's lifetime

// A romance scene's timeline.
inline constexpr float kTimelineSeconds = 600.0f;

// Pictures: a small phone's texture limit, and far above what a portrait screen shows. A few
// kilobytes of PNG can unpack into gigabytes, so the side is checked before decoding.
inline constexpr int kPictureSide = 4096;
inline constexpr std::size_t kPictureFileBytes = 32 * kMiB;

// Sounds, decoded whole by `check-content`.
inline constexpr std::size_t kSoundFileBytes = 16 * kMiB;
inline constexpr double kSoundSeconds = 600.0; // ten minutes

} // namespace engine::limits
