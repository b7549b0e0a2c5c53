// Time per call of the conic intersection with the default scan and of the line and plane
// intersections.
#include <benchmark/benchmark.h>

#include "geometry/ConicIntersect.h"
#include "geometry/Intersect.h"

using namespace qv;

namespace {

// The default settings: 10 001 samples of the resultant, and of its derivative when at
// most four points were found.
constexpr Real MaxCoor = 100, SolveStep = 0.02L;

void IntersectTwoCircles(benchmark::State& state) {
    const TConicCoef c1{1, 0, 0, 1, 0, -25}, c2{1, 0, -6, 1, 0, 11};
    for (auto _ : state) {
        TConicPoints r = IntersectConics(c1, c2, MaxCoor, SolveStep);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(IntersectTwoCircles)->Unit(benchmark::kMicrosecond);

void IntersectTurnedEllipses(benchmark::State& state) {
    const TConicCoef e1{10.5L, 7.3L, -40.1L, 14.2L, 3.7L, -250}, e2{3, -1, 4, 5, -2, -80};
    for (auto _ : state) {
        TConicPoints r = IntersectConics(e1, e2, MaxCoor, SolveStep);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(IntersectTurnedEllipses)->Unit(benchmark::kMicrosecond);

void IntersectTwoLines(benchmark::State& state) {
    const TVec3 p1{0, 0, 0}, p2{2, 2, 2}, q1{2, 0, 0}, q2{0, 2, 2};
    for (auto _ : state) {
        TPointPair r = IntersectLines(p1, p2, q1, q2);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(IntersectTwoLines);

void IntersectTwoPlanes(benchmark::State& state) {
    const TPlaneCoef p{1, 1, 1, -1}, q{0, 3, -1, 2};
    for (auto _ : state) {
        TPointPair r = IntersectPlanes(p, q);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(IntersectTwoPlanes);

}  // namespace
