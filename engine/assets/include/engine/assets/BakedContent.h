#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentNode.h"

namespace engine {

// A baked content file (engine/assets/BakedFormat.h), checked whole when it is opened: its
// header, its checksum, and every offset, length, count, key order and nesting depth in it. A
// file that fails any check is a ContentError naming it, before anything of it is used.
class BakedContent {
public:
    // `label` names the file in messages.
    static BakedContent Open(const std::filesystem::path& path, const std::string& label);
    static BakedContent FromBytes(std::string bytes, const std::string& label);

    // The hash of the JSON sources it was baked from (BakedSourceHash).
    std::uint64_t SourceHash() const { return sourceHash_; }
    // Paths relative to the content folder, ascending.
    std::vector<std::string> Files() const;
    // The root of one baked JSON file, read in place, or nullopt when it holds no file of that path.
    std::optional<ContentNode> Root(std::string_view file) const;
    // The same tree rebuilt as JSON.
    std::optional<nlohmann::json> Tree(std::string_view file) const;

private:
    BakedContent() = default;
    std::string_view Bytes(std::size_t at, std::size_t count) const;

    std::string bytes_;
    std::string label_;
    std::uint64_t sourceHash_ = 0;
    std::uint32_t fileCount_ = 0;
    std::size_t nodes_ = 0, strings_ = 0, end_ = 0; // offsets of the node area, the strings, the end
    std::vector<bool> stringStarts_;                // by offset in the strings area
};

// A tree read in place with the content that holds it.
struct ContentTree {
    std::shared_ptr<const BakedContent> content;
    ContentNode root;
};

class AssetDB;

// The bytes of a baked file of every JSON file the game loads from the folder (BakedSourceFiles),
// each read and parsed as the game would; a broken file is a ContentError naming it.
std::string BakeContentFolder(const AssetDB& assets);

// The bytes of a baked file holding `files` (relative path and its parsed tree, any order).
std::string WriteBakedContent(std::vector<std::pair<std::string, nlohmann::json>> files, std::uint64_t sourceHash);

} // namespace engine
