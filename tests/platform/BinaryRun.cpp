/*
 * Runs a program through the shell and collects what it leaves behind, and decodes picture files
 * to plain RGBA so that their pixels can be compared.
 */
#include "tests/platform/BinaryRun.h"

#include <cstring>

// Static, so it cannot clash with the engine's own copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

GameRun RunInFolder(const std::filesystem::path& dir, const std::string& program, const std::vector<std::string>& args) {
    std::string command = "cd " + ShellQuote(dir.string()) + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                          ShellQuote(program);
    for (const auto& a : args) command += " " + ShellQuote(a);
    // A failed cd stops the command before the program starts; stderr joins stdout in one stream.
    return RunCommand(command + " 2>&1", dir / "state.json", dir / "events.jsonl");
}

long long PngImage::PixelsUnlikeTheFirst() const {
    long long unlike = 0;
    // Starts past the first pixel, which is the reference; an empty picture gives 0.
    for (size_t i = 4; i + 3 < rgba.size(); i += 4)
        if (std::memcmp(&rgba[i], &rgba[0], 4) != 0) ++unlike;
    return unlike;
}

PngImage ReadPng(const std::filesystem::path& path) {
    PngImage image;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) return {};
    image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}
