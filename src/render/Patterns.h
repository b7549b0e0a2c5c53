// The five line patterns: which pixels of a line are drawn, as a function of the pixel's
// position along the line.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Real.h"
#include "script/Styles.h"

namespace qv {

// The most elements a pattern may hold.
inline constexpr int MaxPatternLength = 1004;

// The largest unit (pixels per template element): the longest template has 24 units, and
// 24 x 41 = 984 stays within MaxPatternLength.
inline constexpr int MaxPatternUnit = 41;

// One pattern: element i says whether the pixel at index i (taken modulo the length) is
// drawn (1) or skipped (0).
struct TLinePattern {
    std::vector<std::uint8_t> elements{1};
    bool solid = true;   // every element is 1

    // Whether the pixel at pattern index [index] (any integer) is drawn.
    bool Drawn(long long index) const {
        const long long n = static_cast<long long>(elements.size());
        long long i = index % n;
        if (i < 0) i += n;
        return elements[static_cast<std::size_t>(i)] != 0;
    }
};

// The patterns of pen styles 0 … 4 (solid, dash, dot, dash-dot, dash-dot-dot).
using TPatternSet = std::array<TLinePattern, 5>;

// Pixels per template element at [pixelsPerCm]: 0.05 cm rounded halves to even, at most
// MaxPatternUnit; 0 at 10 pixels per centimetre and below.
int PatternUnit(Real pixelsPerCm);

// The five patterns at [pixelsPerCm]; every pattern is solid when the unit is 0.
TPatternSet BuildPatterns(Real pixelsPerCm);

// The pattern of [penStyle] in [patterns]; the clear pen style uses the solid one.
const TLinePattern& PatternOf(const TPatternSet& patterns, TPenStyle penStyle);

}  // namespace qv
