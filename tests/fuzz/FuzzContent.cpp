/*
 * Gives fuzz targets a scratch content folder: the first Get builds it, Put then swaps in a file
 * for each input, and the folder is deleted at exit.
 */
#include "tests/fuzz/FuzzContent.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/GameComponents.h"

namespace fs = std::filesystem;

FuzzContent& FuzzContent::Get() {
    static FuzzContent content;
    return content;
}

FuzzContent::FuzzContent() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    RegisterGameComponents();
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/runway-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a temp content folder");
    root_ = pattern;
    const fs::path real = RUNWAY_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(real)) {
        const auto name = entry.path().filename();
        if (name == "sprites" || name == "sounds") fs::create_directory_symlink(entry.path(), root_ / name);
        else fs::copy(entry.path(), root_ / name, fs::copy_options::recursive);
    }
}

// remove_all deletes symlinks without following them, so the real sprites and sounds stay. The
// error code keeps the destructor from throwing.
FuzzContent::~FuzzContent() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void FuzzContent::Put(const std::string& relative, std::string_view bytes) const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the caller can load the file
    // straight away.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FuzzContent::Remove(const std::string& relative) const {
    std::error_code ec;
    fs::remove(root_ / relative, ec);
}
