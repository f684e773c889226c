#include "tests/platform/BinaryRun.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

// Static, so it cannot clash with the engine's own copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

GameRun RunInFolder(const std::filesystem::path& dir, const std::string& program, const std::vector<std::string>& args) {
    const auto state = dir / "state.json";
    const auto events = dir / "events.jsonl";
    std::filesystem::remove(state);
    std::filesystem::remove(events);
    std::string command = "cd " + Quote(dir.string()) + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quote(program);
    for (const auto& a : args) command += " " + Quote(a);
    command += " 2>&1";

    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::filesystem::exists(state)) run.state = nlohmann::json::parse(ReadAll(state), nullptr, false);
    std::istringstream lines(ReadAll(events));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.events.push_back(nlohmann::json::parse(line));
    return run;
}

long long PngImage::PixelsUnlikeTheFirst() const {
    long long unlike = 0;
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
