// Helpers shared by the geometry tests: comparisons of triples and a reproducible generator.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "core/Real.h"

namespace qv::test {

// Expects [a] and [b] to agree within [tolerance] in every coordinate.
inline void ExpectNear(const TVec3& a, const TVec3& b, Real tolerance = 1e-12L) {
    EXPECT_LT(fabsl(a.x - b.x), tolerance) << "x: " << a.x << " vs " << b.x;
    EXPECT_LT(fabsl(a.y - b.y), tolerance) << "y: " << a.y << " vs " << b.y;
    EXPECT_LT(fabsl(a.z - b.z), tolerance) << "z: " << a.z << " vs " << b.z;
}

// Uniform reals from a seeded 64-bit Mersenne twister, mapped by our own formula so that
// every standard library gives the same sequence.
class TSeeded {
public:
    explicit TSeeded(std::uint64_t seed) : m_gen(seed) {}
    // A real in [lo, hi).
    Real Uniform(Real lo, Real hi) {
        Real unit = static_cast<Real>(m_gen() >> 11) * 0x1p-53L;
        return lo + (hi - lo) * unit;
    }

private:
    std::mt19937_64 m_gen;
};

}  // namespace qv::test
