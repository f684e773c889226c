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

// The keys of one commit, each with its value before and after: the store names them all before
// it commits (a victory's diamonds and level, say), and then all as written.
using Commit = std::map<std::string, std::pair<std::string, std::string>>;

struct LoggedWrites {
    std::map<std::string, KeyWrites> keys;
    Commit last;
};

// `before`: each key's value as the round found it in the save.
LoggedWrites ReadWrites(const fs::path& log, const std::map<std::string, std::string>& before) {
    static const std::regex writing(R"(store: writing '([^']+)' (.+)$)");
    static const std::regex wrote(R"(store: wrote '([^']+)')");
    LoggedWrites writes;
    for (const auto& [key, value] : before) writes.keys[key].committed = value;
    bool naming = false;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, writing)) {
            if (!naming) writes.last.clear();
            naming = true;
            KeyWrites& w = writes.keys[m[1]];
            w.pending = m[2];
            writes.last[m[1]] = {w.committed, w.pending};
        } else if (std::regex_search(line, m, wrote)) {
            naming = false;
            KeyWrites& w = writes.keys[m[1]];
            w.committed = w.pending;
            w.pending.clear();
            ++w.finished;
        }
    }
    return writes;
}

bool LogHasAWrite(const fs::path& log) {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("store: wrote") != std::string::npos) return true;
    return false;
}

// Starts the binary, lets it play for `runFor` from its first finished write (so a slow machine's
// boot does not use up the time), then kills it; false when it ended by itself.
bool RunAndKill(const std::vector<std::string>& args, const fs::path& log, std::chrono::milliseconds runFor) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    const auto bootLimit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!LogHasAWrite(log) && std::chrono::steady_clock::now() < bootLimit) {
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto deadline = std::chrono::steady_clock::now() + runFor;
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

// The rounds are dealt round-robin to shards, each on a save of its own, so no one run carries
// every boot; each round keeps the kill moment it would have in a single run.
constexpr int kShards = 2;

class CrashSafety : public testing::TestWithParam<int> {};

TEST_P(CrashSafety, AKilledGameLosesNoWrittenValueAndNoFile) {
    const int shard = GetParam();
    GameRunner runner;
    const fs::path save = runner.SavePath();
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> moment(0, 1500);
    const char* const keys[] = {"level", "gem", "manClothList", "currentUnlcockingCloth"};
    int kills = 0;
    int writesChecked = 0;
    int writesLogged = 0;
    int commitsChecked = 0;
    for (int round = 0; round < KillCount(); ++round) {
        const std::chrono::milliseconds runFor(moment(random));
        if (round % kShards != shard) continue;
        const fs::path log = runner.Dir() / ("round" + std::to_string(round) + ".log");
        std::map<std::string, std::string> before;
        if (fs::exists(save)) {
            engine::KeyValueStore store(save);
            for (const char* key : keys) before[key] = engine::KeyValueStore::Fingerprint(store.RawValue(key));
        }
        const bool killed = RunAndKill({RUNWAY_BINARY, "--headless", "--save", save.string(), "--log", log.string(), "--autoplay",
                                        "correct", "--matches", "100000", "--seed", std::to_string(round)},
                                       log, runFor);
        kills += killed;
        const LoggedWrites logged = ReadWrites(log, before);
        const auto& writes = logged.keys;
        {
            engine::KeyValueStore store(save);
            ASSERT_TRUE(store.IsPersistent()) << "round " << round;
            // The last commit landed whole or not at all (a key it left as it was tells nothing).
            int landed = 0, missed = 0;
            for (const auto& [key, change] : logged.last) {
                if (change.first == change.second) continue;
                const std::string now = engine::KeyValueStore::Fingerprint(store.RawValue(key));
                landed += now == change.second;
                missed += now == change.first;
            }
            EXPECT_TRUE(landed == 0 || missed == 0) << "round " << round << ": the last commit landed in part";
            commitsChecked += logged.last.size() > 1;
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
    std::printf("crash safety: %d kills during %d finished writes; %d last values and %d last commits of several keys"
                " checked, 0 lost, 0 split, 0 damaged files\n",
                kills, writesLogged, writesChecked, commitsChecked);
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashSafety, testing::Range(0, kShards));

} // namespace
