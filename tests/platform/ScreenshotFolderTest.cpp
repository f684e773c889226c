// Where a script's `screenshot FILE` may write: inside the screenshot folder, links resolved.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/Screenshots.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotFolder : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("runway-shots-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "shots/real");
        fs::create_directories(root_ / "elsewhere");
        // Of the two links inside the folder, out leads away from it and in leads back into it, so
        // a check of the name's text alone would misjudge out.
        fs::create_directory_symlink(root_ / "elsewhere", root_ / "shots/out");
        fs::create_directory_symlink(root_ / "shots/real", root_ / "shots/in");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(ScreenshotFolder, ANameStaysInsideTheFolderEvenThroughALink) {
    Screenshots shots(root_ / "shots", false);
    // An empty answer means the name is accepted, even for new/, a folder that the setup does not
    // create.
    for (const char* inside : {"a.png", "real/b.png", "in/c.png", "new/d.png"}) EXPECT_EQ(shots.Request(inside), "") << inside;
    // The last name leaves the folder either way: read as text it is root_/elsewhere, and followed
    // through the link its two steps up end above root_.
    for (const char* outside : {"../a.png", "/tmp/a.png", "out/a.png", "out/../../elsewhere/a.png"})
        EXPECT_NE(shots.Request(outside).find("must be a file inside the screenshot folder"), std::string::npos) << outside;
    EXPECT_FALSE(fs::exists(root_ / "elsewhere/a.png"));
}

} // namespace
