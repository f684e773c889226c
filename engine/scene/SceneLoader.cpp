/*
 * Loads a scene file in two passes, first building every root node and then setting fields, so a
 * reference can reach an object that stands later in the file. A failure in either pass destroys
 * what was built and rethrows.
 */
#include "engine/scene/SceneLoader.h"

#include <cassert>

#include "engine/assets/AssetDB.h"
#include "engine/assets/BakedContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FileBuilder.h"

namespace engine {

std::vector<GameObject*> SceneLoader::Load(const std::string& name) {
    assert(FileBuilder::IsContentName(name) && "scene names are fixed by code");
    World* world = World::Current();
    assert(world);
    const AssetDB& db = AssetDB::Current();
    const std::filesystem::path path = db.Root() / "scenes" / (name + ".json");
    const std::string file = db.Relative(path);
    const ContentTree tree = db.ReadTree(path);
    const std::optional<ContentNode> objects = tree.root.Find("objects");
    // The size test rejects a file with other keys beside "objects".
    if (tree.root.Size() != 1 || !objects || !objects->IsArray())
        throw ContentError(file, "(file)", R"(expected {"objects": [node, ...]})");

    std::vector<GameObject*> roots;
    FileBuilder builder(*world, file, nullptr);
    World::AwakeningScope scope(*world);
    try {
        for (std::uint32_t i = 0; i < objects->Size(); ++i)
            roots.push_back(builder.Build((*objects)[i], nullptr, FileBuilder::Label{"objects", static_cast<int>(i)}));
        auto findPath = [&roots](std::string_view p) -> GameObject* {
            // "Stage/Player/Hand" splits at 5: the root named "Stage" is asked for "Player/Hand".
            // Without a slash the whole path is the root's name. The first root with the name
            // decides, even if a later one shares it.
            const size_t slash = p.find('/');
            for (GameObject* root : roots)
                if (root->name == p.substr(0, slash))
                    return slash == std::string_view::npos ? root : root->FindPath(p.substr(slash + 1));
            return nullptr;
        };
        builder.SetFields(RefScope{*world, findPath, nullptr});
    } catch (...) {
        builder.DestroyBuilt();
        throw;
    }
    return roots;
}

} // namespace engine
