// The benchmarks' main: the log keeps its lines but prints none, so the timings stay readable;
// after every benchmark, the table of goals.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "tests/bench/bench_goals.h"

int main(int argc, char** argv) {
    eng::Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printGoalTable();
    return 0;
}
