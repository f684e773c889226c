#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the game binary headless, as CI or a person at a shell would, in a scratch folder.
struct GameRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
    nlohmann::json state;
    std::vector<nlohmann::json> events;
};

// Quotes one word for the shell.
std::string ShellQuote(const std::string& word);
// Runs a shell command line (it should end in 2>&1), then reads the state and events files it
// was told to write, where they exist.
GameRun RunCommand(const std::string& command, const std::filesystem::path& state, const std::filesystem::path& events);

class GameRunner {
public:
    GameRunner();
    ~GameRunner();

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path SavePath() const { return dir_ / "save.db"; }
    std::filesystem::path ContentDir() const { return content_; }
    // Copies the real content into the scratch folder so a test can break it.
    std::filesystem::path CopyContent();
    void WriteFile(const std::filesystem::path& path, const std::string& text) const;

    // Runs with --headless --save --state --events added, plus `args`.
    GameRun Run(const std::vector<std::string>& args);

private:
    std::filesystem::path dir_;
    std::filesystem::path content_;
};
