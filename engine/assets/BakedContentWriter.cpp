/*
 * Turns parsed JSON files into the single byte string that BakedContent::FromBytes reads. Writer
 * collects nodes and strings in two growing areas while WriteBakedContent builds the file table,
 * and the header goes in front once the sizes are known. The checksum is filled in last, over the
 * finished bytes. Layout and order here must match what the reader checks, or it refuses the
 * result.
 */
#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/assets/AssetDB.h"
#include "engine/assets/BakedContent.h"
#include "engine/assets/BakedFormat.h"
#include "engine/assets/ContentHash.h"

namespace engine {
namespace {

using baked::Tag;

// Writes the value as it lies in memory, so the byte order is that of the machine that bakes, and
// the reader copies it back the same way.
template <class T>
void Append(std::string& out, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
}

// Overwrites bytes that must already be there; it does not grow the string.
template <class T>
void Put(std::string& out, std::size_t at, T value) {
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Offsets and counts are stored in 32 bits, so a larger one throws here instead of being cut down
// to a wrong value.
std::uint32_t Offset(std::size_t at) {
    if (at > UINT32_MAX) throw std::length_error("baked content past 4 GiB");
    return static_cast<std::uint32_t>(at);
}

class Writer {
public:
    // Pre-order: the node, then each child's subtree in turn, its table filled as they land.
    void Node(const nlohmann::json& value) {
        switch (value.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded: nodes_.push_back(static_cast<char>(Tag::Null)); return;
        case nlohmann::json::value_t::boolean: nodes_.push_back(static_cast<char>(value.get<bool>() ? Tag::True : Tag::False)); return;
        case nlohmann::json::value_t::number_integer:
            nodes_.push_back(static_cast<char>(Tag::Int));
            Append(nodes_, value.get<std::int64_t>());
            return;
        case nlohmann::json::value_t::number_unsigned:
            nodes_.push_back(static_cast<char>(Tag::Uint));
            Append(nodes_, value.get<std::uint64_t>());
            return;
        case nlohmann::json::value_t::number_float:
            nodes_.push_back(static_cast<char>(Tag::Float));
            Append(nodes_, value.get<double>());
            return;
        case nlohmann::json::value_t::string:
            nodes_.push_back(static_cast<char>(Tag::String));
            Append(nodes_, String(value.get_ref<const std::string&>()));
            return;
        case nlohmann::json::value_t::binary: throw std::invalid_argument("binary values have no baked form");
        case nlohmann::json::value_t::array:
        case nlohmann::json::value_t::object: List(value); return;
        }
    }

    // Equal texts share one entry, whether they are paths, keys or values. Each entry is a
    // four-byte length and the text, so after "ab" at offset 0 the next new string starts at 6.
    std::uint32_t String(const std::string& text) {
        auto [it, added] = stringAt_.try_emplace(text, Offset(strings_.size()));
        if (added) {
            Append(strings_, Offset(text.size()));
            strings_ += text;
        }
        return it->second;
    }

    std::size_t NodeEnd() const { return nodes_.size(); }
    const std::string& Nodes() const { return nodes_; }
    const std::string& Strings() const { return strings_; }

private:
    // For [true, 5] at offset 0, the tag and count take bytes 0 to 4 and the table 5 to 12. `true`
    // lands at 13 and takes one byte, 5 lands at 14 and takes nine, so the table holds 13 and 14
    // and the list ends at 23.
    void List(const nlohmann::json& value) {
        const bool object = value.is_object();
        nodes_.push_back(static_cast<char>(object ? Tag::Object : Tag::Array));
        Append(nodes_, Offset(value.size()));
        const std::size_t table = nodes_.size();
        // The whole table is reserved before any child is written, so that the children follow it
        // without a gap.
        nodes_.resize(table + value.size() * (object ? 8 : 4));
        std::size_t entry = table;
        // nlohmann's objects iterate in key order, which is the order the reader expects.
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (object) {
                Put(nodes_, entry, String(it.key()));
                entry += 4;
            }
            // The child's offset is the present end of the area, so it must be taken before Node
            // appends. `entry` is an offset and not a pointer because that append may move the
            // buffer.
            Put(nodes_, entry, Offset(nodes_.size()));
            entry += 4;
            Node(*it);
        }
    }

    std::string nodes_, strings_;
    std::map<std::string, std::uint32_t, std::less<>> stringAt_;
};

} // namespace

std::string WriteBakedContent(std::vector<std::pair<std::string, nlohmann::json>> files, std::uint64_t sourceHash) {
    // The reader demands ascending paths. Only paths are compared, and a path given twice is left
    // for FromBytes to refuse.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Writer writer;
    std::string table;
    for (const auto& [path, tree] : files) {
        Append(table, writer.String(path));
        // The root's offset must be taken before its tree is written. It counts from the start of
        // the node area, not of the file.
        Append(table, Offset(writer.NodeEnd()));
        writer.Node(tree);
    }
    std::string out(baked::kMagic, sizeof baked::kMagic);
    // From here the field order sets the offsets FromBytes uses: version at 8, a zero at 12,
    // source hash at 16, body length at 24, the three counts from 40 and a zero at 52.
    Append(out, baked::kVersion);
    Append(out, std::uint32_t{0});
    Append(out, sourceHash);
    Append(out, std::uint64_t{table.size() + writer.Nodes().size() + writer.Strings().size()});
    Append(out, std::uint64_t{0}); // the checksum, once the rest is there
    Append(out, Offset(files.size()));
    Append(out, Offset(writer.Nodes().size()));
    Append(out, Offset(writer.Strings().size()));
    Append(out, std::uint32_t{0});
    out += table;
    out += writer.Nodes();
    out += writer.Strings();
    const std::string_view all(out);
    Put(out, baked::kChecksumField, Hash64(all.substr(baked::kHeaderBytes), Hash64(all.substr(0, baked::kChecksumField))));
    return out;
}

// ReadJson prefers baked content while the hash reads the source files, so pass a database that
// has no baked content loaded.
std::string BakeContentFolder(const AssetDB& assets) {
    std::vector<std::pair<std::string, nlohmann::json>> files;
    for (std::string& file : BakedSourceFiles(assets.Root())) {
        // The path is built from `file`, so the read must come before the next line moves it away.
        nlohmann::json tree = assets.ReadJson(assets.Root() / file);
        files.emplace_back(std::move(file), std::move(tree));
    }
    return WriteBakedContent(std::move(files), BakedSourceHash(assets.Root()));
}

} // namespace engine
