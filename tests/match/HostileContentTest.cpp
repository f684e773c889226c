// Content a designer or an attacker could hand the game: each case is one file of the real
// content changed, loaded in-process the way the start loads it, and must stop with its file,
// entry and rule rather than crash, overflow or take unbounded memory.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ContentLoad.h"
#include "engine/assets/ContentLimits.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/GameData.h"
#include "tests/game/TempContent.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The real content, its pictures linked (no case writes there).
class ContentCopy : public TempContent {
public:
    // Everything but the sprites folder is truly copied, so a case may overwrite or delete files
    // here without touching the real content.
    ContentCopy() {
        for (const auto& entry : fs::directory_iterator(RUNWAY_CONTENT_DIR)) {
            const fs::path to = Root() / entry.path().filename();
            if (fs::exists(to)) continue; // the font, which every temporary content folder carries
            if (entry.path().filename() == "sprites") fs::create_directory_symlink(entry.path(), to);
            else fs::copy(entry.path(), to, fs::copy_options::recursive);
        }
    }

    nlohmann::json Read(const std::string& relative) const { return nlohmann::json::parse(std::ifstream(Root() / relative)); }
    void Put(const std::string& relative, const nlohmann::json& json) const { Write(relative, json.dump(1)); }
    // The file has to go first, because a folder cannot be created where a file of that name
    // stands.
    void MakeFolder(const std::string& relative) const {
        fs::remove(Root() / relative);
        fs::create_directories(Root() / relative);
    }
    // Changes the fields of the first component of `type` in a scene or prefab file.
    void EditComponent(const std::string& relative, const std::string& type, const std::function<void(nlohmann::json&)>& edit) const {
        // Walks the tree with its own stack and writes the file back after a single edit. The
        // pointers in the stack point into file, which stays valid because nothing changes the
        // tree before edit runs, and the method returns right after. Nodes are taken from the
        // back, so among siblings the last is visited first; where several components share the
        // type, the first one met in that order is edited.
        nlohmann::json file = Read(relative);
        std::vector<nlohmann::json*> open{&file};
        while (!open.empty()) {
            nlohmann::json& node = *open.back();
            open.pop_back();
            // The object check comes first because value() throws on arrays and scalars.
            if (node.is_object() && node.value("type", "") == type) {
                edit(node);
                Put(relative, file);
                return;
            }
            // Iterating a scalar in this JSON library yields the scalar itself, so without this
            // check the walk would push the same node again and never end.
            if (node.is_structured())
                for (auto& child : node) open.push_back(&child);
        }
        // FAIL returns from this helper only; the test goes on with the file unchanged.
        FAIL() << relative << " has no " << type;
    }
};

// Objects nested `depth` deep, as the text of one prefab (written out by hand: the JSON library
// would recurse to write it).
std::string Nested(int depth) {
    // Each wrapper opens an object and an array, and the closing loop must run exactly as often as
    // the opening one. Nested(3) gives two wrappers round the leaf, so three objects deep. In
    // plain JSON terms a depth of 20000 is 19999 * 2 + 1 = 39999 levels, since the arrays count
    // too.
    std::string text;
    for (int i = 0; i < depth - 1; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth - 1; ++i) text += "]}";
    return text;
}

// One way to break the content and the error it must cause. The texts file, entry and rule are
// matched as parts of the error's own, so a row can leave out details such as the value of a
// limit.
struct HostileCase {
    const char* name;
    std::function<void(const ContentCopy&)> breakIt;
    const char* file;
    const char* entry;
    const char* rule;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter; without
// it a failure would print the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileContent : public testing::TestWithParam<HostileCase> {};

// Breaks a fresh copy, then loads it and expects a ContentError. The store is a local whose
// address is handed to GameData, so it is set before the load and taken back at the end, before
// the local goes away.
TEST_P(HostileContent, StopsTheStartNamingFileEntryAndRule) {
    const HostileCase& c = GetParam();
    ContentCopy content;
    c.breakIt(content);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    auto store = engine::KeyValueStore::InMemory();
    GameData::UseStore(&store);
    engine::ContentReport report; // the start's: the first broken rule stops it
    try {
        engine::AssetDB assets(content.Root());
        engine::World world;
        LoadCheckedContent(assets, report);
        // Reached only when no rule stopped the load. ADD_FAILURE records this without returning,
        // so the store is still detached below.
        ADD_FAILURE() << "the content was accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.File(), HasSubstr(c.file));
        EXPECT_THAT(e.Entry(), HasSubstr(c.entry));
        EXPECT_THAT(e.Rule(), HasSubstr(c.rule));
    }
    GameData::UseStore(nullptr);
}

// The file expected is the one that the error is reported against, which need not be the one
// changed: a bad material is reported at the scene's MeshRenderer.material with the material's
// path inside the rule, and a bad sound at the list that names it.
const HostileCase kCases[] = {
    {"empty_level_list",
     [](const ContentCopy& c) {
         c.EditComponent("scenes/Main.json", "LevelManager", [](auto& fields) { fields["levels"] = nlohmann::json::array(); });
     },
     "scenes/Main.json", "LevelManager.levels", "needs at least one level"},
    {"level_without_boards",
     [](const ContentCopy& c) {
         auto level = c.Read("data/Level/level01.json");
         level["dressUpArray"] = nlohmann::json::array();
         c.Put("data/Level/level01.json", level);
     },
     "data/Level/level01.json", "dressUpArray", "at least one entry"},
    {"a_billion_particles",
     [](const ContentCopy& c) {
         c.EditComponent("scenes/Main.json", "ParticleEffect", [](auto& fields) { fields["maxParticles"] = 1000000000; });
     },
     "scenes/Main.json", "ParticleEffect.maxParticles", "must be from 0 to 1000"},
    {"emission_rate_1e30",
     [](const ContentCopy& c) {
         // 1e30 is a well-formed finite number, so it gets past the JSON parser and only the range
         // rule can refuse it.
         c.EditComponent("scenes/Main.json", "ParticleEffect", [](auto& fields) { fields["emissionRate"] = 1e30; });
     },
     "scenes/Main.json", "ParticleEffect.emissionRate", "must be from 0 to 1000"},
    {"material_root_is_an_array", [](const ContentCopy& c) { c.Write("data/Material/velvet.json", "[]"); }, "scenes/Main.json",
     "MeshRenderer.material", "data/Material/velvet.json: (root): expected a JSON object"},
    {"catalogue_replaced_by_a_folder", [](const ContentCopy& c) { c.MakeFolder("data/ResLib/ResLib.json"); },
     "data/ResLib/ResLib.json", "(file)", "is a folder"},
    {"sound_replaced_by_a_folder", [](const ContentCopy& c) { c.MakeFolder("sounds/bg.ogg"); }, "data/SoundList/sounds.json", "bg",
     "is a folder"},
    {"scene_replaced_by_a_folder", [](const ContentCopy& c) { c.MakeFolder("scenes/Main.json"); }, "scenes/Main.json", "(file)",
     "is a folder"},
    {"prefab_nested_20000_deep", [](const ContentCopy& c) { c.Write("prefabs/ui/DefeatPopup.json", Nested(20000)); },
     "prefabs/ui/DefeatPopup.json", "/children/0", "nests arrays and objects more than"},
    {"objects_nested_past_the_limit",
     [](const ContentCopy& c) { c.Write("prefabs/ui/DefeatPopup.json", Nested(engine::limits::kObjectDepth + 2)); },
     "prefabs/ui/DefeatPopup.json", "children[0]", "objects nest more than"},
    {"prefabs_holding_prefabs_past_the_limit",
     [](const ContentCopy& c) {
         // Makes a chain in which each file holds an instance of the next. With a limit of 2 the
         // loop writes links 0, 1 and 2, and file 3 ends the chain, so following it from the popup
         // goes past the limit.
         for (int i = 0; i <= engine::limits::kPrefabNesting; ++i)
             c.Put("prefabs/chain/" + std::to_string(i) + ".json",
                   {{"name", "link"}, {"children", nlohmann::json::array({{{"prefab", "chain/" + std::to_string(i + 1)}}})}});
         // The last link must point at a real prefab, or the load could stop on a missing file
         // instead of on the nesting.
         c.Put("prefabs/chain/" + std::to_string(engine::limits::kPrefabNesting + 1) + ".json", {{"name", "end"}});
         c.Put("prefabs/ui/DefeatPopup.json",
               {{"name", "DefeatPopup"}, {"children", nlohmann::json::array({{{"prefab", "chain/0"}}})}});
     },
     "prefabs/ui/DefeatPopup.json", "", "prefabs hold instances of prefabs more than"},
    {"list_past_the_limit",
     [](const ContentCopy& c) {
         auto level = c.Read("data/Level/level01.json");
         level["itemNames"] = nlohmann::json::array();
         // The <= adds one entry more than the limit: a limit of 3 gives 4 entries, the shortest
         // list that must be refused.
         for (size_t i = 0; i <= engine::limits::kJsonListEntries; ++i) level["itemNames"].push_back("x");
         c.Put("data/Level/level01.json", level);
     },
     "data/Level/level01.json", "/itemNames", "entries, more than"},
    {"file_past_the_size_limit",
     [](const ContentCopy& c) { c.Write("data/Level/level01.json", std::string(engine::limits::kFileBytes + 1, ' ')); },
     "data/Level/level01.json", "(file)", "larger than"},
    {"comment_colours_empty",
     [](const ContentCopy& c) {
         c.EditComponent("prefabs/ui/TakingPicture.json", "BulletChatBox",
                         [](auto& fields) { fields["randomColorRepo"] = nlohmann::json::array(); });
     },
     "prefabs/ui/TakingPicture.json", "BulletChatBox.randomColorRepo", "needs at least 1 entry"},
    {"share_post_without_comments",
     [](const ContentCopy& c) {
         // Removes the field altogether, unlike the case above, which keeps its list but empties
         // it.
         c.EditComponent("prefabs/ui/TakingPicture.json", "SocialSharePopup", [](auto& fields) { fields.erase("chatList"); });
     },
     "prefabs/ui/TakingPicture.json", "SocialSharePopup.chatList", "must name a comment list"},
};

// The name function takes the row's name, so each name in kCases must be unique and free of spaces
// and dashes.
INSTANTIATE_TEST_SUITE_P(Cases, HostileContent, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
