// Synthesises the game's sounds into <content>/sounds/<name>.ogg and prints their levels.
// Usage: make-sounds <content folder>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/sounds/Effects.h"
#include "tools/sounds/Music.h"

// Returns 2 for wrong usage, 1 if a file cannot be written or a sample clips, and 0 otherwise. A
// failed write stops the run and leaves the earlier files in place, whereas clipping lets the
// remaining sounds be made first.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds <content folder>\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "sounds";
    std::filesystem::create_directories(out);
    // The name becomes the file name, and "bg" also selects the loop check below. Storing
    // functions rather than sounds keeps one sound in memory at a time.
    const std::vector<std::pair<std::string, sounds::Sound (*)()>> makers = {{"bg", sounds::BackgroundLoop},
                                                                             {"cheers", sounds::Cheers},
                                                                             {"yu", sounds::Aww},
                                                                             {"capture", sounds::Shutter},
                                                                             {"dropWater", sounds::Splash}};
    std::uintmax_t bytes = 0;
    int clipped = 0;
    std::printf("%-10s %6s %8s %9s %9s %8s\n", "sound", "rate", "seconds", "peak dB", "rms dB", "clipped");
    for (const auto& [name, make] : makers) {
        const sounds::Sound sound = make();
        const std::filesystem::path file = out / (name + ".ogg");
        if (!sounds::WriteOgg(sound, file)) {
            std::fprintf(stderr, "make-sounds: cannot write %s\n", file.string().c_str());
            return 1;
        }
        // WriteOgg has closed the file by now, so the size on disk is complete.
        bytes += std::filesystem::file_size(file);
        // The levels are those of the synthesised samples, not of the encoded file decoded again.
        const sounds::Levels levels = sounds::Measure(sound);
        clipped += levels.clipped;
        std::printf("%-10s %6d %8.3f %9.2f %9.2f %8d\n", name.c_str(), sound.rate, levels.seconds, levels.peakDb, levels.rmsDb,
                    levels.clipped);
        if (name == "bg") {
            // Where the loop joins, the step from the last sample to the first should be no larger
            // than the steps inside the music.
            float largest = 0.0f;
            for (size_t i = 1; i < sound.samples.size(); ++i)
                largest = std::max(largest, std::abs(sound.samples[i] - sound.samples[i - 1]));
            // This is printed for a person to judge and does not affect the exit code. front() and
            // back() need at least one sample.
            std::printf("           loop join step %.4f (largest step inside %.4f)\n",
                        std::abs(sound.samples.front() - sound.samples.back()), largest);
        }
    }
    std::printf("make-sounds: %zu sounds, %ju bytes in %s\n", makers.size(), bytes, out.string().c_str());
    return clipped == 0 ? 0 : 1;
}
