/*
 * Turns PNG bytes into RGBA pixels, refusing bad input with a reason in `why` and an empty result.
 * DecodePictureFile reads the file under its size cap and hands the bytes to DecodePng, which
 * works in a fixed order: the declared dimensions, then a walk over the chunks in ChunkProblem,
 * and stb_image last. The decoder therefore runs only on data whose dimensions, chunk bounds and
 * checksums have already passed.
 */
#include "engine/assets/PictureFile.h"

#include <array>
#include <cstdint>
#include <memory>

#include "engine/assets/ContentFile.h"
#include "engine/assets/ContentLimits.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t BigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The table, built once on the first call, holds the CRC of each possible byte, so the loop
// handles a byte per step instead of a bit.
std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The chunk structure the decoder trusts without checking: it reads no checksum, and an empty
// first image chunk sends it through a null pointer.
std::string ChunkProblem(std::string_view bytes) {
    if (!bytes.starts_with(kSignature)) return "not a PNG file";
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = kSignature.size();
    bool header = false, data = false;
    while (at < bytes.size()) {
        // Length, type and checksum take 12 bytes even when a chunk has no data. This test also
        // keeps the subtraction in the next length check from wrapping below zero.
        if (bytes.size() - at < 12) return "cut short inside a chunk (truncated file)";
        const std::uint32_t length = BigEndian(p + at);
        const std::string type(bytes.substr(at + 4, 4));
        // Must come before the checksum, which reads up to the end this length claims. Comparing
        // with what is left avoids adding an untrusted 32-bit length to an offset.
        if (length > bytes.size() - at - 12) return "chunk " + type + " runs past the end of the file (truncated file)";
        // The checksum covers type and data but not the length field: for a 13-byte IHDR, 17 bytes
        // starting at the type.
        if (BigEndian(p + at + 8 + length) != Crc32(p + at + 4, length + 4)) return "chunk " + type + " has a bad checksum";
        if (!header && type != "IHDR") return "the first chunk must be IHDR";
        if (type == "IHDR") {
            if (header || length != 13) return "one IHDR chunk of 13 bytes is needed";
            header = true;
        } else if (type == "IDAT") {
            if (length == 0) return "an IDAT chunk is empty";
            data = true;
        } else if (type == "IEND") {
            if (!data) return "no image data (IDAT) before IEND";
            if (at + 12 + length != bytes.size()) return "bytes follow the IEND chunk";
            return {};
        }
        // A 13-byte IHDR at offset 8 puts the next chunk at 33.
        at += 12 + length;
    }
    return "no IEND chunk (truncated file)";
}

} // namespace

std::optional<Picture> DecodePng(std::string_view bytes, std::string& why) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The size first: it is what makes a small file dangerous.
    if (bytes.size() >= 24 && bytes.starts_with(kSignature) && bytes.substr(12, 4) == "IHDR") {
        // Signature, chunk length and type fill the first 16 bytes, so width and height end at
        // byte 24. Input too short for this falls through to ChunkProblem.
        const std::uint32_t width = BigEndian(p + 16), height = BigEndian(p + 20);
        if (width == 0 || height == 0 || width > limits::kPictureSide || height > limits::kPictureSide) {
            why = width == 0 || height == 0 ? "no pixels"
                                            : std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than " +
                                                  std::to_string(limits::kPictureSide) + " x " + std::to_string(limits::kPictureSide);
            return std::nullopt;
        }
    }
    if (std::string problem = ChunkProblem(bytes); !problem.empty()) {
        why = problem;
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(p, static_cast<int>(bytes.size()), &w, &h, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        why = stbi_failure_reason();
        return std::nullopt;
    }
    Picture picture{w, h, {}};
    // Four channels were requested, so each pixel is 4 bytes whatever the file stores. The pixels
    // are copied because stb's buffer is freed on return.
    picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    return picture;
}

std::optional<Picture> DecodePictureFile(const std::filesystem::path& path, std::string& why) {
    const std::optional<std::string> bytes = ReadContentFile(path, limits::kPictureFileBytes, why);
    if (!bytes) return std::nullopt;
    return DecodePng(*bytes, why);
}

} // namespace engine
