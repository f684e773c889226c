// Sizes of the browser build as a network sends it: the page (index.html with its .js, .wasm
// and .data), the single-file runway-duel.html and the playable ad with its parts, each as a
// whole and file by file, and the parts of the content the page carries. Bytes raw and gzipped (-9); the whole page
// fails past 5 MB gzipped, the single file past its 2 MB (as its build does). Build build/web first (bash
// tools/bootstrap.sh web).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

namespace fs = std::filesystem;

constexpr double kPageLimitBytes = 5.0 * 1000 * 1000;
constexpr double kSingleFileLimitBytes = 2.0 * 1000 * 1000;
const fs::path kWeb = fs::path(RUNWAY_SOURCE_DIR) / "build/web";
const fs::path kSingle = fs::path(RUNWAY_SOURCE_DIR) / "build/wasm/single";
const fs::path kStaged = fs::path(RUNWAY_SOURCE_DIR) / "build/wasm/web-content";
const fs::path kPlayable = fs::path(RUNWAY_SOURCE_DIR) / "build/wasm/playable";

double GzipBytes(const fs::path& file) {
    const std::string command = "gzip -9c '" + file.string() + "' | wc -c";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double bytes = -1;
    if (std::fscanf(pipe, "%lf", &bytes) != 1) bytes = -1;
    pclose(pipe);
    return bytes;
}

struct Sizes {
    double raw = 0;
    double gz = 0;
};

Sizes Measure(const std::vector<fs::path>& files) {
    Sizes sizes;
    for (const fs::path& file : files) {
        sizes.raw += static_cast<double>(fs::file_size(file));
        sizes.gz += GzipBytes(file);
    }
    return sizes;
}

std::vector<fs::path> FilesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

void Report(benchmark::State& state, const std::vector<fs::path>& files, double limit) {
    for (const fs::path& file : files)
        if (!fs::exists(file)) {
            state.SkipWithError(("missing " + file.string() + " (bash tools/bootstrap.sh web builds it)").c_str());
            return;
        }
    Sizes sizes;
    for (auto _ : state) sizes = Measure(files);
    state.counters["raw_bytes"] = sizes.raw;
    state.counters["gzip_bytes"] = sizes.gz;
    if (limit > 0 && sizes.gz > limit)
        state.SkipWithError(("over its limit of " + std::to_string(static_cast<long>(limit)) + " bytes gzipped").c_str());
}

void Register(const std::string& name, std::vector<fs::path> files, double limit = 0) {
    benchmark::RegisterBenchmark(("WebSize/" + name).c_str(), [files, limit](benchmark::State& state) { Report(state, files, limit); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    const std::vector<std::string> pageFiles{"index.html", "index.js", "index.wasm", "index.data"};
    std::vector<fs::path> page;
    for (const std::string& name : pageFiles) {
        page.push_back(kWeb / name);
        Register("page/" + name, {kWeb / name});
    }
    Register("page", page, kPageLimitBytes);
    Register("single-file/runway-duel.html", {kWeb / "runway-duel.html"}, kSingleFileLimitBytes);
    // What it is packed from: the wasm and the content go in gzipped, the script as it is.
    for (const char* name : {"runway-duel.js", "runway-duel.wasm"}) Register(std::string("single-file/") + name, {kSingle / name});
    // The playable's 2 MB is of the raw file, which its browser test checks.
    for (const char* name : {"game.js", "game.wasm", "game.data"}) Register(std::string("playable/") + name, {kPlayable / name});
    Register("playable/runway-duel-playable.html", {kWeb / "runway-duel-playable.html"});
    if (fs::is_directory(kStaged))
        for (const auto& part : fs::directory_iterator(kStaged))
            if (part.is_directory()) Register("content/" + part.path().filename().string(), FilesUnder(part.path()));
    return true;
}();

} // namespace
