#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// One benchmark timed on the wall clock, shown in milliseconds.
inline void AddBenchmark(const std::string& name, std::function<void(benchmark::State&)> run) {
    benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
