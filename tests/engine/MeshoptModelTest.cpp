// A model compressed with EXT_meshopt_compression (as the page carries its models) reads as the
// same model as its uncompressed original, and a compressed view that lies about its bytes is
// refused before anything is decoded. The fixture is a garment and its gltfpack -cc copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "engine/assets/ContentError.h"
#include "engine/model/GltfReader.h"
#include "tests/engine/GlbTestSupport.h"

namespace {

const std::string kModels = std::string(RUNWAY_CONTENT_DIR) + "/../tests/engine/models/";
// The name handed to the reader along with the data, not the path that is opened. Errors must
// report this name, which the refusal tests check through File().
const char* kName = "models/clothes/cowboy_hat_tan.glb";

// The fixture and its packed copy are read under the same rules, so a difference between the two
// models can only come from the files.
engine::ModelRules Rules() {
    engine::ModelRules rules;
    rules.bones = {"Hips", "Head"};
    return rules;
}

using VertexKey = std::tuple<long, long, long, std::array<std::uint16_t, 4>, long, long, long>;

// Vertices and triangles in an order of their own: the compressor reorders both.
std::vector<VertexKey> Vertices(const engine::SkinnedModel& model) {
    // Rounds positions to thousandths and weights to 255ths, so that two floats a hair apart give
    // the same key: 0.1234 becomes 123. Joint numbers are compared exactly, and the fourth weight
    // is left out. Sorting then makes the lists comparable whatever the vertex order.
    std::vector<VertexKey> keys;
    const auto mm = [](float v) { return std::lround(v * 1000.0f); };
    for (const auto& p : model.primitives)
        for (std::size_t i = 0; i < p.positions.size(); ++i)
            keys.emplace_back(mm(p.positions[i].x), mm(p.positions[i].y), mm(p.positions[i].z), p.joints[i],
                              std::lround(p.weights[i].x * 255), std::lround(p.weights[i].y * 255), std::lround(p.weights[i].z * 255));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Describes each triangle by its corner positions instead of its indices, since the indices change
// when vertices are reordered. Corners named 2, 1, 3 are rotated to 1, 3, 2, the same cycle from
// its smallest corner; a flipped triangle would give 1, 2, 3 and so still count as different.
std::vector<std::array<long, 9>> Triangles(const engine::SkinnedModel& model) {
    std::vector<std::array<long, 9>> out;
    for (const auto& p : model.primitives)
        for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
            std::array<std::array<long, 3>, 3> corners;
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 v = p.positions[p.indices[t + static_cast<std::size_t>(k)]];
                corners[static_cast<std::size_t>(k)] = {std::lround(v.x * 1000), std::lround(v.y * 1000), std::lround(v.z * 1000)};
            }
            // The same triangle may start at another corner; its winding stays.
            std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
            out.push_back({corners[0][0], corners[0][1], corners[0][2], corners[1][0], corners[1][1], corners[1][2], corners[2][0],
                           corners[2][1], corners[2][2]});
        }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MeshoptModel, ReadsAsItsUncompressedOriginal) {
    const auto original = engine::LoadModel(kModels + "cowboy_hat.glb", kName, Rules());
    const auto packed = engine::LoadModel(kModels + "cowboy_hat.meshopt.glb", kName, Rules());
    EXPECT_EQ(packed.triangles, original.triangles);
    ASSERT_EQ(packed.bones.size(), original.bones.size());
    for (std::size_t b = 0; b < packed.bones.size(); ++b) {
        EXPECT_EQ(packed.bones[b].name, original.bones[b].name);
        // Column 3 of a glm matrix is its translation, so this compares the height of the bone's
        // rest transform.
        EXPECT_NEAR(packed.bones[b].rest[3].y, original.bones[b].rest[3].y, 1e-5f);
    }
    ASSERT_EQ(packed.materials.size(), original.materials.size());
    EXPECT_EQ(packed.materials[0].pattern, original.materials[0].pattern);
    EXPECT_EQ(packed.materials[0].covers, original.materials[0].covers);
    EXPECT_EQ(Vertices(packed), Vertices(original));
    EXPECT_EQ(Triangles(packed), Triangles(original));
    // The normals are packed again (octahedral, 8 bits): a shade's worth apart at most.
    glm::vec3 sumPacked{0.0f}, sumOriginal{0.0f};
    // The vertex order differs between the files, so normals cannot be compared pair by pair.
    // Their sums do not depend on order.
    for (const auto& p : packed.primitives)
        for (const auto& n : p.normals) sumPacked += n;
    for (const auto& p : original.primitives)
        for (const auto& n : p.normals) sumOriginal += n;
    // Dividing by the number of normals turns the gap between the sums into an average per vertex:
    // with 1000 normals the sums may lie less than 20 apart.
    EXPECT_LT(glm::length(sumPacked - sumOriginal) / static_cast<float>(original.primitives[0].normals.size()), 0.02f);
}

// Returns a reference into g.json, so assigning through it edits the model in place, ready for
// Bytes to write out.
nlohmann::json& Compression(GlbParts& g, int view) { return g.json["bufferViews"][view]["extensions"]["EXT_meshopt_compression"]; }

// One fault and the refusal it must cause. The entry has to match the error's entry exactly, while
// rule need only occur somewhere in its text; what also supplies the test's name.
struct Broken {
    const char* what;
    std::function<void(GlbParts&)> breakIt;
    const char* entry;
    const char* rule;
};

void PrintTo(const Broken& broken, std::ostream* os) { *os << broken.what; }

class MeshoptRefusal : public testing::TestWithParam<Broken> {};

// Each case reads the intact file anew, so faults never add up. Only a ContentError counts as a
// refusal: another exception type is not caught here and fails the test.
TEST_P(MeshoptRefusal, NamesTheViewAndTheRule) {
    GlbParts glb = GlbParts::Read(kModels + "cowboy_hat.meshopt.glb");
    GetParam().breakIt(glb);
    try {
        engine::ReadModel(glb.Bytes(), kName, Rules());
        FAIL() << GetParam().what << " was read";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), kName);
        EXPECT_EQ(e.Entry(), GetParam().entry) << e.what();
        EXPECT_NE(e.Rule().find(GetParam().rule), std::string::npos) << e.what();
    }
}

// The entry expected when the fault lies with the compressed view as a whole and not with one of
// its fields.
const char* kView0 = "bufferViews[0].extensions.EXT_meshopt_compression";

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshoptRefusal,
    testing::Values(
        Broken{"bytes past the binary chunk", [](GlbParts& g) { Compression(g, 0)["byteOffset"] = 1u << 31; }, kView0,
               "reaches past the file's binary chunk"},
        Broken{"a count that decodes past the budget",
               [](GlbParts& g) {
                   // The length is raised along with the count, 2^43 being 2^40 times 8 bytes, so
                   // that the budget is what refuses the view and not a mismatch between length
                   // and count.
                   Compression(g, 0)["count"] = std::uint64_t{1} << 40;
                   g.json["bufferViews"][0]["byteLength"] = std::uint64_t{1} << 43;
               },
               "bufferViews[0].extensions.EXT_meshopt_compression.count", "past the model's budget of decoded bytes"},
        Broken{"a stride the decoder cannot take", [](GlbParts& g) { Compression(g, 0)["byteStride"] = 6; },
               "bufferViews[0].extensions.EXT_meshopt_compression.byteStride", "must be a multiple of 4"},
        Broken{"an unknown mode", [](GlbParts& g) { Compression(g, 0)["mode"] = "STRIPS"; },
               "bufferViews[0].extensions.EXT_meshopt_compression.mode", "not ATTRIBUTES, TRIANGLES or INDICES"},
        Broken{"an unknown filter", [](GlbParts& g) { Compression(g, 1)["filter"] = "WAVELET"; },
               "bufferViews[1].extensions.EXT_meshopt_compression.filter", "which the game does not read"},
        Broken{"a negative count", [](GlbParts& g) { Compression(g, 0)["count"] = -1; },
               "bufferViews[0].extensions.EXT_meshopt_compression.count", "is not a whole number"},
        Broken{"compressed bytes cut short", [](GlbParts& g) { Compression(g, 0)["byteLength"] = 100; }, kView0, "does not decode"},
        Broken{"a view whose length is not its decoded size", [](GlbParts& g) { g.json["bufferViews"][0]["byteLength"] = 8; },
               "bufferViews[0].byteLength", "is not the decoded size"},
        Broken{"a second buffer that is no fallback", [](GlbParts& g) { g.json["buffers"][1].erase("extensions"); }, "buffers[1]",
               "holds no bytes"},
        Broken{"a plain view reading the fallback",
               [](GlbParts& g) {
                   // Without its extension the view is an ordinary one, and its own buffer field
                   // points at the fallback buffer, which has no bytes to read.
                   auto& view = g.json["bufferViews"][0];
                   view.erase("extensions");
               },
               "bufferViews[0].buffer", "names a fallback buffer"}),
    [](const testing::TestParamInfo<Broken>& param) {
        // Test names may not contain spaces, so "a negative count" becomes "a_negative_count". The
        // cast is needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char* c = param.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
