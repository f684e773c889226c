// make-stage [--content DIR] [--out DIR]: writes the stage scene and its prefabs. Without --out
// it writes into the content folder itself; commit what it writes.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/stage/Stage.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path content = RUNWAY_SOURCE_CONTENT, out;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--content") == 0 && hasValue) content = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && hasValue) out = argv[++i];
        else {
            std::cerr << "usage: make-stage [--content DIR] [--out DIR]\n";
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    if (out.empty()) out = content;
    try {
        for (const auto& [name, text] : stagegen::BuildStage(content)) {
            const fs::path file = out / name;
            fs::create_directories(file.parent_path());
            std::ofstream stream(file, std::ios::binary);
            stream << text;
            stream.close();
            if (!stream) throw stagegen::StageError(file.string() + ": cannot be written");
        }
    } catch (const std::exception& e) {
        std::cerr << "make-stage: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
