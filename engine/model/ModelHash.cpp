/*
 * Fingerprints a model with 64-bit FNV-1a, where each step relies on unsigned multiplication
 * wrapping; the path version reads the whole file into memory and hashes those bytes.
 */
#include "engine/model/ModelHash.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

std::string ModelHash(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3ull;
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ModelFileHash(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An empty file still opens and hashes to the starting value, giving
    // "fnv1a64:cbf29ce484222325".
    if (!in) return {};
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return ModelHash(bytes);
}

} // namespace engine
