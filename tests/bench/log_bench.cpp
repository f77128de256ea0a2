/*
 * Times adding one line to the log, emptied once it passes 100,000 lines.
 */
#include <benchmark/benchmark.h>

#include "engine/core/log.h"

static void BM_LogLine(benchmark::State& state) {
    for (auto _ : state) {
        eng::log("a line");
        if (eng::Log::lines().size() > 100000) eng::Log::clear();
    }
}
BENCHMARK(BM_LogLine);
