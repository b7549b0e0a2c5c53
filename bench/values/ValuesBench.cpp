// Costs of value lists and objects: appending to and clearing a list, and making and freeing
// many short-lived numbers. Prints nanoseconds per operation and the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <random>

#include "script/ObjectKinds.h"
#include "script/Runtime.h"
#include "script/ValueList.h"

namespace {

using namespace qv;

constexpr int PointCount = 100'000;
constexpr int NumberCount = 1'000'000;

// One runtime for a whole benchmark, as a task keeps it between runs.
struct Runtime {
    TProgramData program;
    TQuietHost host;
    std::mt19937_64 random{1};
    TRuntime rt{host, program, random};
};

// Nanoseconds per one of [count] operations done in every iteration.
void ReportPerOperation(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    // Shown in seconds with an SI prefix: "per_op=95n" is 95 ns.
    state.counters["per_op"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 100 000 new points appended to a variable, then the variable cleared (every point freed).
void AppendAndClearPoints(benchmark::State& state) {
    Runtime r;
    TQVS& list = MakeVariable(r.rt, "A");
    for (auto _ : state) {
        for (int i = 0; i < PointCount; ++i) Make<TPoint>(list).position = {Real(i), 0, 0};
        list.Clear();
    }
    ReportPerOperation(state, PointCount);
}
BENCHMARK(AppendAndClearPoints)->Unit(benchmark::kMillisecond);

// One point appended 100 000 times, then the list cleared: the owner links of one object
// grow and shrink at their end.
void AppendAndClearOnePointShared(benchmark::State& state) {
    Runtime r;
    TQVS& keep = MakeVariable(r.rt, "P");
    TPoint& point = Make<TPoint>(keep);
    TQVS& list = MakeVariable(r.rt, "A");
    for (auto _ : state) {
        for (int i = 0; i < PointCount; ++i) list.Add(&point);
        list.Clear();
    }
    ReportPerOperation(state, PointCount);
}
BENCHMARK(AppendAndClearOnePointShared)->Unit(benchmark::kMillisecond);

// 1 000 000 numbers, each made in a temporary of its own and freed with it: the life of an
// intermediate value.
void MakeAndFreeNumbers(benchmark::State& state) {
    Runtime r;
    for (auto _ : state) {
        for (int i = 0; i < NumberCount; ++i) {
            TQVSRef value = MakeTemporary(r.rt);
            Make<TQVNumber>(*value).value = i;
            benchmark::DoNotOptimize(value.Get());
        }
    }
    ReportPerOperation(state, NumberCount);
}
BENCHMARK(MakeAndFreeNumbers)->Unit(benchmark::kMillisecond);

// 1 000 000 numbers made into one list, then freed by clearing it.
void MakeNumbersThenClear(benchmark::State& state) {
    Runtime r;
    TQVS& list = MakeVariable(r.rt, "n");
    for (auto _ : state) {
        for (int i = 0; i < NumberCount; ++i) Make<TQVNumber>(list).value = i;
        list.Clear();
    }
    ReportPerOperation(state, NumberCount);
}
BENCHMARK(MakeNumbersThenClear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("sizes: number %zu B, point %zu B, list %zu B\n", sizeof(qv::TQVNumber),
                sizeof(qv::TPoint), sizeof(qv::TQVS));
    std::printf("peak memory: %ld KB\n", usage.ru_maxrss);
    return 0;
}
