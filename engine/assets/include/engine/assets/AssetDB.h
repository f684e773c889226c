#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"

namespace engine {

class BakedContent;
struct ContentTree;

// The content folder. Data assets of a kind live in <content>/data/<Kind>/<name>.json; an asset
// type T names its kind in T::kAssetKind and builds itself with
// static std::shared_ptr<T> FromJson(const nlohmann::json&, const AssetSource&).
// One database exists at a time; AssetDB::Current() reaches it.
struct AssetSource {
    std::string name; // the asset's name: its file name without ".json"
    std::string file; // path for messages, relative to the content folder
};

class AssetDB {
public:
    explicit AssetDB(std::filesystem::path contentRoot);
    ~AssetDB();
    AssetDB(const AssetDB&) = delete;
    AssetDB& operator=(const AssetDB&) = delete;

    static AssetDB& Current();
    static bool HasCurrent();

    const std::filesystem::path& Root() const { return root_; }
    // Path relative to the content folder, as messages show it.
    std::string Relative(const std::filesystem::path& path) const;

    // Parses a JSON file; a missing, malformed or oversized file, or one nesting or listing past
    // the content limits, is a ContentError naming it. A file the baked content holds comes from
    // there, already parsed and checked.
    nlohmann::json ReadJson(const std::filesystem::path& path) const;
    // The same file as a tree read in place: the baked content's own, or the JSON's baked alone.
    ContentTree ReadTree(const std::filesystem::path& path) const;

    // Content baked from this folder's JSON, checked whole and found up to date by the caller.
    void UseBaked(std::shared_ptr<const BakedContent> baked) { baked_ = std::move(baked); }

    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        const std::string key = std::string(T::kAssetKind) + "/" + name;
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        const std::filesystem::path path = root_ / "data" / std::string(T::kAssetKind) / (name + ".json");
        if (!std::filesystem::exists(path))
            throw ContentError(Relative(path), name, "no " + std::string(T::kAssetKind) + " asset of that name");
        const nlohmann::json json = ReadJson(path);
        // Every data asset is an object of members: any other root would read as all defaults.
        if (!json.is_object()) throw ContentError(Relative(path), "(root)", "expected a JSON object of members");
        auto asset = T::FromJson(json, AssetSource{name, Relative(path)});
        cache_[key] = asset;
        return asset;
    }

    // Every asset of the kind, in file-name order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll() {
        std::vector<std::shared_ptr<T>> assets;
        for (const std::string& name : Names(T::kAssetKind)) assets.push_back(Load<T>(name));
        return assets;
    }

    // Asset names of a kind, in file-name order; empty when the folder is missing.
    std::vector<std::string> Names(std::string_view kind) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<void>> cache_;
    std::shared_ptr<const BakedContent> baked_;
};

// A field that names an asset; it resolves the name when set.
template <class T>
class AssetRef {
public:
    using AssetType = T;
    AssetRef() = default;
    explicit AssetRef(std::string name)
        : name_(std::move(name)), asset_(name_.empty() ? nullptr : AssetDB::Current().Load<T>(name_)) {}
    explicit AssetRef(std::shared_ptr<T> asset, std::string name) : name_(std::move(name)), asset_(std::move(asset)) {}

    const std::string& Name() const { return name_; }
    T* Get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& Shared() const { return asset_; }

private:
    std::string name_;
    std::shared_ptr<T> asset_;
};

} // namespace engine
