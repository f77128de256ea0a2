// The table of goals, printed by the benchmarks' main after every benchmark. Also the densest
// level, shared by the benchmarks of a level's frame, and the runs of the game program itself:
// cold start to the main menu's first frame, and peak memory in the densest level.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"
#include "game/app/game_boot.h"
#include "tests/bench/bench_goals.h"

namespace bench {
namespace {

// Created on first use, so a row can be recorded without depending on the start-up order of
// globals.
std::map<std::string, GoalRow>& rows() {
    static std::map<std::string, GoalRow> r;
    return r;
}
// The map sorts by name; this list keeps the order in which the rows were first recorded, which is
// the order printed.
std::vector<std::string>& rowOrder() {
    static std::vector<std::string> order;
    return order;
}

constexpr int kLevels = 32;

struct Densest {
    int level = 1;
    int bodies = 0;
};

// The first call boots a game and loads the levels one after another; later calls return the
// stored result. Call it outside timed loops.
const Densest& densest() {
    static const Densest d = [] {
        Densest best;
        eng::Log::setEcho(false);
        eng::Runtime rt;
        game::BootOptions boot;
        boot.prefsPath = ":memory:";
        game::bootGame(rt, boot);
        for (int level = 1; level <= kLevels; ++level) {
            game::chooseLevel(level);
            // A level that does not load is skipped. If none loads, the answer stays level 1 with
            // 0 bodies.
            if (!rt.loadSceneNow(game::kPlayScene)) continue;
            rt.run(1);
            const int bodies = eng::PhysicsWorld::get().b2().GetBodyCount();
            // Strictly more, so on a tie the lower level number stays.
            if (bodies > best.bodies) best = {level, bodies};
        }
        eng::Log::clear();
        return best;
    }();
    return d;
}

// Keeps about three significant digits: 812.4 prints as 812, 45.67 as 45.7 and 1.234 as 1.23.
std::string goalFigure(double v, const std::string& unit) {
    char buf[64];
    std::snprintf(buf, sizeof buf,
                  v >= 100  ? "%.0f %s"
                  : v >= 10 ? "%.1f %s"
                            : "%.3g %s",
                  v, unit.c_str());
    return buf;
}

}  // namespace

void printGoalTable() {
    if (rowOrder().empty()) return;
    std::printf("\n%-46s %12s %12s %8s %8s  %s\n", "goal", "measured", "baseline", "ratio", "goal",
                "met?");
    for (const std::string& name : rowOrder()) {
        const GoalRow& r = rows()[name];
        // Two kinds of goal share the table. With a baseline, 30 over 20 is a ratio of 1.5 and
        // meets a goal of 2; landing exactly on the goal still counts. Without one, 250 ms against
        // 300 ms shows 0.83 and is met, but exactly 300 is not.
        const bool ratioGoal = r.baseline > 0;
        const double ratio = ratioGoal ? r.measured / r.baseline : r.measured / r.goal;
        const bool met = ratioGoal ? ratio <= r.goal : r.measured < r.goal;
        std::string goal =
            ratioGoal ? "<= " + goalFigure(r.goal, "x") : "< " + goalFigure(r.goal, r.unit);
        std::printf("%-46s %12s %12s %7.2fx %8s  %s%s\n", r.name.c_str(),
                    goalFigure(r.measured, r.unit).c_str(),
                    ratioGoal ? goalFigure(r.baseline, r.unit).c_str() : "-", ratio, goal.c_str(),
                    met ? "yes" : "NO", r.note.empty() ? "" : ("  (" + r.note + ")").c_str());
    }
    std::printf("(ratio: over the bare baseline, or of the goal where there is no baseline)\n");
}

namespace {

// ---- runs of the game program -------------------------------------------------------------

struct GameRun {
    // The starting values of -1 mark a run that never drew a frame or never ended normally;
    // callers test for them.
    double firstFrameMs = -1;  // when the "Start: first frame drawn" line arrived
    long peakKb = 0;
    int status = -1;
};

// Runs the game headless with its own empty folders, reading its log from stderr.
GameRun runGame(const std::vector<std::string>& args) {
    // Forks the game with its stderr on a pipe, reads that pipe until the game closes it, then
    // collects exit status and memory use.
    GameRun run;
    namespace fs = std::filesystem;
    // The process id keeps benchmark programs running side by side out of each other's folder.
    const fs::path home =
        fs::temp_directory_path() / ("leapling-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    // Taken before the fork, so the figure includes creating the process and loading the program.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        close(pipeFds[0]);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LEAPLING_AUDIO", "null", 1);
        for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"})
            setenv(v, home.c_str(), 1);
        std::vector<std::string> all{gameBinary()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of `all`, which must not change from here on. execv
        // needs the closing null.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves the parent's copied buffers and exit
        // handlers alone, and the caller sees status 127.
        _exit(127);
    }
    // The parent must drop its own write end, or the read loop would never see the end of the
    // pipe.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return run;
    }
    FILE* err = fdopen(pipeFds[0], "r");
    char line[1024];
    // Goes on reading after the wanted line: with nobody emptying the pipe, a talkative game would
    // block once it is full.
    while (err && std::fgets(line, sizeof line, err)) {
        if (run.firstFrameMs < 0 && std::strstr(line, "Start: first frame drawn"))
            run.firstFrameMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    }
    if (err) std::fclose(err);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so earlier runs do not raise the peak.
    wait4(pid, &status, 0, &usage);
    // A game ended by a signal gives -1, which callers treat as a failure like any other non-zero
    // status.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKb = usage.ru_maxrss;
    std::error_code ec;
    fs::remove_all(home, ec);
    return run;
}

constexpr int kStartRuns = 5;
constexpr double kColdStartGoalMs = 300;
constexpr double kPeakRssGoalMb = 100;
constexpr int kRssFrames = 600;  // ten seconds of play: every enemy of the first screens awake

void BM_ColdStartToMainMenu(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (int i = 0; i < kStartRuns; ++i) {
            GameRun r = runGame({"--frames", "2", "--prefs", ":memory:", "--verbose"});
            if (r.status != 0 || r.firstFrameMs < 0) {
                state.SkipWithError("the game did not start (is build/leapling built?)");
                return;
            }
            times.push_back(r.firstFrameMs);
        }
    }
    std::sort(times.begin(), times.end());
    // Of five sorted times this is index 2, the third, so one slow start does not move the figure.
    const double median = times[times.size() / 2];
    state.counters["median_ms"] = median;
    // A baseline of 0 makes this an absolute goal in printGoalTable().
    reportGoal({"cold start to the main menu's first frame", median, 0, "ms", kColdStartGoalMs,
                "headless, median of 5"});
}
BENCHMARK(BM_ColdStartToMainMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakRssDensestLevel(benchmark::State& state) {
    // Found before the loop, so the search through the levels is not timed.
    const int level = densestLevel();
    long peakKb = 0;
    for (auto _ : state) {
        GameRun r = runGame({"--level", std::to_string(level), "--frames",
                             std::to_string(kRssFrames), "--prefs", ":memory:"});
        if (r.status != 0) {
            state.SkipWithError("the game did not run the level");
            return;
        }
        peakKb = r.peakKb;
    }
    // Linux gives the peak in kilobytes: 87040 becomes 85 MB.
    const double mb = static_cast<double>(peakKb) / 1024;
    state.counters["peak_MB"] = mb;
    reportGoal({"peak RSS in the densest level (" + std::to_string(level) + ")", mb, 0, "MB",
                kPeakRssGoalMb, "headless software renderer; window: tools/measure-frame.py"});
}
BENCHMARK(BM_PeakRssDensestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

void reportGoal(const GoalRow& row) {
    // A name enters the order list once; recording it again replaces the figures but keeps its
    // place in the table.
    if (!rows().contains(row.name)) rowOrder().push_back(row.name);
    rows()[row.name] = row;
}

int densestLevel() {
    return densest().level;
}
int densestLevelBodies() {
    return densest().bodies;
}

std::string gameBinary() {
    return LEAPLING_GAME_BINARY;
}

}  // namespace bench
