#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tests/match/GameRun.h"

// Runs a program from `dir` (its working folder) under SDL's offscreen video driver and dummy
// audio driver, as CI does without a display; collects the exit code, stdout and stderr, and,
// when they exist afterwards, dir/state.json and dir/events.jsonl.
GameRun RunInFolder(const std::filesystem::path& dir, const std::string& program, const std::vector<std::string>& args);

// A picture file read back: RGBA8, empty when it cannot be read.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    // How many pixels differ from the top-left one.
    long long PixelsUnlikeTheFirst() const;
};
PngImage ReadPng(const std::filesystem::path& path);
