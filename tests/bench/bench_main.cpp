// The benchmarks' main: the log keeps its lines but prints none, so the timings stay readable.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    eng::Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
