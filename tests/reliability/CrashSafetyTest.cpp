// Kills the game with SIGKILL at random moments of save-heavy play and checks, after each kill,
// that the save opens whole and holds every value the game had finished writing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "tests/match/GameRun.h"

namespace {

namespace fs = std::filesystem;

// What the log says of one key's writes: the last one committed, and one begun after it.
struct KeyWrites {
    std::string committed = "none";
    std::string pending; // empty: none begun since
    int finished = 0;
};

std::map<std::string, KeyWrites> ReadWrites(const fs::path& log) {
    static const std::regex writing(R"(store: writing '([^']+)' (.+)$)");
    static const std::regex wrote(R"(store: wrote '([^']+)')");
    std::map<std::string, KeyWrites> writes;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, writing)) writes[m[1]].pending = m[2];
        else if (std::regex_search(line, m, wrote)) {
            KeyWrites& w = writes[m[1]];
            w.committed = w.pending;
            w.pending.clear();
            ++w.finished;
        }
    }
    return writes;
}

// Starts the binary, lets it run for `runFor`, then kills it; false when it ended by itself.
bool RunAndKill(const std::vector<std::string>& args, std::chrono::milliseconds runFor) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + runFor;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return true;
}

int KillCount() {
    const char* text = std::getenv("RUNWAY_CRASH_KILLS"); // the long form sets 200
    return text ? std::max(1, std::atoi(text)) : 4;
}

TEST(CrashSafety, AKilledGameLosesNoWrittenValueAndNoFile) {
    GameRunner runner;
    const fs::path save = runner.SavePath();
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> moment(150, 1500);
    const char* const keys[] = {"level", "gem", "manClothList", "currentUnlcockingCloth"};
    int kills = 0;
    int writesChecked = 0;
    int writesLogged = 0;
    for (int round = 0; round < KillCount(); ++round) {
        const fs::path log = runner.Dir() / ("round" + std::to_string(round) + ".log");
        const bool killed = RunAndKill({RUNWAY_BINARY, "--headless", "--save", save.string(), "--log", log.string(),
                                        "--autoplay", "correct", "--matches", "100000", "--seed",
                                        std::to_string(round)},
                                       std::chrono::milliseconds(moment(random)));
        kills += killed;
        const auto writes = ReadWrites(log);
        {
            engine::KeyValueStore store(save);
            ASSERT_TRUE(store.IsPersistent()) << "round " << round;
            for (const char* key : keys) {
                const auto it = writes.find(key);
                if (it == writes.end()) continue;
                writesLogged += it->second.finished;
                const std::string now = engine::KeyValueStore::Fingerprint(store.RawValue(key));
                // A write the kill cut short may or may not have landed; a finished one must have.
                if (!it->second.pending.empty() && now == it->second.pending) continue;
                EXPECT_EQ(now, it->second.committed) << "round " << round << ", key " << key;
                ++writesChecked;
            }
        }
        for (const auto& entry : fs::directory_iterator(runner.Dir()))
            ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "round " << round << " left a damaged save: " << entry.path();
        // And the game starts on it.
        const GameRun next = runner.Run({"--max-seconds", "1"});
        ASSERT_EQ(next.exitCode, 0) << "round " << round << ": " << next.output;
    }
    EXPECT_GT(kills, 0);
    EXPECT_GT(writesChecked, 0) << "the play wrote nothing, so nothing was tested";
    std::printf("crash safety: %d kills during %d finished writes; %d last values checked, 0 lost, 0 damaged files\n",
                kills, writesLogged, writesChecked);
}

} // namespace
