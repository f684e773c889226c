#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// A copy of the real content folder that one fuzz input at a time replaces a file of; the
// pictures and sounds are linked, not copied. Made once per process, removed at exit; making it
// also registers the game's components and quiets the log below errors.
class FuzzContent {
public:
    static FuzzContent& Get();

    const std::filesystem::path& Root() const { return root_; }
    // Writes `bytes` as the content file `relative` (e.g. "data/Level/Fuzz.json").
    void Put(const std::string& relative, std::string_view bytes) const;
    void Remove(const std::string& relative) const;

private:
    FuzzContent();
    ~FuzzContent();
    std::filesystem::path root_;
};
