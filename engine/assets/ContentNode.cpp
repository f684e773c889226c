/*
 * Reads values straight out of the baked node area. A node is an offset to a tag byte with its
 * payload right after it, and strings are offsets into a second area. Bounds are not checked here,
 * because BakedContent walks every tree before it gives out a node.
 */
#include "engine/assets/ContentNode.h"

#include <climits>

namespace engine {
namespace {

template <class T>
T ReadAt(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

} // namespace

// A node that is not a number gives 0.0. Integers beyond 2^53 may be rounded, since a double
// cannot hold them all.
double ContentNode::Number() const {
    const char* payload = nodes_ + at_ + 1;
    switch (Type()) {
    case baked::Tag::Int: return static_cast<double>(ReadAt<std::int64_t>(payload));
    case baked::Tag::Uint: return static_cast<double>(ReadAt<std::uint64_t>(payload));
    case baked::Tag::Float: return ReadAt<double>(payload);
    default: return 0.0;
    }
}

// Gives a value only for an integer node that fits an int: 3000000000 and 3.0 both give an empty
// result.
std::optional<int> ContentNode::Int() const {
    const char* payload = nodes_ + at_ + 1;
    if (Type() == baked::Tag::Uint) {
        const auto value = ReadAt<std::uint64_t>(payload);
        if (value <= INT_MAX) return static_cast<int>(value);
    } else if (Type() == baked::Tag::Int) {
        const auto value = ReadAt<std::int64_t>(payload);
        if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    }
    return std::nullopt;
}

// A binary search, which works because the opening walk refused keys that were out of order or
// repeated. A node that is not an object finds nothing.
std::optional<ContentNode> ContentNode::Find(std::string_view key) const {
    if (!IsObject()) return std::nullopt;
    std::uint32_t low = 0, high = Size();
    while (low < high) {
        const std::uint32_t mid = low + (high - low) / 2;
        const std::string_view found = Key(mid);
        if (found == key) return (*this)[mid];
        if (found < key) low = mid + 1;
        else high = mid;
    }
    return std::nullopt;
}

nlohmann::json ContentNode::ToJson() const {
    switch (Type()) {
    case baked::Tag::Null: return nullptr;
    case baked::Tag::False:
    case baked::Tag::True: return Bool();
    case baked::Tag::Int: return ReadAt<std::int64_t>(nodes_ + at_ + 1);
    case baked::Tag::Uint: return ReadAt<std::uint64_t>(nodes_ + at_ + 1);
    case baked::Tag::Float: return ReadAt<double>(nodes_ + at_ + 1);
    case baked::Tag::String: return std::string(String());
    case baked::Tag::Array: {
        nlohmann::json out = nlohmann::json::array();
        // Fills the array's own vector, so its space can be reserved once from the known size.
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        items.reserve(Size());
        for (std::uint32_t i = 0; i < Size(); ++i) items.push_back((*this)[i].ToJson());
        return out;
    }
    case baked::Tag::Object: {
        nlohmann::json out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        // Keys come in ascending order, so the end is the right hint and each insert avoids a
        // search.
        for (std::uint32_t i = 0; i < Size(); ++i) members.emplace_hint(members.end(), std::string(Key(i)), (*this)[i].ToJson());
        return out;
    }
    }
    return nullptr;
}

} // namespace engine
