/*
 * Reads the files a run is given and tests ahead of use that the files it will write can be
 * written. ReadRunInput and LoadAdProfile throw on input they refuse, while UnwritableOutput
 * returns a sentence, empty when all outputs passed. The test takes away the files it created, but
 * folders it had to make stay.
 */
#include "app/RunFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string Kilobytes(std::size_t bytes) { return std::to_string(bytes / 1024) + " KiB"; }

// Opens for appending, so an existing file keeps what it holds until the run writes it.
std::string CannotWrite(const std::filesystem::path& file) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    // Only a file this probe created is removed; one that was there before must survive.
    if (!existed) std::filesystem::remove(file, ec);
    return "";
}

std::string CannotMakeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // A bare file name such as run.log has an empty parent, and then there is no folder to make.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return ec ? "cannot make the folder " + folder.string() + ": " + ec.message() : "";
}

} // namespace

std::string ReadRunInput(const std::string& path, std::size_t maxBytes, const std::string& what) {
    if (std::filesystem::is_directory(path)) throw std::invalid_argument(what + " " + path + " is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read " + what + " " + path);
    // Read one byte past the limit: a pipe or a device has no size to ask for beforehand.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // gcount is the number of bytes really read, and a short read is the normal case. With a limit
    // of 1024, a 1024-byte file passes, while a longer one yields 1025 bytes and is refused.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) throw std::invalid_argument(what + " " + path + " is longer than " + Kilobytes(maxBytes));
    return text;
}

engine::ads::AdProfile LoadAdProfile(const std::string& nameOrPath) {
    // The two built-in names win over files; a file called fill is still reached as ./fill.
    if (nameOrPath == "none" || nameOrPath == "fill") return engine::ads::AdProfile::Load(nameOrPath);
    return engine::ads::AdProfile::Parse(ReadRunInput(nameOrPath, kMaxAdProfileBytes, "the ad profile"), nameOrPath);
}

std::string UnwritableOutput(const Options& o) {
    const std::vector<std::pair<const char*, const std::string*>> files{
        {"--log", &o.logFile}, {"--events", &o.eventsFile}, {"--state", &o.stateFile}, {"--ads-log", &o.adsLog}};
    // Stops at the first output that fails and names its flag; an empty path means nothing to
    // test.
    for (const auto& [flag, path] : files) {
        if (path->empty()) continue;
        const std::filesystem::path file(*path);
        std::string why = CannotMakeFolder(file.parent_path());
        if (why.empty()) why = CannotWrite(file);
        if (!why.empty()) return std::string(flag) + ": cannot write " + *path + ": " + why;
    }
    if (o.screenshotDir.empty()) return "";
    // Screenshots are saved long after the start; the folder is tried now with a file of its own.
    const std::filesystem::path folder = o.screenshotDir;
    std::string why = CannotMakeFolder(folder);
    if (why.empty()) why = CannotWrite(folder / ".runway-duel-write-check");
    return why.empty() ? "" : "--screenshot-dir: cannot write screenshots into " + folder.string() + ": " + why;
}
