/*
 * Reads a whole content file into memory after checking that it is a regular file within a size
 * limit. Failures come back as an empty result with the reason in `why`, worded to follow the
 * file's name, and `why` is left alone on success.
 */
#include "engine/assets/ContentFile.h"

#include <fstream>

namespace engine {

bool IsReadableContentFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        why = "cannot be opened: no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = std::filesystem::is_directory(status) ? "is a folder, not a file" : "is not a regular file";
        return false;
    }
    // A file of exactly maxBytes passes.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) {
        why = ec ? "cannot be read: " + ec.message()
                 : std::to_string(size) + " bytes, larger than the " + std::to_string(maxBytes) + " allowed";
        return false;
    }
    return true;
}

std::optional<std::string> ReadContentFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& why) {
    if (!IsReadableContentFile(path, maxBytes, why)) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Binary mode keeps line endings as they are, so the count matches the file size and hashes
    // agree between platforms.
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    // A file that has shrunk since it was measured makes the read fall short and fail. An empty
    // file succeeds with an empty string.
    if (ec || !in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        why = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
