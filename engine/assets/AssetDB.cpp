#include "engine/assets/AssetDB.h"

#include <algorithm>
#include <cassert>
#include <fstream>

namespace engine {
namespace {
AssetDB* current = nullptr;
}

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
    std::ifstream in(path);
    if (!in) throw ContentError(Relative(path), "(file)", "cannot be opened");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) { // a number out of range is no parse error
        throw ContentError(Relative(path), "(file)", std::string("is not valid JSON: ") + e.what());
    }
}

std::vector<std::string> AssetDB::Names(std::string_view kind) const {
    std::vector<std::string> names;
    const std::filesystem::path folder = root_ / "data" / std::string(kind);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
