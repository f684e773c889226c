// The glTF reader refuses what a hostile or careless file can break, naming the entry and the
// rule; each case breaks one rule of a real character file.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "engine/assets/ContentError.h"
#include "engine/model/GltfReader.h"
#include "tests/engine/GlbTestSupport.h"

namespace {

// Serves twice: as the path below the content directory and as the name given to the reader, which
// every refusal must report back through File().
const char* kName = "models/Player.glb";

// Reads the file from disk on each call, so a case can damage its copy without the next one seeing
// it.
GlbParts Fixture() { return GlbParts::Read(std::string(RUNWAY_CONTENT_DIR) + "/" + kName); }

// Asks for three bones and one expression and leaves the budgets at their defaults; a budget case
// lowers just the limit it tests.
engine::ModelRules Rules() {
    engine::ModelRules rules;
    rules.bones = {"Hips", "Head", "HandL"};
    rules.expressions = {"blink"};
    return rules;
}

// Returns the accessor's index, not its data. The key has to exist, because operator[] on a const
// json does not add a missing one.
int Attribute(const GlbParts& glb, const char* key) { return glb.json["meshes"][0]["primitives"][0]["attributes"][key].get<int>(); }

// Unnamed nodes count as having an empty name. The callers use the result directly as an array
// index, so the name they ask for must be in the fixture.
int NodeNamed(const GlbParts& glb, const std::string& name) {
    for (std::size_t i = 0; i < glb.json["nodes"].size(); ++i)
        if (glb.json["nodes"][i].value("name", "") == name) return static_cast<int>(i);
    return -1;
}

// A picture stored in the binary chunk, as a packed model carries its textures.
void AddPicture(GlbParts& g, const std::vector<std::uint8_t>& bytes) {
    // Taken before the append, so the new view starts exactly where the old data ended.
    const std::size_t at = g.bin.size();
    g.bin.insert(g.bin.end(), bytes.begin(), bytes.end());
    // The declared length has to grow with the data, or the new view would lie outside its buffer
    // and the case would break a second rule.
    g.json["buffers"][0]["byteLength"] = g.bin.size();
    g.json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", bytes.size()}});
    // Replaces any list already there, which makes this picture images[0], the entry the PNG case
    // expects. The view was pushed just above, so its index is the size less one.
    g.json["images"] = {{{"bufferView", g.json["bufferViews"].size() - 1}, {"mimeType", "image/png"}}};
}

// One way to break the model and the refusal it must cause. The entry has to match exactly, while
// the rule is only a fragment of the message.
struct Broken {
    const char* what;
    // Gets the rules as well as the file, because the budget cases mostly leave the model whole
    // and tighten a limit instead.
    std::function<void(GlbParts&, engine::ModelRules&)> breakIt;
    std::string entry;
    const char* rule;
};

// GoogleTest finds this by its name and argument type, and prints the label where it would
// otherwise dump the bytes of the struct.
void PrintTo(const Broken& broken, std::ostream* os) { *os << broken.what; }

class ModelReader : public testing::TestWithParam<Broken> {};

// Damages a fresh model, packs it again and expects a ContentError. Reading without an error fails
// at FAIL(), and an exception of another type is not caught here, so GoogleTest reports that as a
// failure too.
TEST_P(ModelReader, RefusesTheBrokenRuleNamingFileAndEntry) {
    GlbParts glb = Fixture();
    engine::ModelRules rules = Rules();
    GetParam().breakIt(glb, rules);
    try {
        engine::ReadModel(glb.Bytes(), kName, rules);
        FAIL() << GetParam().what << " was read";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), kName);
        EXPECT_EQ(e.Entry(), GetParam().entry) << e.what();
        EXPECT_NE(e.Rule().find(GetParam().rule), std::string::npos) << e.what();
    }
}

const std::string kPrimitive = "meshes[0].primitives[0]";

// The 19 in the joint row and in the bone row is the joint count of the fixture's skin, so a new
// character model means changing both. Valid joint indices there run from 0 to 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelReader,
    testing::Values(
        Broken{"a data URI", [](GlbParts& g, auto&) { g.json["buffers"][0]["uri"] = "data:application/octet-stream;base64,AAAA"; },
               "buffers[0]", "data URI is refused"},
        Broken{"an external picture",
               [](GlbParts& g, auto&) {
                   // Sets the whole list, so the offender is images[0] whatever the model carried
                   // before.
                   g.json["images"] = {{{"uri", "../../face.png"}}};
               },
               "images[0]", "external URI is refused"},
        Broken{"an extension the game does not read",
               [](GlbParts& g, auto&) { g.json["extensionsRequired"].push_back("KHR_draco_mesh_compression"); }, "extensionsRequired",
               "needs KHR_draco_mesh_compression"},
        Broken{"a joint index past the skin",
               [](GlbParts& g, auto&) { g.bin[g.ElementOffset(Attribute(g, "JOINTS_0"), 7) + 2] = 200; },
               "meshes[0].primitives[0].JOINTS_0", "vertex 7 names joint 200, past the skin's 19"},
        Broken{"weights that do not sum to one",
               [](GlbParts& g, auto&) {
                   const std::size_t at = g.ElementOffset(Attribute(g, "WEIGHTS_0"), 3);
                   // The weights are bytes read as fractions of 255: 10, 0, 0, 0 sums to 10 / 255,
                   // which is the 0.039 in the expected message.
                   for (int k = 0; k < 4; ++k) g.bin[at + static_cast<std::size_t>(k)] = k == 0 ? 10 : 0;
               },
               "meshes[0].primitives[0].WEIGHTS_0", "vertex 3's weights sum to 0.039"},
        Broken{"an accessor reaching past its data",
               [](GlbParts& g, auto&) { g.json["accessors"][Attribute(g, "POSITION")]["count"] = 1u << 30; },
               "meshes[0].primitives[0].POSITION", "reach past their buffer view"},
        Broken{"a triangle naming a vertex that does not exist",
               [](GlbParts& g, auto&) {
                   const int indices = g.json["meshes"][0]["primitives"][0]["indices"].get<int>();
                   const std::size_t at = g.ElementOffset(indices, 0);
                   g.bin[at] = 0xFF;
                   g.bin[at + 1] = 0xFF;
                   // Component type 5125 is glTF's unsigned int. Such an index needs all four
                   // bytes set, since two would only make 65535, which a large mesh could really
                   // have. For a 16-bit index the extra bytes would spoil the next one.
                   if (g.json["accessors"][indices]["componentType"] == 5125) g.bin[at + 2] = g.bin[at + 3] = 0xFF;
               },
               "meshes[0].primitives[0].indices", "names vertex"},
        Broken{"a skin bound in another pose than the bones' rest",
               [](GlbParts& g, auto&) { g.json["nodes"][NodeNamed(g, "Spine")]["translation"][1] = 0.4; }, "bone Spine",
               "inverse bind matrix does not match its rest pose"},
        Broken{"a node graph with a loop",
               [](GlbParts& g, auto&) {
                   // Head sits below Rig, so taking Rig as a child closes the loop.
                   g.json["nodes"][NodeNamed(g, "Head")]["children"] = nlohmann::json::array({NodeNamed(g, "Rig")});
               },
               "nodes[0]", "is its own ancestor"},
        Broken{"a missing expression",
               [](GlbParts& g, auto&) {
                   // Slot 3 must be the one holding blink; renaming another target would leave the
                   // expression in place and the model would be read.
                   for (auto& mesh : g.json["meshes"])
                       if (mesh.contains("extras")) mesh["extras"]["targetNames"][3] = "wink";
               },
               "meshes", "lacks the expression blink"},
        Broken{"too many triangles", [](GlbParts&, engine::ModelRules& r) { r.maxTriangles = 3000; }, kPrimitive,
               "triangles are over the budget of 3000"},
        Broken{"too many bones", [](GlbParts&, engine::ModelRules& r) { r.maxBones = 16; }, "skins[0].joints",
               "19 bones are over the budget of 16"},
        Broken{"too many texture pixels",
               [](GlbParts& g, engine::ModelRules& r) {
                   // A PNG header declaring 2048 x 2048.
                   AddPicture(g,
                              {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 8, 0, 0, 0, 8, 0});
                   // The header's size bytes 0, 0, 8, 0 are big-endian 2048, and 2048 x 2048 =
                   // 4194304 is four times this budget. No pixel data follows, so the count can
                   // only come from the header.
                   r.maxTexturePixels = 1024 * 1024;
               },
               "images", "4194304 texture pixels are over the budget of 1048576"},
        Broken{"a picture that is not a PNG", [](GlbParts& g, auto&) { AddPicture(g, std::vector<std::uint8_t>(24, 0xFF)); },
               "images[0]", "is not a PNG"},
        Broken{"a file over its size budget", [](GlbParts&, engine::ModelRules& r) { r.maxBytes = 1000; }, "(file)",
               "over the budget of 1000"}),
    [](const testing::TestParamInfo<Broken>& param) {
        // GoogleTest wants unique names of letters, digits and underscores: "a data URI" becomes
        // "a_data_URI". Two labels differing only in punctuation would collide.
        std::string name;
        for (const char* c = param.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The fuzz seed, written by hand rather than by our exporter: float positions, one triangle, a
// vertex shared by two bones.
TEST(ModelReaderContainer, ReadsAMinimalModelFromAnotherTool) {
    const std::string file = std::string(RUNWAY_CONTENT_DIR) + "/../tests/fuzz/seeds/model/triangle.glb";
    // The same rules as for the character apply, so the seed has to carry Hips, Head, HandL and
    // blink.
    const engine::SkinnedModel model = engine::LoadModel(file, "triangle.glb", Rules());
    ASSERT_EQ(model.primitives.size(), 1u);
    EXPECT_EQ(model.triangles, 1u);
    EXPECT_EQ(model.bones.size(), 17u);
    EXPECT_EQ(model.expressions.back(), "blink");
    EXPECT_NEAR(model.primitives[0].positions[2].y, 1.0f, 1e-6f);
    // 127 / 255 is about 0.498, the closest a byte weight gets to one half from below.
    EXPECT_NEAR(model.primitives[0].weights[1].y, 127.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(model.primitives[0].morphs[3][1].y, 0.04f, 1e-6f);
    // Column 3 of a glm matrix is its translation, so this is the height of the bone's rest pose.
    EXPECT_NEAR(model.bones[static_cast<std::size_t>(model.BoneIndex("HandR"))].rest[3].y, 0.81f, 1e-5f);
}

TEST(ModelReaderContainer, RefusesWhatIsNotAWholeGlb) {
    const std::vector<std::uint8_t> whole = Fixture().Bytes();
    // The 1000-byte cut keeps the 12-byte GLB header, whose declared length is then more than what
    // is there. Cutting after 12 bytes leaves a header with no chunk, refused in the same words as
    // empty input.
    const std::vector<std::pair<std::vector<std::uint8_t>, const char*>> cases = {
        {{}, "is not a glTF binary"},
        {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 1000), "declares"},
        {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 12), "is not a glTF binary"},
    };
    for (const auto& [bytes, rule] : cases) {
        try {
            engine::ReadModel(bytes, kName, Rules());
            // Records the failure and goes on, where FAIL() would leave the test and skip the
            // remaining cases.
            ADD_FAILURE() << bytes.size() << " bytes were read";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.Entry(), "header");
            EXPECT_NE(e.Rule().find(rule), std::string::npos) << e.what();
        }
    }
}

} // namespace
