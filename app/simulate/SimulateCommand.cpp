/*
 * Runs the `simulate` command: it reads the flags, has many automated players play through the
 * levels, and leaves tables, plots and a short printed summary. The careers are played in forked
 * worker processes, which send each one back through a pipe as a line of text made by Encode and
 * read by Decode. Summarise then turns them into one row per level, and WriteOutputs writes the
 * CSV and SVG files. Careers arrive in whatever order the workers finish them, which the
 * statistics allow because they only count, add and sort. Bad input and failed runs end in exit
 * code 2.
 */
#include "app/simulate/SimulateCommand.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/simulate/Simulation.h"
#include "app/simulate/SvgPlot.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"

namespace {

using Simulation::Career;
using Simulation::Settings;
namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: runway-duel simulate [--content DIR] --players N --levels M\n"
    "         [--strategy correct|wrong|random|mixed:P] [--claim single|multiple] [--unlock pay|free|lose]\n"
    "         [--seed S] [--jobs J] --out DIR\n";

// strtol stops at the first character that is not a digit, so "12x" leaves `end` on the x and is
// refused. The empty string needs its own test, since it leaves `end` on the terminator just as a
// full match does. A number too long for a long comes back clamped to the type's limit, which the
// range check then refuses. `value` is left alone on failure.
bool ParseInt(const std::string& text, int low, int high, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

// A career as one line: "levels a,w,d,o ... | unlock-levels...".
std::string Encode(const Career& c) {
    std::ostringstream out;
    out << c.levels.size();
    for (const auto& l : c.levels) out << ' ' << l.attempts << ',' << l.won << ',' << l.diamondsAfter << ',' << l.outfitsUnlocked;
    out << " |";
    for (int level : c.outfitUnlockedAtLevel) out << ' ' << level;
    return out.str();
}

// Must mirror Encode field by field. "2 1,1,40,1 3,0,40,1 | 0 1" reads as two levels, the first
// won at the first attempt with 40 diamonds and one outfit held after it, the second not won in
// three attempts; then one entry per outfit, the first never unlocked and the second unlocked at
// level 1.
Career Decode(const std::string& line) {
    Career c;
    std::istringstream in(line);
    size_t count = 0;
    in >> count;
    for (size_t i = 0; i < count; ++i) {
        Simulation::LevelOutcome l;
        char comma;
        int won = 0;
        in >> l.attempts >> comma >> won >> comma >> l.diamondsAfter >> comma >> l.outfitsUnlocked;
        l.won = won != 0;
        c.levels.push_back(l);
    }
    std::string bar;
    in >> bar;
    // The levels are counted at the start of the line; this list has no count and runs to the end
    // of it.
    for (int level; in >> level;) c.outfitUnlockedAtLevel.push_back(level);
    return c;
}

// Takes the nearest rank without interpolating, so the result is one of the values. With five
// values, p90 is index lround(3.6) = 4, the largest; with four, p50 is lround(1.5) = 2, the upper
// of the middle two. The empty list returns first, because size() - 1 would wrap around. The list
// is a copy, so sorting it leaves the caller's order alone.
double Percentile(std::vector<int> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
    return values[index];
}

// Runs the players over `jobs` worker processes; each worker writes a line per player as it
// finishes, so the parent can show progress.
std::vector<Career> RunWorkers(const Settings& settings, int jobs) {
    // fd turns to -1 once the pipe has ended, while the entry stays so that its pid can still be
    // waited for.
    struct Worker {
        pid_t pid;
        int fd;
        std::string pending;
    };
    std::vector<Worker> workers;
    // Rounded up so that no player is left over: 10 players over 4 jobs give chunks of 3, played
    // as 0-2, 3-5, 6-8 and 9. It can also make fewer workers than jobs: 5 players over 4 jobs
    // become three chunks of 2, 2 and 1.
    const int chunk = (settings.players + jobs - 1) / jobs;
    for (int first = 0; first < settings.players; first += chunk) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("cannot start a worker");
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int last = std::min(settings.players, first + chunk);
            FILE* out = fdopen(fds[1], "w");
            for (int player = first; player < last; ++player) {
                // An exception thrown here unwinds the child up to SimulateCommand, whose return
                // value of 2 becomes the exit status that the parent takes as a failure.
                const auto careers = Simulation::Play(settings, player, player + 1);
                std::fprintf(out, "%s\n", Encode(careers.front()).c_str());
                // Output to a pipe is buffered in blocks, so without this flush the finished
                // players would reach the parent in bursts.
                std::fflush(out);
            }
            std::fclose(out);
            // Ends the child without running exit handlers or flushing the stream buffers it
            // copied from the parent at the fork.
            _exit(0);
        }
        // The parent must drop its copy of the write end: read reports the end of the data only
        // when no process holds that end open, and the loop below waits for it. Closing it before
        // the next fork also keeps later workers from inheriting it.
        close(fds[1]);
        workers.push_back({pid, fds[0], {}});
    }
    std::vector<Career> careers;
    auto lastReport = std::chrono::steady_clock::now();
    size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> polls;
        for (const Worker& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        // Sleeps until some worker has data or has closed its pipe, for half a second at most. The
        // result is not used, as each pipe is probed again below without waiting, so that one
        // quiet worker cannot hold up the others in read.
        poll(polls.data(), polls.size(), 500);
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            pollfd probe{w.fd, POLLIN, 0};
            if (poll(&probe, 1, 0) <= 0) continue;
            char buffer[65536];
            const ssize_t got = read(w.fd, buffer, sizeof buffer);
            if (got <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buffer, static_cast<size_t>(got));
            // One read may bring several lines or stop in the middle of one, so complete lines are
            // decoded and the rest stays in pending until more arrives.
            for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                careers.push_back(Decode(w.pending.substr(0, end)));
                w.pending.erase(0, end + 1);
            }
        }
        if (std::chrono::steady_clock::now() - lastReport > std::chrono::seconds(1)) {
            std::cerr << "simulated " << careers.size() << "/" << settings.players << " players\n";
            lastReport = std::chrono::steady_clock::now();
        }
    }
    bool failed = false;
    // Waited for only once the pipes are drained, because a worker blocked on a full pipe would
    // never exit.
    for (const Worker& w : workers) {
        int status = 0;
        waitpid(w.pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    // The count also catches a career that went missing from a worker that still exited with 0.
    if (failed || static_cast<int>(careers.size()) != settings.players) throw std::runtime_error("a worker process failed");
    return careers;
}

// Columns of equal length, with level n at index n - 1.
struct Report {
    std::vector<double> level, reached, winRate, p10, p50, p90, outfits;
};

Report Summarise(const Settings& settings, const std::vector<Career>& careers) {
    Report r;
    for (int level = 1; level <= settings.levels; ++level) {
        int reached = 0, attempts = 0, wins = 0;
        long long outfits = 0;
        std::vector<int> diamonds;
        for (const Career& c : careers) {
            // PlayCareer ends a career at the first level not won, so shorter careers drop out
            // here and each row describes only the players who got that far. A player who failed
            // at this very level still counts as having reached it.
            if (static_cast<int>(c.levels.size()) < level) continue;
            const auto& l = c.levels[static_cast<size_t>(level - 1)];
            ++reached;
            attempts += l.attempts;
            wins += l.won;
            diamonds.push_back(l.diamondsAfter);
            outfits += l.outfitsUnlocked;
        }
        r.level.push_back(level);
        r.reached.push_back(reached);
        // Wins per match, not per player: if three players win a level in 1, 2 and 1 attempts, the
        // rate is 3 / 4 = 0.75. A level nobody reached keeps its row, filled with zeros.
        r.winRate.push_back(attempts ? static_cast<double>(wins) / attempts : 0);
        r.p10.push_back(Percentile(diamonds, 0.1));
        r.p50.push_back(Percentile(diamonds, 0.5));
        r.p90.push_back(Percentile(diamonds, 0.9));
        r.outfits.push_back(reached ? static_cast<double>(outfits) / reached : 0);
    }
    return r;
}

bool WriteOutputs(const Settings& settings, const std::vector<Career>& careers, const Report& r, const fs::path& out) {
    std::error_code ec;
    // The error code is not looked at: when the folder cannot be made, the streams below fail to
    // open and the function returns false.
    fs::create_directories(out, ec);
    std::ofstream levels(out / "levels.csv");
    levels << "level,players,win_rate,diamonds_p10,diamonds_p50,diamonds_p90,outfits_unlocked_mean\n";
    for (size_t i = 0; i < r.level.size(); ++i)
        levels << r.level[i] << ',' << r.reached[i] << ',' << r.winRate[i] << ',' << r.p10[i] << ',' << r.p50[i] << ',' << r.p90[i]
               << ',' << r.outfits[i] << '\n';
    const auto names = Simulation::OutfitNames(settings);
    std::ofstream outfits(out / "outfits.csv");
    outfits << "outfit,players_unlocked,unlock_level_p10,unlock_level_p50,unlock_level_p90\n";
    std::vector<double> medians;
    for (size_t o = 0; o < names.size(); ++o) {
        std::vector<int> at;
        // Level 0 means never unlocked and is left out, so the percentiles cover just the players
        // who got the outfit. If 2 players of 100 got it, at levels 5 and 9, the median is index
        // lround(0.5) = 1, level 9; if nobody did, it is 0.
        for (const Career& c : careers)
            if (o < c.outfitUnlockedAtLevel.size() && c.outfitUnlockedAtLevel[o] > 0) at.push_back(c.outfitUnlockedAtLevel[o]);
        outfits << names[o] << ',' << at.size() << ',' << Percentile(at, 0.1) << ',' << Percentile(at, 0.5) << ','
                << Percentile(at, 0.9) << '\n';
        medians.push_back(Percentile(at, 0.5));
    }
    SvgPlot win("Win rate by level", "level", "wins per match");
    win.AddLine("win rate", r.level, r.winRate);
    SvgPlot gems("Diamonds held after each level", "level", "diamonds");
    gems.AddLine("p90", r.level, r.p90);
    gems.AddLine("p50", r.level, r.p50);
    gems.AddLine("p10", r.level, r.p10);
    SvgPlot unlocked("Outfits unlocked by level (mean)", "level", "outfits");
    unlocked.AddLine("unlocked", r.level, r.outfits);
    SvgPlot when("Level at which players unlock each outfit (median; 0: never)", "outfit", "level");
    when.SetBars(names, medians);
    return levels && outfits && win.Write(out / "win_rate.svg") && gems.Write(out / "diamonds.svg") &&
           unlocked.Write(out / "outfits_unlocked.svg") && when.Write(out / "unlock_levels.svg");
}

} // namespace

int SimulateCommand(int argc, char** argv, const char* defaultContent) {
    Settings settings;
    settings.content = defaultContent;
    fs::path out;
    // hardware_concurrency may return 0 when the number is not known, hence the floor of one
    // worker.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool players = false, levels = false;
    // Starts at 2 because argv[1] is the command's own name. Apart from --help, each flag takes
    // the next argument as its value, and a repeated flag overrides the earlier one.
    for (int i = 2; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "runway-duel: simulate: " << flag << " needs a value\n" << kUsage;
            return 2;
        }
        const std::string value = argv[++i];
        bool ok = true;
        if (flag == "--content") settings.content = value;
        else if (flag == "--players") ok = players = ParseInt(value, 1, 10000000, settings.players);
        else if (flag == "--levels") ok = levels = ParseInt(value, 1, 100000, settings.levels);
        else if (flag == "--jobs") ok = ParseInt(value, 1, 1024, jobs);
        else if (flag == "--out") out = value;
        else if (flag == "--claim") {
            ok = value == "single" || value == "multiple";
            settings.multipleClaim = value == "multiple";
        } else if (flag == "--unlock") {
            ok = value == "pay" || value == "free" || value == "lose";
            settings.unlock = value;
        } else if (flag == "--strategy") {
            const auto strategy = Simulation::Strategy::Parse(value);
            ok = strategy.has_value();
            if (strategy) settings.strategy = *strategy;
        } else if (flag == "--seed") {
            // from_chars refuses a sign and a number past the range, which strtoull would wrap.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), settings.seed);
            ok = !value.empty() && ec == std::errc() && end == value.data() + value.size();
        } else {
            std::cerr << "runway-duel: simulate: unknown flag " << flag << '\n' << kUsage;
            return 2;
        }
        if (!ok) {
            std::cerr << "runway-duel: simulate: bad value for " << flag << ": " << value << '\n' << kUsage;
            return 2;
        }
    }
    if (!players || !levels || out.empty()) {
        std::cerr << "runway-duel: simulate: --players, --levels and --out are required\n" << kUsage;
        return 2;
    }
    // The level also travels in the settings, because PlayCareer sets it again after it resets the
    // session.
    settings.stderrLevel = engine::LogLevel::Error;
    engine::Log::SetStderrLevel(settings.stderrLevel);
    const auto started = std::chrono::steady_clock::now();
    try {
        Simulation::OutfitNames(settings); // broken content stops here, before any worker starts
        const auto careers = RunWorkers(settings, std::min(jobs, settings.players));
        const Report r = Summarise(settings, careers);
        if (!WriteOutputs(settings, careers, r, out)) {
            std::cerr << "runway-duel: simulate: cannot write into " << out.string() << '\n';
            return 2;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // --levels is at least 1, so the report has a last row to index.
        const size_t last = r.level.size() - 1;
        std::cout << settings.players << " players x " << settings.levels << " levels in " << seconds << " s on "
                  << std::min(jobs, settings.players) << " processes\n"
                  << "reached level " << settings.levels << ": " << r.reached[last] << " players ("
                  << 100.0 * r.reached[last] / settings.players << " %)\n"
                  << "win rate at level 1: " << r.winRate[0] << ", at level " << settings.levels << ": " << r.winRate[last] << '\n'
                  << "diamonds after level " << settings.levels << ": p10 " << r.p10[last] << ", p50 " << r.p50[last] << ", p90 "
                  << r.p90[last] << '\n'
                  << "outfits unlocked by level " << settings.levels << " (mean): " << r.outfits[last] << '\n'
                  << "tables and plots in " << out.string() << '\n';
    } catch (const engine::ContentError& e) {
        std::cerr << "runway-duel: broken content: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "runway-duel: simulate: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
