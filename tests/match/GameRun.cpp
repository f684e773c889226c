/*
 * Builds one shell command line for the game binary, runs it, and gathers the exit code, the
 * printed text, the state and the events into a GameRun. GameRunner owns a scratch folder for its
 * whole life, and its Run passes the finished command to RunCommand. The save file stays between
 * runs of one GameRunner, while the state and events files are deleted before each run, so
 * progress carries over but old results do not.
 */
#include "tests/match/GameRun.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

#ifndef RUNWAY_BINARY
#error "RUNWAY_BINARY names the game binary"
#endif

namespace {

// A path that cannot be opened yields empty text, which RunCommand turns into an empty event list.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

std::string ShellQuote(const std::string& word) {
    std::string out = "'";
    // A single quote cannot be escaped inside single quotes, so each one closes the quoting, adds
    // an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

GameRun RunCommand(const std::string& command, const std::filesystem::path& state, const std::filesystem::path& events) {
    // Leftovers must go before the process starts, or a run that writes nothing would report the
    // previous run's state and events.
    std::filesystem::remove(state);
    std::filesystem::remove(events);
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    // Anything but a normal exit, a failed popen included, is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // With exceptions off, malformed state becomes a discarded JSON value, whereas a malformed
    // event line below throws.
    if (std::filesystem::exists(state)) run.state = nlohmann::json::parse(ReadAll(state), nullptr, false);
    std::istringstream lines(ReadAll(events));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.events.push_back(nlohmann::json::parse(line));
    return run;
}

GameRunner::GameRunner() : content_(RUNWAY_CONTENT_DIR) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("runway-run-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

GameRunner::~GameRunner() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path GameRunner::CopyContent() {
    const auto copy = dir_ / "content";
    std::filesystem::copy(content_, copy, std::filesystem::copy_options::recursive);
    content_ = copy;
    return copy;
}

void GameRunner::WriteFile(const std::filesystem::path& path, const std::string& text) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::trunc) << text;
}

GameRun GameRunner::Run(const std::vector<std::string>& args) {
    const auto state = dir_ / "state.json";
    const auto events = dir_ / "events.jsonl";
    std::string command = ShellQuote(RUNWAY_BINARY) + " --headless --content " + ShellQuote(content_.string()) + " --save " +
                          ShellQuote(SavePath().string()) + " --state " + ShellQuote(state.string()) + " --events " +
                          ShellQuote(events.string());
    for (const auto& a : args) command += " " + ShellQuote(a);
    return RunCommand(command + " 2>&1", state, events);
}
