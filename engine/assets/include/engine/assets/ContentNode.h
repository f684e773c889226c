#pragma once
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/BakedFormat.h"

namespace engine {

// One value of a baked tree, read in place. Only a BakedContent makes these, from a file it has
// checked whole, so no read here can leave the file. The view lives as long as that content.
class ContentNode {
public:
    baked::Tag Type() const { return static_cast<baked::Tag>(nodes_[at_]); }
    bool IsNull() const { return Type() == baked::Tag::Null; }
    bool IsBool() const { return Type() == baked::Tag::False || Type() == baked::Tag::True; }
    bool IsString() const { return Type() == baked::Tag::String; }
    bool IsArray() const { return Type() == baked::Tag::Array; }
    bool IsObject() const { return Type() == baked::Tag::Object; }
    bool IsNumber() const { return IsInteger() || Type() == baked::Tag::Float; }
    bool IsInteger() const { return Type() == baked::Tag::Int || Type() == baked::Tag::Uint; }

    bool Bool() const { return Type() == baked::Tag::True; }
    double Number() const;
    // An integer that fits in an int, or nullopt.
    std::optional<int> Int() const;
    std::string_view String() const { return StringAt(U32(at_ + 1)); }
    bool operator==(std::string_view text) const { return IsString() && String() == text; }

    // Entries of an array or object; 0 for anything else.
    std::uint32_t Size() const { return IsArray() || IsObject() ? U32(at_ + 1) : 0; }
    // The i-th element of an array, or the value of an object's i-th member (keys ascending).
    ContentNode operator[](std::uint32_t i) const { return At(U32(Entry(i) + (IsObject() ? 4 : 0))); }
    std::string_view Key(std::uint32_t i) const { return StringAt(U32(Entry(i))); }
    std::optional<ContentNode> Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key).has_value(); }
    template <class F>
    void EachKey(F&& f) const {
        for (std::uint32_t i = 0; i < Size() && IsObject(); ++i) f(Key(i));
    }

    // The same value as a JSON tree, for data assets read as JSON and for messages.
    nlohmann::json ToJson() const;
    std::string Dump() const { return ToJson().dump(); }

private:
    friend class BakedContent;
    ContentNode(const char* nodes, const char* strings, std::uint32_t at) : nodes_(nodes), strings_(strings), at_(at) {}

    std::uint32_t U32(std::size_t at) const {
        std::uint32_t value;
        std::memcpy(&value, nodes_ + at, 4);
        return value;
    }
    std::size_t Entry(std::uint32_t i) const { return at_ + 5 + std::size_t{i} * (IsObject() ? 8 : 4); }
    ContentNode At(std::uint32_t at) const { return {nodes_, strings_, at}; }
    std::string_view StringAt(std::uint32_t at) const {
        std::uint32_t length;
        std::memcpy(&length, strings_ + at, 4);
        return {strings_ + at + 4, length};
    }

    const char* nodes_;
    const char* strings_;
    std::uint32_t at_;
};

} // namespace engine
