/*
 * Rewrites a binary glTF whose buffer views are compressed with meshoptimizer into a plain one
 * held in memory. DecodeMeshoptViews calls Decode, which checks the buffers, expands each
 * compressed view through DecodeView, appends the result to a copy of the binary chunk and points
 * the view there. One budget of decoded bytes is shared by the views and shrinks as they are
 * decoded. A file without compressed views yields an empty result, which tells the caller to keep
 * the original bytes.
 */
#include "engine/model/MeshoptGlb.h"

#include <algorithm>
#include <optional>

#include <meshoptimizer.h>

#include "engine/assets/ContentError.h"

namespace engine {
namespace {

constexpr const char* kExtension = "EXT_meshopt_compression";

[[noreturn]] void Refuse(const std::string& name, const std::string& entry, const std::string& rule) {
    throw ContentError(name, entry, rule);
}

// Returns a pointer into the given item, or null when the extension is absent, so it is valid only
// until that item changes. The value found may be of any JSON type; callers must check that it is
// an object.
const nlohmann::json* Compression(const nlohmann::json& item) {
    if (!item.is_object() || !item.contains("extensions") || !item["extensions"].is_object()) return nullptr;
    const auto found = item["extensions"].find(kExtension);
    return found == item["extensions"].end() ? nullptr : &*found;
}

// Reads a count or offset. A missing key gives the fallback if there is one and is refused
// otherwise. Negative numbers, fractions and numbers written as 3.0 are refused too, so the
// conversion cannot wrap.
std::size_t Whole(const nlohmann::json& object, const char* key, const std::string& name, const std::string& entry,
                  std::optional<std::size_t> otherwise = std::nullopt) {
    if (!object.contains(key)) {
        if (otherwise) return *otherwise;
        Refuse(name, entry + "." + key, "is missing");
    }
    if (!object[key].is_number_unsigned()) Refuse(name, entry + "." + key, "is not a whole number");
    return object[key].get<std::size_t>();
}

std::string Text(const nlohmann::json& object, const char* key, const std::string& name, const std::string& entry,
                 const char* otherwise) {
    if (!object.contains(key)) return otherwise;
    if (!object[key].is_string()) Refuse(name, entry + "." + key, "is not a string");
    return object[key].get<std::string>();
}

// Writes the low byte first, as the glTF container requires: 0x46546C67 becomes the bytes 67 6C 54
// 46, which read glTF.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Decodes one view's bytes, after the checks that the decoders take on trust.
std::vector<std::uint8_t> DecodeView(const nlohmann::json& ext, std::span<const std::uint8_t> bin, std::size_t& budget,
                                     const std::string& name, const std::string& entry) {
    if (!ext.is_object()) Refuse(name, entry, "is not an object");
    if (Whole(ext, "buffer", name, entry) != 0)
        Refuse(name, entry + ".buffer", "must be 0: the compressed bytes are in the file's binary chunk");
    const std::size_t offset = Whole(ext, "byteOffset", name, entry, 0), length = Whole(ext, "byteLength", name, entry);
    const std::size_t stride = Whole(ext, "byteStride", name, entry), count = Whole(ext, "count", name, entry);
    const std::string mode = Text(ext, "mode", name, entry, ""), filter = Text(ext, "filter", name, entry, "NONE");
    // Written as a subtraction because offset plus length could wrap. With a chunk of 100 bytes
    // and an offset of 90, a length of 20 exceeds the 10 left and is refused.
    if (offset > bin.size() || length > bin.size() - offset) Refuse(name, entry, "reaches past the file's binary chunk");
    if (mode == "ATTRIBUTES") {
        // Zero must be refused here, since the budget check below divides by the stride; the index
        // modes allow only 2 and 4.
        if (stride == 0 || stride > 256 || stride % 4 != 0)
            Refuse(name, entry + ".byteStride", "must be a multiple of 4 from 4 to 256 for ATTRIBUTES");
    } else if (mode == "TRIANGLES" || mode == "INDICES") {
        if (stride != 2 && stride != 4) Refuse(name, entry + ".byteStride", "must be 2 or 4 for " + mode);
        if (mode == "TRIANGLES" && count % 3 != 0) Refuse(name, entry + ".count", "does not make whole triangles");
        if (filter != "NONE") Refuse(name, entry + ".filter", "must be NONE for " + mode);
    } else {
        Refuse(name, entry + ".mode", "is \"" + mode + "\", not ATTRIBUTES, TRIANGLES or INDICES");
    }
    // These filters work on elements of a fixed size, so the stride has to fit before they run
    // over the buffer.
    if (filter == "OCTAHEDRAL" && stride != 4 && stride != 8) Refuse(name, entry + ".byteStride", "must be 4 or 8 for OCTAHEDRAL");
    if (filter == "QUATERNION" && stride != 8) Refuse(name, entry + ".byteStride", "must be 8 for QUATERNION");
    if (filter != "NONE" && filter != "OCTAHEDRAL" && filter != "QUATERNION" && filter != "EXPONENTIAL")
        Refuse(name, entry + ".filter", "is \"" + filter + "\", which the game does not read");
    // Dividing avoids an overflow in count times stride. With 1000 bytes left and a stride of 16,
    // 62 elements pass and 63, which need 1008 bytes, do not. This comes before the allocation, so
    // a huge count costs no memory.
    if (count > budget / stride)
        Refuse(name, entry + ".count", std::to_string(count) + " elements decode past the model's budget of decoded bytes");
    // The budget is the caller's variable, so the next view gets only what this one leaves.
    budget -= count * stride;

    std::vector<std::uint8_t> out(count * stride);
    const unsigned char* source = bin.data() + offset;
    // The decoders return 0 on success; anything else is refused, so a partly filled buffer does
    // not leave this function.
    const int failed = mode == "ATTRIBUTES"  ? meshopt_decodeVertexBuffer(out.data(), count, stride, source, length)
                       : mode == "TRIANGLES" ? meshopt_decodeIndexBuffer(out.data(), count, stride, source, length)
                                             : meshopt_decodeIndexSequence(out.data(), count, stride, source, length);
    if (failed != 0) Refuse(name, entry, "does not decode (error " + std::to_string(failed) + ")");
    // The filters turn the decoded values into their final form in place, so they must follow the
    // decoder. At most one matches.
    if (filter == "OCTAHEDRAL") meshopt_decodeFilterOct(out.data(), count, stride);
    if (filter == "QUATERNION") meshopt_decodeFilterQuat(out.data(), count, stride);
    if (filter == "EXPONENTIAL") meshopt_decodeFilterExp(out.data(), count, stride);
    return out;
}

std::vector<std::uint8_t> Decode(const GlbFile& glb, const std::string& name, std::size_t budget) {
    const auto found = glb.json.find("bufferViews");
    if (found == glb.json.end() || !found->is_array() ||
        std::none_of(found->begin(), found->end(), [](const nlohmann::json& view) { return Compression(view) != nullptr; }))
        return {};
    nlohmann::json json = glb.json; // only a compressed file is made again
    auto& views = json["bufferViews"];

    // The first buffer is the binary chunk; every other one must be a fallback, which holds no bytes.
    auto& buffers = json["buffers"];
    // Looking up a missing key in this copy adds a null, which the array test then refuses.
    if (!buffers.is_array() || buffers.empty() || !buffers[0].is_object()) Refuse(name, "buffers", "has no binary chunk buffer");
    if (const auto* ext = Compression(buffers[0]); ext && ext->is_object() && ext->value("fallback", false) == true)
        Refuse(name, "buffers[0]", "is a fallback, yet it is the file's binary chunk");
    for (std::size_t b = 1; b < buffers.size(); ++b) {
        const auto* ext = Compression(buffers[b]);
        if (!ext || !ext->is_object() || ext->value("fallback", false) != true)
            Refuse(name, "buffers[" + std::to_string(b) + "]", "holds no bytes: a model keeps its data in the file's binary chunk");
    }
    // The chunk may be longer than the buffer because of padding, so only the declared bytes are
    // used as source.
    const std::size_t declared = Whole(buffers[0], "byteLength", name, "buffers[0]");
    if (declared > glb.bin.size()) Refuse(name, "buffers[0].byteLength", "is longer than the file's binary chunk");
    const std::span<const std::uint8_t> bin = glb.bin.first(declared);

    // Starts with the original bytes, so views that were not compressed keep their offsets. The
    // compressed bytes stay in it as well, and decoded views are added behind them.
    std::vector<std::uint8_t> chunk(bin.begin(), bin.end());
    for (std::size_t v = 0; v < views.size(); ++v) {
        const std::string entry = "bufferViews[" + std::to_string(v) + "]";
        auto& view = views[v];
        const auto* ext = Compression(view);
        if (!ext) {
            if (!view.is_object() || Whole(view, "buffer", name, entry) != 0)
                Refuse(name, entry + ".buffer", "names a fallback buffer, which holds no bytes");
            continue;
        }
        const std::vector<std::uint8_t> decoded = DecodeView(*ext, bin, budget, name, entry + ".extensions." + kExtension);
        // The view's own length must agree with the decoded data, because it stays in the JSON and
        // the parser will rely on it.
        if (Whole(view, "byteLength", name, entry) != decoded.size())
            Refuse(name, entry + ".byteLength", "is not the decoded size (count times byteStride)");
        // Rounds up to a multiple of 4, so 10 becomes 12 and the new view starts aligned. The
        // offset below must be taken after this and before the bytes are added.
        chunk.resize((chunk.size() + 3) & ~std::size_t{3}, 0);
        view["buffer"] = 0;
        view["byteOffset"] = chunk.size();
        chunk.insert(chunk.end(), decoded.begin(), decoded.end());
        // The pointer to the extension ends here, so this must come after decoding. An extensions
        // object left empty is removed with it.
        view["extensions"].erase(kExtension);
        if (view["extensions"].empty()) view.erase("extensions");
    }
    // Lengths in the container are 32-bit words, so the size is limited before any of them is
    // written.
    if (chunk.size() > UINT32_MAX / 2) Refuse(name, "bufferViews", "decode past what a glTF binary can hold");
    // The fallback buffers can go, since each view now names buffer 0: the plain ones were checked
    // and the compressed ones redirected.
    buffers.erase(buffers.begin() + 1, buffers.end());
    buffers[0]["byteLength"] = chunk.size();
    // The rewritten file no longer uses the extension, so it must not be declared as used or
    // required. Other names in the lists stay.
    for (const char* list : {"extensionsUsed", "extensionsRequired"})
        if (json.contains(list) && json[list].is_array()) {
            auto& names = json[list];
            names.erase(std::remove(names.begin(), names.end(), kExtension), names.end());
        }

    std::string text = json.dump();
    // Chunks must end on a multiple of 4. The JSON is filled with spaces, which a parser skips,
    // and the binary chunk with zeros.
    text.resize((text.size() + 3) & ~std::size_t{3}, ' ');
    chunk.resize((chunk.size() + 3) & ~std::size_t{3}, 0);
    std::vector<std::uint8_t> out;
    // The 28 bytes are the 12-byte file header plus 8 bytes before each of the two chunks. With
    // 100 bytes of JSON and 40 of data the total is 168, which the header's length word must
    // state.
    out.reserve(28 + text.size() + chunk.size());
    PutWord(out, 0x46546C67); // "glTF"
    PutWord(out, 2);
    PutWord(out, static_cast<std::uint32_t>(28 + text.size() + chunk.size()));
    PutWord(out, static_cast<std::uint32_t>(text.size()));
    PutWord(out, 0x4E4F534A); // JSON
    out.insert(out.end(), text.begin(), text.end());
    PutWord(out, static_cast<std::uint32_t>(chunk.size()));
    PutWord(out, 0x004E4942); // BIN
    out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}

} // namespace

// A JSON value of an unexpected type makes the JSON library throw; that is turned into a
// ContentError here, so callers see one kind of refusal for a misshapen model.
std::vector<std::uint8_t> DecodeMeshoptViews(const GlbFile& glb, const std::string& name, std::size_t maxDecodedBytes) {
    try {
        return Decode(glb, name, maxDecodedBytes);
    } catch (const nlohmann::json::exception& e) {
        Refuse(name, "JSON chunk", std::string("does not have glTF's shape: ") + e.what());
    }
}

} // namespace engine
