/*
 * Splits a binary glTF file into its JSON and its binary chunk, and joins them again. A test calls
 * Read, changes the public json or bin in place, then passes on Bytes or calls Write. The lengths
 * in the output are computed from the current contents, so edits may change the size of either
 * part, while offsets inside the JSON stay as the test left them.
 */
#pragma once
// Takes a glTF binary apart and puts it back together, so a test can break one rule of a real
// model file.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct GlbParts {
    nlohmann::json json;
    std::vector<std::uint8_t> bin;
    bool asText = false; // written as the JSON alone, as a .gltf is

    static GlbParts Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const auto word = [&](std::size_t at) {
            std::uint32_t v;
            std::memcpy(&v, bytes.data() + at, 4);
            return v;
        };
        GlbParts parts;
        // The 12-byte file header comes first, so the word at 12 is the JSON chunk's length and
        // its text starts at 20, after the chunk's type word.
        const std::size_t jsonLength = word(12);
        parts.json = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + static_cast<long>(jsonLength));
        const std::size_t bin = 20 + jsonLength;
        // A file that ends after the JSON leaves bin empty, and Bytes then writes no second chunk.
        if (bin + 8 <= bytes.size())
            parts.bin.assign(bytes.begin() + static_cast<long>(bin + 8), bytes.begin() + static_cast<long>(bin + 8 + word(bin)));
        return parts;
    }

    std::vector<std::uint8_t> Bytes() const {
        if (asText) {
            const std::string dumped = json.dump();
            return {dumped.begin(), dumped.end()};
        }
        // Chunks are aligned to 4 bytes, and trailing spaces are still valid JSON: 21 characters
        // gain three spaces and become 24.
        std::string text = json.dump();
        while (text.size() % 4) text += ' ';
        std::vector<std::uint8_t> out;
        const auto put = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        put(0x46546C67);
        put(2);
        // Counts the file header, the JSON chunk with its 8-byte header and, if present, the
        // binary chunk with its own.
        put(static_cast<std::uint32_t>(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size())));
        put(static_cast<std::uint32_t>(text.size()));
        put(0x4E4F534A);
        out.insert(out.end(), text.begin(), text.end());
        if (!bin.empty()) {
            put(static_cast<std::uint32_t>(bin.size()));
            put(0x004E4942);
            out.insert(out.end(), bin.begin(), bin.end());
        }
        return out;
    }

    void Write(const std::filesystem::path& path) const {
        const auto bytes = Bytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Where element `i` of an accessor starts in the binary chunk.
    std::size_t ElementOffset(int accessor, std::size_t i) const {
        const auto& a = json["accessors"][accessor];
        const auto& view = json["bufferViews"][a["bufferView"].get<int>()];
        const std::size_t stride = view.value("byteStride", 0);
        return view.value("byteOffset", std::size_t{0}) + a.value("byteOffset", std::size_t{0}) + i * stride;
    }
};
