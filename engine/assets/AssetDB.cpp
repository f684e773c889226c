/*
 * Finds content under one root folder and hands it out as plain JSON or as a ContentTree. Both
 * reads turn the path into a root-relative name, ask the baked content for it when some is loaded,
 * and otherwise go to the disk, where the text must parse and pass the shape limits. A file that
 * fails throws ContentError. One database at a time is reachable through a file-wide pointer,
 * which the constructor sets and the destructor clears.
 */
#include "engine/assets/AssetDB.h"

#include <algorithm>
#include <cassert>

#include "engine/assets/BakedContent.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/ContentLimits.h"

namespace engine {
namespace {
AssetDB* current = nullptr;

// Where a parsed file nests deeper or lists more than the limits allow, walked depth first
// without recursion: the depth is what is in question.
void CheckShape(const nlohmann::json& root, const std::string& file) {
    if (!root.is_structured()) return;
    struct Frame {
        const nlohmann::json* value;
        nlohmann::json::const_iterator next, current; // current: the child being walked
        size_t index;                                 // of current
    };
    std::vector<Frame> open;
    auto enter = [&](const nlohmann::json& value) {
        std::string rule;
        if (open.size() + 1 > static_cast<size_t>(limits::kJsonDepth))
            rule = "nests arrays and objects more than " + std::to_string(limits::kJsonDepth) + " deep";
        else if (value.size() > limits::kJsonListEntries)
            rule = "holds " + std::to_string(value.size()) + " entries, more than the " + std::to_string(limits::kJsonListEntries) +
                   " allowed";
        if (rule.empty()) {
            open.push_back({&value, value.begin(), value.end(), 0});
            return;
        }
        // Each open frame's current child leads towards the offending value, so a list too deep at
        // index 2 of the member "a" is reported as /a/2.
        std::string pointer;
        for (const Frame& frame : open)
            pointer += "/" + (frame.value->is_object() ? frame.current.key() : std::to_string(frame.index));
        throw ContentError(file, pointer.empty() ? "(root)" : pointer, rule);
    };
    enter(root);
    while (!open.empty()) {
        Frame& top = open.back();
        if (top.next == top.value->end()) {
            open.pop_back();
            continue;
        }
        // A new frame has `current` at the end, so its first child keeps index 0 and only later
        // ones raise it.
        if (top.current != top.value->end()) ++top.index;
        top.current = top.next++;
        // `enter` may grow `open` and leave `top` dangling, so nothing may use `top` after this
        // call.
        if (top.current->is_structured()) enter(*top.current);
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
    // The paths the game builds start with the root as written, which needs no look at the disk.
    const std::filesystem::path lexical = path.lexically_relative(root_);
    // With the root "content", "content/data/a.json" gives "data/a.json" here. An empty result, or
    // one that starts with "..", goes on to the lookup on disk.
    if (!lexical.empty() && *lexical.begin() != "..") return lexical.generic_string();
    std::error_code ec;
    auto rel = std::filesystem::relative(path, root_, ec);
    return ec || rel.empty() ? path.string() : rel.generic_string();
}

nlohmann::json AssetDB::ReadJson(const std::filesystem::path& path) const {
    if (baked_)
        if (auto tree = baked_->Tree(Relative(path))) return std::move(*tree);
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

// A node is raw pointers into baked bytes, so it is returned with the owner that keeps them alive.
// A file that the baked content lacks is baked alone in memory, which gives callers the same node
// format either way.
ContentTree AssetDB::ReadTree(const std::filesystem::path& path) const {
    const std::string file = Relative(path);
    if (baked_)
        if (auto root = baked_->Root(file)) return {baked_, *root};
    std::vector<std::pair<std::string, nlohmann::json>> one;
    one.emplace_back(file, ReadJson(path));
    auto alone = std::make_shared<const BakedContent>(BakedContent::FromBytes(WriteBakedContent(std::move(one), 0), file));
    // The lookup uses the name just written, so `root` holds a value.
    const auto root = alone->Root(file);
    return {alone, *root};
}

// A folder that cannot be opened leaves the iterator at its end, so an unknown kind gives an empty
// list. The sort is needed because directory order is unspecified.
std::vector<std::string> AssetDB::Names(std::string_view kind) const {
    std::vector<std::string> names;
    const std::filesystem::path folder = root_ / "data" / std::string(kind);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        // A folder in a file's place is listed too, so loading it names it.
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
