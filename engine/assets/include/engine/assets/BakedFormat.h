#pragma once
#include <cstddef>
#include <cstdint>

// The baked content file: every JSON file the game loads at start, already parsed, in one file
// that is walked in place. Little-endian throughout.
//
//   header   kHeaderBytes: magic, version, reserved (0), source hash, body bytes, checksum,
//            file count, node bytes, string bytes, reserved (0)
//   body     file table: per file (ascending by path) a string offset (its path) and the offset
//            of its root node; then the nodes; then the strings
//
// A node is a tag byte and its payload: nothing (null, false, true), 8 bytes (int64, uint64,
// double), a string offset, or a count and a table of node offsets (an array) or of key string
// and node offsets (an object, keys ascending). Nodes lie in pre-order, each right after the
// subtree before it, so a valid file holds no shared or cyclic nodes. A string is a length and
// its UTF-8 bytes; strings may be shared.
namespace engine::baked {

inline constexpr char kMagic[8] = {'R', 'W', 'D', 'B', 'A', 'K', 'E', 'D'};
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderBytes = 56;
// The checksum covers the header up to its own field, then the body.
inline constexpr std::size_t kChecksumField = 32;

enum class Tag : std::uint8_t { Null, False, True, Int, Uint, Float, String, Array, Object };

} // namespace engine::baked
