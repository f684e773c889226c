#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A throw-away content folder, for tests that need asset files on disk.
class TempContent {
public:
    TempContent() {
        char pattern[] = "/tmp/runway-content-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a temp content folder");
        root_ = pattern;
        // The game's content ships its font, so text measures and draws as in the game.
        std::filesystem::create_directories(root_ / "fonts");
        std::filesystem::create_symlink(std::filesystem::path(RUNWAY_CONTENT_DIR) / "fonts/DejaVuSans-Bold.ttf",
                                        root_ / "fonts/DejaVuSans-Bold.ttf");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::trunc) << text;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(root_ / relative); }

private:
    std::filesystem::path root_;
};
