/*
 * Opens baked content held in one string and looks up files in it without parsing. FromBytes
 * checks the header, length and checksum, then the strings, then walks each file's tree, and
 * throws ContentError at the first broken rule. Lookups and the nodes they return rely on those
 * checks and do not repeat them in full, so a new kind of node or field needs its check here as
 * well. The body is a file table, a node area and a string area, and offsets count from the start
 * of the area they point into.
 */
#include "engine/assets/BakedContent.h"

#include <cstring>

#include "engine/assets/BakedFormat.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/ContentLimits.h"

namespace engine {
namespace {

using baked::Tag;

// The copy through memcpy allows any alignment, which matters because a one-byte tag puts most
// payloads at odd places. The caller must have checked that the bytes are there.
template <class T>
T Read(std::string_view bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
        if (extra == 0 || extra > text.size() - i - 1) return false;
        // The mask keeps the payload bits of the lead byte: five, four or three for one, two or
        // three following bytes. C3 A9 has one following byte, so C3 gives 3, and 3 shifted by six
        // with 29 added gives E9.
        std::uint32_t code = c & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000}; // shorter forms are refused
        // C0 AF would decode to 2F, below the 80 that two bytes must reach, so it fails.
        // Surrogates and codes past 10FFFF have no place in UTF-8 either.
        if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Walks the checked node area: every read is inside it, every subtree starts where the one
// before it ended, and the depth and list lengths keep to the content limits.
class Walker {
public:
    // Holds only views and references, so the two areas, `starts` and `label` must outlive the
    // walker.
    Walker(std::string_view nodes, std::string_view strings, const std::vector<bool>& starts, const std::string& label,
           std::string_view file)
        : nodes_(nodes), strings_(strings), starts_(starts), label_(label), file_(file) {}

    // The end of the subtree at `at`.
    std::size_t Walk(std::size_t at, int depth) const {
        // A file's root is at depth 0, so the values inside the last list that the limit permits
        // are at exactly kJsonDepth and pass. This also bounds the recursion, here and later in
        // ContentNode::ToJson.
        if (depth > limits::kJsonDepth) Fail(at, "nests deeper than " + std::to_string(limits::kJsonDepth));
        const auto tag = static_cast<Tag>(U8(at));
        const std::size_t payload = at + 1;
        switch (tag) {
        case Tag::Null:
        case Tag::False:
        case Tag::True: return payload;
        case Tag::Int:
        case Tag::Uint:
        case Tag::Float: Span(payload, 8); return payload + 8;
        case Tag::String: String(U32(payload), at); return payload + 4;
        case Tag::Array:
        case Tag::Object: return WalkList(at, tag == Tag::Object, depth);
        }
        // The switch has no default, so a tag byte outside the enum ends up here.
        Fail(at, "has an unknown node type " + std::to_string(static_cast<int>(tag)));
    }

    // The strings were checked when the file was opened; a reference must name one of them.
    std::string_view String(std::uint32_t at, std::size_t node) const {
        // `starts_` is true only where a whole, checked string begins. An offset into the middle
        // of a string is refused, and the length read below needs no bounds check of its own.
        if (at >= starts_.size() || !starts_[at]) Fail(node, "names no string of the file");
        return strings_.substr(at + 4, Read<std::uint32_t>(strings_, at));
    }

    std::uint32_t U32(std::size_t at) const { return Read<std::uint32_t>(Span(at, 4), 0); }

    // `node` is an offset into the node area during a walk, but the index of a file when the file
    // table is being checked.
    [[noreturn]] void Fail(std::size_t node, const std::string& rule) const {
        throw ContentError(label_, std::string(file_) + " node " + std::to_string(node), rule);
    }

private:
    // A list is a tag byte, a four-byte count, a table and then the children. Array entries are a
    // child offset; object entries are a key's string offset and then a child offset. An array of
    // two at offset 0 has its table at 5 and its first child at 5 + 2 * 4 = 13.
    std::size_t WalkList(std::size_t at, bool object, int depth) const {
        const std::uint32_t count = U32(at + 1);
        if (count > limits::kJsonListEntries)
            Fail(at, "lists " + std::to_string(count) + " entries, more than the " + std::to_string(limits::kJsonListEntries) +
                         " allowed");
        const std::size_t stride = object ? 8 : 4;
        const std::size_t table = at + 5;
        Span(table, count * stride);
        std::size_t next = table + count * stride;
        std::string_view lastKey;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = table + i * stride;
            const std::uint32_t child = U32(entry + (object ? 4 : 0));
            // Requiring this one position rules out gaps, overlaps, shared subtrees and cycles, so
            // a walk visits each node once.
            if (child != next) Fail(at, "has an entry that is not laid out after the one before it");
            if (object) {
                const std::string_view key = String(U32(entry), at);
                // ContentNode::Find does a binary search over the keys, which needs them strictly
                // ascending.
                if (i > 0 && key <= lastKey) Fail(at, "has keys out of order or twice");
                lastKey = key;
            }
            next = Walk(child, depth + 1);
        }
        return next;
    }

    std::uint8_t U8(std::size_t at) const { return static_cast<std::uint8_t>(Span(at, 1)[0]); }

    std::string_view Span(std::size_t at, std::size_t count) const {
        // Subtracting after the first test avoids `at + count`, which could wrap around.
        if (at > nodes_.size() || nodes_.size() - at < count) Fail(at, "runs past the end of its area");
        return nodes_.substr(at, count);
    }

    std::string_view nodes_, strings_;
    const std::vector<bool>& starts_;
    const std::string& label_;
    std::string_view file_;
};

// The strings lie one after another to the area's end; where each starts, once each is whole UTF-8.
std::vector<bool> StringStarts(std::string_view strings, const std::string& label) {
    // One flag for each byte of the area, so Walker::String can test an offset directly.
    std::vector<bool> starts(strings.size(), false);
    for (std::size_t at = 0; at < strings.size();) {
        const std::string entry = "(strings) at " + std::to_string(at);
        if (strings.size() - at < 4) throw ContentError(label, entry, "is cut short");
        const std::uint32_t length = Read<std::uint32_t>(strings, at);
        // The test above leaves at least 4 bytes, so this subtraction cannot wrap.
        if (length > strings.size() - at - 4) throw ContentError(label, entry, "runs past the end of its area");
        if (!IsUtf8(strings.substr(at + 4, length))) throw ContentError(label, entry, "is not UTF-8");
        starts[at] = true;
        at += 4 + std::size_t{length};
    }
    return starts;
}

} // namespace

BakedContent BakedContent::Open(const std::filesystem::path& path, const std::string& label) {
    std::string why;
    auto bytes = ReadContentFile(path, limits::kBakedFileBytes, why);
    if (!bytes) throw ContentError(label, "(file)", why);
    return FromBytes(std::move(*bytes), label);
}

BakedContent BakedContent::FromBytes(std::string bytes, const std::string& label) {
    auto fail = [&](const std::string& rule) { throw ContentError(label, "(file)", rule); };
    // Comes before the reads at fixed header offsets, which do no bounds checks themselves.
    if (bytes.size() < baked::kHeaderBytes) fail("is " + std::to_string(bytes.size()) + " bytes, shorter than a baked content header");
    const std::string_view all(bytes);
    if (all.substr(0, 8) != std::string_view(baked::kMagic, 8)) fail("is not a baked content file");
    const auto version = Read<std::uint32_t>(all, 8);
    if (version != baked::kVersion)
        fail("is baked content of version " + std::to_string(version) + ", and this game reads version " +
             std::to_string(baked::kVersion) + ": bake it again");
    const auto bodyBytes = Read<std::uint64_t>(all, 24);
    if (Read<std::uint32_t>(all, 12) != 0 || Read<std::uint32_t>(all, 52) != 0) fail("has a damaged header");
    if (bodyBytes != bytes.size() - baked::kHeaderBytes)
        fail("is cut short or too long: its header promises " + std::to_string(bodyBytes) + " bytes after it, and " +
             std::to_string(bytes.size() - baked::kHeaderBytes) + " follow");
    // The hash of the bytes before the checksum field seeds the hash of the body.
    // WriteBakedContent computes it the same way, and the two must change together.
    const std::uint64_t checksum = Hash64(all.substr(baked::kHeaderBytes), Hash64(all.substr(0, baked::kChecksumField)));
    if (checksum != Read<std::uint64_t>(all, baked::kChecksumField)) fail("is damaged: its checksum does not match");

    BakedContent content;
    content.fileCount_ = Read<std::uint32_t>(all, 40);
    const std::uint64_t tableBytes = std::uint64_t{content.fileCount_} * 8;
    const std::uint64_t nodeBytes = Read<std::uint32_t>(all, 44), stringBytes = Read<std::uint32_t>(all, 48);
    // The body length already matches the real size, so an exact sum puts all three areas inside
    // the bytes. The sum is done in 64 bits, where 32-bit counts cannot wrap it.
    if (tableBytes + nodeBytes + stringBytes != bodyBytes) fail("has areas that do not add up to its length");
    content.nodes_ = baked::kHeaderBytes + tableBytes;
    content.strings_ = content.nodes_ + nodeBytes;
    content.end_ = bytes.size();
    content.sourceHash_ = Read<std::uint64_t>(all, 16);
    content.label_ = label;
    // `all` views the old string, so its last use must come before this move. Later reads go
    // through `content`.
    content.bytes_ = std::move(bytes);

    // Every file's tree is walked now, so nothing of a damaged file is ever used.
    const std::string_view nodes = content.Bytes(content.nodes_, nodeBytes);
    const std::string_view strings = content.Bytes(content.strings_, stringBytes);
    // Has to come before the walks, which resolve paths and keys through these flags.
    content.stringStarts_ = StringStarts(strings, content.label_);
    std::size_t next = 0;
    std::string_view lastPath;
    for (std::uint32_t i = 0; i < content.fileCount_; ++i) {
        const std::size_t entry = baked::kHeaderBytes + i * 8;
        const Walker table(nodes, strings, content.stringStarts_, content.label_, "(files)");
        const std::string_view path = table.String(Read<std::uint32_t>(content.bytes_, entry), i);
        // Strict order serves the binary search in Root and rules out a path listed twice.
        if (i > 0 && path <= lastPath) table.Fail(i, "lists its files out of order or twice");
        lastPath = path;
        if (Read<std::uint32_t>(content.bytes_, entry + 4) != next)
            table.Fail(i, "has a file that is not laid out after the one before it");
        // Each walk returns the end of its tree, which is where the next file's root must be.
        next = Walker(nodes, strings, content.stringStarts_, content.label_, path).Walk(next, 0);
    }
    if (next != nodeBytes) fail("has bytes after its last file's tree");
    return content;
}

std::string_view BakedContent::Bytes(std::size_t at, std::size_t count) const { return std::string_view(bytes_).substr(at, count); }

std::vector<std::string> BakedContent::Files() const {
    std::vector<std::string> files;
    const Walker table(Bytes(nodes_, strings_ - nodes_), Bytes(strings_, end_ - strings_), stringStarts_, label_, "(files)");
    for (std::uint32_t i = 0; i < fileCount_; ++i)
        files.emplace_back(table.String(Read<std::uint32_t>(bytes_, baked::kHeaderBytes + i * 8), i));
    return files;
}

// The node points into this object's bytes and does not own them, so it must not be used after
// this object is gone. A name that is not listed gives an empty result, not an error.
std::optional<ContentNode> BakedContent::Root(std::string_view file) const {
    const Walker table(Bytes(nodes_, strings_ - nodes_), Bytes(strings_, end_ - strings_), stringStarts_, label_, "(files)");
    std::uint32_t low = 0, high = fileCount_;
    while (low < high) {
        const std::uint32_t mid = low + (high - low) / 2;
        const std::size_t entry = baked::kHeaderBytes + std::size_t{mid} * 8;
        const std::string_view path = table.String(Read<std::uint32_t>(bytes_, entry), mid);
        if (path == file) return ContentNode(bytes_.data() + nodes_, bytes_.data() + strings_, Read<std::uint32_t>(bytes_, entry + 4));
        if (path < file) low = mid + 1;
        else high = mid;
    }
    return std::nullopt;
}

// Copies the whole tree out, so the result does not depend on this object's lifetime.
std::optional<nlohmann::json> BakedContent::Tree(std::string_view file) const {
    if (auto root = Root(file)) return root->ToJson();
    return std::nullopt;
}

} // namespace engine
