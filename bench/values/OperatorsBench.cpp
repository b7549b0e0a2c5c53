// Cost of one operator application: «a + b» on two one-element lists, 1 000 000 times, each
// result made and freed (run alone with --benchmark_filter=Operate for its own peak memory).
#include <benchmark/benchmark.h>

#include <random>

#include "script/ObjectKinds.h"
#include "script/Operators.h"
#include "script/Runtime.h"
#include "script/ValueList.h"

namespace {

using namespace qv;

constexpr int OperationCount = 1'000'000;

// 1 000 000 sums of two numbers: every result is a new temporary with one new number, freed
// before the next; the flags are cleared and tested around each one.
void OperatePlusOfNumbers(benchmark::State& state) {
    TProgramData program;
    TQuietHost host;
    std::mt19937_64 random{1};
    TRuntime rt{host, program, random};
    TQVSRef left = MakeTemporary(rt), right = MakeTemporary(rt);
    Make<TQVNumber>(*left).value = 1;
    Make<TQVNumber>(*right).value = 2;
    for (auto _ : state) {
        for (int i = 0; i < OperationCount; ++i) {
            TQVSRef sum = Operate(rt, left.Get(), TToken::Plus, right.Get());
            benchmark::DoNotOptimize(sum.Get());
        }
    }
    state.SetItemsProcessed(state.iterations() * OperationCount);
    // Shown in seconds with an SI prefix: "per_op=95n" is 95 ns.
    state.counters["per_op"] = benchmark::Counter(double(OperationCount) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["live_objects_after"] = rt.Objects().Count();
}
BENCHMARK(OperatePlusOfNumbers)->Unit(benchmark::kMillisecond);

}  // namespace
