#!/usr/bin/env python3
"""The game beside the bare platform program, each figure beside its budget, in one run.

Usage: budgets.py --build DIR --content DIR [--page FILE] [--quick] [--out FILE]

Wall-clock figures are medians of runs that alternate game and bare, so a machine whose speed
drifts moves both; instruction counts come from callgrind, which load does not move. A figure
that misses its budget says so. Nothing here fails: it measures.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

MIB = 1024 * 1024
FIRST_FRAME = re.compile(rb"first frame presented")
# The game's own frame times once its renderer is prepared and warmed up, logged at its end.
STEADY_FRAMES = re.compile(r"after the warm-up, (\d+) frames: median (\d+) ms, p95 (\d+) ms, longest ([\d.]+) ms")
# Each of those over 50 ms, with the screen it showed and where its time went.
LONG_FRAME = re.compile(r"long frame (\d+), ([\d.]+) ms, ending at [\d.]+ s, on (.*?): (.*)")
LONG_FRAMES_SHOWN = 3


def load_average():
    return " ".join(Path("/proc/loadavg").read_text().split()[:3])


def offscreen_env():
    env = dict(os.environ)
    env["SDL_VIDEODRIVER"] = "offscreen"
    env["SDL_AUDIODRIVER"] = "dummy"  # the same audio work on every machine, and no noise
    return env


class Launch:
    """One process: wall time to its first-frame line, its peak resident memory, and, when a
    screenshot folder is watched, its resident memory sampled under the screen last shown. With
    a trace file it runs under strace, which writes there every file it opens."""

    def __init__(self, argv, env=None, screens_dir=None, trace=None, sample=False, timeout=1800):
        self.first_frame_s = None
        self.screen_peaks = {}
        self.peak_split_mib = None  # anonymous and file-backed resident memory at the sampled peak
        game_argv = argv
        if trace:
            argv = ["strace", "-f", "-qq", "--seccomp-bpf", "-e", "trace=openat", "-o", str(trace), *argv]
        start = time.monotonic()
        proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        sampler = None
        if screens_dir or sample:
            sampler = threading.Thread(target=self._sample, args=(proc.pid, bool(trace), screens_dir and Path(screens_dir),
                                                                  argv[-len(game_argv)]),
                                       daemon=True)
            sampler.start()
        output = bytearray()
        watchdog = threading.Timer(timeout, proc.kill)  # a run that hangs ends the bench, not the machine
        watchdog.start()
        while chunk := proc.stderr.read1(65536):
            output += chunk
            if self.first_frame_s is None and FIRST_FRAME.search(output):
                self.first_frame_s = time.monotonic() - start
        # The peak of the child and of what it waited for: under strace, the game's.
        _, status, usage = os.wait4(proc.pid, 0)
        watchdog.cancel()
        proc.returncode = os.waitstatus_to_exitcode(status)
        if sampler:
            sampler.join()
        self.exit_code = proc.returncode
        self.peak_mib = usage.ru_maxrss / 1024.0  # Linux reports KiB
        self.output = output.decode(errors="replace")

    @staticmethod
    def _resident_kib(pid):
        """Its resident memory, whole, anonymous and file-backed; None for a moment without one
        (an exec), OSError once it is gone."""
        fields = dict(line.split(":", 1) for line in Path(f"/proc/{pid}/status").read_text().splitlines() if ":" in line)
        if fields.get("State", "").strip().startswith(("Z", "X")):
            raise OSError("ended")
        if "VmRSS" not in fields:
            return None
        return tuple(int(fields.get(key, "0 kB").split()[0]) for key in ("VmRSS", "RssAnon", "RssFile"))

    def _sample(self, pid, traced, folder, game):
        # Never reaps it: the main thread's wait4 takes its peak memory.
        tracer = pid if traced else None
        # The game becomes the windowed build beside it at once, with the same process.
        binaries = [game, str(Path(game).with_name(Path(game).name + "-window"))]
        while tracer:  # the game is the child of strace's that runs the game's binary
            try:
                children = Path(f"/proc/{tracer}/task/{tracer}/children").read_text().split()
            except OSError:
                return
            for child in children:
                for binary in binaries:
                    try:
                        if os.path.samefile(f"/proc/{child}/exe", binary):
                            pid, tracer = int(child), None
                    except OSError:
                        pass  # one of strace's own short-lived children, or no such binary
            time.sleep(0.001)
        screen = "LoadingView"
        peak = 0
        while True:
            try:
                resident = self._resident_kib(pid)
            except OSError:
                break
            shots = sorted(folder.glob("*.png")) if folder else []
            if shots:
                screen = shots[-1].stem.split("-")[1]  # 0007-VictoryPopup-ButtonClaim: the bot's look before a tap
            if resident is not None:
                rss, anon, mapped = resident
                if folder:
                    self.screen_peaks[screen] = max(self.screen_peaks.get(screen, 0), rss / 1024.0)
                if rss > peak:
                    peak, self.peak_split_mib = rss, (anon / 1024.0, mapped / 1024.0)
            time.sleep(0.005)

    def check(self, what):
        if self.exit_code != 0:
            sys.exit(f"{what} ended with {self.exit_code}:\n{self.output[-4000:]}")
        return self


class Bench:
    def __init__(self, args):
        self.args = args
        self.game = str(Path(args.build) / "runway-duel")
        self.bare = str(Path(args.build) / "runway-bare-gles")
        self.content = str(Path(args.content).resolve())
        # What the start loads instead of the content's JSON, beside the binary.
        self.baked = str((Path(args.build) / "content.baked").resolve())
        self.work = Path(tempfile.mkdtemp(prefix="runway-budgets-"))
        self.rows = []
        self.figures = {}

    def game_args(self, *extra, save="save.db"):
        save_path = self.work / save
        save_path.unlink(missing_ok=True)  # every run is a first start on a fresh save
        return [self.game, "--content", self.content, "--save", str(save_path), *extra]

    # --- rows --------------------------------------------------------------------------------

    def row(self, figure, bare, game, budget_text, met, note=""):
        verdict = "" if met is None else "meets" if met else "MISSES"
        self.rows.append((figure, bare, game, budget_text, verdict, note))

    def print_table(self):
        heads = ("figure", "bare", "game", "budget", "verdict")
        widths = [max(len(str(r[i])) for r in self.rows + [heads]) for i in range(5)]
        line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths))
        print(line(heads).rstrip())
        print("  ".join("-" * w for w in widths))
        for r in self.rows:
            cells = line(r[:5])
            # A note stands in its own column, also where no verdict is given.
            print((cells.rstrip() if r[4] else cells) + f"   ({r[5]})" if r[5] else cells.rstrip())

    # --- the windowed program ----------------------------------------------------------------

    def startup(self, runs):
        env = offscreen_env()
        game_s, bare_s, ratios = [], [], []
        load = load_average()
        for _ in range(runs):
            g = Launch(self.game_args("--exit-after-first-frame"), env).check("the game's first frame")
            b = Launch([self.bare], env).check("the bare program")
            if g.first_frame_s is None or b.first_frame_s is None:
                sys.exit("a run never printed its first-frame line")
            game_s.append(g.first_frame_s)
            bare_s.append(b.first_frame_s)
            ratios.append(g.first_frame_s / b.first_frame_s)
        ratio = statistics.median(ratios)
        self.figures.update(first_frame_ms={"game": statistics.median(game_s) * 1e3, "bare": statistics.median(bare_s) * 1e3,
                                            "ratio": ratio, "load": load})
        # Wall times move with the machine's load: the ratio of each pair is the figure, the load says how busy it was.
        self.row("start to first frame, ms (median of %d)" % runs, "%.0f" % (statistics.median(bare_s) * 1e3),
                 "%.0f" % (statistics.median(game_s) * 1e3), "<= 1.3 x bare", ratio <= 1.3, "ratio %.2f; load %s" % (ratio, load))

    def content_read_mib(self, trace):
        """What a run read of the content: the files of its folder and the baked file it opened, once each."""
        opened = set()
        for line in trace.read_text(errors="replace").splitlines():
            m = re.search(r'openat\([^,]+, "([^"]+)"', line)
            if m and "= -1" not in line:
                path = os.path.realpath(m.group(1))
                if (path.startswith(self.content + os.sep) or path == self.baked) and os.path.isfile(path):
                    opened.add(path)
        return sum(os.path.getsize(p) for p in opened) / MIB

    def match_memory(self, lost_too):
        """A whole windowed match, won, and (but for --quick) a lost one: the won one's peak
        against its budget, and the peak under each screen of both."""
        env = offscreen_env()
        bares = sorted((Launch([self.bare], env, sample=True).check("the bare program") for _ in range(3)), key=lambda b: b.peak_mib)
        bare = bares[1].peak_mib
        runs = {}

        def run(name, autoplay):
            shots = self.work / ("screens-" + name)
            trace = self.work / ("opened-" + name + ".txt") if shutil.which("strace") else None
            runs[name] = (Launch(self.game_args("--autoplay", autoplay, "--matches", "1", "--seed", "3", "--screenshot-dir",
                                                str(shots), save="save-" + name + ".db"),
                                 env, screens_dir=shots, trace=trace), trace)

        # Side by side: a windowed match on a software renderer takes minutes on a busy machine.
        threads = [threading.Thread(target=run, args=case) for case in (("won", "correct"), ("lost", "none"))[: 2 if lost_too else 1]]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        peaks = {}
        for name, (launch, _) in runs.items():
            launch.check("the windowed %s match" % name)
            for screen, mib in launch.screen_peaks.items():
                peaks[screen] = max(peaks.get(screen, 0.0), mib)
        launch, trace = runs["won"]
        loaded = self.content_read_mib(trace) if trace else None
        budget = 1.3 * bare + (loaded or 0.0)
        self.figures.update(match_peak_mib={"game": launch.peak_mib, "bare": bare, "content_read_mib": loaded, "budget": budget},
                            screen_peak_mib=peaks)
        self.row("peak memory of a windowed won match, MiB", "%.1f" % bare, "%.1f" % launch.peak_mib,
                 "<= 1.3 x bare + content read = %.1f" % budget, launch.peak_mib <= budget,
                 "content read %.1f MiB" % loaded if loaded is not None else "no strace: content read not counted")
        # What lies where: a software GL keeps the textures, buffers and compiled shaders in the
        # process's own anonymous memory; mapped files are the binary and the libraries (the
        # driver's LLVM mostly), which the bare program maps as well.
        split = [b.peak_split_mib for b in (bares[1], launch)]
        if all(split):
            self.figures["match_peak_split_mib"] = {"bare": split[0], "game": split[1], "parts": ["anonymous", "mapped files"]}
            for i, what in enumerate(("anonymous (heap, the driver's textures, buffers, shaders)", "mapped files (binary, libraries)")):
                self.rows.append(("  of which %s, MiB" % what, "%.1f" % split[0][i], "%.1f" % split[1][i], "", "", "at the sampled peak"))
        for screen, mib in sorted(peaks.items(), key=lambda kv: kv[1]):
            self.rows.append(("  resident under %s at most, MiB" % screen, "%.1f" % bare, "%.1f" % mib, "", "", ""))
        for name, (launch, _) in runs.items():
            self.steady_frames(name, launch)

    def steady_frames(self, name, launch):
        """The longest frame of a windowed match once the warm-up is over, beside its median and p95."""
        found = STEADY_FRAMES.search(launch.output)
        if not found:
            self.rows.append(("longest frame of the %s match after the warm-up" % name, "", "", "", "not measured",
                              "the run logged no frame times"))
            return
        frames, median, p95, longest = int(found[1]), float(found[2]), float(found[3]), float(found[4])
        self.figures["steady_frames_" + name] = {"frames": frames, "median_ms": median, "p95_ms": p95, "longest_ms": longest}
        self.row("longest frame of the %s match after the warm-up, ms" % name, "", "%.1f" % longest, "< 50", longest < 50,
                 "%d frames, median %.0f, p95 %.0f; load %s" % (frames, median, p95, load_average()))
        long_frames = sorted(((float(m[2]), int(m[1]), m[3], m[4]) for m in LONG_FRAME.finditer(launch.output)), reverse=True)
        self.figures["steady_frames_" + name]["over_50_ms"] = len(long_frames)
        if long_frames:
            self.rows.append(("  frames over 50 ms", "", str(len(long_frames)), "", "", ""))
        for ms, index, screen, phases in long_frames[:LONG_FRAMES_SHOWN]:
            self.rows.append(("  frame %d on %s, ms" % (index, screen), "", "%.1f" % ms, "", "", phases))

    # --- callgrind ---------------------------------------------------------------------------

    def instructions(self, argv):
        out = self.work / "callgrind.out"
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + str(out), *argv],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        total = next((int(line.split()[1]) for line in out.read_text().splitlines() if line.startswith(("summary:", "totals:"))), None)
        out.unlink(missing_ok=True)
        if total is None:
            sys.exit("callgrind counted nothing for " + " ".join(argv))
        return total

    def game_seconds(self, state):
        return json.loads(Path(state).read_text())["gameSeconds"]

    def callgrind(self):
        if not shutil.which("valgrind"):
            self.rows.append(("instruction counts", "", "", "", "not measured", "valgrind is not installed"))
            return
        # The boot: a headless process that plays one frame.
        boot = self.instructions(self.game_args("--headless", "--max-seconds", "0.0166"))
        self.figures["boot_instructions"] = boot
        self.row("headless boot, M instructions (callgrind)", "", "%.1f" % (boot / 1e6), "<= 40", boot <= 40e6)
        for name, autoplay, budget in (("lost", "none", 1.0e6), ("won", "correct", 1.2e6)):
            state = self.work / ("state-" + name + ".json")
            total = self.instructions(self.game_args("--headless", "--autoplay", autoplay, "--matches", "1", "--seed", "5",
                                                     "--state", str(state)))
            seconds = self.game_seconds(state)
            per_second = (total - boot) / seconds
            self.figures["instructions_per_game_second_" + name] = per_second
            self.row("a %s match, M instructions per game second" % name, "", "%.2f" % (per_second / 1e6),
                     "<= %.1f" % (budget / 1e6), per_second <= budget, "%.0f game s, boot taken off" % seconds)

    # --- the headless process ----------------------------------------------------------------

    def throughput(self, runs, matches):
        rates, loads = [], []
        for i in range(runs):
            state = self.work / "state-many.json"
            loads.append(load_average())
            start = time.monotonic()
            Launch(self.game_args("--headless", "--autoplay", "none", "--matches", str(matches), "--seed", str(11 + i),
                                  "--max-seconds", "1e6",
                                  "--state", str(state))).check("the headless matches")
            rates.append(self.game_seconds(state) / (time.monotonic() - start))
        rate = statistics.median(rates)
        self.figures["headless_game_s_per_wall_s"] = {"rate": rate, "matches": matches, "load": loads}
        self.row("%d lost matches headless, game s per wall s" % matches, "", "%.0f" % rate, ">= 5000", rate >= 5000,
                 "load %s" % loads[len(loads) // 2])

    # --- the web page ------------------------------------------------------------------------

    def web(self, runs):
        page = self.args.page
        script = Path(__file__).with_name("web_start.mjs")
        if not page or not Path(page).is_file():
            self.rows.append(("web page", "", "", "", "not measured", "no single-file page; bash tools/bootstrap.sh web builds it"))
            return
        load = load_average()
        run = subprocess.run(["node", str(script), "--page", page, "--runs", str(runs)], capture_output=True, text=True)
        if run.returncode != 0:
            self.rows.append(("web page", "", "", "", "not measured", (run.stdout + run.stderr).strip().splitlines()[-1:]))
            return
        web = json.loads(run.stdout.strip().splitlines()[-1])
        self.figures["web_ms"] = dict(web, load=load)
        self.row("web: first paint, ms after navigation", "", "%.0f" % web["firstPaint"], "", None, "load %s" % load)
        self.row("web: the game's first frame, ms", "", "%.0f" % web["gameFrame"], "", None)
        self.row("web: main screen, ms after navigation", "", "%.0f" % web["mainScreen"], "<= 1500", web["mainScreen"] <= 1500,
                 "of which the 3 s loading bar")

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="a release build folder with runway-duel and runway-bare-gles")
    parser.add_argument("--content", required=True)
    parser.add_argument("--page", help="the single-file web page")
    parser.add_argument("--quick", action="store_true", help="fewer runs: a rough look, not figures to quote")
    parser.add_argument("--out", help="also writes every figure as JSON here")
    parser.add_argument("--only", help="some of: start,memory,callgrind,headless,web (comma-separated)")
    args = parser.parse_args()
    runs = 3 if args.quick else 10
    bench = Bench(args)
    try:
        # Run under taskset and with LP_NUM_THREADS to keep the machine's other work off the figures.
        print("machine: %d cores, %d of them for this run, LP_NUM_THREADS %s, load %s at the start" %
              (os.cpu_count(), len(os.sched_getaffinity(0)), os.environ.get("LP_NUM_THREADS", "unset"), load_average()), flush=True)
        wanted = set(args.only.split(",")) if args.only else {"start", "memory", "callgrind", "headless", "web"}
        if "start" in wanted:
            bench.startup(runs)
        if "memory" in wanted:
            bench.match_memory(lost_too=not args.quick)
        if "callgrind" in wanted:
            bench.callgrind()
        if "headless" in wanted:
            bench.throughput(1 if args.quick else 3, 100)
        if "web" in wanted:
            bench.web(2 if args.quick else 5)
        print("load %s at the end" % load_average())
        print()
        bench.print_table()
        if args.out:
            Path(args.out).write_text(json.dumps(bench.figures, indent=2) + "\n")
    finally:
        bench.close()


if __name__ == "__main__":
    main()
