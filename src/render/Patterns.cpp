// The five line patterns, built per drawing pass from their templates.
#include "render/Patterns.h"

#include <algorithm>

#include "core/Numeric.h"

namespace qv {
namespace {

// One run of a template: [count] units drawn (1) or skipped (0).
struct TRun {
    int count;
    std::uint8_t drawn;
};

// ORDER PEN STYLES: solid, dash, dot, dash-dot, dash-dot-dot.
const std::vector<TRun> Templates[5] = {
    {{1, 1}},
    {{9, 1}, {5, 0}},
    {{2, 1}, {2, 0}},
    {{9, 1}, {4, 0}, {2, 1}, {3, 0}},
    {{9, 1}, {4, 0}, {2, 1}, {4, 0}, {2, 1}, {3, 0}},
};

}  // namespace

int PatternUnit(Real pixelsPerCm) {
    if (!(pixelsPerCm > 0)) return 0;
    // Whole pixels per centimetre first, then a twentieth of them: n / 20 is exact at the
    // halves, so 50 px/cm gives 2 and 30 px/cm gives 2.
    const Real whole = RoundHalfEven(std::min<Real>(pixelsPerCm, 1e6L));
    const Real unit = RoundHalfEven(whole / 20);
    return static_cast<int>(std::min<Real>(unit, MaxPatternUnit));
}

TPatternSet BuildPatterns(Real pixelsPerCm) {
    const int unit = PatternUnit(pixelsPerCm);
    TPatternSet patterns;
    for (int style = 0; style < 5; ++style) {
        TLinePattern& pattern = patterns[static_cast<std::size_t>(style)];
        pattern.elements.clear();
        for (const TRun& run : Templates[style])
            pattern.elements.insert(pattern.elements.end(), static_cast<std::size_t>(run.count * unit), run.drawn);
        if (pattern.elements.empty()) pattern.elements.push_back(1);
        pattern.solid = std::all_of(pattern.elements.begin(), pattern.elements.end(),
                                    [](std::uint8_t e) { return e != 0; });
    }
    return patterns;
}

const TLinePattern& PatternOf(const TPatternSet& patterns, TPenStyle penStyle) {
    const auto index = static_cast<std::size_t>(penStyle);
    return index < 5 ? patterns[index] : patterns[0];
}

}  // namespace qv
