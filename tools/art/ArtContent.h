#pragma once
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/art/Look.h"

namespace art {

// Broken content: the file, the entry and the rule, as the game reports it.
class ContentProblem : public std::runtime_error {
public:
    ContentProblem(const std::string& file, const std::string& entry, const std::string& rule)
        : std::runtime_error(file + ": " + entry + ": " + rule) {}
};

// Every painted picture the content names, with the looks that describe the hair.
struct ArtContent {
    std::vector<Look> hair; // in catalogue order; the garments' icons are rendered from their models
    std::vector<std::string> themes;

    static ArtContent Read(const std::filesystem::path& contentDir);
};

} // namespace art
