// The preferences store on a real file. Goal: one durable set-and-save under 1 ms, since the
// game writes saved values in the middle of play.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/super_int.h"
#include "tests/bench/bench_goals.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one benchmark's database, removed when it ends.
class BenchFolder {
  public:
    explicit BenchFolder(const char* name)
        : dir_(fs::temp_directory_path() /
               (std::string("leapling-") + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~BenchFolder() { fs::remove_all(dir_); }
    std::string db() const { return (dir_ / "prefs.db").string(); }

  private:
    fs::path dir_;
};

// The store's own durable write (safe against the process being killed once it returns).
void BM_PrefsSetInt(benchmark::State& state) {
    BenchFolder folder("prefs-bench-set");
    eng::Prefs store(folder.db());
    int value = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) store.setInt("Coin_", ++value);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (value > 0)
        bench::reportGoal({"durable store write", us / value / 1000, 0, "ms", 1, "prefs set"});
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

// What the game calls: a saved value's SetAndSave through the current store.
void BM_SuperIntSetAndSave(benchmark::State& state) {
    BenchFolder folder("prefs-bench-holder");
    eng::Prefs::open(folder.db());
    SuperInt coins(0, "Coin_");
    int value = 0;
    for (auto _ : state) coins.SetAndSave(++value);
    eng::Prefs::close();
}
BENCHMARK(BM_SuperIntSetAndSave)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchFolder folder("prefs-bench-get");
    eng::Prefs store(folder.db());
    store.setInt("Coin_", 5);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("Coin_"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

// The explicit flush (a write, then a checkpoint synced to the disk); only saveGame asks for it.
void BM_PrefsSetIntAndFlush(benchmark::State& state) {
    BenchFolder folder("prefs-bench-flush");
    eng::Prefs store(folder.db());
    int value = 0;
    for (auto _ : state) {
        store.setInt("UNBLOCK_LEVEL_", ++value);
        store.save();
    }
}
BENCHMARK(BM_PrefsSetIntAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
