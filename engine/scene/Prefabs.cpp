/*
 * Hands out one template object per prefab name, building it from its file on the first request
 * and again if the object has gone. Templates are kept by handle in a static cache and live under
 * an inactive holder object. While a file is being built its name sits in loading, which lets a
 * nested Get spot a cycle or too deep a nesting. A build ends either in the cache or destroyed.
 */
#include "engine/scene/Prefabs.h"

#include <cassert>
#include <map>
#include <set>

#include "engine/assets/AssetDB.h"
#include "engine/assets/BakedContent.h"
#include "engine/assets/ContentLimits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Session.h"
#include "engine/core/World.h"
#include "engine/scene/FileBuilder.h"

namespace engine {
namespace {

// Handles, not pointers: when the world ends, the templates and their holder go with it and the
// next world loads afresh.
struct Cache {
    Handle<GameObject> holder;
    std::map<std::string, Handle<GameObject>, std::less<>> templates;
    std::set<std::string, std::less<>> loading;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

const Session::Piece piece("prefab templates", [] { TheCache() = {}; });

GameObject& Holder(World& world) {
    Cache& cache = TheCache();
    if (cache.holder) return *cache.holder.Get(); // the world that made it may be gone
    cache.templates.clear();
    cache.loading.clear();
    GameObject* holder = world.CreateObject(Prefabs::kHolderName);
    holder->SetActive(false);
    cache.holder = holder;
    return *holder;
}

} // namespace

GameObject* Prefabs::Get(const std::string& name) {
    World* world = World::Current();
    assert(world);
    GameObject& holder = Holder(*world);
    Cache& cache = TheCache();
    if (auto it = cache.templates.find(name); it != cache.templates.end())
        if (it->second) return it->second.Get();

    if (!FileBuilder::IsContentName(name))
        throw ContentError("prefabs/", name, "is not a prefab name (folders and a name separated by '/')");
    const AssetDB& db = AssetDB::Current();
    const std::filesystem::path path = db.Root() / "prefabs" / (name + ".json");
    const std::string file = db.Relative(path);
    // On entry loading holds only the enclosing builds: if "car" holds "wheel" and "wheel" holds
    // "car", the second Get("car") finds both names and stops here instead of recursing without
    // end.
    if (cache.loading.contains(name)) throw ContentError(file, "(file)", "holds an instance of itself");
    if (cache.loading.size() >= static_cast<size_t>(limits::kPrefabNesting))
        throw ContentError(file, "(file)",
                           "prefabs hold instances of prefabs more than " + std::to_string(limits::kPrefabNesting) + " deep");
    const ContentTree tree = db.ReadTree(path);

    cache.loading.insert(name);
    FileBuilder builder(*world, file, &holder);
    // Opened outside the try, so the scope still holds when the handler destroys the half-built
    // objects.
    World::AwakeningScope scope(*world);
    try {
        GameObject* root = builder.Build(tree.root, &holder, FileBuilder::Label{"(root)"});
        auto findPath = [root](std::string_view p) { return p == "." ? root : root->FindPath(p); };
        builder.SetFields(RefScope{*world, findPath, root});
        cache.loading.erase(name);
        // Cached only after SetFields, so a template whose fields failed is never handed out.
        cache.templates[name] = root;
        return root;
    } catch (...) {
        builder.DestroyBuilt();
        cache.loading.erase(name);
        throw;
    }
}

} // namespace engine
