/*
 * Splits a binary glTF file into its JSON and binary chunks, and holds the JSON to the rules for a
 * character model. ParseGlb deals with the container alone: header, lengths and chunk bounds.
 * CheckGlbJson then looks at the content: no URIs, only known required extensions, and a first
 * skin within the bone budget that has the bones the rules name. Both report through Refuse, which
 * throws ContentError, so returning normally means the checks passed.
 */
#include "engine/model/GlbFile.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/assets/ContentError.h"

namespace engine {
namespace {

constexpr std::uint32_t kMagic = 0x46546C67; // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kBinChunk = 0x004E4942;

// Builds a little-endian word from its highest byte down, whatever the host's byte order: 02 00 00
// 00 gives 2. The caller must make sure four bytes exist at that offset.
std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

[[noreturn]] void Refuse(const std::string& name, const std::string& entry, const std::string& rule) {
    throw ContentError(name, entry, rule);
}

// An entry with a URI is refused whatever it holds; the "data:" prefix only picks the message. A
// missing list passes.
void CheckUris(const nlohmann::json& json, const std::string& name, const char* list) {
    if (!json.contains(list)) return;
    const auto& items = json.at(list);
    if (!items.is_array()) Refuse(name, list, "is not a list");
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].is_object() || !items[i].contains("uri")) continue;
        const std::string entry = std::string(list) + "[" + std::to_string(i) + "]";
        const auto& uri = items[i].at("uri");
        if (uri.is_string() && uri.get<std::string>().rfind("data:", 0) == 0)
            Refuse(name, entry, "a data URI is refused: a model keeps its data in the file's binary chunk");
        Refuse(name, entry, "an external URI is refused: a model reads nothing outside its own file");
    }
}

} // namespace

GlbFile ParseGlb(std::span<const std::uint8_t> bytes, std::size_t fileSize, const std::string& name) {
    // Twenty bytes cover the 12-byte file header and the 8-byte header of the first chunk, so the
    // words read below and the subtraction of 20 stay in range.
    if (bytes.size() < 20 || Word(bytes, 0) != kMagic) Refuse(name, "header", "is not a glTF binary (.glb)");
    if (Word(bytes, 4) != 2) Refuse(name, "header", "is glTF version " + std::to_string(Word(bytes, 4)) + ", not 2");
    // The declared length is held against fileSize, while chunk bounds use bytes.size(), so bytes
    // may be just the start of a file.
    if (Word(bytes, 8) != fileSize)
        Refuse(name, "header", "declares " + std::to_string(Word(bytes, 8)) + " bytes but the file has " + std::to_string(fileSize));
    const std::size_t jsonLength = Word(bytes, 12);
    if (Word(bytes, 16) != kJsonChunk || jsonLength > bytes.size() - 20) Refuse(name, "header", "has no JSON chunk inside the file");
    GlbFile glb;
    const char* text = reinterpret_cast<const char*>(bytes.data() + 20);
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // tests.
    glb.json = nlohmann::json::parse(text, text + jsonLength, nullptr, false);
    if (glb.json.is_discarded() || !glb.json.is_object()) Refuse(name, "JSON chunk", "is not a JSON object");
    // Chunks start on 4-byte boundaries, so the length is rounded up: a JSON length of 37 becomes
    // 40 and the next chunk starts at 60.
    const std::size_t next = 20 + ((jsonLength + 3) & ~std::size_t{3});
    // The binary chunk is optional; without room for its header, bin stays as constructed. This
    // test also keeps the subtraction below from wrapping.
    if (next + 8 <= bytes.size()) {
        const std::size_t binLength = Word(bytes, next);
        if (Word(bytes, next + 4) != kBinChunk || binLength > bytes.size() - next - 8)
            Refuse(name, "binary chunk", "does not fit inside the file");
        glb.bin = bytes.subspan(next + 8, binLength);
    }
    return glb;
}

void CheckGlbJson(const nlohmann::json& json, const std::string& name, const ModelRules& rules) {
    // Missing keys and wrong types surface as JSON exceptions, turned into a refusal at the end; a
    // ContentError from Refuse passes through that handler untouched.
    try {
        CheckUris(json, name, "buffers");
        CheckUris(json, name, "images");
        static const std::set<std::string> read = {"KHR_mesh_quantization", "EXT_meshopt_compression"};
        for (const auto& extension : json.value("extensionsRequired", nlohmann::json::array()))
            if (!read.count(extension.get<std::string>()))
                Refuse(name, "extensionsRequired", "needs " + extension.get<std::string>() + ", which the game does not read");
        // value() returns a copy, kept alive by this reference; joints below points into it.
        const auto& skins = json.value("skins", nlohmann::json::array());
        if (skins.empty()) Refuse(name, "skins", "has no skin: a character is a skinned mesh");
        const auto& nodes = json.value("nodes", nlohmann::json::array());
        const auto& joints = skins.at(0).at("joints");
        if (joints.size() > rules.maxBones)
            Refuse(name, "skins[0].joints",
                   std::to_string(joints.size()) + " bones are over the budget of " + std::to_string(rules.maxBones));
        std::set<std::string> names;
        for (const auto& joint : joints) {
            // A negative index converts to a huge one and fails the range test.
            const auto index = joint.get<std::size_t>();
            if (index >= nodes.size())
                Refuse(name, "skins[0].joints", "names node " + std::to_string(index) + ", which does not exist");
            names.insert(nodes[index].value("name", std::string()));
        }
        for (const std::string& bone : rules.bones)
            if (!names.count(bone)) Refuse(name, "skins[0].joints", "lacks the bone " + bone + ", which the rig drives");
        // front() is reached only from inside the inner loop, so an empty chain does no harm.
        for (const auto& chain : rules.springChains)
            for (const std::string& bone : chain)
                if (!names.count(bone))
                    Refuse(name, "skins[0].joints", "lacks the bone " + bone + " of the spring chain " + chain.front());
    } catch (const nlohmann::json::exception& e) {
        Refuse(name, "JSON chunk", std::string("does not have glTF's shape: ") + e.what());
    }
}

} // namespace engine
