/*
 * Lists the JSON files that go into baked content and hashes them, so that a change in the sources
 * changes the source hash. Hash64 is also the checksum of the baked format, so altering it makes
 * existing baked files fail their check.
 */
#include "engine/assets/ContentHash.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/assets/ContentFile.h"
#include "engine/assets/ContentLimits.h"

namespace engine {
namespace {

constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;

// Each step can be undone, as the multiplier is odd, so different inputs stay different. Zero maps
// to zero.
std::uint64_t Avalanche(std::uint64_t x) {
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    return x ^ (x >> 32);
}

// Names are relative to the root with forward slashes on every platform. A folder that cannot be
// opened adds nothing.
void AddJsonFiles(const std::filesystem::path& root, const std::filesystem::path& folder, bool recursive,
                  std::vector<std::string>& out) {
    std::error_code ec;
    auto add = [&](const std::filesystem::directory_entry& entry) {
        if (entry.path().extension() == ".json") out.push_back(std::filesystem::relative(entry.path(), root, ec).generic_string());
    };
    if (recursive)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) add(entry);
    else
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) add(entry);
}

} // namespace

std::uint64_t Hash64(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed ^ (bytes.size() * kMul);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = std::rotl((h ^ word) * kMul, 29);
    }
    // For 11 bytes the loop takes 8 and 3 remain, padded with zeros in `tail`. The total length
    // went into `h` at the start, so input that really ends in zeros does not look like padding.
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, left);
    return Avalanche(h ^ tail ^ (std::uint64_t{left} << 56));
}

std::vector<std::string> BakedSourceFiles(const std::filesystem::path& contentRoot) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& kind : std::filesystem::directory_iterator(contentRoot / "data", ec))
        if (kind.is_directory(ec)) AddJsonFiles(contentRoot, kind.path(), false, files);
    AddJsonFiles(contentRoot, contentRoot / "prefabs", true, files);
    AddJsonFiles(contentRoot, contentRoot / "scenes", false, files);
    // Directory order is unspecified, and BakedSourceHash depends on the order of the files.
    std::sort(files.begin(), files.end());
    return files;
}

std::uint64_t BakedSourceHash(const std::filesystem::path& contentRoot) {
    std::uint64_t h = 0;
    for (const std::string& file : BakedSourceFiles(contentRoot)) {
        std::string why;
        const auto bytes = ReadContentFile(contentRoot / file, limits::kFileBytes, why);
        // The name is hashed as well, so a rename counts as a change. An unreadable file mixes in
        // a fixed step instead of stopping the hash.
        h = Hash64(file, h);
        h = bytes ? Hash64(*bytes, h) : Avalanche(h + 1);
    }
    return h;
}

} // namespace engine
