#include "engine/assets/AssetDB.h"

#include <algorithm>
#include <cassert>

#include "engine/assets/ContentFile.h"
#include "engine/assets/ContentLimits.h"

namespace engine {
namespace {
AssetDB* current = nullptr;

// Where a parsed file nests deeper or lists more than the limits allow, walked without recursion:
// the depth is what is in question. The path is spelled out only for a refusal.
void CheckShape(const nlohmann::json& root, const std::string& file) {
    struct Node {
        const nlohmann::json* value;
        int parent;
        int depth;
    };
    std::vector<Node> nodes{{&root, -1, 1}};
    auto fail = [&](size_t i, const std::string& rule) {
        std::string pointer;
        for (int at = static_cast<int>(i); nodes[static_cast<size_t>(at)].parent >= 0;
             at = nodes[static_cast<size_t>(at)].parent) {
            const nlohmann::json& parent = *nodes[static_cast<size_t>(nodes[static_cast<size_t>(at)].parent)].value;
            size_t index = 0;
            for (auto it = parent.begin(); it != parent.end(); ++it, ++index)
                if (&*it == nodes[static_cast<size_t>(at)].value) {
                    pointer.insert(0, "/" + (parent.is_object() ? it.key() : std::to_string(index)));
                    break;
                }
        }
        throw ContentError(file, pointer.empty() ? "(root)" : pointer, rule);
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        const nlohmann::json& value = *nodes[i].value;
        if (nodes[i].depth > limits::kJsonDepth)
            fail(i, "nests arrays and objects more than " + std::to_string(limits::kJsonDepth) + " deep");
        if (value.size() > limits::kJsonListEntries)
            fail(i, "holds " + std::to_string(value.size()) + " entries, more than the " +
                        std::to_string(limits::kJsonListEntries) + " allowed");
        for (const auto& child : value)
            if (child.is_structured()) nodes.push_back({&child, static_cast<int>(i), nodes[i].depth + 1});
    }
}

} // namespace

AssetDB::AssetDB(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
    assert(!current && "one asset database at a time");
    current = this;
}

AssetDB::~AssetDB() { current = nullptr; }

AssetDB& AssetDB::Current() {
    assert(current);
    return *current;
}

bool AssetDB::HasCurrent() { return current != nullptr; }

std::string AssetDB::Relative(const std::filesystem::path& path) const {
    std::error_code ec;
    auto rel = std::filesystem::relative(path, root_, ec);
    return ec || rel.empty() ? path.string() : rel.generic_string();
}

nlohmann::json AssetDB::ReadJson(const std::filesystem::path& path) const {
    std::string why;
    const std::optional<std::string> text = ReadContentFile(path, limits::kFileBytes, why);
    if (!text) throw ContentError(Relative(path), "(file)", why);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) { // a number out of range is no parse error
        throw ContentError(Relative(path), "(file)", std::string("is not valid JSON: ") + e.what());
    }
    CheckShape(json, Relative(path));
    return json;
}

std::vector<std::string> AssetDB::Names(std::string_view kind) const {
    std::vector<std::string> names;
    const std::filesystem::path folder = root_ / "data" / std::string(kind);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        // A folder in a file's place is listed too, so loading it names it.
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
