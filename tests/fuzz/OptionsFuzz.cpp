// Command lines come from shells, scripts and the page's address: any words parse to options
// within their ranges or to one error that says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One word per line, as argv would hold them.
    std::vector<std::string> words{"runway-duel"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            words.push_back(word);
            word.clear();
        } else if (data[i] != '\0') {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::string error;
    const auto options = ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!options && error.empty()) __builtin_trap();
    if (options && !options->help) {
        const bool sides = options->windowWidth >= 64 && options->windowWidth <= 8192 && options->windowHeight >= 64 &&
                           options->windowHeight <= 8192;
        const bool seconds = !options->maxSeconds || (std::isfinite(*options->maxSeconds) && *options->maxSeconds > 0);
        if (!sides || !seconds || options->matches < 0) __builtin_trap();
    }
    return 0;
}
