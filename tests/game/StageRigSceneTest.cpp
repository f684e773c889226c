/*
 * Loads the generated scene and the clothing catalogue as JSON and checks that they agree, without
 * starting the engine. Small lookup helpers walk the scene tree by name, path and component type,
 * and hand out pointers into the loaded document, so these are valid only while the fixture's
 * scene lives unchanged. The tests take piece names from the catalogue, look them up under the
 * characters, and then check garment files, bones and how many primitives a dressed character
 * draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The generated stage, read as data: the characters' clothing pieces are where the game and the
// rig look for them, and every worn part rides a bone of its own character.
namespace {

using nlohmann::json;

json Read(const std::string& relative) {
    std::ifstream in(std::string(RUNWAY_CONTENT_DIR) + "/" + relative);
    // The check names the file but does not stop; parsing an unreadable stream then throws.
    EXPECT_TRUE(in.good()) << relative;
    return json::parse(in);
}

const json* Child(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const json& child : node["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

// "Root/Child/..." from the scene's objects.
const json* Find(const json& scene, const std::string& path) {
    const json* node = nullptr;
    size_t start = 0;
    // For Stage/Player the first pass takes Stage among the roots and sets start to 6; the second
    // takes Player among its children and sets start to 13, past the length of 12, which ends the
    // loop. A missing name at any level gives null.
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, slash - start);
        if (!node) {
            for (const json& root : scene["objects"])
                if (root.value("name", "") == name) node = &root;
        } else {
            node = Child(*node, name);
        }
        if (!node) return nullptr;
        start = slash + 1;
    }
    return node;
}

const json* ComponentOf(const json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Visits a node before its children, and adds each child's name to the path the caller gave for
// the root.
void EachNode(const json& node, const std::string& path, const std::function<void(const json&, const std::string&)>& visit) {
    visit(node, path);
    if (node.contains("children"))
        for (const json& child : node["children"]) EachNode(child, path + "/" + child.value("name", ""), visit);
}

// Drawn primitives of a node and everything below it.
int Meshes(const json& node) {
    int count = 0;
    // A node counts once at most, and skinned renderers do not count because the type must match
    // exactly.
    EachNode(node, "", [&](const json& n, const std::string&) { count += ComponentOf(n, "MeshRenderer") ? 1 : 0; });
    return count;
}

// The kind is the part between the first and second underscore, or up to the end: red_hair_2 gives
// hair and mug_handheld gives handheld. Without an underscore find gives npos, a + 1 wraps to 0
// and the whole name comes back.
std::string KindOf(const std::string& piece) {
    const size_t a = piece.find('_');
    const size_t b = piece.find('_', a + 1);
    return piece.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

class RigScene : public testing::Test {
protected:
    void SetUp() override {
        scene = Read("scenes/Main.json");
        lib = Read("data/ResLib/ResLib.json");
    }

    // Every FollowBone below the character names a bone of that character's own skeleton.
    void ExpectPartsOnOwnBones(const std::string& character) {
        // ASSERT leaves only this method, not the test that called it.
        const json* root = Find(scene, character);
        ASSERT_NE(root, nullptr) << character;
        int parts = 0;
        EachNode(*root, character, [&](const json& node, const std::string& path) {
            const json* follow = ComponentOf(node, "FollowBone");
            if (!follow) return;
            ++parts;
            const std::string bone = follow->value("bone", "");
            // rfind from position 0 matches only at the start, so a bone of the other character is
            // refused.
            EXPECT_EQ(bone.rfind(character + "/Rig/", 0), 0u) << path << " follows " << bone;
            EXPECT_NE(Find(scene, bone), nullptr) << path << " follows a bone that is not there: " << bone;
        });
        // Without this a character with no followers would pass unchecked.
        EXPECT_GT(parts, 0) << character;
    }

    // The piece is its garment file, drawn on the wearer's bones, and no primitive stand-in.
    static void ExpectGarment(const json& piece, const std::string& file) {
        const json* garment = ComponentOf(piece, "SkinnedGarment");
        ASSERT_NE(garment, nullptr) << file;
        EXPECT_EQ(garment->value("model", ""), file);
        EXPECT_TRUE(std::ifstream(std::string(RUNWAY_CONTENT_DIR) + "/" + file).good()) << file << " is in the content";
        EXPECT_EQ(Meshes(piece), 0) << file;
    }

    json scene;
    json lib;
};

TEST_F(RigScene, EveryPieceIsWhereTheGameAndTheRigLookForIt) {
    for (const std::string girl : {"Stage/Player", "Stage/Npc"}) {
        SCOPED_TRACE(girl);
        const json* root = Find(scene, girl);
        ASSERT_NE(root, nullptr);
        const json* character = ComponentOf(*root, girl == "Stage/Player" ? "Player" : "Npc");
        const json* animator = ComponentOf(*root, "Animator");
        const json* rig = ComponentOf(*root, "ProceduralRig");
        ASSERT_TRUE(character && animator && rig);
        const auto held = character->value("handheldList", std::vector<std::string>{});
        const auto layers = animator->value("layers", std::vector<std::string>{});
        const auto holds = rig->value("layerHolds", std::vector<std::string>{});
        for (const std::string piece : lib["clothSpriteList"]) {
            const std::string file = "models/clothes/" + piece + ".glb";
            if (KindOf(piece) != "handheld") {
                const json* child = Child(*root, piece);
                ASSERT_NE(child, nullptr) << piece << " is a direct child";
                // Hair must be there as a child but need not be a garment with a file.
                if (KindOf(piece) != "hair") ExpectGarment(*child, file);
                continue;
            }
            // The list holds full paths, so the piece name is compared with the end of each entry.
            const auto listed = std::find_if(held.begin(), held.end(), [&](const std::string& p) {
                return p.size() >= piece.size() && p.compare(p.size() - piece.size(), piece.size(), piece) == 0;
            });
            ASSERT_NE(listed, held.end()) << piece << " is in the handheld list";
            EXPECT_NE(listed->find("/HandR/"), std::string::npos) << piece << " is held in the right hand";
            const json* item = Find(scene, *listed);
            ASSERT_NE(item, nullptr) << *listed;
            ExpectGarment(*item, file);
            // The text before the first underscore is the animator layer: mug_handheld needs a
            // layer mug and a holding entry starting with mug=.
            const std::string layer = piece.substr(0, piece.find('_'));
            EXPECT_NE(std::find(layers.begin(), layers.end(), layer), layers.end()) << "layer " << layer;
            const bool gripped = std::any_of(holds.begin(), holds.end(),
                                             [&](const std::string& h) { return h.rfind(layer + "=", 0) == 0; });
            EXPECT_TRUE(gripped) << "the layer " << layer << " has a holding pose";
        }
        ExpectPartsOnOwnBones(girl);
    }
}

TEST_F(RigScene, TheBoyfriendWearsEachOutfitAsAGarmentFromHisFirstChild) {
    const json* man = Find(scene, "Stage/NpcMan");
    ASSERT_NE(man, nullptr);
    ASSERT_FALSE((*man)["children"].empty());
    // The position counts here: Outfits must be the first child, not just one of them.
    const json& outfits = (*man)["children"][0];
    EXPECT_EQ(outfits.value("name", ""), "Outfits");
    for (const json& outfit : lib["manClothsList"]) {
        // A catalogue name Suit is looked up as suit_outfit, and its file is
        // models/clothes/suit.glb.
        std::string base = outfit["name"];
        std::transform(base.begin(), base.end(), base.begin(), ::tolower);
        const json* piece = Child(outfits, base + "_outfit");
        ASSERT_NE(piece, nullptr) << base;
        ExpectGarment(*piece, "models/clothes/" + base + ".glb");
    }
}

// The heaviest piece of every kind at once stays within what a character may draw.
TEST_F(RigScene, AFullyDressedGirlStaysWithinHerPrimitiveBudget) {
    constexpr int kBudget = 90;
    std::set<std::string> pieces;
    for (const std::string piece : lib["clothSpriteList"]) pieces.insert(piece);
    for (const std::string girl : {"Stage/Player", "Stage/Npc"}) {
        const json* root = Find(scene, girl);
        ASSERT_NE(root, nullptr);
        // The budget assumes one piece of a kind at a time, so each kind adds its largest count,
        // not its sum: tops of 4 and 6 and a skirt of 5 add 11.
        std::map<std::string, int> heaviest;
        int always = 0;
        EachNode(*root, girl, [&](const json& node, const std::string&) {
            const std::string name = node.value("name", "");
            if (pieces.contains(name)) {
                int& most = heaviest[KindOf(name)];
                most = std::max(most, Meshes(node));
            }
        });
        // Everything that is not a catalogue piece is always drawn; her body, face and hair are
        // her skinned model, a few draws of its own.
        std::function<void(const json&)> count = [&](const json& node) {
            // Stopping at a catalogue piece leaves out its whole subtree, which the heaviest
            // counts already cover. The function is a std::function because it calls itself.
            if (pieces.contains(node.value("name", ""))) return;
            always += ComponentOf(node, "MeshRenderer") ? 1 : 0;
            if (node.contains("children"))
                for (const json& child : node["children"]) count(child);
        };
        count(*root);
        int dressed = always;
        for (const auto& [kind, most] : heaviest) dressed += most;
        EXPECT_LE(dressed, kBudget) << girl << ": " << always << " always drawn";
        // The model is not in the count above, so its presence is checked on its own.
        EXPECT_TRUE(ComponentOf(*root, "SkinnedMeshRenderer")) << girl << " is drawn by her model";
    }
}

} // namespace
