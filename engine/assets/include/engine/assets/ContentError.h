#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Broken content: which file, which entry in it, and the rule it breaks.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string entry, std::string rule)
        : std::runtime_error(file + ": " + entry + ": " + rule), file_(std::move(file)), entry_(std::move(entry)),
          rule_(std::move(rule)) {}

    const std::string& File() const { return file_; }
    const std::string& Entry() const { return entry_; }
    const std::string& Rule() const { return rule_; }

private:
    std::string file_, entry_, rule_;
};

} // namespace engine
